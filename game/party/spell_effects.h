// The short animations that spells, items, events and party effects share:
// sparkles over the view, a blast that strikes a random hero, and the glow
// over a hero's panel portrait. Each runs its own world ticks, so the world
// keeps moving, and shows buffer 5 itself. The pictures take EMS slot 9 in
// turn: whichever effect plays loads its own.
//
// Trace: `effect KIND` when spell_effect plays one (1 to 3).
#pragma once
#include <array>
#include <cstdint>

namespace game {

enum SpellEffect : int {
  effect_sparkle = 1,        // "NEX2.PIC"
  effect_blast = 2,          // "NEX3.PEM", one random hero hurt
  effect_sparkle_again = 3,  // "NEX4.PIC"
};

constexpr int effect_slot = 9;

// The sparkle strips: ten frames of 31 x 48 side by side, 32 pixels apart,
// drawn at five places over the view for two passes.
constexpr int sparkle_frames = 10;
constexpr int sparkle_passes = 2;
constexpr int sparkle_frame_pitch = 32;
constexpr int sparkle_width = 31;
constexpr int sparkle_height = 48;
struct EffectPlace {
  int16_t x, y;
};
inline constexpr std::array<EffectPlace, 5> sparkle_places = {{{65, 20}, {95, 30}, {145, 25}, {101, 45}, {125, 60}}};
constexpr int sparkle_face_frames = 20;

// The blast: three sprites shown three times at the top of the view above
// the struck hero's column; the second pass hurts the hero.
constexpr int blast_sprites = 3;
constexpr int blast_passes = 3;
constexpr int blast_hurting_pass = 1;
constexpr int blast_x(int hero) { return 42 + 72 * hero; }
constexpr int16_t blast_damage = 25;
constexpr int blast_damage_spread = 20;

// Kind 1 to 3; any other kind does nothing.
void spell_effect(int kind);

// The glow over hero 0 to 2's panel portrait: eight frames of 31 x 34 from
// the strip in EMS slot 9 ("NEX1.PIC", loaded by the caller), the alarmed
// face after the sixth and the revived face after the last, each frame a
// world tick, shown, then a pause of 100 scaled milliseconds.
constexpr int glow_frames = 8;
constexpr int glow_frame_pitch = 32;
constexpr int glow_width = 31;
constexpr int glow_height = 34;
constexpr int glow_delay = 100;
inline constexpr const char* glow_picture_file = "NEX1.PIC";
void glow_over_portrait(int hero);

}  // namespace game
