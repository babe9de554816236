#include "mutation/game_baseline.h"

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "game/commands/player_commands.h"
#include "game/events/clicks_ahead.h"
#include "game/main_loop.h"
#include "game/new_game.h"
#include "game/party/items.h"
#include "game/saves/save_image.h"
#include "game/screens/puzzles.h"
#include "game/startup.h"
#include "game/view/dungeon_view.h"
#include "game/view/monster_view.h"
#include "game/world/doors.h"
#include "game/world/floor_files.h"
#include "game/world/world_tick.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/random.h"
#include "lib/video.h"
#include "game/party/backpack.h"
#include "game/world/missiles.h"
#include "game/world/position.h"
#include "mutation/formats.h"
#include "mutation/harness.h"
#include "records/sound_settings.h"

namespace mutation::game_baseline {
namespace {

constexpr size_t surface_count = lib::screen_buffer_count + 1;  // the five buffers and the screen

struct Baseline {
  game::SaveGame save;
  game::EventTable events;
  decltype(game::conversation_table) conversations;
  decltype(game::answer_events) answers;
  game::ItemNameTable item_names;
  std::array<std::array<uint8_t, 0x10000>, surface_count> surfaces;
  lib::Palette loaded, work;
  decltype(lib::text_lines) lines;
  std::array<uint8_t, 40> banks;
};

std::unique_ptr<Baseline> g_baseline;

uint8_t* surface(size_t id) { return lib::surface_base(lib::surface_segment(lib::ScreenBufferId(id))); }

}  // namespace

void start() {
  if (g_baseline) return;
  harness::power_on();
  // Sound on, so that the effects and the narration have a card to play on.
  records::write_sound_settings(records::SoundSettings{1, 5, 220});
  lib::seed_random(1);
  harness::bounded(600000, [] {
    game::start_up();
    game::start_new_game();
  });
  auto b = std::make_unique<Baseline>();
  game::collect_save_game(b->save);
  b->events = game::event_table;
  b->conversations = game::conversation_table;
  b->answers = game::answer_events;
  b->item_names = game::item_names;
  for (size_t id = 0; id < surface_count; ++id) std::copy_n(surface(id), 0x10000, b->surfaces[id].begin());
  b->loaded = lib::palette_loaded;
  b->work = lib::palette_work;
  b->lines = lib::text_lines;
  b->banks = game::slot_bank_numbers;
  g_baseline = std::move(b);
}

void restore() {
  const Baseline& b = *g_baseline;
  game::apply_save_game(b.save);
  game::event_table = b.events;
  game::conversation_table = b.conversations;
  game::answer_events = b.answers;
  game::item_names = b.item_names;
  for (size_t id = 0; id < surface_count; ++id) std::copy(b.surfaces[id].begin(), b.surfaces[id].end(), surface(id));
  lib::palette_loaded = b.loaded;
  lib::palette_work = b.work;
  lib::apply_palette();
  lib::text_lines = b.lines;
  game::slot_bank_numbers = b.banks;
  game::reset_main_loop_state();
  game::step_counter = b.save.step_counter;
  game::reset_view_state();
  game::reset_monster_view_state();
  game::clear_door_animations();
  game::reset_clicks_ahead();
  game::reset_player_commands();
  game::reset_puzzle_random();
  game::schedule_tick = 0;
  game::party_hit_splash = game::impact_splash = game::strike_pause = 0;
  game::damage_number_timer = 0;
  lib::seed_random(1);
}

void run_frames(int n, uint32_t virtual_ms) {
  harness::bounded(virtual_ms, [n] {
    for (int i = 0; i < n; ++i)
      if (game::run_frame() != game::Flow::keep_playing) return;
  });
}

void check_world() {
  check(game::is_floor_number(game::current_floor), "the party is on no floor");
  check(game::is_cell_on_floor(game::party_cell), "the party stands on no cell of the floor");
  check(game::is_facing(game::party_facing), "the party faces no way");
  check(game::hand_item >= 0 && game::hand_item <= game::last_item_index, "the hand holds no item number");
  for (int16_t item : game::backpack)
    check(item >= 0 && item <= game::last_item_index, "the backpack holds no item number");
  for (int16_t m : game::monster_at) check(m >= 0 && m < game::monster_count, "the monster index names no record");
  for (const game::Missile& m : game::missiles)
    check(m.cell == 0 || game::is_cell_on_floor(m.cell), "a missile flies off the floor");
}

const Bytes& data_file(const std::string& name) {
  static std::map<std::string, Bytes> files;
  auto [it, fresh] = files.try_emplace(name);
  if (fresh) {
    std::ifstream in(harness::data_set_folder() / name, std::ios::binary);
    it->second.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return it->second;
}

}  // namespace mutation::game_baseline
