// The FM chip device: its ports and mirror, the timers and status bits that
// detections read, the write log, and the sound of the real synthesis core
// (pitch, drums, level), also as recorded to a WAV file.
#include "platform/fm_chip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/backend/headless/wav_recorder.h"
#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "support/test_backend.h"

namespace platform {
namespace {

// Times are in nanoseconds of the machine's virtual clock, and these two factors convert to them.
constexpr uint64_t us = 1000;
constexpr uint64_t ms = 1000000;
constexpr uint16_t chip = fm_chip::address_port;
// Only the upper three status bits belong to the timers. The chip also sets low bits that read
// 06h, and they would spoil a comparison with the bare flags.
constexpr uint8_t timer_bits = 0xE0;

// A register write takes two steps: the base port selects the register and the port after it
// receives the value. The base is a parameter so that the same code can go through the card's
// mirror.
void write(uint16_t base, uint8_t reg, uint8_t value) {
  cpu::outp(base, reg);
  cpu::outp(uint16_t(base + 1), value);
}
uint8_t timer_status(uint16_t base) { return uint8_t(cpu::inp(base) & timer_bits); }

class FmChip : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    saved_ = settings();
  }
  void TearDown() override {
    // The hook may refer to a local variable of the test body, which is gone by now, so it is
    // removed before anything else can write a register.
    fm_chip::set_write_hook({});
    fm_chip::set_synthesis(false);
    set_settings(saved_);
    MachineTest::TearDown();
  }
  // Powers the chip on again with another sound card setting.
  void with_card(bool present, uint16_t port) {
    // Starts from the saved settings, not the current ones, so calls in a loop do not build on
    // each other.
    Settings s = saved_;
    s.sb_present = present;
    s.sb_port = port;
    set_settings(s);
    fm_chip::uninstall();
    fm_chip::install();
  }
  Settings saved_;
};

// --- Timers and status -------------------------------------------------------

TEST_F(FmChip, TimersExpireAfterTheirPresetSteps) {
  // A timer counts up from its preset and overflows after 256 - preset steps, of 80 us for timer 1
  // and 320 us for timer 2. A preset of C0h gives 64 steps, or 20480 us. The flag value joins the
  // common bit 80h with the timer's own bit, 40h or 20h.
  struct Case {
    uint8_t preset_reg, preset, start, flag;
    uint64_t period_ns;
  };
  const Case cases[] = {
      {0x03, 0xC0, 0x02, 0xA0, 64 * 320 * us},  // timer 2, the chip detection's 20.48 ms
      {0x03, 0xFF, 0x02, 0xA0, 320 * us},
      {0x03, 0x00, 0x02, 0xA0, 256 * 320 * us},
      {0x02, 0xFF, 0x01, 0xC0, 80 * us},  // timer 1
      {0x02, 0x00, 0x01, 0xC0, 256 * 80 * us},
  };
  for (const Case& c : cases) {
    // The timers stop before the flags are cleared; in the other order a timer still running from
    // the last case could set its flag again.
    write(chip, 0x04, 0x00);  // both stopped
    write(chip, 0x04, 0x80);
    write(chip, c.preset_reg, c.preset);
    write(chip, 0x04, c.start);
    uint64_t started = machine::now_ns();
    EXPECT_EQ(timer_status(chip), 0) << "not before it could have run out";
    // The margin of 30 us on each side stays well inside the shortest period: for 80 us the checks
    // fall at about 50 and 110 us.
    machine::wait_until(started + c.period_ns - 30 * us);
    EXPECT_EQ(timer_status(chip), 0) << int(c.preset);
    machine::wait_until(started + c.period_ns + 30 * us);
    EXPECT_EQ(timer_status(chip), c.flag) << int(c.preset);
  }
}

TEST_F(FmChip, ResetClearsTheFlagsAndTheTimerRunsOn) {
  write(chip, 0x03, 0xFF);  // 320 us
  write(chip, 0x04, 0x02);
  machine::wait_ns(400 * us);
  EXPECT_EQ(timer_status(chip), 0xA0);
  write(chip, 0x04, 0x80);  // flags only: the start bits of this value do not count
  EXPECT_EQ(timer_status(chip), 0);
  // The timer was started once and overflows every 320 us, so the next overflow is due about 640
  // us after the start. This wait ends at about 720 us, past it, without a new start.
  machine::wait_ns(320 * us);
  EXPECT_EQ(timer_status(chip), 0xA0) << "it overflowed again";
}

TEST_F(FmChip, AMaskedTimerSetsNoFlagAndMaskingClearsOne) {
  write(chip, 0x02, 0xFF);
  // The value is the mask bit 40h plus the start bit 01h. The 200 us that follow cover two full
  // periods, so an unmasked timer would have shown its flag.
  write(chip, 0x04, 0x41);  // timer 1 started and masked
  machine::wait_ns(200 * us);
  EXPECT_EQ(timer_status(chip), 0);
  write(chip, 0x04, 0x01);
  machine::wait_ns(100 * us);
  EXPECT_EQ(timer_status(chip), 0xC0);
  // Setting the mask again is enough to clear the flag; no write of 80h is needed.
  write(chip, 0x04, 0x41);
  EXPECT_EQ(timer_status(chip), 0);
}

// The sound card's detection polls the mirror a bounded number of times.
TEST_F(FmChip, TheCardsDetectionFindsTheTimerAtItsMirror) {
  struct Case {
    bool present;
    uint16_t port;
    bool found_at_228h;
  };
  // The mirror lies 8 above the card's port, so 228h answers only for a card at 220h. A card at
  // 240h or no card at all must leave the detection empty-handed.
  const Case cases[] = {{true, 0x220, true}, {true, 0x240, false}, {false, 0x220, false}};
  for (const Case& c : cases) {
    with_card(c.present, c.port);
    const uint16_t base = 0x228;
    // Nothing in this loop waits, so the timer can run out within the 64 polls only because port
    // reads move the virtual clock on.
    auto wait_for = [&](uint8_t want) {
      for (int i = 0; i < 64; ++i)
        if (timer_status(base) == want) return true;
      return false;
    };
    write(base, 0x01, 0x00);
    // 60h masks both timers and 80h then clears their flags, so the status has to read 0 before
    // the timer is started.
    write(base, 0x04, 0x60);
    write(base, 0x04, 0x80);
    bool cleared = wait_for(0x00);
    write(base, 0x02, 0xFF);
    // 21h starts timer 1 and keeps timer 2 masked, so the status to expect is exactly C0h.
    write(base, 0x04, 0x21);
    for (int i = 0; i < 5; ++i) cpu::inp(base);  // the driver's pause after a write
    bool expired = wait_for(0xC0);
    EXPECT_EQ(cleared && expired, c.found_at_228h) << std::hex << c.port;
  }
  with_card(true, 0x220);
  // The register is written through the mirror first and then through the chip's own port, and
  // each value must be seen in the same register.
  write(0x228, 0x20, 0x5A);
  EXPECT_EQ(fm_chip::register_value(0x20), 0x5A) << "one chip behind both addresses";
  write(chip, 0x20, 0x21);
  EXPECT_EQ(fm_chip::register_value(0x20), 0x21);
}

TEST_F(FmChip, StatusShowsAnOplTwosLowBits) {
  EXPECT_EQ(cpu::inp(chip), 0x06);
  EXPECT_EQ(cpu::inp(fm_chip::data_port), 0x06);
}

// --- Register writes -------------------------------------------------------

TEST_F(FmChip, TheWriteLogSeesEveryWriteAtItsTime) {
  std::vector<fm_chip::RegisterWrite> log;
  fm_chip::set_write_hook([&](const fm_chip::RegisterWrite& w) { log.push_back(w); });
  write(chip, 0xA0, 0x41);
  // The logged time must equal the clock right after the write, so the hook has to run once the
  // port accesses have taken their time.
  uint64_t first = machine::now_ns();
  machine::wait_ms(5);
  cpu::outp(chip, 0xB0);
  cpu::outp(fm_chip::data_port, 0x32);
  uint64_t second = machine::now_ns();
  cpu::outp(fm_chip::data_port, 0x12);  // the address stays latched
  // Only writes to the data port are logged. The two address writes add no entry, and the last
  // data write is logged under B0h because that register is still selected.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].reg, 0xA0);
  EXPECT_EQ(log[0].value, 0x41);
  EXPECT_EQ(log[0].time_ns, first);
  EXPECT_EQ(log[1].reg, 0xB0);
  EXPECT_EQ(log[1].value, 0x32);
  EXPECT_EQ(log[1].time_ns, second);
  EXPECT_EQ(log[2].reg, 0xB0);
  EXPECT_EQ(log[2].value, 0x12);
  EXPECT_EQ(fm_chip::register_value(0xB0), 0x12);
  EXPECT_EQ(fm_chip::register_value(0xA0), 0x41);
}

TEST_F(FmChip, PoweringOnClearsTheRegisters) {
  write(chip, 0xB3, 0x3F);
  fm_chip::uninstall();
  fm_chip::install();
  EXPECT_EQ(fm_chip::register_value(0xB3), 0);
}

// --- Sound -----------------------------------------------------------------

// A plain sine on channel 0: the modulator silent, the carrier loud, held.
void sine_on_channel0(uint8_t a0, uint8_t b0) {
  // The order matters at the end: B0h holds the key-on bit 20h, so it comes last, when level,
  // envelope and pitch are already set. The 01h in C0h puts the two operators side by side, so the
  // modulator cannot bend the carrier's sine.
  const uint8_t regs[][2] = {{0x01, 0x20}, {0x20, 0x21}, {0x23, 0x21}, {0x40, 0x3F}, {0x43, 0x00},
                             {0x60, 0xF0}, {0x63, 0xF0}, {0x80, 0x0F}, {0x83, 0x0F}, {0xE0, 0x00},
                             {0xE3, 0x00}, {0xC0, 0x01}, {0xA0, a0},   {0xB0, b0}};
  for (auto [reg, value] : regs) write(chip, reg, value);
}

// A silent chip is not quite 0: its operators leave a few units of their
// own (as the real chip's do).
constexpr double quiet_rms = 8.0;

std::vector<int16_t> render(size_t frames) {
  std::vector<int16_t> out(frames);
  audio::mix(out.data(), frames);
  return out;
}

// Rising zero crossings, interpolated between samples.
double frequency_hz(const std::vector<int16_t>& s, size_t from, int rate) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = from + 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      // The crossing is placed on the straight line between the two samples: from -100 to 300 it
      // lies 100/400 = 0.25 of a sample after the first.
      double at = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  // One crossing encloses no full period, and its distance of 0 would be the divisor below.
  if (crossings < 2) return 0;
  // n crossings enclose n - 1 periods: three of them spread over 200 samples at 48000 Hz give 2 *
  // 48000 / 200 = 480 Hz.
  return (crossings - 1) * rate / (last - first);
}

// Measures from up to but not including to, so to must be greater than from. The squares are taken
// as doubles, since a sum of them would soon overflow an int.
double rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

TEST_F(FmChip, TheSilentCoreMakesNoSound) {
  sine_on_channel0(0x41, 0x32);
  std::vector<int16_t> out = render(4800);
  // With synthesis off the output is exactly 0, without the few units of residue that quiet_rms
  // allows for a running core.
  EXPECT_EQ(rms(out, 0, out.size()), 0.0);
}

TEST_F(FmChip, ANoteSoundsAtItsPitchAfterResampling) {
  fm_chip::set_synthesis(true);
  const int rate = audio::output_rate();
  struct Case {
    uint8_t a0, b0;
    double hz;  // F-number x 49716 / 2^(20 - block)
  };
  // A0h holds the low eight bits of the F-number; B0h holds its top two bits, then three bits of
  // block, then key-on. For 41h and 32h that is 2 * 256 + 65 = 577 in block 4, about 437.7 Hz.
  const Case cases[] = {
      {0x41, 0x32, 577 * 49716.0 / 65536},         // note 69: block 4, F-number 577
      {0x57, 0x31, 343 * 49716.0 / 65536},         // note 60
      {0x57, 0x2D, 343 * 49716.0 / 131072},        // note 48: block 3
  };
  for (const Case& c : cases) {
    sine_on_channel0(c.a0, c.b0);
    std::vector<int16_t> out = render(size_t(rate));
    // The first half second is skipped so that the start of the note does not enter the
    // measurement.
    double f = frequency_hz(out, size_t(rate / 2), rate);
    EXPECT_NEAR(f, c.hz, c.hz * 0.002) << std::hex << int(c.b0) << int(c.a0);
    double level = rms(out, size_t(rate / 2), out.size());
    EXPECT_GT(level, 1000) << "a loud carrier";
    // Clearing bit 20h releases the key and keeps the pitch. The quarter second rendered next lets
    // the note fade before the following case reuses the channel.
    write(chip, 0xB0, uint8_t(c.b0 & 0xDF));
    render(size_t(rate / 4));
  }
}

TEST_F(FmChip, KeyOffLetsTheNoteDieAway) {
  fm_chip::set_synthesis(true);
  sine_on_channel0(0x41, 0x32);
  std::vector<int16_t> held = render(4800);
  EXPECT_GT(rms(held, 2400, 4800), 1000);
  write(chip, 0xB0, 0x12);
  std::vector<int16_t> after = render(24000);
  EXPECT_LT(rms(after, 12000, 24000), quiet_rms) << "release rate 15 is over in milliseconds";
}

TEST_F(FmChip, RegistersCarryOverWhenTheSoundIsSwitchedOn) {
  sine_on_channel0(0x41, 0x32);
  // No register is written after this switch, so the note can sound only if the core is given the
  // values stored while it was off.
  fm_chip::set_synthesis(true);
  std::vector<int16_t> out = render(9600);
  EXPECT_GT(rms(out, 4800, 9600), 1000);
}

// A chip nobody wrote starts its core at the first write, having run it
// through the samples it rendered until then: it sounds as a core that ran
// all along. After more than a second of waiting it starts from its reset.
TEST_F(FmChip, ACoreStartedAtTheFirstWriteSoundsAsOneRunningAllAlong) {
  const uint8_t tone[][2] = {{0x01, 0x20}, {0x20, 0x21}, {0x23, 0x21}, {0x43, 0x00}, {0x63, 0xF0},
                             {0x83, 0x0F}, {0xBD, 0xC0}, {0xA0, 0x41}, {0xB0, 0x32}};
  const size_t second = size_t(fm_chip::native_rate_hz);
  for (size_t waited : {size_t(0), size_t(1), size_t(3000), second, second + 1}) {
    fm_chip::uninstall();
    fm_chip::install();
    fm_chip::set_synthesis(true);
    std::vector<int16_t> got(waited + 20000);
    fm_chip::generate(got.data(), waited);
    for (auto [reg, value] : tone) fm_chip::write_register(reg, value);
    fm_chip::generate(got.data() + waited, 20000);

    auto core = fm_chip::make_emulator_core();
    for (int reg = 0x01; reg <= 0xFF; ++reg)
      if (reg < 0x02 || reg > 0x04) core->write(uint8_t(reg), 0);
    std::vector<int16_t> want(waited + 20000, 0);
    if (waited <= second) core->generate(want.data(), waited);
    for (auto [reg, value] : tone) core->write(reg, value);
    core->generate(want.data() + waited, 20000);
    ASSERT_EQ(got, want) << "after " << waited << " samples";
    EXPECT_GT(rms(got, waited + 10000, got.size()), 1000) << "the tone sounds";
  }
}

TEST_F(FmChip, ARhythmModeDrumSoundsOnlyWhenStruck) {
  fm_chip::set_synthesis(true);
  // Snare drum: operator 14h, the pitch of channel 7 (note 38, no key-on bit).
  const uint8_t regs[][2] = {{0x01, 0x20}, {0x34, 0x01}, {0x54, 0x00}, {0x74, 0xF5}, {0x94, 0x35},
                             {0xF4, 0x00}, {0xA7, 0x81}, {0xB7, 0x09}, {0xBD, 0x20}};
  for (auto [reg, value] : regs) write(chip, reg, value);
  std::vector<int16_t> quiet = render(4800);
  EXPECT_LT(rms(quiet, 0, quiet.size()), quiet_rms) << "rhythm mode alone strikes nothing";
  // 28h keeps the rhythm mode bit 20h and adds 08h, the snare drum's bit, which was 0 before; this
  // change strikes the drum.
  write(chip, 0xBD, 0x28);
  std::vector<int16_t> struck = render(4800);
  EXPECT_GT(rms(struck, 0, struck.size()), 200);
}

// The test tool's way: a register script on the virtual clock, recorded
// through the real core and written to a WAV file.
TEST_F(FmChip, ARecordedScriptIsWrittenToAWavFileAtAGoodLevel) {
  // Register numbers and values are hexadecimal, while waits are decimal milliseconds: 300 + 300 +
  // 200 make the 800 ms checked below.
  const char* script =
      "# a held note, then a chord of three\n"
      "reg 01 20\n"
      "reg 20 01\nreg 23 01\nreg 40 10\nreg 43 00\nreg 60 F2\nreg 63 F2\nreg 80 24\nreg 83 24\nreg C0 08\n"
      "reg A0 41\nreg B0 32\n"
      "wait 300\n"
      "reg 21 01\nreg 24 01\nreg 41 10\nreg 44 00\nreg 61 F2\nreg 64 F2\nreg 81 24\nreg 84 24\nreg C1 08\n"
      "reg 22 01\nreg 25 01\nreg 42 10\nreg 45 00\nreg 62 F2\nreg 65 F2\nreg 82 24\nreg 85 24\nreg C2 08\n"
      "reg A1 6B\nreg B1 31\nreg A2 81\nreg B2 31\n"
      "wait 300\n"
      "reg B0 12\nreg B1 11\nreg B2 11\n"
      "wait 200\n";
  std::vector<int16_t> samples;
  uint64_t start = machine::now_ns();
  {
    // The inner block ends the recorder's life before the checks, one of which is that synthesis
    // is off again.
    recording::Recorder recorder(44100);
    ASSERT_EQ(recording::run_register_script(script), "");
    samples = recorder.finish();
  }
  uint64_t elapsed = machine::now_ns() - start;
  EXPECT_GE(elapsed, 800 * ms);
  EXPECT_FALSE(fm_chip::synthesizing()) << "the recorder puts the sound setting back";
  // Multiplying before dividing keeps the fraction of a second: exactly 800 ms would give 35280
  // samples.
  ASSERT_EQ(samples.size(), size_t(elapsed * 44100 / 1000000000)) << "the virtual time, to the sample";
  recording::Level level = recording::measure(samples);
  EXPECT_GT(level.rms, 500) << "not silent";
  EXPECT_LT(level.peak, 32000) << "not clipping";
  EXPECT_EQ(level.clipped, 0u);

  std::string path = ::testing::TempDir() + "fm_chip_test.wav";
  ASSERT_TRUE(recording::write_wav(path, 44100, samples));
  std::ifstream in(path, std::ios::binary);
  // The file is read completely and deleted before the checks, so a failed assertion leaves
  // nothing in the temporary folder.
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  std::remove(path.c_str());
  // The header takes 44 bytes and each mono sample two.
  ASSERT_EQ(file.size(), 44 + 2 * samples.size());
  // Reads a little-endian number by starting at its highest byte: 44h ACh becomes AC44h, which is
  // 44100.
  auto le = [&](size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | file[at + size_t(i)];
    return v;
  };
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le(20, 2), 1u);      // PCM
  EXPECT_EQ(le(22, 2), 1u);      // mono
  EXPECT_EQ(le(24, 4), 44100u);  // rate
  EXPECT_EQ(le(34, 2), 16u);     // bits
  EXPECT_EQ(le(40, 4), 2 * samples.size());
  // Sample 20000 lies at byte 40044. The cast to int16_t brings back the sign that the unsigned
  // reader drops.
  EXPECT_EQ(int16_t(le(44 + 2 * 20000, 2)), samples[20000]);
}

TEST_F(FmChip, AScriptLineThatCannotBeReadIsNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"reg 20 01\nreg 2O 01\n", "line 2: cannot read \"reg 2O 01\""},
      {"wait\n", "line 1: cannot read \"wait\""},
      {"reg 20 01 02\n", "line 1: cannot read \"reg 20 01 02\""},
      {"wait -5\n", "line 1: cannot read \"wait -5\""},
      {"play 20\n", "line 1: cannot read \"play 20\""},
      {"# only a comment\n\nreg 20 101\n", "line 3: cannot read \"reg 20 101\""},
  };
  for (auto [script, error] : cases) EXPECT_EQ(recording::run_register_script(script), error);
}

}  // namespace
}  // namespace platform
