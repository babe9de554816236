// The route tool's core: route segments (one command a line) become the
// game's input script. The tool keeps the party's floor, cell and facing as
// the commands move it, turns and steps by the game's keys, and refuses a
// walk that would cross a cell the built map does not let the party into,
// naming the segment's file and line.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace route {

constexpr int floor_count = 16;
constexpr int side = 30;
constexpr int cells_per_floor = side * side;

// The built map file: one byte of cell type a cell, floor after floor.
struct Floors {
  std::vector<uint8_t> types;  // floor_count * cells_per_floor
  uint8_t type(int floor, int cell) const { return types[size_t(floor * cells_per_floor + cell)]; }
};
Floors read_floors(const std::filesystem::path& map_file);

// Facings as the game numbers them.
enum Facing : int { west = 1, north = 2, east = 3, south = 4 };

struct Position {
  int floor = 5, cell = 27 * side + 15, facing = north;
  bool operator==(const Position&) const = default;
};
constexpr Position game_start{};

// A route line with where it came from.
struct Line {
  std::string file;
  int number = 0;
  std::string text;
};

struct Segment {
  std::string file;
  std::vector<Line> lines;
};
Segment read_segment(const std::filesystem::path& file);
// The segments of a folder's *.txt files, in file-name order.
std::vector<Segment> read_route(const std::filesystem::path& folder);

// Thrown with "FILE:LINE: what went wrong".
struct RouteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  int step_wait_ms = 250;   // a step forward, back or aside, and its arrival
  int turn_wait_ms = 120;   // a turn on the spot
  int floor_change_wait_ms = 1000;  // a step onto stairs or into a hole: the new floor loads
  int settle_ms = 150;      // after a key or click of the route's own
  int attack_wait_ms = 900; // the hero's cool-down after a blow
  int door_wait_ms = 600;   // a door ahead opening after its handle is clicked
  int game_ready_ms = 1500; // from the game's start to its first command
  int dismiss_pause_ms = 1420;  // between the clicks that page through a screen
  long passcode = 4711;     // the developer menu's, for segments run alone
  bool shots = false;       // a shot after each route command (never in the committed script)
};

struct Output {
  std::string script;
  std::vector<int> expected_floors;  // the `expect floor` lines in order
  bool expects_ending = false;       // an `expect ending` line was given
  // Each gap between a segment's `start` and where the route before it
  // ends, bridged by the developer menu (the segments between are missing).
  std::vector<std::string> bridges;
};

// The whole playthrough: every segment in order from the game's start. A
// segment whose `start` is not where the route before it ends is reached
// through the developer menu, as when run alone, and the gap is listed.
Output playthrough(const std::vector<Segment>& segments, const Floors& floors, const Options& options = {});

// One segment on its own: the game started directly, the segment's `carry`
// items given and its `start` reached through the developer menu.
Output segment_alone(const Segment& segment, const Floors& floors, const Options& options = {});

std::string describe(const Position& p);  // "floor F cell R,C facing N"

}  // namespace route
