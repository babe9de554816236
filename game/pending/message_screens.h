// Stubs of the message screens.
#pragma once
#include <cstdint>

namespace game::pending {

void show_scroll_message(int file, int record);
void show_dialog_message(int file, int record);
void ask_yes_no(int file, int record);
void show_scene_message(int file, int record, int picture, int skip_colour_0);
void show_view_picture(int picture);
void show_portrait_picture(int picture);
void hero_says(int file, int record, int hero);
uint16_t ask_riddle(int file, int record);

}  // namespace game::pending
