// A small world for the tests of monsters, missiles, doors and the world
// tick: a powered-on PC with its EMS store, the current floor an open room
// (border walls, plain floor inside), no monsters, missiles or doors, the
// party of three healthy heroes on cell 825 of floor 5 facing north.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "game/main_loop.h"
#include "game/party/party.h"
#include "game/sound_effects.h"
#include "game/timings.h"
#include "game/view/dungeon_view.h"
#include "game/view/monster_view.h"
#include "game/view/view_slots.h"
#include "game/world/doors.h"
#include "game/world/floor_map.h"
#include "game/world/missiles.h"
#include "game/world/monster_table.h"
#include "game/world/position.h"
#include "game/world/world_tick.h"
#include "lib/ems_store.h"
#include "lib/random.h"
#include "platform/ems.h"
#include "support/test_backend.h"

namespace test_support {

class WorldTest : public MachineTest {
 protected:
  static constexpr int16_t healthy = 2000;

  void SetUp() override {
    MachineTest::SetUp();
    platform::ems::install(platform::ems::Config{});
    ASSERT_EQ(lib::ems_init(), 1);
    lib::seed_random(11);
    clear_world();
    open_room();
    game::current_floor = 5;
    game::party_cell = game::start_cell;
    game::party_facing = game::facing_north;
    for (auto& hero : game::party) {
      hero = {};
      hero.hit_points = hero.hit_points_max = healthy;
    }
  }
  void TearDown() override {
    clear_world();
    game::party = {};
    game::party_cell = game::start_cell;
    game::party_facing = game::facing_north;
    game::reset_timings();
    MachineTest::TearDown();
  }

  static void clear_world() {
    game::floor_map.fill(0);
    game::monster_at.fill(0);
    game::floor_item_flags.fill(0);
    game::monster_table = {};
    game::free_all_missiles();
    game::clear_door_animations();
    game::view_slots = {};
    game::reset_view_state();
    game::reset_monster_view_state();
    game::monster_killed = 0;
    game::missile_tick = 0;
    game::schedule_tick = 0;
    game::status_message = {};
    game::last_sound_request = -1;
  }

  // Walls on the four borders, plain floor inside.
  static void open_room() {
    for (int c = 0; c < game::cells_per_floor; ++c)
      game::floor_map[size_t(c)] = game::is_interior_cell(c) ? game::cell_type::plain_floor : game::cell_type::plain_wall;
  }

  static void put_monster(int index, int cell, int16_t hit_points = 100, int16_t shooter = 0,
                          int16_t missile_class = 1, int16_t variant = 0) {
    auto& m = game::monster_table[size_t(index)];
    m = {};
    m.floor = game::current_floor;
    m.cell = int16_t(cell);
    m.hit_points = hit_points;
    m.shooter = shooter;
    m.missile_class = missile_class;
    m.picture_variant = variant;
    game::monster_at[size_t(cell)] = int16_t(index);
  }

  // The cell of a view slot around the party as it stands now.
  static int cell_of_slot(int slot) {
    game::compute_view_slots();
    return game::view_slots.cells[size_t(slot)];
  }

  // Seeds the generator so that its next `count` draws of a 15-bit random number x n / 32768
  // all lie in lo to hi.
  static void seed_for_next_draws(int n, int lo, int hi, int count) {
    for (uint32_t seed = 1; seed < 1000000; ++seed) {
      lib::seed_random(seed);
      int k = 0;
      while (k < count) {
        int v = lib::random_below(n);
        if (v < lo || v > hi) break;
        ++k;
      }
      if (k == count) {
        lib::seed_random(seed);
        return;
      }
    }
    FAIL() << "no seed gives " << count << " draws in " << lo << " to " << hi;
  }
  static void seed_for_next_draw(int n, int lo, int hi) { seed_for_next_draws(n, lo, hi, 1); }

  static int hit_points_lost() {
    int lost = 0;
    for (const auto& hero : game::party) lost += healthy - hero.hit_points;
    return lost;
  }
};

}  // namespace test_support
