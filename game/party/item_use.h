// Using the item in the mouse hand on a hero: potions and drinks change the
// hero's values and leave an empty flask in the hand, food and spell
// scrolls are used up, a picture is shown, and three kinds act on the world
// around the party: the teleport stone, the door tool and the bomb, which
// the hero sheet does not allow.
#pragma once
#include <cstdint>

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

// Hero 0 to 2. Returns once the mouse buttons are up; a dead hero, an empty
// hand or a kind without a rule do nothing else.
void use_item_on_hero(int hero);

}  // namespace game
