// The first-person view drawn from the built data set's ground-floor
// pictures, with a busy view: something in every slot it draws, items lying
// everywhere, the overlay, both splashes and the damage number running.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/bench_machine.h"
#include "game/main_loop.h"
#include "game/view/dungeon_view.h"
#include "game/view/floor_graphics.h"
#include "game/view/view_slots.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/font_text.h"

namespace {

struct SlotContent {
  int slot;
  uint8_t type;
};

// Walls with decorations seen straight and from the side, scenery from the
// banks, doors, a hole, plates and event squares.
constexpr SlotContent busy_view[] = {
    {5, 150},  {9, 152},  {10, 150}, {14, 150}, {6, 241},  {11, 122}, {16, 111}, {21, 0}, {8, 162},
    {13, 101}, {18, 123}, {23, 0},   {2, 0},    {7, 134},  {12, 7},   {17, 109}, {22, 111},
};

void set_up_busy_view() {
  game::view_slots = {};
  for (int k = 0; k < game::view_slot_count; ++k) game::view_slots.cells[size_t(k)] = int16_t(300 + k);
  for (const auto& c : busy_view) game::view_slots.types[size_t(c.slot)] = c.type;
  game::floor_item_flags.fill(1);
  game::party_facing = game::facing_north;
  game::floor_overlay_toggle = 1;
}

void BM_DungeonViewBusy(benchmark::State& state) {
  if (chdir(KAVOST_DATA_DIR) != 0) {
    state.SkipWithError("no data folder");
    return;
  }
  bench::power_on();
  lib::ems_init();
  lib::load_font("Z66.FNT");
  game::current_floor = 5;
  game::load_floor_kit(3);
  game::load_floor_background();
  for (auto [slot, name] : {std::pair{0, "NSC50.PEM"}, {1, "NSC4.PEM"}, {13, "NF.PEM"}, {21, "NKNALL.PEM"},
                            {22, "NKISTE.PEM"}, {38, "NTELE.PEM"}})
    lib::ems_load_file(slot, 0, name);
  set_up_busy_view();
  game::reset_view_state();
  for (auto _ : state) {
    game::party_hit_splash = 3;  // the large splash
    game::impact_splash = 2;
    game::show_damage_number(123);
    game::draw_dungeon_view();
    benchmark::ClobberMemory();
  }
  state.counters["views_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  game::floor_item_flags.fill(0);
  bench::power_off();
}
BENCHMARK(BM_DungeonViewBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
