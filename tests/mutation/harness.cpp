#include "mutation/harness.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "lib/ems_store.h"
#include "lib/pointer.h"
#include "mutation/formats.h"
#include "mutation/mutator.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "support/scratch_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#define KAVOST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define KAVOST_SANITIZED 1
#endif
#endif
#ifdef KAVOST_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace mutation::harness {
namespace {

test_support::TestBackend* g_backend = nullptr;
std::unique_ptr<test_support::ScratchFolder> g_folder;

// --- Reports of a crash or a hang --------------------------------------------

// Written before each input, so that a handler only has to write it out.
char g_report[512] = "";
std::atomic<uint64_t> g_started_ns{0};  // wall clock; 0 while no input runs

uint64_t wall_ns() {
  return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

// Where reports go: the real stderr, also while the programs' own lines go nowhere.
int g_report_fd = 2;

void write_text(const char* text) {
  ssize_t ignored = ::write(g_report_fd, text, std::strlen(text));
  (void)ignored;
}

void write_report() {
  if (g_report[0] != 0) write_text(g_report);
}

}  // namespace

void quiet_program_messages() {
  static bool quiet = false;
  if (quiet || std::getenv("KAVOST_MUTATION_VERBOSE") != nullptr) return;
  quiet = true;
  std::fflush(stderr);
  g_report_fd = ::dup(2);
  if (g_report_fd < 0) {
    g_report_fd = 2;
    return;
  }
  if (std::freopen("/dev/null", "w", stderr) == nullptr) return;
#ifdef KAVOST_SANITIZED
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(g_report_fd)));
#endif
}

namespace {

#ifndef KAVOST_SANITIZED
void on_fatal_signal(int sig) {
  write_report();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}
#endif

void install_reports() {
#ifdef KAVOST_SANITIZED
  __sanitizer_set_death_callback(&write_report);
#else
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sig, &on_fatal_signal);
#endif
}

// Wall-clock seconds one input may take before it counts as a hang.
double hang_seconds() {
  const char* v = std::getenv("KAVOST_MUTATION_HANG_S");
  double s = v ? std::atof(v) : 0;
  return s > 0 ? s : 60;
}

void start_watch() {
  static const bool started = [] {
    std::thread([] {
      const uint64_t limit = uint64_t(hang_seconds() * 1e9);
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        uint64_t since = g_started_ns.load();
        if (since != 0 && wall_ns() - since > limit) {
          write_text("mutation: the input below has run too long: it hangs\n");
          write_report();
          std::_Exit(70);
        }
      }
    }).detach();
    return true;
  }();
  (void)started;
}

// --- The hand on the keyboard and the mouse -----------------------------------

struct Hand {
  Random r;
  int polls_to_next = 0;
  bool held = false;
  int hold_reads = 0;

  explicit Hand(uint64_t seed) : r(seed) {}

  void on_poll(platform::PollKind kind) {
    if (kind == platform::PollKind::mouse) return mouse();
    if (kind == platform::PollKind::keyboard && r.one_in(40)) key();
  }

  void mouse() {
    if (platform::mouse::has_queued_changes()) return;
    if (held) {
      if (++hold_reads >= 3) {
        platform::mouse::button(button_, false);
        held = false;
      }
      return;
    }
    if (--polls_to_next > 0) return;
    polls_to_next = 1 + int(r.below(12));
    platform::mouse::move_to(int(r.below(640)), int(r.below(200)));
    button_ = r.one_in(5) ? 1 : 0;
    platform::mouse::button(button_, true);
    held = true;
    hold_reads = 0;
  }

  void key() {
    static constexpr platform::keyboard::Key keys[] = {
        {13, 0x1C}, {27, 0x01}, {'J', 0x24}, {'N', 0x31}, {'j', 0x24}, {' ', 0x39}, {'1', 0x02},
        {'A', 0x1E}, {8, 0x0E}, {0, 0x48}, {0, 0x50}, {0, 0x4B}, {0, 0x4D}, {'?', 0x35},
    };
    platform::keyboard::push(keys[r.below(std::size(keys))]);
  }

  int button_ = 0;
};

}  // namespace

void power_on() {
  static const bool done = [] {
    install_reports();
    setenv("BLASTER", "A220 I5 D1", 1);
    g_backend = &test_support::power_on_test_machine();
    g_folder = std::make_unique<test_support::ScratchFolder>("mutation");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(data_set_folder(), ec))
      std::filesystem::create_symlink(entry.path(), g_folder->path() / entry.path().filename(), ec);
    lib::ems_handle = 0;
    if (lib::ems_init() != 1) std::fprintf(stderr, "mutation: the expanded memory did not start\n");
    lib::pointer_reset();
    return true;
  }();
  (void)done;
}

test_support::TestBackend& backend() { return *g_backend; }

std::filesystem::path data_set_folder() { return KAVOST_DATA_DIR; }

void bounded(uint32_t virtual_ms, const std::function<void()>& f) {
  test_support::TestBackend& b = backend();
  b.budget_ns = b.clock_ns + uint64_t(virtual_ms) * 1000000;
  try {
    f();
  } catch (const platform::Stop&) {
  } catch (const lib::EmsMapFailure&) {
  }
  platform::machine::reset_for_tests();
  b.budget_ns = UINT64_MAX / 2;
}

void play_along(uint64_t seed) {
  auto hand = std::make_shared<Hand>(seed);
  backend().on_service = [hand](platform::PollKind kind) { hand->on_poll(kind); };
}

void stop_playing() {
  backend().on_service = nullptr;
  platform::keyboard::clear();
  platform::mouse::clear();
}

SurfaceGuard::SurfaceGuard(std::initializer_list<int> allowed) {
  for (int id = 0; id <= lib::screen_buffer_count; ++id) {
    if (std::find(allowed.begin(), allowed.end(), id) != allowed.end()) continue;
    const uint8_t* base = lib::surface_base(lib::surface_segment(lib::ScreenBufferId(id)));
    kept_.emplace_back(id, std::vector<uint8_t>(base, base + 0x10000));
  }
}

void SurfaceGuard::check(const std::string& after) const {
  for (const auto& [id, bytes] : kept_) {
    const uint8_t* base = lib::surface_base(lib::surface_segment(lib::ScreenBufferId(id)));
    if (std::memcmp(base, bytes.data(), bytes.size()) != 0)
      finding(after + " changed surface " + std::to_string(id) + ", which it was not given");
  }
}

void set_current_input(const std::string& format, uint64_t seed) {
  start_watch();
  if (seed == 0)
    std::snprintf(g_report, sizeof g_report, "mutation: format %s, a file of the data set as it is\n", format.c_str());
  else
    std::snprintf(g_report, sizeof g_report,
                  "mutation: format %s, input seed 0x%016llx (replay: KAVOST_MUTATION_REPLAY=0x%016llx "
                  "bin/mutation_tests --gtest_filter='*/%s')\n",
                  format.c_str(), static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed),
                  format.c_str());
  g_started_ns.store(wall_ns());
}

void clear_current_input() { g_started_ns.store(0); }

}  // namespace mutation::harness
