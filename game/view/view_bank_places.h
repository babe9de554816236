// Where the first-person view draws the sprites of its sprite banks: the
// scenery objects and wall scenery, the floor object, the event square, the
// panel ornament and the splashes. Constant data shared by the game and the
// data-set painter, which paints each sprite for the place it is drawn.
#pragma once
#include <array>
#include <cstdint>

namespace game {

// EMS slots of the banks the view draws from.
constexpr int scenery_objects_bank = 0;  // cell types 122 to 124
constexpr int wall_scenery_bank = 1;     // decoration families 240 and 244
constexpr int ornament_bank = 13;
constexpr int splash_bank = 21;
constexpr int floor_object_bank = 22;    // cell type 7
constexpr int event_square_bank = 38;    // cell type 101

struct BankPlace {
  int8_t sprite;  // -1: nothing drawn at this place
  int16_t x, y;   // top left in the back buffer
};
inline constexpr BankPlace no_bank_place{-1, 0, 0};

// By place: slots 6, 11, 16, 7, 12, 17, 8, 13, 18 (see view_places.h).
using BankPlaces = std::array<BankPlace, 9>;

// Sprites 0, 1, 2: near, middle, far.
inline constexpr BankPlaces scenery_object_places = {{
    {2, 48, 26}, {1, 33, 22}, {0, 10, 19}, {2, 103, 26}, {1, 99, 22}, {0, 90, 19}, {2, 161, 26}, {1, 168, 22},
    {0, 168, 19},
}};

inline constexpr BankPlaces floor_object_places = {{
    no_bank_place, no_bank_place, no_bank_place, {2, 111, 26}, {1, 105, 22}, {0, 104, 19}, no_bank_place,
    no_bank_place, no_bank_place,
}};

// The first frame's sprite; the second frame is the one after it.
inline constexpr BankPlaces event_square_places = {{
    {4, 48, 26}, {2, 33, 22}, no_bank_place, {4, 111, 26}, {2, 105, 22}, {0, 100, 19}, {4, 161, 26}, {2, 168, 22},
    no_bank_place,
}};

// Family 240: the faces seen straight (sprites 0 to 2) and from the side
// (3 to 8); family 244 uses the sprites nine further on.
inline constexpr int wall_scenery_second_family = 9;
inline constexpr BankPlaces wall_scenery_front_places = {{
    {2, 62, 35}, {1, 19, 31}, no_bank_place, {2, 110, 35}, {1, 102, 31}, {0, 90, 28}, {2, 158, 35}, {1, 184, 31},
    no_bank_place,
}};
inline constexpr BankPlaces wall_scenery_side_places = {{
    {7, 97, 37}, {5, 80, 30}, {3, 55, 25}, no_bank_place, no_bank_place, no_bank_place, {8, 140, 37}, {6, 152, 30},
    {4, 169, 25},
}};

inline constexpr int ornament_frames = 5;
inline constexpr BankPlace ornament_place{0, 2, 62};

// The party-hit splash: sprite 1 small, sprite 0 large; the impact: 2 and 3.
inline constexpr BankPlace party_hit_small{1, 90, 30};
inline constexpr BankPlace party_hit_large{0, 60, 10};
inline constexpr BankPlace impact_place{2, 105, 20};

}  // namespace game
