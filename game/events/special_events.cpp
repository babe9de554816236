#include "game/events/special_events.h"

#include <array>
#include <span>
#include <string>

#include "game/party/party_panel.h"
#include "game/party/spell_effects.h"
#include "game/screens/picture_screens.h"
#include "game/sound_effects.h"
#include "game/state.h"
#include "game/view/floor_graphics.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "game/world/world_tick.h"
#include "lib/dsp_driver.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/video.h"
#include "platform/trace.h"

namespace game {

namespace {

constexpr lib::ScreenBufferId back_buffer = 5;

constexpr int lord_portrait = 2;

constexpr int doom_picture_count = 7;
constexpr std::array<int, 3> doom_picture_of_hero = {6, 5, 4};
constexpr int16_t doom_damage = 800;

constexpr CellType figure = 123;
constexpr int figure_sound = 18;
constexpr uint8_t figure_text_frames = 50;
constexpr int figure_step_delay = 400;

struct CellChange {
  int16_t cell;
  CellType type;
};
using FigureStep = std::array<CellChange, 2>;

// The figure flees west along row 2, a cell a step. The first two runs leave
// the cell it left last an event square, from which the next run starts.
constexpr std::array<FigureStep, 3> first_run = {{{{{69, 0}, {68, figure}}},
                                                  {{{68, 0}, {67, figure}}},
                                                  {{{67, cell_type::entering_event}, {66, figure}}}}};
constexpr std::array<FigureStep, 3> second_run = {{{{{66, 0}, {65, figure}}},
                                                   {{{65, 0}, {64, figure}}},
                                                   {{{64, cell_type::entering_event}, {63, figure}}}}};
constexpr std::array<FigureStep, 2> last_run = {{{{{63, 0}, {62, figure}}}, {{{62, 0}, {61, figure}}}}};
constexpr int16_t figure_last_cell = 61;

constexpr int16_t outcome_door_cell = 278;
constexpr int16_t outcome_opened_cell = 368;
constexpr int16_t outcome_10_cell = 356;
constexpr int16_t outcome_11_cell = 102;

void trace_number(const char* word, int n) {
  if (platform::trace::enabled()) platform::trace::event(word, std::to_string(n));
}

void flee(std::span<const FigureStep> steps) {
  set_status_message("IHR WERDET MICH NIE ERREICHEN", figure_text_frames);
  play_swap_sound(figure_sound);
  for (const FigureStep& step : steps) {
    for (CellChange c : step) floor_map[size_t(c.cell)] = c.type;
    world_tick();
    lib::show_buffer(back_buffer);
    lib::delay_scaled(figure_step_delay);
  }
}

void show_doom_picture(int n) {
  const std::string name = "NE" + std::to_string(n) + ".PIC";
  lib::load_raw_picture(back_buffer, name.c_str());
  lib::show_buffer(back_buffer);
}

void doom() {
  for (int n = 0; n < doom_picture_count; ++n) show_doom_picture(n);
  for (uint8_t hero = 0; hero < doom_picture_of_hero.size(); ++hero) {
    damage_hero(hero, doom_damage);
    show_doom_picture(doom_picture_of_hero[hero]);
    lib::sb_wait_while_playing();
  }
}

}  // namespace

void run_special_event(int number) {
  const int n = number & 0xFF;
  trace_number("special", n);
  switch (n) {
    case 1: spell_effect(effect_blast); break;
    case 5:
      show_portrait_picture(lord_portrait);
      party_cell = start_cell;
      party_facing = facing_north;
      break;
    case 6:
      spell_effect(effect_sparkle_again);
      doom();
      break;
    case 7: doom(); break;
    case 8: party_facing = facing_west; break;
    case 9:
      lib::load_palette("NDPAL1.PAL");
      lib::apply_palette();
      break;
    case 10: load_floor_kit(3); break;
    case 20: flee(first_run); break;
    case 21: flee(second_run); break;
    case 22:
      flee(last_run);
      floor_map[figure_last_cell] = cell_type::plain_floor;
      break;
    case 50:
      party_facing = facing_west;
      exit_code = ending_exit_code;
      break;
    default: break;
  }
}

void apply_scripted_outcome(int number) {
  const int n = number & 0xFF;
  trace_number("outcome", n);
  switch (n) {
    case 1:
      floor_map[outcome_door_cell] = cell_type::door_closed;
      floor_map[outcome_opened_cell] = cell_type::plain_floor;
      break;
    case 10:
      party_cell = outcome_10_cell;
      party_facing = facing_south;
      break;
    case 11:
      party_cell = outcome_11_cell;
      party_facing = facing_south;
      arrival_flag = arrival_due;
      break;
    default: break;
  }
}

}  // namespace game
