// Using the item in the mouse hand on a hero: potions and drinks change the
// hero's values and leave an empty flask in the hand, food and spell
// scrolls are used up, a picture is shown, and three kinds act on the world
// around the party: the teleport stone, the door tool and the bomb, which
// the hero sheet does not allow.
#pragma once
#include <array>
#include <cstdint>

#include "game/view/view_slots.h"

namespace game {

// 1 while the hero sheet is open.
extern uint8_t in_hero_sheet;

// The empty flask that used potions and drinks become.
constexpr int16_t empty_flask_icon = 11;
constexpr int16_t empty_flask_name = 11;
// A drink's icon is its fill level: past this one the flask is empty.
constexpr int16_t last_drink_icon = 10;

constexpr uint8_t item_message_frames = 40;
constexpr uint8_t refusal_message_frames = 80;
constexpr int pleased_face_frames = 20;

// The bomb's four frames, each cut from "NEXPLO1.PIC" (loaded into buffer
// 1 for the frame): source rectangle and its place in buffer 5; frames 2 to
// 4 then kill the monster one, two and three cells ahead. The data set
// paints its blast into these rectangles.
inline constexpr const char* explosion_picture_file = "NEXPLO1.PIC";
struct ExplosionPiece {
  int16_t sx, sy, w, h, dx, dy;
};
struct ExplosionFrame {
  std::array<ExplosionPiece, 2> pieces;
  int piece_count;
  int kill_slot;  // -1: none
};
inline constexpr std::array<ExplosionFrame, 4> explosion_frames = {{
    {{{{50, 0, 70, 92, 0, 20}, {0, 0, 120, 92, 140, 20}}}, 2, -1},
    {{{{131, 0, 162, 53, 40, 40}, {}}}, 1, ahead_slot},
    {{{{0, 94, 104, 42, 70, 45}, {}}}, 1, second_ahead_slot},
    {{{{112, 103, 34, 14, 100, 50}, {}}}, 1, third_ahead_slot},
}};

// Hero 0 to 2. Returns once the mouse buttons are up; a dead hero, an empty
// hand or a kind without a rule do nothing else.
void use_item_on_hero(int hero);

}  // namespace game
