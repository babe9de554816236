// The processor, the interrupt controller, the timer, the BIOS tick counter
// and the machine's clock that drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/bios.h"
#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/pic.h"
#include "platform/pit.h"
#include "platform/settings.h"
#include "support/test_backend.h"

namespace platform {
namespace {

constexpr uint64_t ms = 1000000;

// What the handlers below saw, in order.
std::vector<int> g_lines;               // 0 for vector 8, 1 for vector 9
std::vector<uint64_t> g_tick_times;     // clock at entry of the timer handler
std::vector<bool> g_enabled_in_handler;

// Tells the controller that the highest line in service is done. A waiting request can be
// delivered inside this very write, before eoi returns.
void eoi() { cpu::outp(0x20, 0x20); }
// Notes the line before the EOI: the next handler may run within eoi(), and the log would then be
// in the wrong order.
void line0_with_eoi() { g_lines.push_back(0); eoi(); }
void line1_with_eoi() { g_lines.push_back(1); eoi(); }
void line0_no_eoi() { g_lines.push_back(0); }
void line1_no_eoi() { g_lines.push_back(1); }
void note_interrupt_flag() { g_enabled_in_handler.push_back(cpu::interrupts_enabled()); }
void timer_recorder() {
  // The clock is read first because the port write in eoi() moves it.
  g_tick_times.push_back(machine::now_ns());
  eoi();
}

// The mode byte must come first: it makes the timer expect the low byte next. The new divisor
// takes hold with the high byte.
void program_timer(uint16_t divisor) {
  cpu::outp(0x43, 0x36);  // channel 0, lobyte/hibyte, square wave
  cpu::outp(0x40, uint8_t(divisor & 0xFF));
  cpu::outp(0x40, uint8_t(divisor >> 8));
}

// Time of tick k after the count started, exact in integers: k * d / 1193180 s.
uint64_t tick_ns(uint64_t k, uint64_t divisor) {
  // Whole seconds and the rest are converted apart, because counts * 1000000000 would pass 64 bits
  // after some 4.3 hours of counting and the five-hour test goes beyond that. The result is
  // rounded down: tick 1 at 65536 is 54925493 ns.
  uint64_t counts = k * divisor;
  return counts / pit::input_hz * 1000000000ull + counts % pit::input_hz * 1000000000ull / pit::input_hz;
}

class Interrupts : public test_support::MachineTest {
 protected:
  void SetUp() override {
    machine::reset_for_tests();
    MachineTest::SetUp();
    // Vectors outlive a test, so the ones found here are put back in TearDown.
    saved8_ = cpu::get_vector(8);
    saved9_ = cpu::get_vector(9);
    g_lines.clear();
    g_tick_times.clear();
    g_enabled_in_handler.clear();
  }
  void TearDown() override {
    cpu::set_vector(8, saved8_);
    cpu::set_vector(9, saved9_);
    pic::reset();
    MachineTest::TearDown();
    machine::reset_for_tests();
  }
  cpu::Handler saved8_ = nullptr, saved9_ = nullptr;
};

// --- the processor ---------------------------------------------------------

TEST_F(Interrupts, InterruptFlagIsARecursiveLock) {
  EXPECT_TRUE(cpu::interrupts_enabled());
  cpu::disable_interrupts();
  cpu::disable_interrupts();
  cpu::enable_interrupts();
  EXPECT_FALSE(cpu::interrupts_enabled()) << "one holder is left";
  cpu::enable_interrupts();
  EXPECT_TRUE(cpu::interrupts_enabled());
  // An sti too many must not release a lock nobody holds.
  cpu::enable_interrupts();
  EXPECT_TRUE(cpu::interrupts_enabled());
  // The surplus enable above must not be saved up, or this disable would merely cancel it.
  cpu::disable_interrupts();
  EXPECT_FALSE(cpu::interrupts_enabled());
  cpu::enable_interrupts();
}

TEST_F(Interrupts, AnotherThreadWaitsWhileInterruptsAreDisabled) {
  std::atomic<bool> entered{false};
  // Declared outside the block because it can be joined only once off is gone; a join inside would
  // wait forever for a thread that waits for the lock.
  std::thread other;
  {
    cpu::InterruptsOff off;
    other = std::thread([&] {
      cpu::InterruptsOff theirs;
      entered = true;
    });
    // Real time, not the machine's: it gives the other thread a fair chance to get in if the lock
    // did not hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(entered.load());
  }
  other.join();
  EXPECT_TRUE(entered.load());
}

TEST_F(Interrupts, VectorsAndRaisedHandlersRunWithInterruptsDisabled) {
  cpu::set_vector(9, &note_interrupt_flag);
  EXPECT_EQ(cpu::get_vector(9), &note_interrupt_flag);
  cpu::raise_interrupt(9);
  ASSERT_EQ(g_enabled_in_handler.size(), 1u);
  EXPECT_FALSE(g_enabled_in_handler[0]);
  EXPECT_TRUE(cpu::interrupts_enabled());
  cpu::set_vector(9, nullptr);
  cpu::raise_interrupt(9);  // no handler: nothing happens
  EXPECT_EQ(g_enabled_in_handler.size(), 1u);
}

// Remembers every access, in order.
class PortLog : public PortDevice {
 public:
  std::vector<std::pair<uint16_t, int>> writes;
  std::vector<uint16_t> reads;
  uint8_t in(uint16_t port) override {
    reads.push_back(port);
    // Different bytes for the two ports show how a word is put together: 0x34 from 0x300 is the
    // low half, 0x12 the high half.
    return uint8_t(port == 0x300 ? 0x34 : 0x12);
  }
  void out(uint16_t port, uint8_t value) override { writes.push_back({port, value}); }
};

TEST_F(Interrupts, PortsReachTheirDeviceAndCostTime) {
  PortLog dev;
  cpu::attach_ports(0x300, 0x301, &dev);
  uint64_t t0 = machine::now_ns();
  EXPECT_EQ(cpu::inpw(0x300), 0x1234);
  cpu::outpw(0x300, 0xBEEF);
  // A word access is two byte accesses, low port first, so the read and the write together cost
  // four.
  EXPECT_EQ(machine::now_ns() - t0, 4 * machine::port_cost_ns);
  EXPECT_EQ(dev.reads, (std::vector<uint16_t>{0x300, 0x301}));
  EXPECT_EQ(dev.writes, (std::vector<std::pair<uint16_t, int>>{{0x300, 0xEF}, {0x301, 0xBE}}));
  cpu::detach_ports(&dev);
  EXPECT_EQ(cpu::inp(0x300), 0xFF) << "an empty bus reads all ones";
  cpu::outp(0x300, 1);
  EXPECT_EQ(dev.writes.size(), 2u);
}

TEST_F(Interrupts, ProcessorClassIsTheSetting) {
  // Settings are global; the copy is put back at the end for the tests that follow.
  Settings before = settings();
  Settings s = before;
  s.cpu_class = 6;
  set_settings(s);
  EXPECT_EQ(cpu::processor_class(), 6);
  set_settings(before);
}

// --- the interrupt controller ---------------------------------------------

TEST_F(Interrupts, MaskedRequestIsDeliveredWhenUnmasked) {
  cpu::set_vector(8, &line0_with_eoi);
  cpu::outp(0x21, 0x01);
  EXPECT_EQ(cpu::inp(0x21), 0x01);
  pic::request(0);
  EXPECT_TRUE(g_lines.empty());
  EXPECT_EQ(cpu::inp(0x20), 0x01) << "the request register shows it waiting";
  cpu::outp(0x21, 0x00);
  EXPECT_EQ(g_lines, std::vector<int>{0});
  EXPECT_EQ(pic::pending(), 0);
  EXPECT_EQ(pic::in_service(), 0);
}

TEST_F(Interrupts, RequestsOfAMaskedLineMergeIntoOne) {
  cpu::set_vector(8, &line0_with_eoi);
  cpu::outp(0x21, 0x01);
  // The controller keeps one waiting bit per line, so three requests leave the same trace as one.
  pic::request(0);
  pic::request(0);
  pic::request(0);
  cpu::outp(0x21, 0x00);
  EXPECT_EQ(g_lines, std::vector<int>{0});
}

TEST_F(Interrupts, LineWaitsForTheEndOfItsService) {
  cpu::set_vector(8, &line0_no_eoi);
  pic::request(0);
  pic::request(0);
  EXPECT_EQ(g_lines, std::vector<int>{0});
  EXPECT_EQ(pic::in_service(), 0x01);
  EXPECT_EQ(pic::pending(), 0x01);
  eoi();
  EXPECT_EQ(g_lines, (std::vector<int>{0, 0}));
}

TEST_F(Interrupts, LowerLineWaitsWhileAHigherOneIsInService) {
  cpu::set_vector(8, &line0_no_eoi);
  cpu::set_vector(9, &line1_with_eoi);
  pic::request(0);
  pic::request(1);
  EXPECT_EQ(g_lines, std::vector<int>{0});
  eoi();
  EXPECT_EQ(g_lines, (std::vector<int>{0, 1}));
}

TEST_F(Interrupts, HigherLinePreemptsALowerOneInService) {
  cpu::set_vector(8, &line0_no_eoi);
  cpu::set_vector(9, &line1_no_eoi);
  pic::request(1);
  pic::request(0);
  EXPECT_EQ(g_lines, (std::vector<int>{1, 0}));
  EXPECT_EQ(pic::in_service(), 0x03);
  eoi();  // ends the highest in service: line 0
  EXPECT_EQ(pic::in_service(), 0x02);
  eoi();
  EXPECT_EQ(pic::in_service(), 0x00);
}

TEST_F(Interrupts, WaitingLinesAreDeliveredByPriority) {
  cpu::set_vector(8, &line0_with_eoi);
  cpu::set_vector(9, &line1_with_eoi);
  cpu::outp(0x21, 0x03);
  pic::request(1);
  pic::request(0);
  cpu::outp(0x21, 0x00);
  EXPECT_EQ(g_lines, (std::vector<int>{0, 1}));
}

TEST_F(Interrupts, NothingIsDeliveredWhileInterruptsAreDisabled) {
  cpu::set_vector(8, &line0_with_eoi);
  cpu::set_vector(9, &line1_with_eoi);
  {
    cpu::InterruptsOff outer;
    {
      cpu::InterruptsOff inner;
      pic::request(1);
      pic::request(0);
    }
    EXPECT_TRUE(g_lines.empty()) << "the outer holder still keeps interrupts off";
    cpu::outp(0x21, 0x00);  // an unmask does not deliver either
    EXPECT_TRUE(g_lines.empty());
  }
  EXPECT_EQ(g_lines, (std::vector<int>{0, 1}));
}

// --- the timer -------------------------------------------------------------

TEST_F(Interrupts, TimerStartsAtTheStandardRate) {
  EXPECT_EQ(pit::divisor(), 65536u);
  // 65536 * 1000000000 / 1193180, rounded down: about 18.2 ticks a second.
  EXPECT_EQ(pit::period_ns(), 54925493u);
  cpu::set_vector(8, &timer_recorder);
  // The wait stops at the ticks on its way, so the handler reads their exact times and not the end
  // of the wait.
  machine::wait_until(tick_ns(3, 65536));
  EXPECT_EQ(g_tick_times,
            (std::vector<uint64_t>{tick_ns(1, 65536), tick_ns(2, 65536), tick_ns(3, 65536)}));
}

TEST_F(Interrupts, DivisorIsWrittenLowByteThenHighByte) {
  program_timer(0x1234);
  EXPECT_EQ(pit::divisor(), 0x1234u);
  // A single byte is half a divisor: nothing changes yet.
  cpu::outp(0x43, 0x36);
  cpu::outp(0x40, 0x10);
  EXPECT_EQ(pit::divisor(), 0x1234u);
  // A mode write starts a new pair.
  cpu::outp(0x43, 0x36);
  // If the stray 0x10 were still held as a low byte, this 0x00 would complete the divisor 0x0010.
  cpu::outp(0x40, 0x00);
  cpu::outp(0x40, 0x20);
  EXPECT_EQ(pit::divisor(), 0x2000u);
  program_timer(0);
  EXPECT_EQ(pit::divisor(), 65536u) << "0 stands for 65536";
}

TEST_F(Interrupts, TicksComeAtExactTimesWithoutDrift) {
  cpu::set_vector(8, &timer_recorder);
  constexpr uint16_t divisor = 1193;  // a little over 1 kHz, not a whole number of ns
  machine::wait_ns(7 * ms);           // the new count starts wherever it is set
  program_timer(divisor);
  // The count starts with the high byte's write, so the base is taken right after it.
  uint64_t base = machine::now_ns();
  uint64_t end = base + 10000 * ms;
  machine::wait_until(end);
  ASSERT_FALSE(g_tick_times.empty());
  size_t n = g_tick_times.size();
  // The expected times come from the tick number, not from adding up periods. A period of 999849
  // ns drops about 0.14 ns a tick, which would be over a microsecond after 10000 ticks.
  for (size_t k = 0; k < n; ++k) ASSERT_EQ(g_tick_times[k], base + tick_ns(k + 1, divisor)) << "tick " << k + 1;
  // With the next line: the last tick lies within the wait and the one after it outside, so none
  // is missing or extra.
  EXPECT_LE(base + tick_ns(n, divisor), end);
  EXPECT_GT(base + tick_ns(n + 1, divisor), end);
  EXPECT_EQ(n, 10001u);  // 10 s at 1000.151 Hz
}

TEST_F(Interrupts, ReprogrammingRestartsTheCount) {
  cpu::set_vector(8, &timer_recorder);
  machine::wait_ns(30 * ms);  // halfway to the first standard tick
  program_timer(11932);       // 100 Hz
  uint64_t base = machine::now_ns();
  machine::wait_until(base + 25 * ms);
  // The 30 ms already counted are dropped: the ticks come some 10 and 20 ms after base, and the
  // third lies past 25.
  EXPECT_EQ(g_tick_times, (std::vector<uint64_t>{base + tick_ns(1, 11932), base + tick_ns(2, 11932)}));
}

// The one request a masked timer line leaves is delivered when it is unmasked.
TEST_F(Interrupts, MaskedTimerTicksAreNotCountedTwice) {
  cpu::set_vector(8, &timer_recorder);
  cpu::outp(0x21, 0x01);
  uint64_t ticks_before = pit::ticks_since_start();
  machine::wait_until(tick_ns(5, 65536));
  EXPECT_TRUE(g_tick_times.empty());
  EXPECT_EQ(pit::ticks_since_start() - ticks_before, 5u) << "the timer itself ran on";
  cpu::outp(0x21, 0x00);
  EXPECT_EQ(g_tick_times.size(), 1u);
}

// Breaks the run of ticks if the timer ever fires far more often than it
// should, so that the test fails instead of hanging.
size_t g_tick_limit = 0;
void bounded_tick_counter() {
  g_tick_times.push_back(machine::now_ns());
  if (g_tick_times.size() > g_tick_limit) program_timer(0);
  eoi();
}

TEST_F(Interrupts, TimerKeepsTimeOverHoursOfRunning) {
  cpu::set_vector(8, &bounded_tick_counter);
  const uint64_t end = 5ull * 3600 * 1000 * ms;  // five hours of a game left running
  // Some 327,700 ticks. The period is rounded down, so the quotient is not too small; the 10 is
  // slack.
  g_tick_limit = size_t(end / pit::period_ns()) + 10;
  machine::wait_until(end);
  size_t n = g_tick_times.size();
  ASSERT_LE(n, g_tick_limit) << "ticks came faster than the timer runs";
  EXPECT_EQ(g_tick_times.back(), tick_ns(n, 65536));
  EXPECT_LE(tick_ns(n, 65536), end);
  EXPECT_GT(tick_ns(n + 1, 65536), end);
  EXPECT_TRUE(std::is_sorted(g_tick_times.begin(), g_tick_times.end()));
}

// --- the BIOS tick counter -------------------------------------------------

TEST_F(Interrupts, StandardHandlerCountsTicksInTheBiosDataArea) {
  // No handler is set here, so vector 8 still holds the standard BIOS one.
  machine::wait_until(tick_ns(3, 65536));
  EXPECT_EQ(bios::tick_count(), 3u);
  EXPECT_EQ(mem::peek(mem::bios_data_segment, 0x6C), 3);
  EXPECT_EQ(pic::in_service(), 0) << "the handler ends its interrupt";
}

TEST_F(Interrupts, TickCountIsALittleEndianDword) {
  mem::poke(mem::bios_data_segment, 0x6C, 0xFF);
  mem::poke(mem::bios_data_segment, 0x6D, 0xFF);
  EXPECT_EQ(bios::tick_count(), 0xFFFFu);
  bios::standard_timer_handler();
  EXPECT_EQ(bios::tick_count(), 0x10000u);
  EXPECT_EQ(mem::peek(mem::bios_data_segment, 0x6C), 0x00);
  EXPECT_EQ(mem::peek(mem::bios_data_segment, 0x6D), 0x00);
  EXPECT_EQ(mem::peek(mem::bios_data_segment, 0x6E), 0x01);
}

cpu::Handler g_chained = nullptr;
void own_handler_that_chains() {
  g_lines.push_back(0);
  // The standard handler sends the EOI, so this one must not send another: a second could end some
  // other line in service.
  g_chained();
}

TEST_F(Interrupts, OwnHandlerThatDoesNotChainStopsTheTimeOfDay) {
  bios::install(1000);
  machine::wait_until(tick_ns(20, 65536));
  EXPECT_EQ(bios::tick_count(), 20u);
  uint32_t seconds = bios::time_of_day_seconds();
  // 20 ticks are about 1.1 seconds, so 1000 becomes 1001.
  EXPECT_EQ(seconds, 1001u);

  cpu::set_vector(8, &line0_with_eoi);
  machine::wait_until(tick_ns(60, 65536));
  // Ticks 21 to 60 went to the test's handler, and the BIOS counter and the time of day stood
  // still.
  EXPECT_EQ(g_lines.size(), 40u);
  EXPECT_EQ(bios::tick_count(), 20u);
  EXPECT_EQ(bios::time_of_day_seconds(), seconds);

  g_chained = &bios::standard_timer_handler;
  cpu::set_vector(8, &own_handler_that_chains);
  machine::wait_until(tick_ns(70, 65536));
  // Ticks 61 to 70 reach both: ten more log entries, and the counter goes from 20 to 30.
  EXPECT_EQ(g_lines.size(), 50u);
  EXPECT_EQ(bios::tick_count(), 30u);
}

TEST_F(Interrupts, TimeOfDayFollowsTheTickCount) {
  bios::install(5000);
  // A tick is about 0.0549 s: 18 ticks are 0.99 s and 19 are 1.04 s. 1573040 ticks fall just short
  // of 86400 s. After a full day the seconds run on past the start value and do not wrap.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0, 5000}, {18, 5000}, {19, 5001}, {1573040, 5000 + 86399}, {1573042, 5000 + 86400}};
  for (auto [ticks, seconds] : cases) {
    for (int i = 0; i < 4; ++i) mem::poke(mem::bios_data_segment, uint16_t(0x6C + i), uint8_t(ticks >> (8 * i)));
    EXPECT_EQ(bios::time_of_day_seconds(), seconds) << ticks << " ticks";
  }
}

// --- the clock -------------------------------------------------------------

TEST_F(Interrupts, WaitsMoveTheClockExactly) {
  machine::wait_ns(1234567);
  EXPECT_EQ(machine::now_ns(), 1234567u);
  machine::wait_ms(2);
  EXPECT_EQ(machine::now_ns(), 3234567u);
  EXPECT_EQ(machine::now_ms(), 3u);
  machine::wait_until(1000);  // in the past: at once
  EXPECT_EQ(machine::now_ns(), 3234567u);
}

TEST_F(Interrupts, PollCostsTimeAndLetsTheBackendAct) {
  machine::poll(PollKind::keyboard);
  EXPECT_EQ(backend->clock_ns, machine::poll_cost_ns);
  EXPECT_EQ(backend->services, 1);
  {
    cpu::InterruptsOff off;
    machine::poll(PollKind::mouse);
  }
  EXPECT_EQ(backend->clock_ns, 2 * machine::poll_cost_ns) << "time passes with interrupts off";
  EXPECT_EQ(backend->services, 1) << "but nothing else happens";
}

TEST_F(Interrupts, PollDeliversDueTicks) {
  cpu::set_vector(8, &timer_recorder);
  // Sets the clock past two ticks by hand; the poll has to catch up on both, not just the latest.
  backend->clock_ns = tick_ns(2, 65536);  // time ran on without a wait
  machine::poll(PollKind::mouse);
  EXPECT_EQ(g_tick_times.size(), 2u);
}

// A device with events at fixed steps, noting when each fired.
struct Metronome : TimedDevice {
  int id;
  uint64_t next, step;
  std::vector<std::pair<int, uint64_t>>* log;
  Metronome(int i, uint64_t first, uint64_t s, std::vector<std::pair<int, uint64_t>>* l)
      : id(i), next(first), step(s), log(l) {
    // The machine keeps the pointer, so the destructor takes it out again before the object goes.
    machine::add_timed_device(this);
  }
  ~Metronome() override { machine::remove_timed_device(this); }
  uint64_t next_event_ns() override { return next; }
  void fire(uint64_t t) override {
    EXPECT_EQ(t, machine::now_ns()) << "fired at its own time";
    log->push_back({id, t});
    // Must move on here, or the same event would still be due after firing.
    next += step;
  }
};

TEST_F(Interrupts, DeviceEventsComeInTimeOrder) {
  std::vector<std::pair<int, uint64_t>> log;
  Metronome a(1, 3 * ms, 3 * ms, &log), b(2, 5 * ms, 5 * ms, &log);
  machine::wait_ns(16 * ms);
  std::vector<std::pair<int, uint64_t>> want = {{1, 3 * ms},  {2, 5 * ms},  {1, 6 * ms},  {1, 9 * ms},
                                                {2, 10 * ms}, {1, 12 * ms}, {2, 15 * ms}, {1, 15 * ms}};
  ASSERT_EQ(log.size(), want.size());
  // Only the times are compared, because at 15 ms both devices are due and the test leaves their
  // order open.
  for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].second, want[i].second) << i;
}

// A backend with one input due at a set time.
struct DueBackend : test_support::TestBackend {
  uint64_t due = UINT64_MAX;
  std::vector<uint64_t> serviced_at_due;
  uint64_t next_due_ns() override { return due; }
  void service(PollKind) override {
    ++services;
    if (clock_ns >= due) {
      serviced_at_due.push_back(clock_ns);
      due = UINT64_MAX;
    }
  }
};

TEST_F(Interrupts, WaitStopsAtDueInput) {
  auto owned = std::make_unique<DueBackend>();
  DueBackend& due = *owned;
  due.due = 5 * ms;
  machine::install_backend(std::move(owned));
  machine::wait_ns(12 * ms);
  // The 12 ms wait is broken at 5 ms, the backend is served there, and the wait then goes on to
  // its end.
  EXPECT_EQ(due.serviced_at_due, std::vector<uint64_t>{5 * ms});
  EXPECT_EQ(due.clock_ns, 12 * ms);
}

TEST_F(Interrupts, IdleWaitsAMillisecondOrForTheNextEvent) {
  machine::idle();
  EXPECT_EQ(machine::now_ns(), 1 * ms);
  cpu::set_vector(8, &timer_recorder);
  program_timer(239);  // a tick every 200 us
  uint64_t base = machine::now_ns();
  machine::idle();
  EXPECT_EQ(machine::now_ns(), base + tick_ns(1, 239) + machine::port_cost_ns) << "the handler's EOI costs a port access";
  EXPECT_EQ(g_tick_times.size(), 1u);
}

TEST_F(Interrupts, StoppedRunNoLongerWaits) {
  EXPECT_FALSE(machine::stopping());
  try {
    machine::stop(StopReason::script_exhausted);
    ADD_FAILURE() << "stop returned";
  } catch (const Stop& s) {
    EXPECT_EQ(s.reason, StopReason::script_exhausted);
    EXPECT_STREQ(s.what(), "input script exhausted");
  }
  EXPECT_TRUE(machine::stopping());
  // From here on the clock must stand still: waits return at once in a stopped run.
  uint64_t t = machine::now_ns();
  machine::wait_ms(100);
  machine::idle();
  EXPECT_EQ(machine::now_ns(), t);
  int services = backend->services;
  machine::poll(PollKind::keyboard);
  EXPECT_EQ(backend->services, services) << "the backend is not asked again";
  machine::set_stopping(StopReason::budget_exhausted);
  EXPECT_EQ(machine::stop_reason(), StopReason::script_exhausted) << "the first reason stays";
}

TEST_F(Interrupts, ExitStatusOfAStoppedRun) {
  EXPECT_EQ(machine::exit_status_for(7), 7);
  // A finished script and a spent budget replace the program's status with 3 and 4, while a closed
  // window passes its 7 through.
  const std::pair<StopReason, int> cases[] = {
      {StopReason::script_exhausted, 3}, {StopReason::budget_exhausted, 4}, {StopReason::window_closed, 7}};
  for (auto [reason, status] : cases) {
    // The first reason given stays in force, so the machine must be reset between the cases.
    machine::reset_for_tests();
    machine::set_stopping(reason);
    EXPECT_EQ(machine::exit_status_for(7), status);
  }
  EXPECT_STREQ(Stop(StopReason::budget_exhausted).what(), "virtual time budget exhausted");
}

}  // namespace
}  // namespace platform
