// A search of the floors' connectivity from the new game's start: where the
// party can stand, what it can pick up and be given, which records it can
// set off, and whether the ending can be reached from everywhere it can get
// to. Walking, doors, stairs, falls, teleports, pushes, the scripted moves,
// keys and locks (by icon and by item number), trades, the door tool and the
// rolling walls are its edges; an edge that needs something in the hand
// opens once some reachable item can be brought there.
//
// The search is generous where the game depends on more than the map: any
// event may run in any order as often as wanted, the riddles and puzzles are
// answered both ways, monsters are no obstacle and the spells are left out.
// What it cannot reach, the party cannot reach either; what it reaches may
// still need cleverness.
#pragma once
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "tools/datacheck/event_effects.h"
#include "tools/datacheck/game_tables.h"

namespace datacheck {

struct Place {
  int floor = 0;
  int cell = 0;
  bool operator==(const Place&) const = default;
};

// A place the search must reach: the ending always, and what the campaign
// declares (an item the hand must get, a floor the party must set foot on).
struct Requirement {
  enum Kind { item, floor } kind = item;
  int value = 0;
  std::string label;  // "the tower key"
};

struct Reach {
  std::array<FloorTypes, floor_count> types{};           // every type a cell may come to hold
  std::array<std::bitset<cells>, floor_count> stand{};   // where the party may stand
  std::bitset<item_count> items;                          // what the hand may get
  std::bitset<96> icons;
  std::vector<Place> ending;  // where special event 50 is set off (empty: nowhere)
};

Reach search(const GameTables& tables);

// Each finding on a line: requirements that cannot be met and why, and the
// ways into places from which the ending can no longer be reached.
std::vector<std::string> campaign_findings(const GameTables& tables, const std::vector<Requirement>& required);

// The cells of a shortest walk on one floor from one cell to another over
// what may be walked on once everything reachable is open; empty when there
// is none.
std::vector<int> shortest_walk(const Reach& reach, int floor, int from, int to);

std::string place_name(Place p);

}  // namespace datacheck
