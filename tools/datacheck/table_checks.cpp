// The item, monster and party files, and the helpers the event checks share.
#include "tools/datacheck/table_checks.h"

#include <set>

#include "tools/datacheck/file_checks.h"
#include "tools/datacheck/file_formats.h"

namespace datacheck {
namespace {

std::string item_at(int number) { return "item " + std::to_string(number); }

std::string where(const Item& it) {
  return "floor " + std::to_string(it.floor) + " " + cell_name(it.cell);
}

bool on_map(const GameTables& t, int floor, int cell, bool (*rule)(uint8_t)) {
  return t.maps && floor >= 0 && floor < floor_count && is_interior(cell) &&
         rule((*t.maps)[size_t(floor)][size_t(cell)]);
}

bool party_may_stay(uint8_t type) { return party_may_enter(type) && !is_hole(type); }

void check_item_kind(const Tables& in, int n, const Item& it, Problems& out) {
  const std::string me = item_at(n);
  auto bad = [&](const std::string& what) { out.push_back({"NSEG.DAT", me + " " + what}); };
  if (it.kind >= 10 && it.kind <= 15 && n > 255) bad("is equipment, and equipment holds item numbers up to 255");
  if (it.kind > 106) bad("is a ranged weapon of class " + std::to_string(it.kind - 100) + ", whose missiles fly unseen");
  if (it.kind == 1 && (it.icon < 7 || it.icon > 10)) bad("is a drink, whose icon goes 7 to 10 as it empties, not " + std::to_string(it.icon));
  if (it.kind == 20 && (it.value < 1 || it.value > 15)) bad("teaches spell " + std::to_string(it.value) + "; spells are 1 to 15");
  if (it.kind == 50) check_portrait_use(in, it.value, "NSEG.DAT", me + " shows portrait", out);
  if (it.kind == 60 && !on_map(in.t, it.floor, it.value, party_may_stay))
    bad("jumps to " + cell_name(it.value) + " of its floor " + std::to_string(it.floor) + ", where the party cannot stand");
}

// The icons and names the game gives items by itself.
void check_fixed_icons(int n, const Item& it, Problems& out) {
  auto bad = [&](const std::string& what) { out.push_back({"NSEG.DAT", item_at(n) + " " + what}); };
  if (it.icon >= 7 && it.icon <= 10 && it.kind != 1) bad("has a flask's icon " + std::to_string(it.icon) + " but is no drink");
  if (it.icon == 11 && (it.kind != 0 || it.name_index != 11)) bad("has the empty flask's icon 11 but not its kind 0 and name 11");
  if (it.name_index == 11 && it.icon != 11) bad("has the empty flask's name 11, which the potion effects turn into potions");
  if (it.icon == 13 && (it.kind != 4 || it.name_index != 13)) bad("has the magic potion's icon 13 but not its kind 4 and name 13");
  if (it.icon == 14 && (it.kind != 5 || it.name_index != 14)) bad("has the healing potion's icon 14 but not its kind 5 and name 14");
}

}  // namespace

const Bytes* sized_file(const Tables& in, const std::string& name, size_t size, const char* what, Problems& out) {
  const Bytes* file = in.data.find(name);
  if (file && file->size() != size)
    out.push_back({name, "holds " + std::to_string(file->size()) + " bytes, " + what + " " + std::to_string(size)});
  return file;
}

bool some_item_has_icon(const GameTables& t, int icon) {
  for (size_t n = 1; n < t.items.size(); ++n)
    if (t.items[n].icon == icon) return true;
  return false;
}

void check_items(const Tables& in, Problems& out) {
  if (!sized_file(in, "NSEG.DAT", 5700, "the item file", out)) return;
  const auto& items = in.t.items;
  if (items.empty()) return;
  if (items[0] != Item{}) out.push_back({"NSEG.DAT", "record 0 is never an item and must stay zero"});
  for (int k : {7, 11, 13, 14})
    if (in.t.item_names[size_t(k)].text.empty())
      out.push_back({"NSEG.DAT", "name " + std::to_string(k) + " is empty; the game gives it to flasks and potions"});
  for (size_t k = 0; k < in.t.item_names.size(); ++k)
    if (!in.t.item_names[k].terminated) out.push_back({"NSEG.DAT", "name " + std::to_string(k) + " has no zero byte to end it"});
  for (int n = 1; n < int(items.size()); ++n) {
    const Item& it = items[size_t(n)];
    if (it == Item{}) continue;
    const std::string me = item_at(n);
    if (it.floor < 0 || it.floor >= floor_count) out.push_back({"NSEG.DAT", me + " lies on floor " + std::to_string(it.floor)});
    else if (it.cell != 0 && it.cell != carried_cell && !on_map(in.t, it.floor, it.cell, party_may_stay))
      out.push_back({"NSEG.DAT", me + " lies at " + where(it) + ", where the party cannot pick it up"});
    if (it.icon < 1 || it.icon > 95)
      out.push_back({"NSEG.DAT", me + " has icon " + std::to_string(it.icon) + "; icons are 1 to 95 (0 is an empty hand)"});
    if (it.name_index < 0 || it.name_index >= item_name_count)
      out.push_back({"NSEG.DAT", me + " has name " + std::to_string(it.name_index) + "; names are 0 to 99"});
    else if (in.t.item_names[size_t(it.name_index)].text.empty())
      out.push_back({"NSEG.DAT", me + " has name " + std::to_string(it.name_index) + ", which is empty"});
    check_item_kind(in, n, it, out);
    check_fixed_icons(n, it, out);
  }
}

void check_monsters(const Tables& in, Problems& out) {
  if (!sized_file(in, "NSMO.DAT", 8000, "the monster file", out)) return;
  const auto& ms = in.t.monsters;
  if (ms.empty()) return;
  if (ms[0] != Monster{}) out.push_back({"NSMO.DAT", "record 0 means no monster and must stay zero"});
  std::set<std::pair<int, int>> taken;
  for (size_t i = 1; i < ms.size(); ++i) {
    const Monster& m = ms[i];
    const std::string me = "monster " + std::to_string(i);
    auto bad = [&](const std::string& what) { out.push_back({"NSMO.DAT", me + " " + what}); };
    if (m.floor == 0) {
      if (m.hit_points > 0) bad("stands on floor 0, where its record counts as free for a new monster");
      continue;
    }
    if (m.hit_points <= 0) continue;
    if (m.floor < 0 || m.floor >= floor_count) {
      bad("stands on floor " + std::to_string(m.floor));
      continue;
    }
    if (!on_map(in.t, m.floor, m.cell, monster_may_enter))
      bad("stands at floor " + std::to_string(m.floor) + " " + cell_name(m.cell) + ", where no monster may stand");
    if (!taken.insert({m.floor, m.cell}).second) bad("shares its cell with another monster");
    if (m.shooter != 0 && m.shooter != 1) bad("has shooter " + std::to_string(m.shooter) + "; it is 0 or 1");
    if (m.shooter == 1 && (m.missile_class < 1 || m.missile_class > 6))
      bad("shoots class " + std::to_string(m.missile_class) + "; missiles are drawn for classes 1 to 6");
    if (m.variant != 0 && m.variant != 1) bad("has look " + std::to_string(m.variant) + "; a sheet holds looks 0 and 1");
  }
}

void check_party(const Tables& in, Problems& out) {
  if (!sized_file(in, "NPARTY.DAT", 261, "three heroes", out)) return;
  std::set<int> slots;
  for (size_t h = 0; h < in.t.party.size(); ++h) {
    const Hero& hero = in.t.party[h];
    auto bad = [&](const std::string& what) { out.push_back({"NPARTY.DAT", "hero " + std::to_string(h) + " " + what}); };
    if (hero.hit_points <= 0) bad("starts dead");
    if (hero.hit_points > hero.hit_points_max || hero.magic > hero.magic_max) bad("starts above a maximum");
    // The party creation rolls new maxima: a start above its lowest roll
    // could end above the new maximum.
    if ((hero.hit_points > 20 && hero.hit_points != hero.hit_points_max) ||
        (hero.magic > 30 && hero.magic != hero.magic_max))
      bad("starts above the party creation's lowest rolls (20 hit points, 30 magic)");
    if (hero.portrait > 5) bad("has portrait " + std::to_string(hero.portrait) + "; portraits are 0 to 5");
    else if (!in.data.has("CHARA" + std::to_string(hero.portrait) + ".PIC")) bad("has no portrait sheet CHARA" + std::to_string(hero.portrait) + ".PIC");
    const std::set<int> free_slots = {8, 14, 15, 16, 17, 18, 34, 35, 39};
    if (!free_slots.count(hero.portrait_slot)) bad("keeps its portraits in slot " + std::to_string(hero.portrait_slot) + ", which the game uses");
    if (!slots.insert(hero.portrait_slot).second) bad("shares its portrait slot with another hero");
    if (hero.face_timer != 0) bad("starts with a face timer");
    if (!hero.name_terminated || hero.name.size() < 2 || hero.name.size() > 12) bad("needs a name of 2 to 12 characters");
    if (!on_map(in.t, hero.mark_floor, hero.mark_cell, party_may_stay)) bad("has a teleport mark where the party cannot stand");
    for (int bank : std::set<int>{hero.mark_bank0, hero.mark_bank1})
      if (!in.data.has("NSC" + std::to_string(bank) + ".PEM")) bad("has a teleport mark with bank NSC" + std::to_string(bank) + ".PEM, which is missing");
  }
}

void check_message_use(const Tables& in, int message_file, int record, int width, const std::string& file,
                       const std::string& what, Problems& out) {
  const std::string name = "N" + std::to_string(message_file) + ".MES";
  const Bytes* bytes = in.data.find(name);
  if (!bytes) return out.push_back({file, what + " " + name + ", which is missing"});
  auto messages = read_message_file(*bytes);
  for (int r = record;; ++r) {
    if (!messages || r < 0 || r >= int(messages->records.size()))
      return out.push_back({file, what + " " + name + " record " + std::to_string(r) + ", which is missing"});
    const MessageRecord& page = messages->records[size_t(r)];
    for (const auto& line : page.lines) {
      int pixels = 0;
      for (char c : line) pixels += c == ' ' ? 3 : 6;
      if (width > 0 && pixels > width) {
        out.push_back({file, what + " " + name + " record " + std::to_string(r) + ", whose line \"" + line + "\" is " +
                                 std::to_string(pixels) + " pixels wide, more than the " + std::to_string(width) + " it has"});
        break;
      }
    }
    if (!page.more) return;
  }
}

void check_portrait_use(const Tables& in, int portrait, const std::string& file, const std::string& what,
                        Problems& out) {
  const std::string name = "NP" + std::to_string(portrait) + ".MCP";
  if (portrait == 37 || portrait == 38) out.push_back({file, what + " " + name + ", a picture of the slider lock"});
  else if (!in.data.has(name)) out.push_back({file, what + " " + name + ", which is missing"});
}

void check_waiting_item(const Tables& in, int item, const std::string& file, const std::string& what,
                        Problems& out) {
  if (item < 1 || item >= int(in.t.items.size()) || in.t.items[size_t(item)] == Item{})
    return out.push_back({file, what + " " + item_at(item) + ", which is no item"});
  const Item& it = in.t.items[size_t(item)];
  if (it.cell != 0 && it.cell != carried_cell)
    out.push_back({file, what + " " + item_at(item) + ", which also lies at " + where(it) +
                             "; it must wait at cell 0 until it enters play"});
}

Problems check_tables(const DataFolder& data, const GameTables& t) {
  Problems out;
  const Tables in{data, t};
  check_maps(in, out);
  check_items(in, out);
  check_monsters(in, out);
  check_party(in, out);
  check_events(in, out);
  check_conversations(in, out);
  return out;
}

}  // namespace datacheck
