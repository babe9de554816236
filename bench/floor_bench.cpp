// A floor change with all its files loaded and decoded, from the built data set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>

#include "bench/bench_machine.h"
#include "game/world/floor_change.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/video.h"
#include "platform/backend/program.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace {

void BM_FloorChange(benchmark::State& state) {
  // The map file below has a bare name, so the working folder is set first; failure returns before
  // anything is powered on.
  if (chdir(KAVOST_DATA_DIR) != 0) {
    state.SkipWithError("no data folder");
    return;
  }
  bench::power_on();
  lib::ems_init();
  game::map_all_floor_pages();
  game::load_all_floor_maps("NSUN.DAT");
  game::reset_floors_for_new_game();
  int floor = 5;
  for (auto _ : state) {
    // Starting from 5, the passes go to 6, 5, 6 and so on, so two passes in a row never ask for
    // the same floor.
    floor = floor == 5 ? 6 : 5;
    game::change_floor(floor);
  }
  bench::power_off();
}
BENCHMARK(BM_FloorChange)->Unit(benchmark::kMicrosecond);

}  // namespace
