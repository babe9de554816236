// Seeded random input for a long run of one program, as an input script:
// keys, clicks anywhere and more often on the program's own zones, pointer
// moves and waits, in proportions set per program so that every screen it
// has is met now and then.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// A click target, bounds included, and how often it is picked among the
// program's zones.
struct Zone {
  int x0, y0, x1, y1;
  int weight = 1;
};

struct Profile {
  std::string program;
  std::vector<std::string> args;
  std::vector<std::string> keys;  // as the script names them; printable characters come on top
  std::vector<Zone> zones;
  // Steps with a purpose (save a game under a typed name): script lines,
  // where NAME stands for a random name typed.
  std::vector<std::vector<std::string>> sequences;
  // Relative weights of the next step.
  int key = 0, zone_click = 0, any_click = 0, move = 0, pause = 0, sequence = 0;
  int right_click_percent = 0;
  // Of the pauses, the share (percent) of long ones: what runs by itself
  // (a narration, a rest, a monster's walk) gets its time.
  int long_pause_percent = 0;
};

const Profile& dungeon_profile();
const Profile& intro_profile();
const Profile& creation_profile();

// A script of at least `ms` of virtual time, the same for the same seed.
std::string random_script(const Profile& profile, uint64_t seed, long long ms);

// The seed of run `index` of a soak started from `seed`.
uint64_t run_seed(uint64_t seed, int index);

}  // namespace soak
