// The setup screen of the start program: digitized sound on or off, the
// sound card's port and interrupt line, one pass per click until OK.
#pragma once
#include "lib/video.h"
#include "records/sound_settings.h"

namespace companions::intro {

// The underlines of the settings in force into the surface: the sound line
// in colour 255, the port's and the line's in colour 192; a value outside
// the table has none.
void draw_underlines(const records::SoundSettings& s, lib::ScreenBufferId into);

enum class SetupClick { nothing, changed, ok };

// The first zone that holds (x, y) acts on s.
SetupClick apply_setup_click(records::SoundSettings& s, int x, int y);

// The screen over the picture in buffer 1, until the player clicks OK.
void run_setup_screen(records::SoundSettings& s);

}  // namespace companions::intro
