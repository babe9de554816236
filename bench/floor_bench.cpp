// A floor change with all its files loaded and decoded, from the built data set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>

#include "game/floor_change.h"
#include "game/floor_map.h"
#include "game/position.h"
#include "lib/ems_store.h"
#include "lib/video.h"
#include "platform/backend/program.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace {

class QuietBackend : public platform::Backend {
 public:
  uint64_t clock = 0;
  uint64_t now_ns() override { return clock; }
  void pass_time_to(uint64_t t) override { clock = std::max(clock, t); }
  void charge(uint64_t ns) override { clock += ns; }
  uint64_t next_due_ns() override { return UINT64_MAX; }
  void service(platform::PollKind) override {}
  void frame_shown() override {}
  void mode_changed(int) override {}
  void program_ending(int) override {}
};

void BM_FloorChange(benchmark::State& state) {
  if (chdir(KAVOST_DATA_DIR) != 0) {
    state.SkipWithError("no data folder");
    return;
  }
  platform::mem::reset();
  platform::machine::install_backend(std::make_unique<QuietBackend>());
  platform::power_on_devices(0);
  lib::init_video();
  lib::ems_init();
  game::map_all_floor_pages();
  game::load_all_floor_maps("NSUN.DAT");
  game::reset_floors_for_new_game();
  int floor = 5;
  for (auto _ : state) {
    floor = floor == 5 ? 6 : 5;
    game::change_floor(floor);
  }
  platform::power_off_devices();
  platform::machine::remove_backend();
}
BENCHMARK(BM_FloorChange)->Unit(benchmark::kMicrosecond);

}  // namespace
