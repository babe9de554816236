// What the monsters do. They do not think: the timed schedule fires fixed
// actions that step the monsters standing in given view slots one cell
// toward the party, strike it from the sides and from behind, or advance
// every record's animation pose. The monster straight ahead attacks from
// the view (monster_view.h); missiles, blows and the bomb hurt monsters
// through hurt_monster, the bomb kills them outright; events create them.
//
// The actions read the view slots as compute_view_slots left them earlier in
// the frame, and move monsters in monster_at only.
//
// Trace: `monster move INDEX FROM TO` when a monster steps,
// `monster strike HERO DAMAGE` when a blow lands, `monster hurt INDEX DAMAGE
// HP` and `monster killed INDEX` when something hurts one, `monster created
// INDEX CELL` when an event makes one.
#pragma once
#include <cstdint>

namespace game {

// Damage of a timed blow from beside or behind: 3 + random_below(spread).
constexpr int frame_blow_spread = 14;  // 3 to 16 in a main-loop frame
constexpr int tick_blow_spread = 8;    // 3 to 10 in a world tick

// A record number that names a monster (1 to 499), and one that is alive.
bool is_monster_number(int index);
bool is_live_monster(int index);

// Moves the monster of view slot from_slot to the first free of up to three
// candidate slots, the order chosen by one random draw (made whether or not
// a monster stands there). Every call sets a shot cool-down of 0 to 2.
void step_monster(int from_slot, int first, int second, int third);

// The approach actions of the schedule.
void approach_centre_mirrored();
void approach_left_outer();
void approach_right_outer();
void approach_centre();
void approach_left_inner();
void approach_right_inner();
void approach_rear_outer();
void approach_rear_inner();
void approach_rear_centre();

// One blow, while the strike pause has run out, on the hero beside or behind
// whom a monster stands (right beats behind beats left).
void strike_from_sides_and_behind(int damage_spread);

// Every record's pose one on, 0 after 2 (an attack pose 3 included).
void advance_monster_poses();

// A new monster on the cell of the current floor, in the first free record
// (floor 0 and no hit points left). The record number, or 0 when there is
// none free or the cell lies off the floor.
int create_monster(int cell, int picture_variant, int shooter, int hit_points, int missile_class);

// Damage to the monster standing on a cell of the current floor; at 0 hit
// points or below it dies: it leaves the index and monster_killed is set.
// Nothing when no monster stands there.
void hurt_monster(int cell, int damage);

// The live monster standing on a cell of the current floor dies outright,
// as by the bomb: it leaves the index and monster_killed is set. Nothing
// for a cell without a live monster.
void kill_monster(int cell);

}  // namespace game
