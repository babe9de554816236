#include "tools/datagen/items/item_source.h"

#include <array>
#include <string>
#include <utility>

#include "game/world/position.h"
#include "tools/datagen/floors/floor_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {


const std::array<std::pair<const char*, int>, 19> kind_names = {{
    {"empty", records::ITEM_EMPTY},
    {"drink", records::ITEM_DRINK},
    {"food", records::ITEM_FOOD},
    {"antidote", records::ITEM_ANTIDOTE},
    {"magic_potion", records::ITEM_MAGIC_POTION},
    {"healing_potion", records::ITEM_HEALING_POTION},
    {"illness_cure", records::ITEM_ILLNESS_CURE},
    {"weapon", records::ITEM_WEAPON},
    {"armour_1", records::ITEM_ARMOUR_1},
    {"armour_2", records::ITEM_ARMOUR_2},
    {"armour_3", records::ITEM_ARMOUR_3},
    {"armour_4", records::ITEM_ARMOUR_4},
    {"shield", records::ITEM_SHIELD},
    {"spell_scroll", records::ITEM_SPELL_SCROLL},
    {"picture", records::ITEM_PICTURE},
    {"teleport_stone", records::ITEM_TELEPORT_STONE},
    {"door_tool", records::ITEM_DOOR_TOOL},
    {"bomb", records::ITEM_BOMB},
    {"ranged", records::ITEM_RANGED_FIRST},
}};

// The icon painters draw 7 to 10 as flasks from full to one quarter and 11 as an empty one.
constexpr int drink_first_icon = 7, drink_last_icon = 10;
constexpr int empty_flask_icon = 11, empty_flask_name = 11;
constexpr int last_equipment_number = 255;

struct Reader {
  std::string file;
  ItemSource out;
  std::array<bool, records::item_name_count> name_used{};
  std::array<std::string, records::item_count> number_where{};  // the file and line giving each number

  [[noreturn]] void fail(const SourceLine& line, const std::string& what) const {
    throw SourceError(file + ":" + std::to_string(line.number) + ": " + what);
  }

  static std::string rest_of(const SourceLine& line, size_t from) {
    std::string text;
    // Joins the words with single spaces. With no words left the text is empty, which check_name
    // rejects.
    for (size_t i = from; i < line.words.size(); ++i) text += (i > from ? " " : "") + line.words[i];
    return text;
  }

  int kind_of(const SourceLine& line) const {
    const std::string& w = line.words[1];
    for (auto [name, kind] : kind_names)
      if (w == name) return kind;
    // "ranged_3" gives 100 + 3 = 103. The digits are wrapped in a one-word line with the same
    // number, so an error still points to the right place.
    if (w.rfind("ranged_", 0) == 0) return 100 + int(number_word({line.number, {w.substr(7)}}, 0, 1, 9, file));
    // Any other word must be a plain kind number, held to what the int16_t field can take.
    return int(number_word(line, 1, 0, 32767, file));
  }

  void check_name(const SourceLine& line, const std::string& text) const {
    // One byte stays free for the ending zero that index_of_name relies on when it reads a stored
    // name back.
    if (text.empty() || text.size() > size_t(records::item_name_bytes - 1)) fail(line, "a name of 1 to 20 characters");
  }

  int index_of_name(const SourceLine& line, const std::string& text) {
    check_name(line, text);
    // Items with the same name share one entry; only a new text takes the lowest free index. That
    // search starts at 1, so index 0 is filled only by a name line.
    for (int i = 0; i < records::item_name_count; ++i)
      if (name_used[size_t(i)] && std::string(out.names[size_t(i)].data()) == text) return i;
    for (int i = 1; i < records::item_name_count; ++i) {
      if (name_used[size_t(i)]) continue;
      name_used[size_t(i)] = true;
      out.names[size_t(i)] = records::make_item_name(text);
      return i;
    }
    fail(line, "more than 99 names");
  }

  void fixed_name(const SourceLine& line) {
    int index = int(number_word(line, 1, 0, records::item_name_count - 1, file));
    // Also catches an index that an earlier item line has already claimed.
    if (name_used[size_t(index)]) fail(line, "name index given twice");
    std::string text = rest_of(line, 2);
    check_name(line, text);
    name_used[size_t(index)] = true;
    out.names[size_t(index)] = records::make_item_name(text);
  }

  // "ROW,COLUMN" of the floor, "limbo" (out of play until an event gives
  // it) or "carried".
  int16_t place_of(const SourceLine& line, size_t index) const {
    const std::string& w = line.words[index];
    if (w == "limbo") return 0;
    if (w == "carried") return int16_t(records::item_carried_cell);
    const size_t comma = w.find(',');
    if (comma == std::string::npos) fail(line, "the place is ROW,COLUMN, limbo or carried, not " + w);
    const SourceLine cell{line.number, {w.substr(0, comma), w.substr(comma + 1)}};
    return int16_t(number_word(cell, 0, 1, 28, file) * 30 + number_word(cell, 1, 1, 28, file));
  }

  void item(const SourceLine& line, int floor) {
    if (line.words.size() < 6) fail(line, "NUMBER KIND ICON VALUE PLACE NAME");
    int number = int(number_word(line, 0, 1, records::item_count - 1, file));
    if (!number_where[size_t(number)].empty())
      fail(line, "item number " + std::to_string(number) + " is given at " + number_where[size_t(number)] + " already");
    number_where[size_t(number)] = file + ":" + std::to_string(line.number);
    records::Item it;
    it.kind = int16_t(kind_of(line));
    it.icon = int16_t(number_word(line, 2, 1, 95, file));
    it.value = int16_t(number_word(line, 3, -32768, 32767, file));
    it.floor = int16_t(floor);
    it.cell = place_of(line, 4);
    it.name_index = int16_t(index_of_name(line, rest_of(line, 5)));
    bool equipment = it.kind >= records::ITEM_WEAPON && it.kind <= records::ITEM_SHIELD;
    if (equipment && number > last_equipment_number) fail(line, "equipment items are numbered 1..255");
    if (it.kind == records::ITEM_DRINK && (it.icon < drink_first_icon || it.icon > drink_last_icon))
      fail(line, "a drink's icon is a fill level, 7..10");
    if (it.kind == records::ITEM_EMPTY && (it.icon != empty_flask_icon || it.name_index != empty_flask_name))
      fail(line, "an empty flask has icon 11 and name 11");
    out.table[size_t(number)] = it;
  }
};

}  // namespace

ItemSource read_item_source(const std::string& names, const std::string& names_file,
                            const std::vector<FloorItems>& floors) {
  Reader r{names_file, {}, {}, {}};
  for (const auto& line : split_source(names)) {
    if (line.words[0] != "name") r.fail(line, "a line \"name INDEX TEXT\"");
    r.fixed_name(line);
  }
  for (const FloorItems& f : floors) {
    r.file = f.file;
    for (const auto& line : split_source(f.text)) r.item(line, f.floor);
  }
  return r.out;
}

namespace {

void generate_items(const std::filesystem::path& source, const std::filesystem::path& out) {
  std::vector<FloorItems> floors;
  for (int f = 0; f < game::floor_count; ++f) {
    const floors::FloorSource floor = floors::read_floor_source(source / "floors", f);
    floors.push_back({f, floor.file, floor.items});
  }
  const ItemSource items = read_item_source(read_text_file(source / "items" / "names.txt"), "names.txt", floors);
  write_bytes(out / "NSEG.DAT", records::encode_item_file(items.table, items.names));
}

const RegisterGenerator item_generator("items", 50, &generate_items);

}  // namespace
}  // namespace datagen
