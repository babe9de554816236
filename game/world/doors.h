// Doors that open and close step by step: up to four door animations, each
// rewriting its door's cell type one step per update, from closed (130 or
// 135) through three half-open types to open (134 or 139) or back. A floor
// change clears them; a door caught in motion keeps the step it reached.
//
// Trace: `door CELL TYPE` for every step a door takes.
#pragma once
#include <array>
#include <cstdint>

namespace game {

enum DoorMotion : int16_t { door_opening = 1, door_closing = 2 };
enum DoorStyle : int16_t { door_style_first = 1, door_style_second = 2 };

// Not saved with a game.
struct DoorAnimation {
  int16_t cell = 0;  // 0 marks a free record
  int16_t motion = 0;
  int16_t style = 0;
};

constexpr int door_animation_count = 4;
extern std::array<DoorAnimation, door_animation_count> door_animations;

// Takes the first free record and plays the door sound. False, with no
// sound, when all four are busy or the cell lies outside 1 to 899. Callers
// check that the door is fully closed before opening it and fully open
// before closing it.
bool start_door_animation(int cell, int motion, int style);

// One step for every door that moves. A door whose cell no longer holds a
// type of its style (an event or a lever changed it meanwhile) stops there,
// untouched.
void update_door_animations();

void clear_door_animations();

}  // namespace game
