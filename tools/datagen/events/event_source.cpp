#include "tools/datagen/events/event_source.h"

#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <sstream>

#include "game/screens/riddles.h"
#include "tools/datagen/floors/floor_source.h"
#include "tools/datagen/text_source.h"

namespace datagen::events {
namespace {

using game::CellEvent;

// A kind as the sources name it: the record's kind, parameters the name
// fixes (a message's sub-kind), and the names of the others by position
// ("" for one the source cannot set).
struct SourceKind {
  std::string_view name;
  uint8_t kind;
  std::array<std::string_view, game::event_param_count> params;
  // The test for a fixed value is >= 0, so 0 counts as fixed: {8, 0} sets p0 to 8 and p1 to 0,
  // while {1, -1} sets only p0.
  std::array<int16_t, 2> fixed{-1, -1};  // values of p0 and p1, -1 where not fixed
};

// A name's position in its list is the index in CellEvent::p that it sets, so reordering names
// changes the encoded records. Several names may share one kind, as the EVENT_MESSAGE forms do,
// differing in their fixed values. The count is explicit and has to grow with the list.
constexpr std::array<SourceKind, 35> source_kinds = {{
    {"toggle_cell", game::EVENT_TOGGLE_CELL, {"cell", "first", "second"}},
    {"rotate_cells", game::EVENT_ROTATE_CELLS, {"a", "b", "c", "d"}},
    {"check_cells", game::EVENT_CHECK_CELLS, {"a", "b", "c", "match", "target", "when_all", "otherwise"}},
    {"teleport", game::EVENT_TELEPORT, {"to", "facing", "quiet"}},
    {"missile", game::EVENT_MISSILE, {"from", "direction", "class", "launch", "range"}},
    {"chest", game::EVENT_CHEST, {"chest", "item"}},
    {"key_icon", game::EVENT_KEY_ICON, {"cell", "icon", "keep", "becomes"}},
    {"message", game::EVENT_MESSAGE, {"sub", "file", "record", "p3", "p4", "p5", "p6"}},
    {"scroll_message", game::EVENT_MESSAGE, {"", "file", "record"}, {1, -1}},
    {"dialog_message", game::EVENT_MESSAGE, {"", "file", "record"}, {2, -1}},
    {"dialog_clearing_cell", game::EVENT_MESSAGE, {"", "file", "record", "clear"}, {3, -1}},
    {"dialog_outcome", game::EVENT_MESSAGE, {"", "file", "record", "outcome", "open", "cell"}, {4, -1}},
    {"scene_message", game::EVENT_MESSAGE, {"", "file", "record", "picture", "clear", "skip_colour_0"}, {5, -1}},
    {"yes_no", game::EVENT_MESSAGE, {"", "file", "record", "outcome", "open", "cell"}, {6, -1}},
    {"view_picture", game::EVENT_MESSAGE, {"", "", "picture"}, {8, 0}},
    {"portrait_picture", game::EVENT_MESSAGE, {"", "", "picture"}, {8, 1}},
    {"toggle_three", game::EVENT_TOGGLE_THREE, {"a", "b", "c", "first", "second"}},
    {"key_item", game::EVENT_KEY_ITEM, {"cell", "item", "keep", "becomes"}},
    {"riddle", game::EVENT_RIDDLE, {"cell", "wrong", "right", "answer", "file", "record"}},
    {"scenery_bank", game::EVENT_SCENERY_BANK, {"bank", "slot"}},
    {"item_change", game::EVENT_ITEM_CHANGE, {"icon", "icon2", "model", "wall"}},
    {"puzzle", game::EVENT_PUZZLE, {"puzzle", "cell", "v1", "v2", "v3", "v4", "v5"}},
    {"push", game::EVENT_PUSH, {"direction"}},
    {"special", game::EVENT_SPECIAL, {"number", "clear"}},
    {"doors", game::EVENT_DOORS, {"mode", "door1", "door2", "door3"}},
    {"sound", game::EVENT_SOUND, {"", "sound", "play", "clear"}},
    {"trade", game::EVENT_TRADE, {"icon", "picture", "file", "record", "reward", "target", "value"}},
    {"nothing", game::EVENT_NONE, {}},
    {"locked_door", game::EVENT_LOCKED_DOOR, {"cell", "icon", "keep", "becomes"}},
    {"new_monster", game::EVENT_NEW_MONSTER, {"cell", "variant", "shooter", "hit_points", "class", "clear"}},
    {"place_item", game::EVENT_PLACE_ITEM, {"cell", "item"}},
    {"swap_cells", game::EVENT_SWAP_CELLS, {"a", "b"}},
    {"party_effect", game::EVENT_PARTY_EFFECT, {"effect"}},
    {"exchange_item", game::EVENT_EXCHANGE_ITEM, {"item", "becomes", "requires"}},
    {"none", game::EVENT_NONE, {}},
}};

struct ValueWord {
  std::string_view param;  // "" for any parameter
  std::string_view word;
  int16_t value;
};

// The same word may mean different things to different parameters, and a row applies wherever a
// kind uses that parameter name: "ahead" works for the direction of a missile as well as of a
// push.
constexpr std::array<ValueWord, 21> value_words = {{
    {"", "west", 1},          {"", "north", 2},      {"", "east", 3},       {"", "south", 4},
    {"", "yes", 1},           {"", "no", 0},
    {"mode", "open", 1},      {"mode", "close", 2},  {"mode", "toggle", 3}, {"chest", "item", 1},
    {"chest", "trap", 2},     {"chest", "instant", 3}, {"puzzle", "slider", 1}, {"puzzle", "wire", 2},
    {"reward", "item", 1},    {"reward", "cell", 2}, {"reward", "cell_stays", 3},
    {"facing", "keep", 0},    {"direction", "ahead", 0}, {"quiet", "loud", 0}, {"keep", "used_up", 0},
}};

// Being noreturn, this lets value_of and kind_named end in a call to it without returning a value.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw SourceError(where + ": " + what); }

// The number must take up the whole word: "12" and "-3" pass, while "12a", "+3", an empty word and
// a number too big for long give nullopt.
std::optional<long> whole_number(std::string_view w) {
  long v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
  return v;
}

// "ROW,COLUMN" as a cell number.
std::optional<long> cell_of(std::string_view w) {
  // Only the first comma splits the word; a second one lands in the column part and makes
  // whole_number refuse it.
  size_t comma = w.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto row = whole_number(w.substr(0, comma));
  auto col = whole_number(w.substr(comma + 1));
  // Without the upper limit on the column, a column of floor_side would silently become column 0
  // of the next row.
  if (!row || !col || *row < 0 || *row >= game::floor_side || *col < 0 || *col >= game::floor_side)
    return std::nullopt;
  return *row * game::floor_side + *col;
}

// Tries the readings in a fixed order: quoted answer, number, cell, then word. A quoted text is
// accepted for the parameter "answer" alone; elsewhere it falls through to the failure at the end.
int16_t value_of(std::string_view param, std::string_view w, const std::string& where) {
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (param == "answer" && w.size() >= 2 && w.front() == '"' && w.back() == '"')
    return int16_t(game::riddle_answer_value(w.substr(1, w.size() - 2)));
  if (auto v = whole_number(w)) {
    // Checked before the cast, which would otherwise wrap: 40000 would be stored as -25536.
    if (*v < INT16_MIN || *v > INT16_MAX) fail(where, std::string(w) + " does not fit a 16-bit parameter");
    return int16_t(*v);
  }
  if (auto c = cell_of(w)) return int16_t(*c);
  // Rows for this very parameter are searched before the general ones, so a parameter can give a
  // general word such as "no" a value of its own.
  for (const auto& vw : value_words)
    if (vw.word == w && vw.param == param) return vw.value;
  for (const auto& vw : value_words)
    if (vw.word == w && vw.param.empty()) return vw.value;
  fail(where, "\"" + std::string(w) + "\" is no value of " + std::string(param));
}

const SourceKind& kind_named(std::string_view name, const std::string& where) {
  for (const auto& k : source_kinds)
    if (k.name == name) return k;
  fail(where, "unknown kind " + std::string(name));
}

// Positions that the source cannot name, such as the fixed sub-kind of a message, appear in errors
// as "p0", "p1" and so on.
std::string param_name(const SourceKind& k, int i) {
  std::string_view n = k.params[size_t(i)];
  return n.empty() ? "p" + std::to_string(i) : std::string(n);
}

// Splits at the first "=", so a later one belongs to the value. If a name is given twice on a
// line, the later value stands.
void set_param(CellEvent& e, const SourceKind& k, std::string_view assignment, const std::string& where) {
  size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0) fail(where, "NAME=VALUE expected, not " + std::string(assignment));
  std::string_view name = assignment.substr(0, eq), value = assignment.substr(eq + 1);
  for (int i = 0; i < game::event_param_count; ++i) {
    if (k.params[size_t(i)].empty() || k.params[size_t(i)] != name) continue;
    e.p[size_t(i)] = value_of(name, value, where);
    return;
  }
  fail(where, std::string(k.name) + " has no parameter " + std::string(name));
}

// Splits at any run of white space, quotes or not, so a riddle's answer has to be written without
// blanks. A blank line gives an empty list.
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

CellEvent parse_event_words(const std::vector<std::string>& words, int floor, const std::string& where) {
  if (words.empty()) fail(where, "the event's cell and kind are missing");
  auto cell = cell_of(words[0]);
  if (!cell) fail(where, "the event's cell as ROW,COLUMN first, not " + words[0]);
  if (words.size() < 2) fail(where, "the kind is missing");
  const SourceKind& k = kind_named(words[1], where);
  CellEvent e;
  e.floor = int16_t(floor);
  e.cell = int16_t(*cell);
  e.kind = k.kind;
  for (size_t i = 2; i < words.size(); ++i) set_param(e, k, words[i], where);
  for (int i = 0; i < 2; ++i)
    if (k.fixed[size_t(i)] >= 0) e.p[size_t(i)] = k.fixed[size_t(i)];
  if (int bad = game::first_bad_event_param(e); bad >= 0)
    fail(where, param_name(k, bad) + " = " + std::to_string(e.p[size_t(bad)]) + " is out of the game's range");
  return e;
}

std::vector<CellEvent> parse_floor_events(std::string_view text, int floor, const std::string& file) {
  std::vector<CellEvent> records;
  std::set<int> cells;
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    auto words = words_of(line);
    if (words.empty()) continue;
    const std::string where = file + ":" + std::to_string(number);
    CellEvent e = parse_event_words(words, floor, where);
    if (!cells.insert(e.cell).second) fail(where, "a second record for the same cell would never run");
    if (int(records.size()) >= game::event_table_records - 1)
      fail(where, "more records than the table holds (record 199 belongs to the conversations)");
    records.push_back(e);
  }
  return records;
}

std::vector<CellEvent> read_floor_events(const std::filesystem::path& floors_folder, int floor) {
  const floors::FloorSource source = floors::read_floor_source(floors_folder, floor);
  return parse_floor_events(source.events, floor, source.file);
}

// Fills the places after the list's end with unused records so the table has its full length.
// Records beyond event_table_records would not be written; lists from parse_floor_events stay
// below that.
std::vector<uint8_t> encode_event_table(const std::vector<CellEvent>& records) {
  std::vector<uint8_t> bytes;
  bytes.reserve(game::event_file_bytes);
  for (int i = 0; i < game::event_table_records; ++i) {
    auto b = game::encode_cell_event(size_t(i) < records.size() ? records[size_t(i)] : game::unused_cell_event());
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

std::string event_source_name(int floor) { return floors::floor_source_name(floor); }

}  // namespace datagen::events
