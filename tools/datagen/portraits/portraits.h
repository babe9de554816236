// The portrait sheets "CHARA0.PIC" to "CHARA5.PIC": for each of the six
// faces a hero can choose, a row of nine expressions and, under it, the
// sixteen spell icons (the game takes every hero's icons from the sheet of
// the hero at the left, so every sheet carries the whole row).
#pragma once
#include "tools/datagen/canvas.h"

namespace datagen::portraits {

constexpr int portrait_count = 6;
constexpr int expression_count = 9;  // 6 is never shown
constexpr int face_width = 31;
constexpr int face_height = 32;
constexpr int face_pitch = 32;
constexpr int spell_count = 16;
constexpr int icon_width = 20;
constexpr int icon_height = 16;
constexpr int icon_row = 32;
constexpr int sheet_width = 320;
constexpr int sheet_height = 50;

// Expressions, as the game names them by their column.
enum Expression {
  resting = 0,
  normal = 1,
  sheet = 2,  // the hero sheet, and a hero just brought back
  pleased = 3,
  alarmed = 4,
  sick = 5,
  unused = 6,
  dead = 7,
  hurt = 8,
};

// One face, 31 x 32, in the game palette; no pixel is colour 0.
Canvas paint_face(int portrait, int expression);

// One spell icon, 20 x 16, in the game palette; no pixel is colour 0.
Canvas paint_spell_icon(int spell);

// The whole 320 x 50 sheet of a portrait.
Canvas paint_portrait_sheet(int portrait);

}  // namespace datagen::portraits
