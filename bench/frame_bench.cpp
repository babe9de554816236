// The frame path: showing buffer 5 and presenting the screen, and the game's
// frame loop on a virtual clock with the retrace wait off, at the start and
// with a busy view.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "bench/bench_machine.h"
#include "bench/bench_ratio.h"
#include "game/main_loop.h"
#include "game/new_game.h"
#include "game/party/party.h"
#include "game/startup.h"
#include "game/timings.h"
#include "game/view/dungeon_view.h"
#include "game/view/view_slots.h"
#include "game/world/floor_map.h"
#include "game/world/missiles.h"
#include "game/world/monster_table.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/backend/program.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/render.h"
#include "platform/vga.h"

namespace {

void power_on() {
  bench::power_on();
  lib::ems_init();  // the view draws sprites from expanded memory
  lib::set_video_mode(0x13);
  uint8_t* b5 = lib::surface_base(lib::surface_segment(5));
  for (uint32_t i = 0; i < lib::surface_bytes; ++i) b5[i] = uint8_t(i * 7);
}

void BM_ShowBufferAndPresent(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  power_on();
  {
    platform::sdl::Window window({"bench", 2, false, true});
    window.set_mode(platform::vga::mode_13h);
    for (auto _ : state) {
      lib::show_buffer(5);
      window.render(platform::sdl::capture_screen(false));
    }
  }
  bench::power_off();
  SDL_Quit();
}
BENCHMARK(BM_ShowBufferAndPresent)->Unit(benchmark::kMicrosecond);

// The part of a present that is ours: the colour-table expansion into a
// locked streaming texture and its upload, without the renderer's scaling.
void BM_ShowBufferExpandAndUpload(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  power_on();
  SDL_Window* w = SDL_CreateWindow("bench", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
  const uint8_t* vga = platform::mem::at(platform::mem::vga_segment, 0);
  for (auto _ : state) {
    lib::show_buffer(5);
    void* pixels = nullptr;
    int pitch = 0;
    SDL_LockTexture(t, nullptr, &pixels, &pitch);
    platform::render::graphics_to_argb(vga, platform::vga::dac(), static_cast<uint32_t*>(pixels));
    SDL_UnlockTexture(t);
  }
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  bench::power_off();
  SDL_Quit();
}
BENCHMARK(BM_ShowBufferExpandAndUpload)->Unit(benchmark::kMicrosecond);

// The game just started: the party on the ground floor at its start cell,
// everything the run keeps loaded from the built data set.
bool start_game() {
  if (chdir(KAVOST_DATA_DIR) != 0) return false;
  bench::power_on();
  lib::seed_random(1);
  game::reset_timings();
  game::apply_processor_class(8);  // no retrace wait
  lib::ems_init();
  game::start_up();
  game::start_new_game();
  return true;
}

void keep_party_alive() {
  for (auto& h : game::party) h.hit_points = h.hit_points_max = 30000;
}

// One main-loop frame as a ratio to two 64,000-byte copies ("x_two_copies").
void BM_StartViewFrame(benchmark::State& state) {
  if (!start_game()) {
    state.SkipWithError("no data folder");
    return;
  }
  double floor_ns = bench::two_screen_copies_ns();
  auto loop_start = bench::Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(game::run_frame());
  bench::report_ratio(state, "x_two_copies", loop_start, floor_ns, bench::two_screen_copies_ns);
  bench::power_off();
}
BENCHMARK(BM_StartViewFrame)->Unit(benchmark::kMicrosecond);

// Walls with decorations seen straight and from the side, scenery from the
// banks, doors, a hole, plates and event squares, by view slot.
constexpr std::pair<int, uint8_t> busy_cells[] = {
    {5, 150},  {9, 152},  {10, 150}, {14, 150}, {6, 241},  {11, 122}, {16, 111}, {21, 0}, {8, 162},
    {13, 101}, {18, 123}, {23, 0},   {2, 0},    {7, 134},  {12, 7},   {17, 109}, {22, 0},
};
constexpr int view_monster_slots[] = {12, 7, 2};

// The start, with every slot of the view filled, monsters ahead, missiles
// in flight, items lying on every cell and both splashes running.
void set_up_busy_start() {
  game::compute_view_slots();
  for (auto [slot, type] : busy_cells) game::floor_map[size_t(game::view_slots.cells[size_t(slot)])] = type;
  int record = 1;
  for (int slot : view_monster_slots) {
    auto& m = game::monster_table[size_t(record++)];
    m = {int16_t(game::current_floor), game::view_slots.cells[size_t(slot)], 0, 30000, 1, 0, 0, 0};
  }
  game::build_monster_index(game::current_floor);
  game::floor_item_flags.fill(1);
  game::floor_overlay_toggle = 1;
}

void keep_view_busy() {
  keep_party_alive();
  game::party_hit_splash = 3;  // the large splash
  game::impact_splash = 2;
  game::show_damage_number(123);
  for (int i = 0; i < game::missile_count; ++i)
    if (game::missiles[size_t(i)].cell == 0)
      game::launch_missile(game::view_slots.cells[size_t(view_monster_slots[i % 3])], game::facing_south, 1, 3,
                           1 + i % 6, 0);
}

void BM_BusyViewFrame(benchmark::State& state) {
  if (!start_game()) {
    state.SkipWithError("no data folder");
    return;
  }
  set_up_busy_start();
  double floor_ns = bench::two_screen_copies_ns();
  auto loop_start = bench::Clock::now();
  for (auto _ : state) {
    keep_view_busy();
    benchmark::DoNotOptimize(game::run_frame());
  }
  bench::report_ratio(state, "x_two_copies", loop_start, floor_ns, bench::two_screen_copies_ns);
  game::floor_item_flags.fill(0);
  bench::power_off();
}
BENCHMARK(BM_BusyViewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
