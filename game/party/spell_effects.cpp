#include "game/party/spell_effects.h"

#include <string>

#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/timings.h"
#include "game/world/world_tick.h"
#include "lib/ems_store.h"
#include "lib/music.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/trace.h"

namespace game {
namespace {

constexpr lib::ScreenBufferId back_buffer = 5;
constexpr int effect_page = 0;
constexpr int face_after_glow_peak = 5;
constexpr int sparkle_delay = 10;

void sparkle(const char* picture) {
  lib::ems_load_file(effect_slot, effect_page, picture);
  set_face_for(all_heroes, face_alarmed, sparkle_face_frames);
  for (int pass = 0; pass < sparkle_passes; ++pass) {
    for (int frame = 0; frame < sparkle_frames; ++frame) {
      world_tick();
      // The view's own sprites map other slots in between.
      lib::ems_map_or_exit(effect_slot, effect_page);
      for (const EffectPlace& p : sparkle_places)
        lib::ems_copy_rect_transparent(effect_page, frame * sparkle_frame_pitch, 0, sparkle_width, sparkle_height,
                                       back_buffer, p.x, p.y);
      lib::show_buffer(back_buffer);
      if (cpu_class == fastest_cpu_class) lib::delay_scaled(sparkle_delay);
    }
  }
}

void show_blast_sprite(int sprite, int x) {
  world_tick();
  lib::ems_draw_sprite(effect_slot, effect_page, sprite, back_buffer, x, 0);
  lib::show_buffer(back_buffer);
}

// Drawn over the hero first chosen even when the blow passes on from the dead.
void blast() {
  lib::ems_load_file(effect_slot, effect_page, "NEX3.PEM");
  const int target = lib::random_below(records::party_size);
  const int x = blast_x(target);
  for (int pass = 0; pass < blast_passes; ++pass) {
    show_blast_sprite(0, x);
    if (pass == blast_hurting_pass)
      damage_hero(uint8_t(target), int16_t(blast_damage + lib::random_below(blast_damage_spread)));
    for (int sprite = 1; sprite < blast_sprites; ++sprite) show_blast_sprite(sprite, x);
  }
}

}  // namespace

void spell_effect(int kind) {
  if (kind != effect_sparkle && kind != effect_blast && kind != effect_sparkle_again) return;
  if (platform::trace::enabled()) platform::trace::event("effect", std::to_string(kind));
  if (kind == effect_blast) blast();
  else sparkle(kind == effect_sparkle ? "NEX2.PIC" : "NEX4.PIC");
}

void glow_over_portrait(int hero) {
  for (int frame = 0; frame < glow_frames; ++frame) {
    world_tick();
    lib::ems_map_or_exit(effect_slot, effect_page);
    lib::ems_copy_rect_transparent(effect_page, frame * glow_frame_pitch, 0, glow_width, glow_height, back_buffer,
                                   panel_face_x[size_t(hero)], panel_face_y);
    lib::show_buffer(back_buffer);
    if (frame == face_after_glow_peak) set_face(hero, face_alarmed, 0);
    if (frame == glow_frames - 1) set_face(hero, face_sheet, 0);
    lib::delay_scaled(glow_delay);
  }
}

}  // namespace game
