// The chest a chest event opens ("NBOX9.MCB"), shown over the view window:
// an open iron-bound chest on a cellar floor, and below it the two buttons
// the chest answers, painted on the rows and columns where its clicks count.
#pragma once
#include <cstdint>
#include <vector>

#include "game/screens/chest_scene.h"
#include "tools/datagen/canvas.h"

namespace datagen {

constexpr int chest_picture_width = 176, chest_picture_height = 120;
// The picture is shown at x 32 of the screen, row 0.
constexpr int chest_picture_x = 32;

// The buttons in the picture's own coordinates: exactly the pixels whose
// clicks count.
constexpr Rect chest_take_button{game::chest_take_after_x + 1 - chest_picture_x, game::chest_buttons_above_y + 1,
                                 game::chest_take_before_x - game::chest_take_after_x - 1,
                                 game::chest_buttons_below_y - game::chest_buttons_above_y - 1};
constexpr Rect chest_leave_button{game::chest_leave_after_x + 1 - chest_picture_x, game::chest_buttons_above_y + 1,
                                  game::chest_leave_before_x - game::chest_leave_after_x - 1,
                                  game::chest_buttons_below_y - game::chest_buttons_above_y - 1};

Canvas chest_picture(const std::vector<uint8_t>& font);

}  // namespace datagen
