#include "soak/random_input.h"

#include <cstdlib>
#include <iterator>
#include <string>

namespace soak {
namespace {

// splitmix64: small, and the same everywhere, so a seed replays on any build.
class Draw {
 public:
  explicit Draw(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool percent(int p) { return below(100) < p; }

 private:
  uint64_t state_;
};

const char* const special_keys[] = {"up",  "down", "left",      "right", "home",  "end", "pgup", "pgdn",
                                    "ins", "del",  "enter",     "esc",   "tab",   "space", "backspace",
                                    "f1",  "f2",   "f3",        "f4",    "f5",    "f6",    "f7",
                                    "f8",  "f9",   "f10"};
// Beside ASCII, letters of the game's own language and code page 437.
const char* const other_characters[] = {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß", "é"};

std::string printable_key(Draw& d) {
  if (d.percent(10)) return std::string("\"") + other_characters[d.below(8)] + "\"";
  char c = char(d.between(32, 126));
  if (c == '"' || c == '\\') return std::string("\"\\") + c + "\"";
  return std::string("\"") + c + "\"";
}

std::string any_key(const Profile& p, Draw& d) {
  const int roll = d.below(100);
  if (roll < 60 && !p.keys.empty()) return p.keys[size_t(d.below(int(p.keys.size())))];
  if (roll < 75) return special_keys[d.below(int(std::size(special_keys)))];
  return printable_key(d);
}

const Zone& pick_zone(const Profile& p, Draw& d) {
  int total = 0;
  for (const Zone& z : p.zones) total += z.weight;
  int at = d.below(total);
  for (const Zone& z : p.zones) {
    if (at < z.weight) return z;
    at -= z.weight;
  }
  return p.zones.back();
}

// A name as a player might type it: letters mostly, at times what a file
// name must not hold.
std::string random_name(Draw& d) {
  static const char* const odd[] = {"..", "/", "\\\\", ":", "*", "?", " ", "ä"};
  std::string name;
  for (int n = d.between(1, 10); n > 0; --n) {
    if (d.percent(8)) name += odd[d.below(int(std::size(odd)))];
    else name += char(d.percent(20) ? d.between('0', '9') : d.between('a', 'z'));
  }
  return name;
}

// The lines of a sequence with its name filled in, and their time.
long long sequence_step(const Profile& p, Draw& d, std::string& out) {
  const auto& lines = p.sequences[size_t(d.below(int(p.sequences.size())))];
  long long ms = 0;
  const std::string name = random_name(d);
  for (std::string line : lines) {
    if (auto at = line.find("NAME"); at != std::string::npos) {
      line.replace(at, 4, name);
      ms += 20 * static_cast<long long>(name.size());
    }
    if (line.rfind("wait ", 0) == 0) ms += std::atoll(line.c_str() + 5);
    if (line.rfind("click ", 0) == 0) ms += 80;
    out += line + "\n";
  }
  return ms;
}

// Appends one step; returns the virtual time it takes.
long long one_step(const Profile& p, Draw& d, std::string& out) {
  const int total = p.key + p.zone_click + p.any_click + p.move + p.pause + p.sequence;
  int roll = d.below(total);
  if (roll >= total - p.sequence && !p.sequences.empty()) return sequence_step(p, d, out);
  long long ms = 0;
  auto click_at = [&](int x, int y) {
    out += "click " + std::to_string(x) + " " + std::to_string(y) +
           (d.percent(p.right_click_percent) ? " right\n" : "\n");
    ms += 80;
  };
  if (roll < p.key) {
    out += "key " + any_key(p, d) + "\n";
  } else if ((roll -= p.key) < p.zone_click && !p.zones.empty()) {
    const Zone& z = pick_zone(p, d);
    click_at(d.between(z.x0, z.x1), d.between(z.y0, z.y1));
  } else if (roll < p.zone_click || (roll -= p.zone_click) < p.any_click) {
    click_at(d.below(320), d.below(200));
  } else if ((roll -= p.any_click) < p.move) {
    out += "move " + std::to_string(d.below(320)) + " " + std::to_string(d.below(200)) + "\n";
  } else {
    const long long pause = d.percent(p.long_pause_percent) ? d.between(2000, 20000) : d.between(100, 1500);
    out += "wait " + std::to_string(pause) + "\n";
    return ms + pause;
  }
  // Input is followed by a little time, so that the program can take it.
  const long long gap = d.between(20, 400);
  out += "wait " + std::to_string(gap) + "\n";
  return ms + gap;
}

}  // namespace

uint64_t run_seed(uint64_t seed, int index) {
  Draw d(seed ^ (uint64_t(index) * 0xD1B54A32D192ED03ull));
  return d.next();
}

std::string random_script(const Profile& profile, uint64_t seed, long long ms) {
  Draw d(seed);
  std::string out = "# soak input, seed " + std::to_string(seed) + "\n";
  for (long long t = 0; t < ms;) t += one_step(profile, d, out);
  return out;
}

// The arrow pad takes most of the dungeon's clicks, so that the party walks
// far; the panel, the view, the options box and the file dialog share the rest.
const Profile& dungeon_profile() {
  static const Profile p = {
      .program = "dungeon",
      .args = {KAVOST_LAUNCH_TOKEN},
      .keys = {"up", "up", "up", "left", "right", "down", "end", "pgdn", "\"x\"", "\"y\"", "enter", "esc",
               "\"1\"", "\"6\"", "backspace"},
      .zones = {{241, 130, 314, 171, 30},  // arrow pad
                {41, 11, 199, 99, 10},     // the view: doors, levers, monsters, wall writing
                {105, 91, 141, 118, 3},    // the floor item
                {9, 144, 39, 175, 2},      // portraits
                {84, 144, 116, 175, 2},
                {159, 144, 190, 175, 2},
                {55, 146, 72, 174, 3},     // attack and spell buttons
                {129, 146, 147, 174, 3},
                {205, 146, 223, 174, 3},
                {0, 181, 231, 199, 4},     // backpack
                {242, 179, 261, 199, 1},   // rest
                {263, 179, 289, 199, 2},   // automap
                {291, 179, 319, 199, 2},   // options
                {11, 15, 196, 108, 12},    // the options box's and the dialogs' fields
                {18, 31, 194, 94, 1},      // the file dialog's list, its arrows, its buttons
                {205, 20, 217, 104, 1},
                {7, 124, 115, 136, 3},
                {188, 124, 241, 136, 6},
                {44, 100, 94, 108, 8},     // the chest's take and leave buttons
                {112, 100, 196, 108, 8},
                {224, 118, 250, 134, 2},   // the hero sheet's close button
                {209, 0, 209, 0, 1}},      // the developer menu's corner
      .sequences = {{"click 300 190", "wait 300", "click 50 70", "wait 300", "click 90 130", "wait 200",
                     "type \"NAME\"", "key enter", "wait 600"},
                    {"click 300 190", "wait 300", "click 50 70", "wait 300", "click 100 35", "wait 200",
                     "click 30 130", "wait 600"},
                    {"click 300 190", "wait 300", "click 50 45", "wait 300", "click 100 35", "wait 200",
                     "click 30 130", "wait 1500"}},
      .key = 25,
      .zone_click = 45,
      .any_click = 12,
      .move = 5,
      .pause = 13,
      .sequence = 1,
      .right_click_percent = 12,
      .long_pause_percent = 15,
  };
  return p;
}

// The setup screen's fields, then clicks and right clicks (the skip) that
// the narration's waits take.
const Profile& intro_profile() {
  static const Profile p = {
      .program = "intro",
      .args = {KAVOST_LAUNCH_TOKEN},
      .keys = {"esc", "enter", "space"},
      .zones = {{50, 67, 152, 95, 2},    // sound on
                {169, 67, 271, 95, 2},   // sound off
                {59, 107, 265, 123, 3},  // port row
                {59, 128, 265, 144, 3},  // interrupt row
                {122, 152, 193, 168, 2}},
      .key = 10,
      .zone_click = 20,
      .any_click = 20,
      .move = 10,
      .pause = 40,
      .right_click_percent = 10,
      .long_pause_percent = 30,
  };
  return p;
}

// The editor's buttons and heroes, the rename field's typing; the leave
// corner seldom, so that an edit grows before the file is written.
const Profile& creation_profile() {
  static const Profile p = {
      .program = "creation",
      .args = {},
      .keys = {"enter", "enter", "backspace", "esc"},
      .zones = {{293, 175, 319, 199, 1},  // leave
                {51, 81, 80, 129, 3},     // heroes
                {149, 81, 178, 129, 3},
                {247, 81, 276, 129, 3},
                {3, 61, 238, 80, 10},     // the button row
                {150, 14, 194, 34, 5},    // roll
                {5, 14, 98, 33, 5}},      // rename
      .sequences = {{"click 50 20", "wait 300", "type \"NAME\"", "key enter", "wait 300"}},
      .key = 35,
      .zone_click = 40,
      .any_click = 10,
      .move = 5,
      .pause = 10,
      .sequence = 3,
      .right_click_percent = 10,
      .long_pause_percent = 5,
  };
  return p;
}

}  // namespace soak
