// The mixer and the sound side of delivery: resampling, slices that end at
// device events, the span clock of the sound device, the capture of a
// recording, and the emulator lock between the program and the sound thread
// (with a stand-in sound thread, and with SDL's dummy sound device).
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/sdl_audio.h"
#include "platform/cpu.h"
#include "platform/emulator_lock.h"
#include "platform/machine.h"
#include "platform/pic.h"
#include "platform/pit.h"
#include "support/test_backend.h"

namespace platform {
namespace {

constexpr uint64_t us = 1000;
constexpr uint64_t ms = 1000000;

// Samples of a set value at a set rate, counting what it was asked for.
struct LevelSource : audio::Source {
  int rate;
  int16_t level = 0;
  uint64_t generated = 0;
  explicit LevelSource(int r) : rate(r) { audio::add_source(this); }
  ~LevelSource() override { audio::remove_source(this); }
  int native_rate_hz() override { return rate; }
  void generate(int16_t* out, size_t n) override {
    for (size_t i = 0; i < n; ++i) out[i] = level;
    generated += n;
  }
};

// A device with events at set times; each one sets the source's level to
// its number and notes the time its handler saw.
struct Events : TimedDevice {
  std::vector<uint64_t> times;
  size_t next = 0;
  LevelSource* source = nullptr;
  std::vector<uint64_t> seen;
  Events(std::vector<uint64_t> t, LevelSource* s) : times(std::move(t)), source(s) {
    machine::add_timed_device(this);
  }
  ~Events() override { machine::remove_timed_device(this); }
  uint64_t next_event_ns() override { return next < times.size() ? times[next] : UINT64_MAX; }
  void fire(uint64_t) override {
    seen.push_back(machine::now_ns());
    source->level = int16_t(100 * ++next);
  }
};

class Mixer : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    pit::uninstall();  // only the test's own devices have events
    audio::reset_for_tests();
  }
  void TearDown() override {
    audio::reset_for_tests();
    MachineTest::TearDown();
  }
};

// Index of the first sample at value v, or -1.
long first_at(const std::vector<int16_t>& s, int16_t v) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == v) return long(i);
  return -1;
}

// The interpolator holds two input samples: a change is heard two samples on.
constexpr long interpolator_delay = 2;

TEST_F(Mixer, SampleIndexOfATimeInASpan) {
  struct Case {
    uint64_t t, begin, end;
    size_t frames, want;
  };
  const Case cases[] = {
      {0, 0, 10 * ms, 480, 0},      {10 * ms, 0, 10 * ms, 480, 480}, {5 * ms, 0, 10 * ms, 480, 240},
      {5 * ms + 1, 0, 10 * ms, 480, 241},  // rounded up: sample 240 lies before t
      {3 * ms, 5 * ms, 10 * ms, 480, 0},  // already past: at once
      {20 * ms, 0, 10 * ms, 480, 480},    {7 * ms, 7 * ms, 7 * ms, 480, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(audio::sample_at(c.t, c.begin, c.end, c.frames), c.want) << c.t;
}

TEST_F(Mixer, EachEventIsDeliveredAtItsOwnSample) {
  LevelSource source(audio::output_rate());
  const uint64_t t1 = 3 * ms + 300 * us, t2 = 7 * ms + 770 * us, t3 = 14 * ms + 10 * us;
  Events events({t1, t2, t3}, &source);
  std::vector<int16_t> out(960);
  // Two buffers of 10 ms, as the sound device asks for them.
  audio::render_span(out.data(), 480, 0, 10 * ms);
  audio::render_span(out.data() + 480, 480, 10 * ms, 20 * ms);
  EXPECT_EQ(events.seen, (std::vector<uint64_t>{t1, t2, t3})) << "handlers see the time of their event";
  EXPECT_EQ(first_at(out, 100), long(audio::sample_at(t1, 0, 10 * ms, 480)) + interpolator_delay);
  EXPECT_EQ(first_at(out, 200), long(audio::sample_at(t2, 0, 10 * ms, 480)) + interpolator_delay);
  EXPECT_EQ(first_at(out, 300), 480 + long(audio::sample_at(t3, 10 * ms, 20 * ms, 480)) + interpolator_delay);
  EXPECT_EQ(machine::now_ns(), backend->clock_ns) << "the time is the machine's again afterwards";
}

TEST_F(Mixer, ResamplingConsumesTheSourceAtItsOwnRate) {
  struct Case {
    int rate;
  };
  for (Case c : {Case{49716}, Case{11111}, Case{96000}}) {
    audio::reset_for_tests();
    LevelSource source(c.rate);
    source.level = 1000;
    std::vector<int16_t> out(size_t(audio::output_rate()));
    for (int i = 0; i < 10; ++i) audio::mix(out.data(), out.size());  // ten seconds
    EXPECT_NEAR(double(source.generated), 10.0 * c.rate, 1.0) << "no drift at " << c.rate;
    EXPECT_EQ(out.back(), 1000);
  }
}

TEST_F(Mixer, InterpolationRunsBetweenTheInputSamples) {
  // A square at half the output rate's own rate: every other input sample flips.
  struct Square : audio::Source {
    int16_t v = -8000;
    int native_rate_hz() override { return audio::output_rate() / 2; }
    void generate(int16_t* out, size_t n) override {
      for (size_t i = 0; i < n; ++i) out[i] = v = int16_t(-v);
    }
  } square;
  audio::add_source(&square);
  std::vector<int16_t> out(16);
  audio::mix(out.data(), out.size());
  audio::remove_source(&square);
  // Each input sample is held for two output samples: one on it, one halfway.
  for (size_t i = 4; i < out.size(); i += 2) {
    EXPECT_EQ(std::abs(out[i]), 8000) << i;
    EXPECT_EQ(out[i + 1], 0) << i + 1;
  }
}

TEST_F(Mixer, SourcesAreSummedAndClippedToSixteenBits) {
  LevelSource a(audio::output_rate()), b(audio::output_rate());
  a.level = 20000;
  b.level = 20000;
  std::vector<int16_t> out(8);
  audio::mix(out.data(), out.size());
  EXPECT_EQ(out.back(), 32767);
  a.level = -1500;
  b.level = 500;
  audio::mix(out.data(), out.size());
  EXPECT_EQ(out.back(), -1000);
}

TEST_F(Mixer, ACaptureRendersUpToEachChangeOnTheVirtualClock) {
  LevelSource source(audio::output_rate());
  audio::start_capture();
  machine::wait_ms(10);
  audio::sync_to(machine::now_ns());  // what a source does before it changes
  source.level = 500;
  machine::wait_ms(5);
  std::vector<int16_t> got = audio::finish_capture();
  ASSERT_EQ(got.size(), 720u);  // 15 ms at 48 kHz
  EXPECT_EQ(first_at(got, 500), 480 + interpolator_delay);
  EXPECT_FALSE(audio::capturing());
}

// --- The sound device's clock -----------------------------------------------

TEST(SpanClock, BuffersCoverTheTimeJustPassedWithoutGaps) {
  audio::SpanClock clock;
  const uint64_t d = 1024 * 1000000000ull / 48000;
  audio::SpanClock::Span s = clock.next(500 * ms, 1024, 48000);
  EXPECT_EQ(s.end, 500 * ms) << "the first buffer ends now";
  EXPECT_EQ(s.end - s.begin, d);
  uint64_t end = s.end;
  for (int i = 1; i <= 100; ++i) {
    s = clock.next(500 * ms + i * d, 1024, 48000);
    EXPECT_EQ(s.begin, end) << "buffers follow one another";
    EXPECT_EQ(s.end - s.begin, d) << "on time: exactly a buffer";
    end = s.end;
  }
}

TEST(SpanClock, DriftIsTakenOutGentlyAndAStallAtOnce) {
  audio::SpanClock clock;
  const uint64_t d = 1024 * 1000000000ull / 48000;
  uint64_t now = 1000 * ms;
  clock.next(now, 1024, 48000);
  // The sound device runs 0.1 % fast against the machine's clock.
  uint64_t end = 0;
  for (int i = 0; i < 2000; ++i) {
    now += d * 999 / 1000;
    audio::SpanClock::Span s = clock.next(now, 1024, 48000);
    EXPECT_LE(s.end - s.begin, d + d / 100);
    EXPECT_GE(s.end - s.begin, d - d / 100);
    end = s.end;
  }
  EXPECT_LT(end > now ? end - now : now - end, 5 * ms) << "kept near the machine's time";
  // A stall of half a second: the next buffer starts from the time just passed.
  now += 500 * ms;
  audio::SpanClock::Span s = clock.next(now, 1024, 48000);
  EXPECT_EQ(s.end - s.begin, d);
  EXPECT_EQ(s.begin, now - d);
}

TEST(SpanClock, FarAheadTheTimeWaitsAndNeverRunsBack) {
  audio::SpanClock clock;
  uint64_t now = 1000 * ms;
  audio::SpanClock::Span first = clock.next(now, 1024, 48000);
  uint64_t end = first.end;
  // A device that asks for buffers much faster than they play.
  for (int i = 0; i < 50; ++i) {
    now += 1 * ms;
    audio::SpanClock::Span s = clock.next(now, 1024, 48000);
    EXPECT_EQ(s.begin, end);
    EXPECT_GE(s.end, s.begin);
    end = s.end;
  }
  EXPECT_LE(end, now + audio::SpanClock::resync_ns + 22 * ms);
}

// --- The program and the sound thread ----------------------------------------

std::atomic<bool> g_in_program{false};
std::atomic<int> g_overlaps{0};
std::atomic<int> g_ticks{0};
std::atomic<int> g_ticks_on_main{0};
std::thread::id g_main_id;
int g_shared = 0;  // plain: touched by handler and program, only under the lock

void tick_handler() {
  if (g_in_program) ++g_overlaps;
  ++g_ticks;
  if (std::this_thread::get_id() == g_main_id) ++g_ticks_on_main;
  ++g_shared;
  cpu::outp(0x20, 0x20);
}

void program_timer(uint16_t divisor) {
  cpu::outp(0x43, 0x36);
  cpu::outp(0x40, uint8_t(divisor & 0xFF));
  cpu::outp(0x40, uint8_t(divisor >> 8));
}

class SoundThread : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    audio::reset_for_tests();
    saved8_ = cpu::get_vector(8);
    cpu::set_vector(8, &tick_handler);
    g_ticks = 0;
    g_ticks_on_main = 0;
    g_overlaps = 0;
    g_shared = 0;
    g_main_id = std::this_thread::get_id();
  }
  void TearDown() override {
    machine::set_sound_delivers(false);
    cpu::set_vector(8, saved8_);
    pic::reset();
    audio::reset_for_tests();
    MachineTest::TearDown();
  }
  // Spans of 1 ms of emulated time, each under the lock, as the callback does.
  std::thread sound_thread(int spans, std::atomic<int>* done) {
    return std::thread([spans, done] {
      std::vector<int16_t> buf(48);
      for (int k = 0; k < spans; ++k) {
        emulator_lock::Hold hold;
        machine::SoundSide side;
        audio::render_span(buf.data(), buf.size(), uint64_t(k) * ms, uint64_t(k + 1) * ms);
        ++*done;
      }
    });
  }
  cpu::Handler saved8_ = nullptr;
};

TEST_F(SoundThread, HandlersRunOnTheSoundSideOnlyWhileTheProgramIsAtAPoll) {
  emulator_lock::Hold running;  // as run_program does
  machine::set_sound_delivers(true);
  program_timer(1193);  // about 1 kHz
  std::atomic<int> done{0};
  std::thread sound = sound_thread(300, &done);
  int program_steps = 0;
  while (done < 300) {
    g_in_program = true;
    ++g_shared;
    ++program_steps;
    g_in_program = false;
    machine::poll(PollKind::port);
  }
  sound.join();
  EXPECT_EQ(g_overlaps, 0) << "a handler ran while the program was running";
  EXPECT_NEAR(g_ticks, 300, 1) << "one tick a millisecond of rendered time";
  EXPECT_EQ(g_ticks_on_main, 0) << "the main thread's polls deliver nothing meanwhile";
  EXPECT_EQ(g_shared, program_steps + g_ticks);
}

TEST_F(SoundThread, ACliSectionDefersTheTickToTheProgramsSti) {
  emulator_lock::Hold running;
  machine::set_sound_delivers(true);
  program_timer(1193);
  std::atomic<int> done{0};
  std::thread sound;
  {
    cpu::InterruptsOff off;
    sound = sound_thread(5, &done);
    while (done < 5) machine::poll(PollKind::port);  // the sound side renders meanwhile
    EXPECT_EQ(g_ticks, 0);
    EXPECT_EQ(pic::pending() & 1, 1) << "the tick waits in the controller";
  }
  sound.join();
  EXPECT_EQ(g_ticks, 1) << "requests of one line merge, as on the PC";
  EXPECT_EQ(g_ticks_on_main, 1) << "delivered at the sti, on the program's thread";
}

TEST_F(SoundThread, WithoutTheSoundSideTheMainThreadDeliversAsBefore) {
  program_timer(1193);
  machine::wait_ms(10);
  EXPECT_NEAR(g_ticks, 10, 1);
  EXPECT_EQ(g_ticks_on_main, g_ticks);
}

// --- The real sound device, SDL's dummy driver --------------------------------

// The machine's clock is the wall clock here, as in the SDL backend.
class WallBackend : public test_support::TestBackend {
 public:
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  uint64_t now_ns() override {
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                        .count());
  }
  void pass_time_to(uint64_t t) override {
    uint64_t n = now_ns();
    if (t > n) std::this_thread::sleep_for(std::chrono::nanoseconds(std::min<uint64_t>(t - n, 2 * ms)));
  }
  void charge(uint64_t) override {}
};

TEST_F(SoundThread, TheDummyDeviceDeliversTicksWhileTheProgramWaits) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  emulator_lock::Hold running;
  machine::install_backend(std::make_unique<WallBackend>());
  program_timer(11932);  // 100 Hz
  std::unique_ptr<sdl::AudioOutput> output = sdl::AudioOutput::open();
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  if (!output) GTEST_SKIP() << "no dummy sound device";
  EXPECT_TRUE(machine::sound_delivers());
  machine::wait_ms(400);
  int ticks = g_ticks;
  output.reset();  // closes while this thread holds the lock: must not hang
  EXPECT_FALSE(machine::sound_delivers());
  EXPECT_GE(ticks, 20) << "the callback delivered the timer";
  EXPECT_LE(ticks, 45);
  EXPECT_EQ(g_ticks_on_main, 0);
  EXPECT_EQ(g_overlaps, 0);
}

}  // namespace
}  // namespace platform
