// The party panel below the view: each hero's face, hit-point and magic
// bars and ready-spell icon, all drawn into buffer 4 (the view background),
// and damage_hero, the one way a hero loses hit points to blows and effects.
//
// Faces and icons come from the portrait sheets in expanded memory (one slot
// a hero, Hero.portrait_slot); the bar pieces come from wall kit 2 in
// buffer 2.
#pragma once
#include <array>
#include <cstdint>

#include "records/hero.h"

namespace game {

// Columns of the three heroes on the panel, hero 0 at the left.
constexpr std::array<int, 3> panel_face_x = {10, 85, 160};
constexpr std::array<int, 3> spell_icon_x = {54, 129, 204};
constexpr std::array<int, 3> hp_bar_x = {42, 117, 192};
constexpr std::array<int, 3> magic_bar_x = {48, 123, 198};
constexpr int panel_face_y = 144;
constexpr int spell_icon_y = 160;

// Selector of set_face and set_face_for that names all three heroes.
constexpr int all_heroes = 3;

// Face expressions: the column of a face in its sheet is expression x 32.
constexpr int face_resting = 0;
constexpr int face_normal = 1;
constexpr int face_sheet = 2;  // also a hero just revived
constexpr int face_pleased = 3;
constexpr int face_alarmed = 4;
constexpr int face_sick = 5;
constexpr int face_dead = 7;
constexpr int face_hurt = 8;

constexpr int face_column_width = 32;

// Pixels of a bar for value out of maximum, 1 to 32, worked out in single
// precision the way the panel always has: full and nearly full bars look
// alike, and an empty one still shows a pixel.
int bar_length(int16_t value, int16_t maximum);

// Both bars of all three heroes, living or dead.
void draw_party_bars();

// Selector 0 to 2 names a hero, 3 all of them. keep 1 redraws the face the
// hero shows (Hero.face_x); any other keep draws the expression. Draws on
// dead heroes too and leaves Hero.face_timer alone.
void set_face(int selector, int expression, int keep);

// As set_face with keep 0, but only on living heroes, each of whom then
// shows the face for `frames` frames (Hero.face_timer).
void set_face_for(int selector, int expression, int frames);

// The ready spell of each hero, all taken from hero 0's sheet.
void draw_spell_icons();

// A blow of `damage` hit points on hero 0 to 2; a dead hero passes it to the
// next living one. Plays the hurt sound unless a sound is playing, shows the
// hurt face and the damage, and at 0 hit points the dead face.
void damage_hero(uint8_t hero, int16_t damage);

}  // namespace game
