// Carrying the party from one floor to another: the floor left is stored,
// the new one fetched with everything that belongs to it (monster index,
// events, conversations, music, pictures).
#pragma once
#include <array>
#include <cstdint>

#include "game/world/position.h"

namespace game {

// The argument of change_floor besides the floor numbers 0 to 15.
enum FloorChange : int { FLOOR_DOWN = 20, FLOOR_UP = 21 };

// The song of each floor, started with the floor.
inline constexpr std::array<uint8_t, floor_count> floor_music_tracks = {3, 15, 10, 1, 0, 18, 14, 18,
                                                                       1, 2,  3,  5, 10, 11, 1, 3};

// The floor a change leads to: down and up move one floor where there is
// one, a floor number is taken as it is, anything else keeps the floor.
int chosen_floor(int current, int target);

// target is read as a byte. The party's cell and facing stay as they are;
// the caller sets them before or after.
void change_floor(int target);

void start_floor_music();

}  // namespace game
