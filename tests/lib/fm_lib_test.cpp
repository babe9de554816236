// The FM chip's register layer, checked on the emulated chip's write log:
// the note table and the transposition, notes, instruments, a rhythm-mode
// drum, silence, the field setters, the "BLASTER" rule and the detection
// with its interrupt masking.
#include "lib/fm_chip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cpu.h"
#include "platform/fm_chip.h"
#include "platform/machine.h"
#include "platform/pic.h"
#include "support/test_backend.h"

namespace lib {
namespace {

using Write = std::pair<int, int>;  // register, value
using Log = std::vector<Write>;

class FmLayer : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fm_reset_for_tests();
    const char* b = std::getenv("BLASTER");
    if (b) saved_blaster_ = b;
    set_blaster("A220 I5 D1");
    platform::fm_chip::set_write_hook([this](const platform::fm_chip::RegisterWrite& w) {
      log.push_back({w.reg, w.value});
    });
  }
  void TearDown() override {
    platform::fm_chip::set_write_hook({});
    if (saved_blaster_) setenv("BLASTER", saved_blaster_->c_str(), 1);
    else unsetenv("BLASTER");
    fm_reset_for_tests();
    MachineTest::TearDown();
  }
  static void set_blaster(const char* value) {
    if (value) setenv("BLASTER", value, 1);
    else unsetenv("BLASTER");
  }
  Log take() { return std::exchange(log, {}); }
  Log log;
  std::optional<std::string> saved_blaster_;
};

// --- Notes -----------------------------------------------------------------

TEST(FmNoteTable, BlocksAndFNumbersByOctave) {
  const std::pair<int, uint16_t> cases[] = {
      {0, 0x20AB},   {11, 0x2143},  // s / 2 in block 0: 171 and 323
      {12, 0x2157},  {23, 0x2287},  // s in block 0
      {24, 0x2557},  {60, 0x3157}, {61, 0x316B}, {69, 0x3241}, {107, 0x3E87},
      {108, 0x3EAE}, {114, 0x3FCA},  // 2 s in block 7: 686, 970
      {115, 0x3FFF}, {127, 0x3FFF},
  };
  for (auto [note, word] : cases) EXPECT_EQ(note_fnum[size_t(note)], word) << "note " << note;
  for (size_t n = 1; n < 128; ++n) EXPECT_GE(note_fnum[n], note_fnum[n - 1]) << "rising at " << n;
}

TEST(FmNoteTable, TransposeInterpolatesTheWholeWord) {
  struct Case {
    int note;
    uint8_t transpose;
    uint16_t word;
  };
  const Case cases[] = {
      {69, 0x00, 0x3241},
      {60, 0x40, 0x3161},  // half a semitone up toward 316Bh
      {61, 0xC0, 0x3161},  // half a semitone down toward 3157h
      {61, 0x80, 0x3157},  // a whole semitone down: the note below
      {60, 0x7F, 0x316A},
      {71, 0x40, 0x3287 + (0x3557 - 0x3287) / 2},  // across a block: block bits and all
      {127, 0x40, 0x3FFF},  // the table's ends are their own neighbours
      {0, 0xC0, 0x20AB},
      {0xC5, 0x00, 0x3241},  // a data byte with bit 7 set: note 69
  };
  for (const Case& c : cases)
    EXPECT_EQ(fm_note_word(c.note, c.transpose), c.word) << c.note << " t " << int(c.transpose);
}

TEST_F(FmLayer, NoteOnAndOffWriteFrequencyAndBlock) {
  fm_note_on(0, 69, 0);
  EXPECT_EQ(take(), (Log{{0xA0, 0x41}, {0xB0, 0x32}}));
  fm_note_off(0, 69, 0);
  EXPECT_EQ(take(), (Log{{0xA0, 0x41}, {0xB0, 0x12}}));
  fm_note_on(5, 60, 0x40);
  EXPECT_EQ(take(), (Log{{0xA5, 0x61}, {0xB5, 0x31}}));
  EXPECT_EQ(fm_read_shadow(0xB5), 0x31);
  EXPECT_EQ(platform::fm_chip::register_value(0xB5), 0x31) << "the chip got it too";
}

TEST_F(FmLayer, AnInstrumentGoesIntoBothOperatorsOfItsChannel) {
  const uint8_t inst[16] = {0x01, 0x11, 0x4F, 0x00, 0xF1, 0xD2, 0x53, 0x74, 0x00, 0x01, 0x06,
                            0xAA, 0xBB, 0xCC, 0xDD, 0xEE};
  fm_load_instrument(3, inst);
  EXPECT_EQ(take(), (Log{{0x28, 0x01}, {0x2B, 0x11}, {0x48, 0x4F}, {0x4B, 0x00}, {0x68, 0xF1}, {0x6B, 0xD2},
                         {0x88, 0x53}, {0x8B, 0x74}, {0xE8, 0x00}, {0xEB, 0x01}, {0xC3, 0x06}}));
  fm_load_instrument(8, inst);
  Log eight = take();
  ASSERT_EQ(eight.size(), 11u);
  EXPECT_EQ(eight[0], (Write{0x32, 0x01}));
  EXPECT_EQ(eight[1], (Write{0x35, 0x11}));
  EXPECT_EQ(eight[10], (Write{0xC8, 0x06}));
  fm_load_instrument(9, inst);  // there is no channel 9
  EXPECT_TRUE(take().empty());
}

// The snare as the player strikes it in rhythm mode: its operator, the pitch
// of channel 7 without key-on, then its bit in BDh.
TEST_F(FmLayer, ARhythmModeDrumIsPitchedWithoutKeyOnAndStruckInBDh) {
  const uint8_t inst[16] = {0x01, 0x11, 0x4F, 0x00, 0xF1, 0xD2, 0x53, 0x74, 0x00, 0x00, 0x06};
  fm_write(0xBD, 0x20);
  const int snare_regs[5] = {0x34, 0x54, 0x74, 0x94, 0xF4};  // operator 14h
  for (int i = 0; i < 5; ++i) fm_write(snare_regs[i], inst[2 * i]);
  fm_write(0xB7, 0);
  fm_note_off(7, 38, 0);
  fm_write(0xBD, fm_read_shadow(0xBD) | 0x08);
  EXPECT_EQ(take(), (Log{{0xBD, 0x20},
                         {0x34, 0x01},
                         {0x54, 0x4F},
                         {0x74, 0xF1},
                         {0x94, 0x53},
                         {0xF4, 0x00},
                         {0xB7, 0x00},
                         {0xA7, 0x81},
                         {0xB7, 0x09},
                         {0xBD, 0x28}}));
}

TEST_F(FmLayer, SilenceKeysOffAndTurnsEveryOperatorDown) {
  fm_note_on(0, 69, 0);
  fm_note_on(4, 100, 0);
  fm_write(0xB8, 0x1F);  // keyed off already
  take();
  fm_silence();
  Log want;
  for (int c = 0; c < 9; ++c) want.push_back({0xB0 + c, c == 0 ? 0x12 : c == 4 ? 0x1D : c == 8 ? 0x1F : 0});
  for (int off : {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x10, 0x11, 0x12, 0x13,
                  0x14, 0x15})
    want.push_back({0x40 + off, 0xFF});
  EXPECT_EQ(take(), want);
  EXPECT_EQ(fm_read_shadow(0xA0), 0x41) << "the F-number stays";
}

// --- Field setters ---------------------------------------------------------

TEST_F(FmLayer, SettersChangeOnlyTheirFieldThroughTheShadow) {
  struct Case {
    const char* name;
    void (*set)();
    int reg;
    uint8_t before, after;
  };
  const Case cases[] = {
      {"am on", [] { fm_set_am(4, 1); }, 0x24, 0x01, 0x81},
      {"am off", [] { fm_set_am(4, 0); }, 0x24, 0xFF, 0x7F},
      {"vibrato", [] { fm_set_vibrato(0, 7); }, 0x20, 0x00, 0x40},
      {"sustaining", [] { fm_set_sustaining(17, 1); }, 0x35, 0x00, 0x20},
      {"ksr off", [] { fm_set_ksr(6, 0); }, 0x28, 0xFF, 0xEF},
      {"multiple", [] { fm_set_multiple(1, 0x1C); }, 0x21, 0xF0, 0xFC},
      {"ksl", [] { fm_set_ksl(2, 3); }, 0x42, 0x15, 0xD5},
      {"level", [] { fm_set_level(4, 0x3F); }, 0x44, 0x80, 0xBF},
      {"attack", [] { fm_set_attack(12, 0x1A); }, 0x70, 0x05, 0xA5},
      {"decay", [] { fm_set_decay(12, 0x13); }, 0x70, 0xA5, 0xA3},
      {"sustain", [] { fm_set_sustain(9, 7); }, 0x8B, 0x0F, 0x7F},
      {"release", [] { fm_set_release(9, 0x21); }, 0x8B, 0x7F, 0x71},
      {"wave", [] { fm_set_wave(3, 0x07); }, 0xE3, 0xF0, 0x03},  // the whole register, unread
      {"block", [] { fm_set_block(2, 5); }, 0xB2, 0x23, 0x37},
      {"key on", [] { fm_set_key(2, 1); }, 0xB2, 0x17, 0x37},
      {"key off", [] { fm_set_key(2, 0); }, 0xB2, 0x37, 0x17},
      {"connection", [] { fm_set_connection(8, 1); }, 0xC8, 0x0E, 0x0F},
      {"feedback", [] { fm_set_feedback(8, 0x0D); }, 0xC8, 0x01, 0x0B},
  };
  for (const Case& c : cases) {
    fm_write(c.reg, c.before);
    take();
    c.set();
    EXPECT_EQ(take(), (Log{{c.reg, c.after}})) << c.name;
  }
}

TEST_F(FmLayer, FNumberSetterWritesTheLowByteAndTwoBitsOfB0h) {
  fm_write(0xB1, 0x3C);
  take();
  fm_set_fnum(1, 0x2E5);
  EXPECT_EQ(take(), (Log{{0xA1, 0xE5}, {0xB1, 0x3E}}));
}

TEST_F(FmLayer, SettersIgnoreOperatorsAndChannelsThatDoNotExist) {
  fm_set_level(18, 1);
  fm_set_wave(-1, 1);
  fm_set_block(9, 1);
  fm_set_fnum(-1, 1);
  EXPECT_TRUE(take().empty());
}

// --- fm_init ---------------------------------------------------------------

TEST_F(FmLayer, TheBlasterVariableGivesLineAndPort) {
  struct Case {
    const char* value;
    int result;
    uint8_t irq;
    uint16_t port;
  };
  const Case cases[] = {
      {"A220 I5 D1", 0, 5, 0x220},
      {"a330 i10 d3", 0, 10, 0x330},
      {"T6 D1 I7 A240", 0, 7, 0x240},
      {"A2G0 I5", 0, 5, 0x2},         // the digits end at the first that is not one
      {"A220 I300", 0, 44, 0x220},    // the line is a byte
      {"A12345 I5", 0, 5, 0x2345},    // the port 16 bits
      {"Ia A220", 0, 0, 0x220},       // an I without digits is line 0: parsed again next time
      {"A220 D1", 1, 0, 0},
      {"I5 D1", 1, 5, 0},  // line read, port missing
      {nullptr, 1, 0, 0},
  };
  for (const Case& c : cases) {
    fm_reset_for_tests();
    set_blaster(c.value);
    EXPECT_EQ(fm_init(), c.result) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(blaster_irq, c.irq) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(blaster_port, c.port) << (c.value ? c.value : "(unset)");
  }
}

TEST_F(FmLayer, OnceALineIsKnownTheVariableIsNotReadAgain) {
  set_blaster("I7 D1");
  EXPECT_EQ(fm_init(), 1) << "no A";
  EXPECT_EQ(blaster_irq, 7);
  EXPECT_TRUE(take().empty()) << "nothing touched on the chip";
  set_blaster(nullptr);
  EXPECT_EQ(fm_init(), 0) << "straight to the detection";
}

TEST_F(FmLayer, LineZeroIsReadAgainAtEveryCall) {
  set_blaster("A220 I0");
  EXPECT_EQ(fm_init(), 0);
  EXPECT_EQ(blaster_port, 0x220);
  set_blaster("A240 I0");
  EXPECT_EQ(fm_init(), 0);
  EXPECT_EQ(blaster_port, 0x240);
}

TEST_F(FmLayer, DetectionCalibratesTheDelaysAndClearsTheChip) {
  fm_write(0x40, 0x3F);
  fm_write(0xB0, 0x32);
  take();
  uint64_t t0 = platform::machine::now_ns();
  ASSERT_EQ(fm_init(), 0);
  uint64_t took = platform::machine::now_ns() - t0;
  EXPECT_GE(took, 8 * 20480000u) << "eight runs of timer 2";
  EXPECT_LT(took, 8 * 20480000u + 30000000u);

  Log got = take();
  ASSERT_EQ(got.size(), 8 * 3 + 254 + 1u);
  for (int pass = 0; pass < 8; ++pass) {
    EXPECT_EQ(got[size_t(3 * pass)], (Write{0x04, 0x80}));
    EXPECT_EQ(got[size_t(3 * pass + 1)], (Write{0x03, 0xC0}));
    EXPECT_EQ(got[size_t(3 * pass + 2)], (Write{0x04, 0x02}));
  }
  for (int reg = 0x02; reg <= 0xFF; ++reg) EXPECT_EQ(got[size_t(24 + reg - 2)], (Write{reg, 0}));
  EXPECT_EQ(got.back(), (Write{0x01, 0x20}));
  EXPECT_EQ(fm_read_shadow(0xB0), 0);

  // A poll is a status read (1 us here) and 100 loop iterations (5 us):
  // about 3400 fit into 20.48 ms, and the delays are 1/70 of that count and
  // 7 times as much, whatever the speed: about 3 and 20 microseconds.
  EXPECT_NEAR(fm_address_delay, 20480 / 6 / 70, 2);
  EXPECT_EQ(fm_data_delay, fm_address_delay * 7);
  uint64_t address_ns = fm_address_delay * platform::cpu::loop_iteration_ns;
  EXPECT_GE(address_ns, 2000u);
  EXPECT_LE(address_ns, 4000u);
}

// Records what the controller and the processor looked like at each tick.
std::vector<uint8_t> g_masks_at_tick;
void tick_noting_mask() {
  g_masks_at_tick.push_back(platform::pic::mask());
  platform::cpu::outp(0x20, 0x20);
}

TEST_F(FmLayer, DetectionMasksEveryLineAndEnablesEveryLineAfterwards) {
  platform::cpu::Handler saved = platform::cpu::get_vector(8);
  platform::cpu::set_vector(8, &tick_noting_mask);
  g_masks_at_tick.clear();
  platform::cpu::outp(0x21, 0x82);  // lines the system had masked
  ASSERT_EQ(fm_init(), 0);
  EXPECT_TRUE(g_masks_at_tick.empty()) << "no tick during the 164 ms";
  EXPECT_EQ(platform::pic::mask(), 0x00);
  EXPECT_TRUE(platform::cpu::interrupts_enabled());
  platform::machine::wait_ms(60);
  EXPECT_FALSE(g_masks_at_tick.empty()) << "the timer runs again";
  for (uint8_t m : g_masks_at_tick) EXPECT_EQ(m, 0x00) << "every line enabled";
  platform::cpu::set_vector(8, saved);
}

TEST_F(FmLayer, WithoutAChipTheDetectionFailsAndPutsTheInterruptsBack) {
  platform::fm_chip::uninstall();  // an empty bus reads FFh: "expired" at once
  fm_shadow[0x20] = 0x55;
  platform::cpu::outp(0x21, 0x04);
  EXPECT_EQ(fm_init(), 2);
  EXPECT_EQ(platform::pic::mask(), 0x00);
  EXPECT_TRUE(platform::cpu::interrupts_enabled());
  EXPECT_EQ(fm_address_delay, 1000);
  EXPECT_EQ(fm_data_delay, 0);
  EXPECT_EQ(fm_shadow[0x20], 0x55) << "nothing cleared";
  platform::fm_chip::install();
}

// A chip whose timer never runs out.
struct DeadTimer : platform::PortDevice {
  int reads = 0;
  uint8_t in(uint16_t) override {
    ++reads;
    return 0x06;
  }
  void out(uint16_t, uint8_t) override {}
};

TEST_F(FmLayer, ATimerThatNeverExpiresEndsTheDetectionAfterFFFFhPolls) {
  platform::fm_chip::uninstall();
  DeadTimer dead;
  platform::cpu::attach_ports(fm_address_port, fm_data_port, &dead);
  EXPECT_EQ(fm_init(), 2);
  EXPECT_EQ(dead.reads, 1 + 0xFFFF) << "the check at the start, then the polls";
  EXPECT_TRUE(platform::cpu::interrupts_enabled());
  platform::cpu::detach_ports(&dead);
  platform::fm_chip::install();
}

}  // namespace
}  // namespace lib
