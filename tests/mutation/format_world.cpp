// The world's files: the floor maps, the floors' event tables and
// conversation files, the item file and the monster file. Each is read into
// the game as it stands after a new game; then its records run, the view is
// drawn and the main loop turns.
#include <algorithm>

#include "game/events/cell_events.h"
#include "game/events/conversations.h"
#include "game/party/attack.h"
#include "game/party/backpack.h"
#include "game/party/item_use.h"
#include "game/party/party.h"
#include "game/party/items.h"
#include "game/screens/automap.h"
#include "game/state.h"
#include "game/view/view_slots.h"
#include "game/world/floor_files.h"
#include "game/world/floor_map.h"
#include "game/world/monster_table.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "mutation/formats.h"
#include "mutation/game_baseline.h"
#include "mutation/harness.h"

namespace mutation {
namespace {

namespace base = game_baseline;

// Puts the party on a floor's own map, without the floor change's pictures.
void stand_on(int floor) {
  game::current_floor = int16_t(floor);
  game::fetch_current_floor(floor);
  game::build_monster_index(floor);
  game::flag_floor_items(floor);
  game::compute_view_slots();
}

template <size_t N, size_t R>
void check_records_stay_on_their_floor(const std::array<std::array<uint8_t, R>, N>& table, int floor_at, int cell_at,
                                       const char* what) {
  for (const auto& record : table) {
    if (!game::is_floor_number(game::record_word(record, floor_at))) continue;
    check(game::is_cell_on_floor(game::record_word(record, cell_at)),
          std::string(what) + " kept a record of a floor whose cell lies off the floor");
  }
}

void run_floor_maps(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  base::restore();
  // The page as the data set fills it, so that a short file leaves what a new game would.
  lib::ems_load_bytes(game::floor_maps_page, game::floor_maps_window, base::data_file("NSUN.DAT"));
  lib::ems_load_bytes(game::floor_maps_page, game::floor_maps_window, file);
  game::reset_floors_for_new_game();
  for (int f = 0; f < game::floor_count; ++f) std::ranges::fill(game::stored_seen_flags(f), uint8_t{1});
  // The view on the ground floor and on another, the map of every cell of that one.
  stand_on(game::ground_floor);
  base::run_frames(1, 1000);
  stand_on(int(r.below(game::floor_count)));
  base::run_frames(1, 1000);
  harness::play_along(r.next());
  harness::bounded(3000, [] { game::show_automap(); });
  harness::stop_playing();
  base::check_world();
}

void run_event_table(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  base::restore();
  game::floor_events_from_bytes(file, "NSCT5.DUN");
  check_records_stay_on_their_floor(game::event_table, game::event_floor_offset, game::event_cell_offset,
                                    "an event table");
  // Two of the records with a floor, each run where it stands, on its floor's
  // map (a third made this the slowest format of all).
  std::vector<game::CellEvent> on_floors;
  for (const auto& record : game::event_table) {
    game::CellEvent e = game::decode_cell_event(record);
    if (game::is_floor_number(e.floor)) on_floors.push_back(e);
  }
  harness::play_along(r.next());
  for (int k = 0; k < 2 && !on_floors.empty(); ++k) {
    const game::CellEvent& e = on_floors[r.below(on_floors.size())];
    stand_on(e.floor);
    harness::bounded(4000, [&] { game::run_cell_event(e.floor, e.cell); });
  }
  harness::stop_playing();
  base::run_frames(1, 1000);
  base::check_world();
}

void run_conversations(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  base::restore();
  game::floor_conversations_from_bytes(file, "NSIA5.DAT");
  check_records_stay_on_their_floor(game::conversation_table, game::conversation_floor_offset,
                                    game::conversation_cell_offset, "a conversation file");
  check_records_stay_on_their_floor(game::answer_events, game::event_floor_offset, game::event_cell_offset,
                                    "a conversation file's answer events");
  harness::play_along(r.next());
  for (int k = 0; k < 2; ++k) {
    const game::Conversation c = game::conversation_record(int(r.below(game::conversation_records)));
    if (!game::is_floor_number(c.floor)) continue;
    stand_on(c.floor);
    harness::bounded(12000, [&] { game::run_conversation(c.cell); });
  }
  harness::stop_playing();
  base::check_world();
}

void run_item_file(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  base::restore();
  game::items_from_bytes(file);
  for (int i = 0; i <= game::last_item_index + 1; ++i)
    check(game::item_name(i).size() < records::item_name_bytes, "an item's name runs past its 20 characters");
  // Items in the backpack and the hand, whatever they are now.
  for (auto& slot : game::backpack) slot = int16_t(r.below(game::last_item_index + 1));
  game::hand_item = int16_t(1 + r.below(game::last_item_index));
  game::hand_item_icon = game::item_icon(game::hand_item);
  stand_on(game::current_floor);
  for (int i = 0; i < 8; ++i) {
    int item = int(r.below(game::last_item_index + 2));
    game::draw_item_icon(game::item_icon(item), 5, int(r.below(320)), int(r.below(200)));
  }
  // Items in the heroes' hands: a ranged weapon shoots its missile, which then flies.
  for (auto& hero : game::party) hero.equipment[2 + r.below(2)] = uint8_t(1 + r.below(255));
  for (int hero = 0; hero < records::party_size; ++hero) game::hero_attack(hero);
  base::run_frames(2, 1500);
  harness::play_along(r.next());
  harness::bounded(2000, [&] {
    game::take_or_put_floor_item();
    game::use_item_on_hero(int(r.below(records::party_size)));
  });
  harness::stop_playing();
  base::check_world();
}

void run_monster_file(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  base::restore();
  game::monsters_from_bytes(file, "NSMO.DAT");
  for (int floor : {int(game::current_floor), int(r.below(game::floor_count))}) {
    stand_on(floor);
    for (int c = 0; c < game::cells_per_floor; ++c) {
      const int i = game::monster_at[size_t(c)];
      if (i == 0) continue;
      check(i > 0 && i < game::monster_count, "the monster index names no record");
      const game::Monster& m = game::monster_table[size_t(i)];
      check(m.cell == c && m.floor == floor && m.hit_points > 0, "the monster index names a monster not there");
    }
    base::run_frames(10, 3000);
    base::check_world();
  }
}

}  // namespace

void add_world_formats(std::vector<Format>& out) {
  const auto start = [] { base::start(); };
  out.push_back({.name = "floor_maps",
                 .masks = {"NSUN.DAT"},
                 .size_limit = game::all_floors_bytes,
                 .set_up = start,
                 .run = run_floor_maps});
  // A record's floor, cell and kind, and its seven parameters.
  const Field event_fields[] = {{0, 2, 15, 20, 200}, {2, 2, 899, 20, 200}, {4, 1, 26, 20, 200},
                                {6, 2, 899, 20, 200}, {8, 2, 899, 20, 200}, {10, 2, 299, 20, 200},
                                {12, 2, 255, 20, 200}, {14, 2, 39, 20, 200}};
  out.push_back({.name = "event_tables",
                 .masks = {"*.DUN"},
                 .fields = {std::begin(event_fields), std::end(event_fields)},
                 .size_limit = game::event_file_bytes,
                 .set_up = start,
                 .run = run_event_table});
  // A conversation's portrait, message file, pages, reply pages and answer events, its floor and cell.
  out.push_back({.name = "conversations",
                 .masks = {"NSIA*.DAT"},
                 .fields = {{0, 2, 99, 36, 10},
                            {2, 2, 99, 36, 10},
                            {4, 2, 40, 36, 10},
                            {14, 2, 40, 36, 10},
                            {20, 2, 29, 36, 10},
                            {26, 2, 15, 36, 10},
                            {28, 2, 899, 36, 10},
                            {360, 2, 15, 20, 30},
                            {362, 2, 899, 20, 30},
                            {364, 1, 26, 20, 30}},
                 .size_limit = game::conversation_file_bytes,
                 .set_up = start,
                 .run = run_conversations});
  // An item's floor, cell, icon and name.
  out.push_back({.name = "item_file",
                 .masks = {"NSEG.DAT"},
                 .fields = {{0, 2, 15, 12, 300}, {2, 2, 2000, 12, 300}, {4, 2, 95, 12, 300}, {6, 2, 99, 12, 300},
                            {8, 2, 101, 12, 300}},
                 .size_limit = records::item_file_bytes,
                 .set_up = start,
                 .run = run_item_file});
  // A monster's floor, cell, hit points, missile class and picture.
  out.push_back({.name = "monster_file",
                 .masks = {"NSMO.DAT"},
                 .fields = {{0, 2, 15, 16, 500}, {2, 2, 899, 16, 500}, {6, 2, 1000, 16, 500}, {8, 2, 10, 16, 500},
                            {10, 2, 3, 16, 500}, {14, 2, 3, 16, 500}},
                 .size_limit = game::monster_file_bytes,
                 .set_up = start,
                 .run = run_monster_file});
}

}  // namespace mutation
