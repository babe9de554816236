// A world tick on a floor with 100 monsters, twelve missiles in flight and
// doors moving, and its parts: the schedule and the missile update.
#include <benchmark/benchmark.h>

#include "bench/bench_machine.h"
#include "game/main_loop.h"
#include "game/party/party.h"
#include "game/view/view_slots.h"
#include "game/world/doors.h"
#include "game/world/floor_map.h"
#include "game/world/missiles.h"
#include "game/world/monster_table.h"
#include "game/world/monsters.h"
#include "game/world/position.h"
#include "game/world/world_tick.h"
#include "lib/ems_store.h"
#include "lib/random.h"

namespace {

constexpr int monsters_on_floor = 100;

// An open room of floor 5, 100 monsters spread over it (a fifth of them
// inside the view window), the party in the middle with hit points to spare.
void set_up_floor() {
  lib::seed_random(3);
  game::current_floor = 5;
  game::party_cell = 14 * 30 + 15;
  game::party_facing = game::facing_north;
  for (int c = 0; c < game::cells_per_floor; ++c)
    game::floor_map[size_t(c)] = game::is_interior_cell(c) ? game::cell_type::plain_floor : game::cell_type::plain_wall;
  game::monster_table = {};
  int placed = 0;
  for (int c = 31; c < game::cells_per_floor && placed < monsters_on_floor; c += 7) {
    if (!game::is_interior_cell(c) || c == game::party_cell) continue;
    auto& m = game::monster_table[size_t(placed + 1)];
    m = {5, int16_t(c), 0, 500, 1, int16_t(placed % 2), int16_t(placed % 3 == 0), 0};
    ++placed;
  }
  game::build_monster_index(5);
}

void keep_party_alive() {
  for (auto& hero : game::party) {
    hero.hit_points = 30000;
    hero.hit_points_max = 30000;
  }
}

// Keeps the table full: whatever ended is launched again from the middle.
void refill_missiles() {
  for (int i = 0; i < game::missile_count; ++i)
    if (game::missiles[size_t(i)].cell == 0)
      game::launch_missile(5 * 30 + 2 + 2 * i, game::facing_south, 1, 20, 1 + i % 6, 0);
}

void BM_WorldTickHundredMonsters(benchmark::State& state) {
  bench::power_on();
  lib::ems_init();
  set_up_floor();
  for (auto _ : state) {
    keep_party_alive();
    refill_missiles();
    game::world_tick();
    // A killed monster would leave the floor emptier with every pass.
    if (game::monster_killed != 0) {
      set_up_floor();
      game::monster_killed = 0;
    }
  }
  bench::power_off();
}
BENCHMARK(BM_WorldTickHundredMonsters)->Unit(benchmark::kMicrosecond);

void BM_ScheduleCycleHundredMonsters(benchmark::State& state) {
  bench::power_on();
  lib::ems_init();
  set_up_floor();
  keep_party_alive();
  for (auto _ : state) {
    game::compute_view_slots();
    game::run_schedule(game::tick_blow_spread);
    keep_party_alive();
  }
  bench::power_off();
}
BENCHMARK(BM_ScheduleCycleHundredMonsters)->Unit(benchmark::kMicrosecond);

void BM_UpdateTwelveMissilesAndFourDoors(benchmark::State& state) {
  bench::power_on();
  lib::ems_init();
  set_up_floor();
  for (auto _ : state) {
    keep_party_alive();
    refill_missiles();
    for (int d = 0; d < game::door_animation_count; ++d) {
      const int cell = 2 * 30 + 5 + d;
      if (game::door_animations[size_t(d)].cell == 0) {
        game::floor_map[size_t(cell)] = game::cell_type::door_closed;
        game::start_door_animation(cell, game::door_opening, game::door_style_first);
      }
    }
    game::update_missiles_and_doors();
    if (game::monster_killed != 0) {
      set_up_floor();
      game::monster_killed = 0;
    }
  }
  bench::power_off();
}
BENCHMARK(BM_UpdateTwelveMissilesAndFourDoors)->Unit(benchmark::kMicrosecond);

}  // namespace
