// The backgrounds (the empty view, floor and ceiling, inside the party
// panel) and the floor overlays drawn over the lower half of the view on
// every other move.
#pragma once
#include "tools/datagen/canvas.h"
#include "tools/datagen/floor_pictures/kit_painting.h"
#include "tools/datagen/picture_writers.h"

namespace datagen::floor_pictures {

constexpr int overlay_x = 32;
constexpr int overlay_y = 60;
constexpr int overlay_width = 176;
constexpr int overlay_height = 60;

// A full screen: the panel, and in the view window the floor and ceiling.
Canvas paint_background(const BackgroundTheme& background, const FloorTheme& floor);

// The floor of the window's lower half with its pattern moved on by a
// quarter of a cell each way, opaque everywhere.
Canvas paint_overlay(const FloorTheme& floor);

// The overlay as a sprite bank whose sprite 0 is the whole picture, its
// pixels at byte 102, where the view reads them.
Bytes overlay_bank_file(const Canvas& overlay);

// The party panel alone: everything of a background outside the view window.
void paint_panel(Canvas& screen, palette::Ramp ramp);

}  // namespace datagen::floor_pictures
