#include "tools/route/route_script.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace route {

namespace fs = std::filesystem;

namespace {

constexpr uint8_t first_blocking = 120;
constexpr uint8_t open_door_a = 134, open_door_b = 139, illusory_wall = 200;
constexpr uint8_t closed_door_a = 130, closed_door_b = 135, locked_door_a = 140, locked_door_b = 141;
constexpr uint8_t stairs_up = 201, stairs_down = 202;
constexpr uint8_t hole = 110, hidden_hole = 105, turn_around = 102;

// The game's panel: the heroes' attack buttons, the door handle in the view,
// the backpack strip and the pixel that opens the developer menu.
constexpr int attack_x[3] = {63, 138, 214};
constexpr int attack_y = 152;
constexpr int handle_x = 166, handle_y = 40;
constexpr int strip_x = 24, strip_pitch = 21, strip_y = 190, strip_entries = 9;
constexpr int developer_x = 209, developer_y = 0;
// A click no zone of the game takes, for the screens that wait for one.
constexpr int idle_x = 230, idle_y = 5;
constexpr int ending_clicks = 30;  // 42 s of clicks: the ending takes some 25 s and waits for four
constexpr int developer_cell_min = 31, developer_cell_max = 869;

std::string where(const Line& l) { return l.file + ":" + std::to_string(l.number) + ": "; }

[[noreturn]] void fail(const Line& l, const std::string& what) { throw RouteError(where(l) + what); }

std::string strip_comment(const std::string& text) {
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && quoted) ++i;
    else if (text[i] == '"') quoted = !quoted;
    else if (text[i] == '#' && !quoted) return text.substr(0, i);
  }
  return text;
}

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

int number(const Line& l, const std::string& word, int low, int high, const char* what) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != word.size() || word.empty() || value < low || value > high)
    fail(l, std::string(what) + " \"" + word + "\" is not a number from " + std::to_string(low) + " to " +
                std::to_string(high));
  return value;
}

int cell_of(const Line& l, const std::string& word) {
  const size_t comma = word.find(',');
  if (comma == std::string::npos) fail(l, "\"" + word + "\" is not a cell ROW,COLUMN");
  const int row = number(l, word.substr(0, comma), 0, side - 1, "the row");
  const int col = number(l, word.substr(comma + 1), 0, side - 1, "the column");
  return row * side + col;
}

int facing_of(const Line& l, const std::string& word) {
  static const std::map<std::string, int> names = {{"W", west}, {"N", north}, {"E", east}, {"S", south}};
  auto it = names.find(word);
  if (it == names.end()) fail(l, "\"" + word + "\" is not a facing (N, E, S or W)");
  return it->second;
}

std::string cell_name(int cell) { return std::to_string(cell / side) + "," + std::to_string(cell % side); }

int turned(int facing, int quarters) { return (facing - 1 + quarters % 4 + 4) % 4 + 1; }

int neighbour(int cell, int facing) {
  switch (facing) {
    case west: return cell - 1;
    case north: return cell - side;
    case east: return cell + 1;
    default: return cell + side;
  }
}

std::string type_words(uint8_t t) {
  if (t == closed_door_a || t == closed_door_b) return "a closed door";
  if (t == locked_door_a || t == locked_door_b) return "a locked door";
  if (t >= 150 && t <= 199) return "a wall";
  return "a cell that blocks the party";
}

// "floor F cell R,C facing N" from words[at..].
Position position_of(const Line& l, const std::vector<std::string>& w, size_t at) {
  if (w.size() != at + 6 || w[at] != "floor" || w[at + 2] != "cell" || w[at + 4] != "facing")
    fail(l, "expected \"floor F cell R,C facing N|E|S|W\"");
  return {number(l, w[at + 1], 0, floor_count - 1, "the floor"), cell_of(l, w[at + 3]), facing_of(l, w[at + 5])};
}

enum class Mode { playthrough, alone };

struct Opening {
  std::optional<Position> start;
  std::vector<int> items;
  Line top;  // the `start` line, or the file's first
};

// Turns the route's lines into the script, keeping the party's place.
class Writer {
 public:
  Writer(const Floors& floors, const Options& options, Mode mode) : floors_(floors), opt_(options), mode_(mode) {}

  void run(const Segment& s);
  Output take() { return std::move(out_); }
  void prelude_alone(const Segment& s);

 private:
  const Floors& floors_;
  const Options& opt_;
  Mode mode_;
  Output out_;
  std::optional<Position> at_;
  std::set<std::pair<int, int>> opened_;  // floor, cell
  bool unlocked_ = false;                 // the developer menu's passcode was typed

  void developer_start(const Opening& o);

  void emit(const std::string& s) { out_.script += s + "\n"; }
  void wait(int ms) { emit("wait " + std::to_string(ms)); }
  void key(const std::string& name, int ms) {
    emit("key " + name);
    wait(ms);
  }
  void click(int x, int y, int ms) {
    emit("click " + std::to_string(x) + " " + std::to_string(y));
    wait(ms);
  }

  Position& here(const Line& l) {
    if (!at_) fail(l, mode_ == Mode::alone ? "no `start` before the party moves" : "no place yet: the party moves only after `program dungeon`");
    return *at_;
  }

  bool passable(int floor, int cell, bool forward) const {
    if (opened_.count({floor, cell})) return true;
    const uint8_t t = floors_.type(floor, cell);
    if (t == stairs_up || t == stairs_down) return forward;
    return t < first_blocking || t == open_door_a || t == open_door_b || t == illusory_wall;
  }

  void face(int facing) {
    Position& p = *at_;
    const int quarters = (facing - p.facing + 4) % 4;
    if (quarters == 3) key("left", opt_.turn_wait_ms);
    for (int i = 0; i < quarters && quarters != 3; ++i) key("right", opt_.turn_wait_ms);
    p.facing = facing;
  }

  // One step toward `direction` (relative to the facing: 0 ahead, 1 right, 2 back, 3 left).
  void step(const Line& l, int relative) {
    static const char* keys[4] = {"up", "pgdn", "down", "end"};
    Position& p = here(l);
    const int direction = turned(p.facing, relative);
    const int target = neighbour(p.cell, direction);
    if (!passable(p.floor, target, relative == 0)) {
      const uint8_t t = floors_.type(p.floor, target);
      fail(l, "row " + std::to_string(target / side) + " column " + std::to_string(target % side) + " of floor " +
                  std::to_string(p.floor) + " is " +
                  (t == stairs_up || t == stairs_down ? std::string("stairs, taken only forward") : type_words(t)) +
                  " (type " + std::to_string(t) + "), the party stands at " + cell_name(p.cell));
    }
    // Stepping off a turn-around square turns the party round.
    if (floors_.type(p.floor, p.cell) == turn_around && !opened_.count({p.floor, p.cell}))
      p.facing = turned(p.facing, 2);
    p.cell = target;
    const uint8_t t = opened_.count({p.floor, target}) ? 0 : floors_.type(p.floor, target);
    const int floor_before = p.floor;
    if (t == stairs_up && p.floor < floor_count - 1) ++p.floor;
    else if (t == stairs_down && p.floor > 0) --p.floor;
    else if ((t == hole || t == hidden_hole) && p.floor > 0) --p.floor;
    // A key that comes before the game has seen a frame without one is
    // taken as the same key held: after a floor change it would be lost.
    emit(std::string("key ") + keys[relative]);
    wait(p.floor != floor_before ? opt_.floor_change_wait_ms : opt_.step_wait_ms);
  }

  void walk(const Line& l, const std::vector<std::string>& w) {
    if (w.size() < 2) fail(l, "walk needs at least one cell");
    for (size_t i = 1; i < w.size(); ++i) {
      const int target = cell_of(l, w[i]);
      Position& p = here(l);
      const int dr = target / side - p.cell / side, dc = target % side - p.cell % side;
      if ((dr != 0 && dc != 0) || (dr == 0 && dc == 0))
        fail(l, "walk to " + w[i] + ": not in a straight line from " + cell_name(p.cell) + " (row or column must match)");
      const int direction = dr < 0 ? north : dr > 0 ? south : dc < 0 ? west : east;
      const int steps = std::abs(dr) + std::abs(dc);
      for (int k = 0; k < steps; ++k) {
        face(direction);  // again after a turn-around square
        const int floor_before = p.floor;
        step(l, 0);
        if (p.floor != floor_before && k + 1 < steps)
          fail(l, "walk to " + w[i] + ": the party leaves floor " + std::to_string(floor_before) + " at " +
                      cell_name(p.cell) + " before it gets there; end the walk there");
      }
    }
  }

  void expect(const Line& l, const std::vector<std::string>& w) {
    if (w.size() == 2 && w[1] == "ending") {
      out_.expects_ending = true;
      emit("# expect ending");
      return;
    }
    if (w.size() != 3 || w[1] != "floor") fail(l, "expected \"expect floor F\" or \"expect ending\"");
    const int f = number(l, w[2], 0, floor_count - 1, "the floor");
    if (at_ && at_->floor != f)
      fail(l, "expect floor " + w[2] + ", but the route leaves the party on floor " + std::to_string(at_->floor) +
                  " (an `at` line after a change the tool cannot see?)");
    out_.expected_floors.push_back(f);
    emit("# expect floor " + w[2]);
  }

  void start(const Line& l, const std::vector<std::string>& w) {
    const Position p = position_of(l, w, 1);
    if (mode_ == Mode::playthrough && at_ && !(*at_ == p))
      fail(l, "the segment starts at " + describe(p) + ", but the route before it leaves the party at " + describe(*at_));
    at_ = p;
  }

  void attack(const Line& l, const std::vector<std::string>& w) {
    if (w.size() != 3) fail(l, "expected \"attack HERO TIMES\"");
    const int hero = number(l, w[1], 0, 2, "the hero");
    const int times = number(l, w[2], 1, 1000, "the number of blows");
    for (int i = 0; i < times; ++i) click(attack_x[hero], attack_y, opt_.attack_wait_ms);
  }

  void door(const Line& l) {
    Position& p = here(l);
    const int ahead = neighbour(p.cell, p.facing);
    const uint8_t t = floors_.type(p.floor, ahead);
    if (t != closed_door_a && t != closed_door_b && !opened_.count({p.floor, ahead}))
      fail(l, "door: " + cell_name(ahead) + " ahead is no closed door (type " + std::to_string(t) + ")");
    click(handle_x, handle_y, opt_.door_wait_ms);
    opened_.insert({p.floor, ahead});
  }

  void program(const Line& l, const std::vector<std::string>& w) {
    if (w.size() != 2 || (w[1] != "intro" && w[1] != "creation" && w[1] != "dungeon"))
      fail(l, "expected \"program intro|creation|dungeon\"");
    if (mode_ == Mode::alone) fail(l, "`program` belongs to the whole playthrough, not to a segment run alone");
    emit("program " + w[1]);
    if (w[1] == "dungeon") {
      wait(opt_.game_ready_ms);
      at_ = game_start;
    } else {
      at_.reset();
    }
  }

  void command(const Line& l);
};

void Writer::command(const Line& l) {
  const std::string text = strip_comment(l.text);
  const auto w = words_of(text);
  if (w.empty()) return;
  const size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
  emit("# " + fs::path(l.file).filename().string() + ":" + std::to_string(l.number) + " " +
       text.substr(first, last - first + 1));
  const std::string& c = w[0];
  auto relative_of = [&](const std::string& word, bool steps) {
    static const std::map<std::string, int> turns = {{"left", 3}, {"right", 1}, {"back", 2}};
    static const std::map<std::string, int> moves = {{"forward", 0}, {"right", 1}, {"back", 2}, {"left", 3}};
    const auto& names = steps ? moves : turns;
    auto it = names.find(word);
    if (it == names.end()) fail(l, "\"" + word + "\" is not a " + (steps ? "step (forward, back, left, right)" : "turn (left, right, back)"));
    return it->second;
  };
  if (c == "walk") {
    walk(l, w);
  } else if (c == "face" && w.size() == 2) {
    here(l);
    face(facing_of(l, w[1]));
  } else if (c == "turn" && w.size() == 2) {
    face(turned(here(l).facing, relative_of(w[1], false)));
  } else if (c == "step" && w.size() == 2) {
    step(l, relative_of(w[1], true));
  } else if (c == "at") {
    at_ = position_of(l, w, 1);
  } else if (c == "start") {
    start(l, w);
  } else if (c == "carry") {
    if (w.size() < 2) fail(l, "carry needs at least one item");
    for (size_t i = 1; i < w.size(); ++i) number(l, w[i], 1, 299, "the item");
  } else if (c == "expect") {
    expect(l, w);
  } else if (c == "attack") {
    attack(l, w);
  } else if (c == "door" && w.size() == 1) {
    door(l);
  } else if (c == "open" && w.size() == 2) {
    opened_.insert({here(l).floor, cell_of(l, w[1])});
  } else if (c == "click" && (w.size() == 3 || (w.size() == 4 && (w[3] == "right" || w[3] == "left")))) {
    const int x = number(l, w[1], 0, 319, "x"), y = number(l, w[2], 0, 199, "y");
    emit("click " + std::to_string(x) + " " + std::to_string(y) + (w.size() == 4 ? " " + w[3] : ""));
    wait(opt_.settle_ms);
  } else if (c == "dismiss" && (w.size() == 2 || w.size() == 3)) {
    const int count = number(l, w[1], 1, 1000, "the number of clicks");
    const int every = w.size() == 3 ? number(l, w[2], 100, 100000, "the pause") : opt_.dismiss_pause_ms;
    for (int i = 0; i < count; ++i) click(idle_x, idle_y, every);
  } else if (c == "key" && w.size() >= 2) {
    const std::string name = text.substr(text.find("key") + 4);
    key(name.substr(0, name.find_last_not_of(" \t") + 1), opt_.settle_ms);
  } else if (c == "wait" && w.size() == 2) {
    wait(number(l, w[1], 0, 100000000, "the wait"));
  } else if (c == "line") {
    const size_t at = l.text.find("line") + 4;
    emit(at < l.text.size() ? l.text.substr(at + 1) : "");
  } else if (c == "program") {
    program(l, w);
  } else {
    fail(l, "unknown command or wrong arguments: \"" + text + "\"");
  }
  if (opt_.shots)
    emit("shot " + fs::path(l.file).stem().string() + "-" + std::to_string(l.number));
}

// What a segment says before its route: where it begins, what the party holds.
Opening opening_of(const Segment& s) {
  Opening o{std::nullopt, {}, Line{s.file, 1, ""}};
  for (const Line& l : s.lines) {
    const auto w = words_of(strip_comment(l.text));
    if (w.empty()) continue;
    if (w[0] == "start") {
      o.start = position_of(l, w, 1);
      o.top = l;
    } else if (w[0] == "carry") {
      for (size_t i = 1; i < w.size(); ++i) o.items.push_back(number(l, w[i], 1, 299, "the item"));
    } else if (w[0] != "expect") {
      break;  // all of them come before the route
    }
  }
  return o;
}

// The developer menu: passcode once, then a mode and its inputs; the item
// give ends in the ending, which waits for clicks; the item is moved out of
// the backpack entry the next give fills.
void Writer::developer_start(const Opening& o) {
  const int cell = o.start->cell;
  if (cell < developer_cell_min || cell > developer_cell_max)
    fail(o.top, "the developer menu's teleport reaches cells " + cell_name(developer_cell_min) + " to " +
                    cell_name(developer_cell_max) + " only");
  if (o.items.size() > size_t(strip_entries - 1)) fail(o.top, "carry: at most 8 items for the developer menu");

  emit("# developer menu: " + std::to_string(o.items.size()) + " items, then " + describe(*o.start));
  face(west);  // the menu opens facing west only
  auto menu = [&](const std::vector<std::string>& texts) {
    click(developer_x, developer_y, 300);
    std::vector<std::string> all = texts;
    if (!unlocked_) all.insert(all.begin(), std::to_string(opt_.passcode));
    unlocked_ = true;
    for (const auto& t : all) {
      emit("type \"" + t + "\"");
      wait(int(t.size()) * 20 + 100);
      key("enter", 200);
    }
    wait(300);
  };
  for (size_t k = 0; k < o.items.size(); ++k) {
    menu({"10", std::to_string(o.items[k])});
    for (int i = 0; i < ending_clicks; ++i) click(idle_x, idle_y, opt_.dismiss_pause_ms);
    if (k + 1 == o.items.size()) break;
    // Entry 1 into the hand, the hand into an empty entry further on.
    click(strip_x + strip_pitch + 10, strip_y, 300);
    click(strip_x + strip_pitch * int(k + 2) + 10, strip_y, 300);
  }
  menu({"0", std::to_string(o.start->floor), std::to_string(cell)});
  at_->floor = o.start->floor;
  at_->cell = cell;
  face(o.start->facing);
  out_.expected_floors.push_back(o.start->floor);
  emit("# expect floor " + std::to_string(o.start->floor));
}

void Writer::prelude_alone(const Segment& s) {
  const Opening o = opening_of(s);
  if (!o.start) fail(o.top, "a segment run alone needs a `start` line before its first command");
  wait(opt_.game_ready_ms);
  at_ = game_start;
  developer_start(o);
}

// A segment that starts where the route before it does not end: the
// segments between are not written yet. The developer menu bridges the gap.
void Writer::run(const Segment& s) {
  const Opening o = opening_of(s);
  if (mode_ == Mode::playthrough && o.start && at_ && !(*at_ == *o.start)) {
    const std::string gap = fs::path(s.file).filename().string() + ":" + std::to_string(o.top.number) + " starts at " +
                            describe(*o.start) + ", the route before ends at " + describe(*at_);
    out_.bridges.push_back(gap);
    emit("# bridge: " + gap);
    developer_start(o);
  }
  for (const Line& l : s.lines) command(l);
}

}  // namespace

std::string describe(const Position& p) {
  static const char* names = "?WNES";
  return "floor " + std::to_string(p.floor) + " cell " + cell_name(p.cell) + " facing " + names[p.facing];
}

Floors read_floors(const fs::path& map_file) {
  std::ifstream in(map_file, std::ios::binary);
  if (!in) throw RouteError(map_file.string() + ": cannot read the map file");
  Floors f{{std::istreambuf_iterator<char>(in), {}}};
  if (f.types.size() < size_t(floor_count * cells_per_floor))
    throw RouteError(map_file.string() + ": " + std::to_string(f.types.size()) + " bytes, less than " +
                     std::to_string(floor_count) + " floors of " + std::to_string(cells_per_floor) + " cells");
  return f;
}

Segment read_segment(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw RouteError(file.string() + ": cannot read the route segment");
  Segment s{file.string(), {}};
  std::string text;
  for (int n = 1; std::getline(in, text); ++n) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    s.lines.push_back({s.file, n, text});
  }
  return s;
}

std::vector<Segment> read_route(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::vector<Segment> out;
  for (const auto& f : files) out.push_back(read_segment(f));
  return out;
}

Output playthrough(const std::vector<Segment>& segments, const Floors& floors, const Options& options) {
  Writer w(floors, options, Mode::playthrough);
  for (const Segment& s : segments) w.run(s);
  return w.take();
}

Output segment_alone(const Segment& segment, const Floors& floors, const Options& options) {
  Writer w(floors, options, Mode::alone);
  w.prelude_alone(segment);
  w.run(segment);
  return w.take();
}

}  // namespace route
