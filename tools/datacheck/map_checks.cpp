// The floor maps: solid borders, no door caught half way, stairs and holes
// that land on floor, and a start the party can stand on; and, for the
// campaign, stairs that have their way back beside the landing.
#include "tools/datacheck/event_effects.h"
#include "tools/datacheck/table_checks.h"

namespace datacheck {
namespace {

std::string at(int floor, int cell) { return "floor " + std::to_string(floor) + " " + cell_name(cell); }

std::string stairs_name(int floor, int cell, int to) {
  return std::string(to > floor ? "stairs up" : "stairs down") + " at " + at(floor, cell);
}

// Stairs from `floor` at `cell` to `to`: the party lands on the same cell.
void check_stairs(const MapSet& maps, int floor, int cell, int to, Problems& out) {
  const std::string what = stairs_name(floor, cell, to);
  if (to < 0 || to >= floor_count) return out.push_back({"NSUN.DAT", what + " lead off the tower"});
  const FloorMap& there = maps[size_t(to)];
  if (!party_may_enter(there[size_t(cell)]))
    out.push_back({"NSUN.DAT", what + " land on " + at(to, cell) + ", type " + std::to_string(there[size_t(cell)]) +
                                   ", where the party cannot stand"});
}

// The stairs back stand beside the landing, over a cell the party can stand on.
void check_pair(const MapSet& maps, int floor, int cell, int to, Problems& out) {
  if (to < 0 || to >= floor_count) return;
  const FloorMap& there = maps[size_t(to)];
  const uint8_t back = to > floor ? 202 : 201;
  for (int f = 1; f <= 4; ++f) {
    int n = cell + facing_step(f);
    if (there[size_t(n)] == back && party_may_enter(maps[size_t(floor)][size_t(n)])) return;
  }
  out.push_back({"NSUN.DAT", stairs_name(floor, cell, to) + ": no stairs beside the landing on floor " +
                                 std::to_string(to) + " lead back onto a cell the party can stand on"});
}

}  // namespace

void check_maps(const Tables& in, Problems& out) {
  if (!sized_file(in, "NSUN.DAT", size_t(floor_count) * cells, "sixteen maps", out) || !in.t.maps) return;
  const MapSet& maps = *in.t.maps;
  for (int f = 0; f < floor_count; ++f) {
    for (int c = 0; c < cells; ++c) {
      uint8_t t = maps[size_t(f)][size_t(c)];
      std::string type = " (type " + std::to_string(t) + ")";
      if (!is_interior(c) && !is_solid_wall(t))
        out.push_back({"NSUN.DAT", at(f, c) + " is on the border and must be a solid wall" + type});
      if (!is_interior(c)) continue;
      if ((t >= 131 && t <= 133) || (t >= 136 && t <= 138))
        out.push_back({"NSUN.DAT", at(f, c) + " holds a door half way open, which never moves again" + type});
      if (t == 201) check_stairs(maps, f, c, f + 1, out);
      if (t == 202) check_stairs(maps, f, c, f - 1, out);
      if (is_hole(t) && f > 0 && !party_may_enter(maps[size_t(f - 1)][size_t(c)]))
        out.push_back({"NSUN.DAT", "the hole at " + at(f, c) + " drops the party into " + at(f - 1, c) +
                                       ", type " + std::to_string(maps[size_t(f - 1)][size_t(c)])});
    }
  }
  // A trap that strikes makes a hero speak one of records 33 to 38.
  bool traps = false;
  for (const auto& map : maps)
    for (uint8_t t : map) traps = traps || t == 11 || t == 14;
  if (traps)
    check_message_use(in, 4, 38, 0, "NSUN.DAT", "a poison or illness trap makes a hero speak", out);
  uint8_t start = maps[start_floor][start_cell];
  if (!party_may_enter(start) || is_hole(start))
    out.push_back({"NSUN.DAT", "the start, " + at(start_floor, start_cell) + ", is no floor (type " +
                                   std::to_string(start) + ")"});
}

void check_stairs_pairs(const GameTables& t, Problems& out) {
  if (!t.maps) return;
  for (int f = 0; f < floor_count; ++f)
    for (int c = 0; c < cells; ++c) {
      uint8_t type = (*t.maps)[size_t(f)][size_t(c)];
      if (is_interior(c) && (type == 201 || type == 202)) check_pair(*t.maps, f, c, type == 201 ? f + 1 : f - 1, out);
    }
}

}  // namespace datacheck
