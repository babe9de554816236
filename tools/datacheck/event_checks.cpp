// The floors' event tables and conversations: records of their own floor on
// cells that set them off, parameters that fit, and every file, item, cell
// and record they name by number. The files the game opens by fixed names
// for them (the chest, the puzzles' pictures, the effects) belong to the
// list of every file the programs open.
#include <functional>
#include <set>

#include "game/events/cell_events.h"
#include "tools/datacheck/event_effects.h"
#include "tools/datacheck/file_formats.h"
#include "tools/datacheck/table_checks.h"

namespace datacheck {
namespace {

// The visible widths of the screens' lines, in pixels.
constexpr int dialog_width = 310;
constexpr int scroll_width = 275;
constexpr int tablet_width = 182;
constexpr int answer_width = 320;

struct FloorContext {
  const Tables& in;
  int floor;
  const FloorMap* map;  // none when the map file is missing
  const FloorTypes* types;
  std::string file;
  Problems& out;

  void bad(const std::string& what) const { out.push_back({file, what}); }
  uint8_t type(int cell) const { return map && cell >= 0 && cell < cells ? (*map)[size_t(cell)] : 0; }
  bool may(int cell, bool (*rule)(uint8_t)) const {
    return !types || (cell >= 0 && cell < cells && may_hold((*types)[size_t(cell)], rule));
  }
  void needs(const std::string& name, const std::string& who) const {
    if (!in.data.has(name)) bad(who + " needs " + name + ", which is missing");
  }
  void open_cell(int cell, const std::string& who) const {
    if (map && (!is_interior(cell) || !party_may_enter(type(cell))))
      bad(who + " puts the party on " + cell_name(cell) + " (type " + std::to_string(type(cell)) +
          "), where it cannot stand");
  }
};

std::string record_name(const EventRecord& e, int index, const char* table = "record") {
  return std::string(table) + " " + std::to_string(index) + " (" + std::string(game::event_kind_name(e.kind)) +
         " at " + cell_name(e.cell) + ")";
}

game::CellEvent as_game_record(const EventRecord& e) {
  game::CellEvent g;
  g.floor = e.floor;
  g.cell = e.cell;
  g.kind = e.kind;
  g.p = e.p;
  return g;
}

bool sets_off(uint8_t t) { return trigger_of(t) != Trigger::none; }

bool is_door(uint8_t t) { return t == 130 || t == 134 || t == 135 || t == 139; }

void check_message(const FloorContext& f, const EventRecord& e, const std::string& me) {
  const auto& p = e.p;
  switch (p[0]) {
    case 1: check_message_use(f.in, p[1], p[2], scroll_width, f.file, me + " shows", f.out); break;
    case 2:
    case 3:
    case 4:
    case 6: check_message_use(f.in, p[1], p[2], dialog_width, f.file, me + " shows", f.out); break;
    case 5:
    case 7:
      check_message_use(f.in, p[1], p[2], dialog_width, f.file, me + " shows", f.out);
      f.needs("NC" + std::to_string(p[3]) + ".MCB", me);
      break;
    case 8:
      if (p[1] == 0) f.needs("NE" + std::to_string(p[2]) + ".MCB", me);
      else check_portrait_use(f.in, p[2], f.file, me + " shows", f.out);
      break;
    default: f.bad(me + " is a message of kind " + std::to_string(p[0]) + ", which shows nothing");
  }
  if (p[0] != 4 && p[0] != 6) return;
  if (p[3] != 0 && p[3] != 1 && p[3] != 10 && p[3] != 11) f.bad(me + " has outcome " + std::to_string(p[3]) + ", which does nothing");
  if (p[3] == 10) f.open_cell(356, me + "'s outcome 10");
  if (p[3] == 11) f.open_cell(102, me + "'s outcome 11");
}

void check_special(const FloorContext& f, const EventRecord& e, const std::string& me) {
  static const std::set<int> known = {1, 5, 6, 7, 8, 9, 10, 20, 21, 22, 50};
  const int n = e.p[0];
  if (!known.count(n)) return f.bad(me + " runs special event " + std::to_string(n) + ", which does nothing");
  if (n == 5) f.open_cell(825, me);
}

// The fleeing figure leaves an event square behind where the next part of
// the chase must wait.
void check_chase(const FloorContext& f, const std::vector<EventRecord>& records) {
  auto special_at = [&](int cell) {
    for (const auto& e : records)
      if (e.floor == f.floor && e.cell == cell) return e.kind == 16 ? int(e.p[0]) : -1;
    return -1;
  };
  for (const auto& e : records) {
    if (e.floor != f.floor || e.kind != 16) continue;
    if (e.p[0] == 20 && special_at(67) != 21) f.bad("the chase of special event 20 needs a special event 21 at " + cell_name(67));
    if (e.p[0] == 21 && special_at(64) != 22) f.bad("the chase of special event 21 needs a special event 22 at " + cell_name(64));
  }
}

// How a record is set off: the type its cell holds when it runs, and
// whether a type of that cell sets it off again. A figure's answer runs
// after the figure has left when the answer says so.
struct Setting {
  int own_type;
  bool (*again)(uint8_t);
};

bool figure(uint8_t t) { return t == 122; }

void check_references(const FloorContext& f, const EventRecord& e, const std::string& me, const Setting& run) {
  const auto& p = e.p;
  const GameTables& t = f.in.t;
  auto icon_exists = [&](int icon, const char* role) {
    if (!some_item_has_icon(t, icon)) f.bad(me + " wants " + role + " icon " + std::to_string(icon) + ", which no item has");
  };
  switch (e.kind) {
    case 3: f.open_cell(p[0], me); break;
    case 4:
      if (p[2] < 1 || p[2] > 6) f.bad(me + " fires class " + std::to_string(p[2]) + "; missiles are drawn for 1 to 6");
      else f.needs("NF" + std::to_string(p[2]) + ".PIC", me);
      break;
    case 5:
      if (p[0] < 1 || p[0] > 3) f.bad(me + " is a chest of kind " + std::to_string(p[0]) + "; chests are 1 to 3");
      if (p[0] == 1 || p[0] == 3) check_waiting_item(f.in, p[1], f.file, me + " gives", f.out);
      break;
    case 6: icon_exists(p[1], "a key of"); break;
    case 7: check_message(f, e, me); break;
    case 9:
      if (p[1] >= int(t.items.size()) || t.items[size_t(p[1])] == Item{}) f.bad(me + " wants item " + std::to_string(p[1]) + ", which is no item");
      break;
    case 10:
      if (p[4] == 255) check_portrait_use(f.in, p[5], f.file, me + " asks through", f.out);
      else check_message_use(f.in, p[4], p[5], tablet_width, f.file, me + " asks", f.out);
      break;
    case 11:
      if (p[1] != 0 && p[1] != 1) f.bad(me + " loads a bank into slot " + std::to_string(p[1]) + "; only slots 0 and 1 hold scenery");
      else if (const Bytes* bank = f.in.data.find("NSC" + std::to_string(p[0]) + ".PEM"); !bank || p[0] < 1)
        f.bad(me + " needs NSC" + std::to_string(p[0]) + ".PEM, which is missing");
      else if (sprite_count(*bank).value_or(0) < (p[1] == 0 ? 3 : 18))
        f.bad(me + " loads NSC" + std::to_string(p[0]) + ".PEM into slot " + std::to_string(p[1]) + ", and it holds too few sprites for it");
      break;
    case 12: check_waiting_item(f.in, p[2], f.file, me + " turns the hand item into", f.out); break;
    case 14:
      if (p[0] != 1 && p[0] != 2) f.bad(me + " is puzzle " + std::to_string(p[0]) + "; puzzles are 1 and 2");
      if (f.map && f.type(p[1]) == 0) f.bad(me + " opens " + cell_name(p[1]) + ", which is open already: the puzzle counts as solved");
      if (p[0] == 1) {
        for (int i = 2; i <= 4; ++i)
          if (p[size_t(i)] < 0 || p[size_t(i)] > 5) f.bad(me + " wants a slider at " + std::to_string(p[size_t(i)]) + "; a row has places 0 to 5");
      }
      break;
    case 15:
      for (int d = 1; d <= 4; ++d)
        if (p[0] == 0 || p[0] == d) f.open_cell(e.cell + facing_step(d), me);
      break;
    case 16: check_special(f, e, me); break;
    case 17:
      if (p[0] < 1 || p[0] > 3) f.bad(me + " has door mode " + std::to_string(p[0]) + "; modes are 1 to 3");
      for (int i = 1; i <= 3; ++i)
        if (p[size_t(i)] > 0 && !is_door(f.type(p[size_t(i)])) &&
            !f.may(p[size_t(i)], [](uint8_t x) { return x == 130 || x == 135; }))
          f.bad(me + " moves the door at " + cell_name(p[size_t(i)]) + ", which is no door");
      break;
    case 18: f.needs("N" + std::to_string(p[1]) + ".REV", me); break;
    case 19:
      icon_exists(p[0], "a trade for");
      f.needs("NC" + std::to_string(p[1]) + ".MCB", me);
      check_message_use(f.in, p[2], p[3], dialog_width, f.file, me + " talks with", f.out);
      if (p[4] < 1 || p[4] > 3) f.bad(me + " has reward kind " + std::to_string(p[4]) + "; rewards are 1 to 3");
      if (p[4] == 1) check_waiting_item(f.in, p[5], f.file, me + " gives", f.out);
      break;
    case 21:
      if (f.map && f.type(p[0]) != 140 && f.type(p[0]) != 141)
        f.bad(me + " unlocks " + cell_name(p[0]) + ", which is no locked door (type " + std::to_string(f.type(p[0])) + ")");
      icon_exists(p[1], "a key of");
      break;
    case 22:
      if (p[2] == 1 && (p[4] < 1 || p[4] > 6)) f.bad(me + " makes a shooter of class " + std::to_string(p[4]) + "; missiles are drawn for 1 to 6");
      if (p[3] <= 0) f.bad(me + " makes a monster without hit points");
      if (f.map && !monster_may_enter(f.type(p[0]))) f.bad(me + " puts a monster on " + cell_name(p[0]) + ", where no monster may stand");
      break;
    case 23:
      check_waiting_item(f.in, p[1], f.file, me + " places", f.out);
      if (f.map && (!is_interior(p[0]) || !party_may_enter(f.type(p[0])) || is_hole(f.type(p[0]))))
        f.bad(me + " places its item on " + cell_name(p[0]) + " (type " + std::to_string(f.type(p[0])) +
              "), where the party cannot pick it up");
      break;
    case 26:
      check_waiting_item(f.in, p[0], f.file, me + " gives", f.out);
      // It gives its item on every run: only a cell that stops setting it
      // off makes it give once.
      if (f.map && run.again(uint8_t(run.own_type)) && (p[2] != run.own_type || run.again(uint8_t(p[1]))))
        f.bad(me + " gives its item again and again: its cell must turn from its own type " +
              std::to_string(run.own_type) + " into one that sets nothing off");
      break;
    default: break;
  }
}

void check_record(const FloorContext& f, const EventRecord& e, int index, const char* table, const Setting& run) {
  const std::string me = record_name(e, index, table);
  if (!is_interior(e.cell)) return f.bad(me + " lies off the floor's inside");
  if (e.kind > 26) return f.bad(me + " has kind " + std::to_string(e.kind) + ", which does nothing");
  if (int bad = game::first_bad_event_param(as_game_record(e)); bad >= 0)
    f.bad(me + ": p" + std::to_string(bad) + " = " + std::to_string(e.p[size_t(bad)]) + " is out of range, and the game refuses the record");
  check_references(f, e, me, run);
}

void check_conversation(const FloorContext& f, const FloorEvents& events, int i) {
  const Conversation& c = events.conversations[size_t(i)];
  if (c.floor != f.floor) {
    if (c.floor != -1) f.bad("conversation " + std::to_string(i) + " names floor " + std::to_string(c.floor) + " and never runs here");
    return;
  }
  const std::string me = "conversation " + std::to_string(i) + " at " + cell_name(c.cell);
  if (!is_interior(c.cell)) return f.bad(me + " lies off the floor's inside");
  if (f.map && f.type(c.cell) != 122) f.bad(me + ": its cell holds no figure (type " + std::to_string(f.type(c.cell)) + ")");
  for (const auto& e : events.records)
    if (e.floor == f.floor && e.cell == c.cell)
      f.bad(me + ": an event record of " + event_file(f.floor) + " names its cell, so its answers never run");
  check_portrait_use(f.in, c.portrait, f.file, me + " shows", f.out);
  check_message_use(f.in, c.message_file, c.talk, dialog_width, f.file, me + " talks with", f.out);
  check_message_use(f.in, c.message_file, c.answers, answer_width, f.file, me + " offers", f.out);
  if (const Bytes* bytes = f.in.data.find("N" + std::to_string(c.message_file) + ".MES"))
    if (auto messages = read_message_file(*bytes);
        messages && c.answers >= 0 && c.answers < int(messages->records.size()) &&
        messages->records[size_t(c.answers)].lines.size() < 3)
      f.bad(me + " offers N" + std::to_string(c.message_file) + ".MES record " + std::to_string(c.answers) +
            ", which holds fewer than the three answers");
  for (int k = 0; k < 3; ++k) {
    const std::string answer = me + ", answer " + std::to_string(k);
    check_message_use(f.in, c.message_file, c.reply[size_t(k)], dialog_width, f.file, answer + " replies with", f.out);
    int a = c.answer_event[size_t(k)];
    if (a < 0 || a >= int(events.answer_events.size())) {
      f.bad(answer + " runs answer event " + std::to_string(a) + "; there are 0 to 29");
      continue;
    }
    const EventRecord& e = events.answer_events[size_t(a)];
    if (e.floor != f.floor || e.cell != c.cell) {
      f.bad(answer + " runs answer event " + std::to_string(a) + ", which is not the figure's: it names floor " +
            std::to_string(e.floor) + " " + cell_name(e.cell));
      continue;
    }
    check_record(f, e, a, "answer event", {c.leaves[size_t(k)] == 1 ? 0 : 122, figure});
  }
}

// Runs `check` for each floor whose file is there, once its size is checked.
void each_floor(const Tables& in, std::string (*file_of)(int), size_t size, const char* what, Problems& out,
                const std::function<void(const FloorContext&, const FloorEvents&)>& check) {
  for (int floor = 0; floor < floor_count; ++floor) {
    const std::string file = file_of(floor);
    const auto& events = in.t.floors[size_t(floor)];
    if (!sized_file(in, file, size, what, out) || !events) continue;
    const FloorMap* map = in.t.maps ? &(*in.t.maps)[size_t(floor)] : nullptr;
    FloorTypes types{};
    if (map) types = possible_types(*map, &*events, floor);
    check(FloorContext{in, floor, map, map ? &types : nullptr, file, out}, *events);
  }
}

}  // namespace

void check_events(const Tables& in, Problems& out) {
  each_floor(in, event_file, 4000, "an event table", out, [](const FloorContext& f, const FloorEvents& events) {
    std::set<int> seen;
    for (int i = 0; i < int(events.records.size()); ++i) {
      const EventRecord& e = events.records[size_t(i)];
      if (e.floor != f.floor) {
        if (e.floor != -1) f.bad("record " + std::to_string(i) + " names floor " + std::to_string(e.floor) + " and never runs here");
        continue;
      }
      if (i == event_records - 1) f.bad("record 199 is the conversations' scratch record and must stay unused");
      if (!seen.insert(e.cell).second) f.bad(record_name(e, i) + " shares its cell with an earlier record and never runs");
      check_record(f, e, i, "record", {f.type(e.cell), sets_off});
      if (f.map && is_interior(e.cell) && !f.may(e.cell, sets_off))
        f.bad(record_name(e, i) + " never runs: its cell (type " + std::to_string(f.type(e.cell)) + ") sets nothing off");
    }
    check_chase(f, events.records);
  });
}

void check_conversations(const Tables& in, Problems& out) {
  each_floor(in, conversation_file, 960, "a conversation file", out, [](const FloorContext& f, const FloorEvents& events) {
    for (int i = 0; i < int(events.conversations.size()); ++i) check_conversation(f, events, i);
  });
}

}  // namespace datacheck
