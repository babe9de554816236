// What an event record can do to the places the party reaches: how its cell
// sets it off, which cell types it may write, where it may put the party,
// which items it hands over and what the hand must hold for it. Both the
// reference checks and the reachability search read records through this,
// generously: a record that may write a type under some condition is taken
// to write it.
#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

#include "tools/datacheck/game_tables.h"

namespace datacheck {

enum class Trigger { none, step, click };

// Event squares run their record when the party steps on or off them;
// objects, figures' answers, decorations, levers and switches when the
// party clicks them from the cell in front.
Trigger trigger_of(uint8_t type);

// The facing (1 west, 2 north, 3 east, 4 south) the party must look in to
// click a thing of this type, or 0 when any facing does.
int click_facing(uint8_t type);

// A step in a facing: -1, -30, +1, +30.
int facing_step(int facing);

struct CellWrite {
  int cell;
  uint8_t type;
};

struct Effect {
  std::vector<CellWrite> writes;
  std::vector<int> moves;         // cells of the floor the party may be put on
  std::vector<int> items;         // item numbers the hand may get
  std::vector<int> icon_sources;  // items whose icon the hand item may take
  std::vector<int> needs_icons;   // the hand must hold one of these icons (empty: no need)
  int needs_item = 0;             // the hand must hold this item (0: no need)
  int special = -1;               // the special event it runs
  int push_direction = -1;        // a push: 0 the party's facing, 1 to 4 fixed
};

// `ahead` is the cell ahead of the party when the record runs (-1 when it
// depends on how the party arrived: then any neighbour counts).
Effect effect_of(const EventRecord& e, int ahead);


using TypeSet = std::bitset<256>;
using FloorTypes = std::array<TypeSet, cells>;

// Every type each cell of a floor may come to hold: its own, and what any
// record or answer of the floor (and the lever and switch clicks, the
// rolling walls and the doors) may write there, whatever the conditions.
// Only the records of `floor` run there.
FloorTypes possible_types(const FloorMap& map, const FloorEvents* events, int floor);

// Calls f with each type of the set, lowest first.
template <class F>
void for_each_type(const TypeSet& types, F f) {
#if defined(__GLIBCXX__)
  for (size_t t = types._Find_first(); t < types.size(); t = types._Find_next(t)) f(uint8_t(t));
#else
  for (size_t t = 0; t < types.size(); ++t)
    if (types[t]) f(uint8_t(t));
#endif
}

bool may_hold(const TypeSet& types, bool (*rule)(uint8_t));

}  // namespace datacheck
