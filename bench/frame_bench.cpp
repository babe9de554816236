// The frame path: showing buffer 5 and presenting the screen, and the game's
// frame loop on a virtual clock with the retrace wait off.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/bench_machine.h"
#include "game/main_loop.h"
#include "game/party/party.h"
#include "game/timings.h"
#include "lib/ems_store.h"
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

void BM_HeadlessFrameLoop(benchmark::State& state) {
  power_on();
  game::reset_timings();
  game::apply_processor_class(8);  // no retrace wait
  game::reset_main_loop_state();
  for (auto& h : game::party) h.hit_points = 10;
  for (auto _ : state) benchmark::DoNotOptimize(game::run_frame());
  state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  bench::power_off();
}
BENCHMARK(BM_HeadlessFrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
