// The records the programs write and read back: the party file and the
// save games. A party is loaded with its portraits and shown on the panel;
// a save is judged, loaded or refused, and the game plays on from it.
#include <algorithm>
#include <memory>

#include "companions/creation/edited_party.h"
#include "companions/creation/editor_screen.h"
#include "game/party/backpack.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/saves/save_games.h"
#include "game/saves/save_image.h"
#include "game/screens/automap.h"
#include "lib/ems_store.h"
#include "mutation/formats.h"
#include "mutation/game_baseline.h"
#include "mutation/harness.h"
#include "platform/ems.h"
#include "records/hero_codec.h"

namespace mutation {
namespace {

namespace base = game_baseline;

// Where the save's blocks lie.
constexpr size_t backpack_at = 0;
constexpr size_t position_at = backpack_at + 2 * game::backpack_size + 2;  // after the step counter
constexpr size_t facing_at = position_at + 2;
constexpr size_t floor_at = facing_at + 1;
constexpr size_t hand_at = floor_at + 2;
constexpr size_t party_at = hand_at + 4;
constexpr size_t party_end = party_at + records::party_file_size;
constexpr size_t monster_at_at = party_end + game::cells_per_floor;
constexpr size_t seen_at = monster_at_at + 2 * game::cells_per_floor + game::cells_per_floor;
constexpr size_t all_seen_at = seen_at + game::cells_per_floor;
constexpr size_t all_maps_at = all_seen_at + game::all_floors_bytes;
constexpr size_t missiles_at = all_maps_at + game::all_floors_bytes;
constexpr size_t monsters_at = missiles_at + 16 * game::missile_count + game::missile_reserve_bytes;
constexpr size_t items_at = monsters_at + game::monster_file_bytes;
constexpr size_t banks_at = items_at + records::item_table_bytes;
static_assert(banks_at + game::slot_bank_entries == game::save_game_bytes);

constexpr size_t portrait_slot_at = 23;  // in a hero's record
constexpr int floors_page = game::floor_maps_page, seen_page = game::seen_flags_page;

std::vector<uint8_t> page(int logical) {
  return platform::ems::page_contents(uint16_t(lib::ems_handle), uint16_t(logical));
}

void run_party_file(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  base::restore();
  const std::vector<uint8_t> bank = page(0), floors = page(floors_page), seen = page(seen_page);
  harness::play_along(r.next());  // the key the store's failure message waits for
  bool ended = true;
  harness::bounded(3000, [&] {
    game::party_from_bytes(file);
    ended = false;
  });
  harness::stop_playing();
  if (ended) return;  // a slot past the store: the program ends there
  for (size_t i = 0; i < game::party.size(); ++i) {
    check(game::is_portrait_slot(game::party[i].portrait_slot), "a hero's portraits went to no portrait slot");
    for (size_t j = 0; j < i; ++j)
      check(game::party[i].portrait_slot != game::party[j].portrait_slot, "two heroes share a portrait slot");
  }
  check(page(0) == bank && page(floors_page) == floors && page(seen_page) == seen,
        "a party's portraits overwrote the game's own expanded memory");
  game::set_face(game::all_heroes, game::face_normal, 1);
  game::draw_spell_icons();
  game::draw_party_bars();
  base::run_frames(2, 1500);
  base::check_world();
}

// The party-creation program's reading: the file over three empty heroes,
// then the editor drawn with each of them selected.
void run_creation_party_file(std::span<const uint8_t> file) {
  creation::party = {};
  records::decode_party_into(file, creation::party);
  harness::SurfaceGuard guard({5});
  for (uint8_t hero = 0; hero < records::party_size; ++hero) {
    creation::selected_hero = hero;
    creation::draw_editor_frame();
    check(creation::name_to_draw(creation::selected()).back() == 0, "a hero's name is drawn without its end");
  }
  guard.check("the editor of a party");
}

// The save's bytes without the heroes, whom the rebuild shows anew (their faces).
std::vector<uint8_t> save_without_party(const game::SaveGame& s) {
  std::vector<uint8_t> bytes = game::encode_save_game(s);
  std::fill(bytes.begin() + party_at, bytes.begin() + party_end, uint8_t{0});
  return bytes;
}

void run_save_game(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  base::restore();
  auto before = std::make_unique<game::SaveGame>();
  game::collect_save_game(*before);
  bool loadable = file.size() >= game::save_game_bytes;
  auto staged = std::make_unique<game::SaveGame>();
  if (loadable) {
    game::decode_save_game(file.first<game::save_game_bytes>(), *staged);
    loadable = game::save_game_fault(*staged).empty();
  }
  harness::bounded(3000, [&] { game::save_game_from_bytes("MUTATED.NNG", file); });
  auto after = std::make_unique<game::SaveGame>();
  game::collect_save_game(*after);
  check(save_without_party(*after) == save_without_party(loadable ? *staged : *before),
        loadable ? "a save that holds no index out of range is not the game afterwards"
                 : "a save refused changed the game");
  base::run_frames(2, 1500);
  harness::play_along(r.next());
  harness::bounded(2000, [] { game::show_automap(); });
  harness::stop_playing();
  base::check_world();
}

// The game after its new game, and again on another floor with things in
// the backpack, the hand and the air.
std::vector<Bytes> save_seeds() {
  base::start();
  base::restore();
  auto s = std::make_unique<game::SaveGame>();
  game::collect_save_game(*s);
  std::vector<Bytes> seeds = {game::encode_save_game(*s)};
  s->current_floor = 3;
  s->party_cell = 14 * 30 + 14;
  s->party_facing = 2;
  for (int i = 0; i < 12; ++i) s->backpack[size_t(i)] = int16_t(1 + 7 * i);
  s->hand_item = 5;
  s->missiles[0] = game::Missile{int16_t(13 * 30 + 14), 1, 1, 6, 2, 0, 0, 0};
  for (size_t c = 0; c < s->seen_flags.size(); c += 3) s->seen_flags[c] = 1;
  std::fill(s->all_seen_flags.begin(), s->all_seen_flags.end(), uint8_t{1});
  seeds.push_back(game::encode_save_game(*s));
  return seeds;
}

}  // namespace

void add_record_formats(std::vector<Format>& out) {
  // Each hero's portrait number and slot, hit points and magic.
  out.push_back({.name = "party_file",
                 .masks = {"NPARTY.DAT"},
                 .fields = {{22, 1, 5, records::hero_record_size, 3},
                            {portrait_slot_at, 1, 39, records::hero_record_size, 3},
                            {40, 2, 999, records::hero_record_size, 3},
                            {42, 2, 999, records::hero_record_size, 3}},
                 .size_limit = records::party_file_size,
                 .set_up = [] { base::start(); },
                 .run = run_party_file});
  out.push_back({.name = "creation_party_file",
                 .masks = {"NPARTY.DAT"},
                 .fields = {{22, 1, 5, records::hero_record_size, 3}, {42, 2, 999, records::hero_record_size, 3}},
                 .size_limit = records::party_file_size,
                 .set_up = [] { base::start(); },
                 .run = run_creation_party_file});
  out.push_back({.name = "save_games",
                 .made_seeds = save_seeds,
                 .fields = {{position_at, 2, 899},
                            {facing_at, 1, 4},
                            {floor_at, 1, 15},
                            {hand_at, 2, 299},
                            {backpack_at, 2, 299, 2, size_t(game::backpack_size)},
                            {party_at + portrait_slot_at, 1, 39, records::hero_record_size, 3},
                            {monster_at_at, 2, 499, 2, size_t(game::cells_per_floor)},
                            {missiles_at, 2, 899, 16, size_t(game::missile_count)},
                            {missiles_at + 10, 2, 299, 16, size_t(game::missile_count)},
                            {monsters_at + 2, 2, 899, 16, size_t(game::monster_count)},
                            {items_at + 6, 2, 99, 12, size_t(records::item_count)},
                            {banks_at, 1, 60, 1, size_t(game::slot_bank_entries)}},
                 .size_limit = game::save_game_bytes,
                 .set_up = [] { base::start(); },
                 .run = run_save_game});
}

}  // namespace mutation
