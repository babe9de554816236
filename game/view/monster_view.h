// Monsters and missiles in the first-person view: the monsters cut from the
// floor's monster sheet (screen buffer 3) in three sizes by depth, the
// missiles flying in the slots, and the attacks from a distance — a monster
// in the centre column with a clear line shoots, the one straight ahead
// that does not shoot strikes. The view calls these steps at their places.
//
// Trace: `monster shot CELL CLASS` when a monster shoots.
#pragma once
#include <cstdint>

namespace game {

// View calls until a monster may shoot again: 40 after a shot, one less
// every call of the view.
extern uint8_t monster_shot_cooldown;
constexpr uint8_t shot_cooldown_calls = 40;
// 0 to 16, one on every call of the view; the sways (0 to 3 pixels added to
// the x of a monster straight ahead) change at 6 and 11.
extern int16_t sway_counter;
extern int16_t monster_sway_far;
extern int16_t monster_sway_near;

// The attack roll of the current view call, 0 to 9999.
extern int16_t attack_roll;

// The monster sheet's bands, by depth 1 (near) to 3 (far). Constant data,
// shared with the data-set painter, so its sheets are cut where they lie.
struct MonsterBand {
  int16_t top;
  int16_t width;
  int16_t height;
  int16_t variant_offset;  // added to the frame x for the second look
};
inline constexpr int16_t monster_pose_x[3][4] = {{1, 40, 79, 118}, {1, 32, 63, 94}, {1, 20, 39, 58}};
inline constexpr MonsterBand monster_bands[3] = {{1, 38, 79, 156}, {82, 30, 58, 124}, {142, 18, 39, 76}};

// Where a missile of a slot is drawn: its frame x in the picture and the
// place of a class-1 missile in buffer 5.
struct MissilePlace {
  int8_t slot;
  int16_t frame_x;
  int16_t x;
  int16_t y;
};
constexpr int missile_place_count = 13;
extern const MissilePlace missile_places[missile_place_count];

// Step 1 of the view: the roll, the cool-down, the sways.
void advance_monster_counters();
// The monster four cells ahead, never drawn, may shoot (the view has
// checked that the cell three ahead is open).
void decide_distant_shot();
// Slots 6, 7, 8, 11, 12, 13, 16, 17, 18: in the centre column the attack
// test first, then the monster's frame.
void draw_slot_monster(uint8_t slot);
// Every missile on the slot's cell, in record order.
void draw_slot_missiles(uint8_t slot);

// Counters and sways back to 0.
void reset_monster_view_state();

}  // namespace game
