// The emulated sound card's DSP at its ports, and the DMA controller that
// feeds it: the reset handshake, the answers, the interrupt and its
// acknowledge, playback blocks on the virtual clock, halt and resume, and
// the samples the mixer hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/cpu.h"
#include "platform/dma.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/pic.h"
#include "platform/sound_card.h"
#include "support/test_backend.h"

namespace platform {
namespace {

using cpu::inp;
using cpu::outp;

// Nanoseconds in a microsecond, because the machine's clock counts nanoseconds.
constexpr uint64_t us = 1000;
// The tests address these ports and hook this line directly, so both must agree with what a
// default Config installs.
constexpr uint16_t base = 0x220;
constexpr int line = 5;

// Globals, because the interrupt handler is a plain function that cannot carry a fixture pointer;
// SetUp resets them for each test.
int g_interrupts = 0;
uint64_t g_interrupt_time = 0;
bool g_acknowledge = true;

// Reading base + 0x0E drops the card's request, and writing 0x20 to port 0x20 tells the interrupt
// controller that the handler is done. Without that second step the controller would hold back
// further interrupts on this line.
void card_handler() {
  ++g_interrupts;
  g_interrupt_time = machine::now_ns();
  if (g_acknowledge) inp(base + 0x0E);
  outp(0x20, 0x20);
}

void write_dsp(uint8_t v) { outp(base + 0x0C, v); }
// Bit 7 tells that an answer waits. The read goes to the same port that acknowledges the
// interrupt, so it also drops a pending request.
bool data_waiting() { return (inp(base + 0x0E) & 0x80) != 0; }
uint8_t read_dsp() { return inp(base + 0x0A); }

void reset_card() {
  outp(base + 0x06, 1);
  outp(base + 0x06, 0);
}

// Channel 1 for one transfer of length bytes from a physical address.
void program_channel1(uint32_t physical, uint32_t length, uint8_t mode = 0x49) {
  // Masks channel 1 while its registers change, then resets the byte flip-flop, so that the next
  // write to an address or count port is taken as the low byte.
  outp(0x0A, 0x05);
  outp(0x0C, 0x00);
  outp(0x0B, mode);
  outp(0x02, uint8_t(physical & 0xFF));
  outp(0x02, uint8_t(physical >> 8 & 0xFF));
  // The count register holds one less than the length: 1000 goes out as 999, 0x03E7, first 0xE7
  // and then 0x03. The length must therefore be 1 to 65536.
  outp(0x03, uint8_t((length - 1) & 0xFF));
  outp(0x03, uint8_t((length - 1) >> 8));
  // The page register supplies the address bits above 16: 0x30100 splits into page 3 and offset
  // 0x0100.
  outp(0x83, uint8_t(physical >> 16));
  outp(0x0A, 0x01);
}

// The time constant sets the sample period to 256 minus its value in microseconds, so 166 gives 90
// us. Command 0x14 then takes the length less one, low byte first, and the block begins with the
// last byte; the DMA channel must be programmed before that.
void start_block(uint32_t length, uint8_t time_constant) {
  write_dsp(0x40);
  write_dsp(time_constant);
  write_dsp(0x14);
  write_dsp(uint8_t((length - 1) & 0xFF));
  write_dsp(uint8_t((length - 1) >> 8));
}

class SoundCard : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    sound_card::install(sound_card::Config{});
    g_interrupts = 0;
    g_interrupt_time = 0;
    g_acknowledge = true;
    saved_ = cpu::get_vector(8 + line);
    cpu::set_vector(8 + line, &card_handler);
    sound_card::set_block_hook([this](const sound_card::Block& b) { blocks.push_back(b); });
  }
  void TearDown() override {
    // The hook captures this fixture, so it is removed before the fixture goes away.
    sound_card::set_block_hook(nullptr);
    cpu::set_vector(8 + line, saved_);
    MachineTest::TearDown();
  }
  std::vector<sound_card::Block> blocks;
  cpu::Handler saved_ = nullptr;
};

TEST_F(SoundCard, AnswersTheResetOnlyAfterTheResetBitFalls) {
  outp(base + 0x06, 0);
  EXPECT_FALSE(data_waiting()) << "no reset without the bit set first";
  outp(base + 0x06, 1);
  EXPECT_FALSE(data_waiting()) << "the answer comes when the bit falls";
  outp(base + 0x06, 0);
  ASSERT_TRUE(data_waiting());
  EXPECT_EQ(read_dsp(), 0xAA);
  EXPECT_FALSE(data_waiting());
  EXPECT_EQ(read_dsp(), 0xAA) << "with nothing waiting the last byte reads again";
}

TEST_F(SoundCard, IdentifiesItselfAndTellsItsVersion) {
  reset_card();
  read_dsp();
  write_dsp(0xE0);
  write_dsp(0xAA);
  // The card answers command 0xE0 with the complement of the byte that follows: 0xAA gives 0x55,
  // and 0xC6 gives 0x39.
  EXPECT_EQ(read_dsp(), 0x55);
  write_dsp(0xE0);
  write_dsp(0xC6);
  EXPECT_EQ(read_dsp(), 0x39);
  write_dsp(0xE1);
  EXPECT_EQ(read_dsp(), 3);
  EXPECT_EQ(read_dsp(), 2);
}

TEST_F(SoundCard, RaisesItsLineOnceUntilTheInterruptIsAcknowledged) {
  g_acknowledge = false;
  // Command 0xF2 makes the card raise its interrupt without playing a block.
  write_dsp(0xF2);
  EXPECT_EQ(g_interrupts, 1);
  write_dsp(0xF2);
  EXPECT_EQ(g_interrupts, 1) << "the line is still up: no new edge";
  inp(base + 0x0E);
  write_dsp(0xF2);
  EXPECT_EQ(g_interrupts, 2);
}

TEST_F(SoundCard, ARequestOnAMaskedLineArrivesWhenItIsUnmasked) {
  outp(0x21, uint8_t(1 << line));
  write_dsp(0xF2);
  EXPECT_EQ(g_interrupts, 0);
  // The request was kept while masked, so clearing the mask delivers it within this write.
  outp(0x21, 0);
  EXPECT_EQ(g_interrupts, 1);
}

TEST_F(SoundCard, ABlockPlaysItsLengthAtTheTimeConstantsRateThenInterrupts) {
  uint32_t physical = 0x30100;
  std::memset(mem::arena() + physical, 0xC0, 1000);
  program_channel1(physical, 1000);
  reset_card();
  write_dsp(0xD1);
  uint64_t start = machine::now_ns();
  start_block(1000, 166);  // 90 us a sample
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].physical, physical);
  EXPECT_EQ(blocks[0].length, 1000u);
  EXPECT_EQ(blocks[0].given, 1000u);
  // 1000000 / 90 is 11111.1, cut to whole hertz.
  EXPECT_EQ(blocks[0].rate_hz, 11111);
  EXPECT_TRUE(sound_card::playing());
  machine::wait_until(blocks[0].end_ns - 1);
  EXPECT_EQ(g_interrupts, 0);
  machine::wait_ns(10 * us);
  EXPECT_EQ(g_interrupts, 1);
  EXPECT_EQ(g_interrupt_time, blocks[0].end_ns);
  // 1000 samples of 90 us make 90 ms; the upper bound leaves 100 us for the time the port writes
  // themselves may take.
  EXPECT_GE(blocks[0].end_ns - start, 1000 * 90 * us);
  EXPECT_LE(blocks[0].end_ns - start, 1000 * 90 * us + 100 * us);
  EXPECT_FALSE(sound_card::playing());
  EXPECT_TRUE(dma::channel(1).masked) << "the channel masks itself at its terminal count";
}

TEST_F(SoundCard, StallsWithoutAnInterruptWhenTheChannelGivesTooFewBytes) {
  struct Case {
    const char* what;
    uint32_t dma_length;
    bool masked;
  };
  for (Case c : {Case{"short count", 100, false}, Case{"masked channel", 1000, true}}) {
    SCOPED_TRACE(c.what);
    g_interrupts = 0;
    blocks.clear();
    program_channel1(0x30000, c.dma_length);
    // Has to follow program_channel1, which ends by unmasking the channel.
    if (c.masked) outp(0x0A, 0x05);
    reset_card();
    start_block(1000, 166);
    // 500 ms is far beyond the 90 ms a full block would need, so a late interrupt would show.
    machine::wait_ns(500000 * us);
    EXPECT_EQ(g_interrupts, 0);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].given, c.masked ? 0u : 100u);
    EXPECT_TRUE(sound_card::playing());
  }
}

TEST_F(SoundCard, AHaltedBlockKeepsItsRestUntilItContinues) {
  program_channel1(0x30000, 1000);
  reset_card();
  start_block(1000, 156);  // 100 us a sample: 100 ms
  machine::wait_ns(30000 * us);
  write_dsp(0xD0);
  EXPECT_TRUE(sound_card::halted());
  machine::wait_ns(500000 * us);
  EXPECT_EQ(g_interrupts, 0);
  uint64_t resumed = machine::now_ns();
  write_dsp(0xD4);
  machine::wait_ns(80000 * us);
  EXPECT_EQ(g_interrupts, 1);
  // 30 of the 100 ms had played before the halt, so 70 ms remain; the 500 ms spent halted must not
  // count.
  uint64_t rest = g_interrupt_time - resumed;
  EXPECT_NEAR(double(rest), 70000.0 * us, 200.0 * us);
}

TEST_F(SoundCard, TheBusyBitComesAndGoesOnlyWhileABlockIsUnderWay) {
  reset_card();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(inp(base + 0x0C) & 0x80, 0) << "idle: always ready";
  program_channel1(0x30000, 500);
  start_block(500, 166);
  std::vector<int> bits;
  for (int i = 0; i < 4; ++i) bits.push_back(inp(base + 0x0C) & 0x80);
  // Four reads in a row must show both states, so a loop waiting for either one can finish; which
  // read shows which is left open.
  EXPECT_NE(std::count(bits.begin(), bits.end(), 0x80), 0);
  EXPECT_NE(std::count(bits.begin(), bits.end(), 0), 0);
}

TEST_F(SoundCard, ABlockChainedFromTheInterruptStartsAtTheBlockEnd) {
  // Statics, because a handler lambda must capture nothing to convert to a function pointer.
  static uint64_t second_start = 0;
  second_start = 0;
  static std::vector<sound_card::Block>* log = nullptr;
  log = &blocks;
  cpu::set_vector(8 + line, [] {
    inp(base + 0x0E);
    // Only the first interrupt chains a block, or the chain would never end. The time constant is
    // not sent again, so 90 us a sample still applies.
    if (log->size() == 1) {
      program_channel1(0x31000, 200);
      write_dsp(0x14);
      write_dsp(199);
      write_dsp(0);
      // The block hook has already run during the last write, so the newest entry is the second
      // block.
      second_start = log->back().start_ns;
    }
    outp(0x20, 0x20);
  });
  program_channel1(0x30000, 300);
  reset_card();
  start_block(300, 166);
  uint64_t first_end = blocks[0].end_ns;
  // The first interrupt must be served at its own time inside this wait; served at the end, it
  // would start the second block late.
  machine::wait_ns(2000000 * us);  // long past both blocks, in one wait
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(second_start, first_end);
  EXPECT_EQ(blocks[1].end_ns, first_end + 200 * 90 * us);
}

// What the mixer hears: the block's bytes as signed samples, nothing with
// the speaker off, and nothing of a buffer rewritten after the block began.
TEST_F(SoundCard, TheMixerHearsTheBlockOnlyWithTheSpeakerOn) {
  for (bool speaker : {true, false}) {
    SCOPED_TRACE(speaker ? "speaker on" : "speaker off");
    // The second pass relies on this reset to turn off the speaker that the first pass turned on.
    reset_card();
    if (speaker) write_dsp(0xD1);
    std::memset(mem::arena() + 0x30000, 0xC0, 2000);
    program_channel1(0x30000, 2000);
    audio::start_capture();
    start_block(2000, 156);  // 200 ms
    // Overwrites the buffer with silence once the block has begun; the samples heard must still be
    // the 0xC0 ones.
    std::memset(mem::arena() + 0x30000, 0x80, 2000);
    machine::wait_ns(300000 * us);
    std::vector<int16_t> heard = audio::finish_capture();
    ASSERT_GT(heard.size(), size_t(audio::output_rate() / 4));
    // Well inside the block: 0C0h is 64 above silence.
    int16_t middle = heard[size_t(audio::output_rate() / 10)];
    if (speaker) EXPECT_EQ(middle, 64 * 128);
    else EXPECT_EQ(middle, 0);
    EXPECT_EQ(heard.back(), 0) << "after the block: silence";
  }
}

// Headless, nothing fetches the samples: a sound after a long silent stretch
// is heard at once, not behind everything that played unheard.
TEST_F(SoundCard, SamplesNobodyHeardDoNotDelayTheNextSound) {
  reset_card();
  write_dsp(0xD1);
  std::memset(mem::arena() + 0x30000, 0x40, 0x10000);
  // Twenty blocks of 3 s each, with 0x40 lying below silence, so leftovers would be heard as
  // negative samples and not pass for the new block.
  for (int i = 0; i < 20; ++i) {
    program_channel1(0x30000, 30000);
    start_block(30000, 156);
    machine::wait_ns(3100000 * us);
  }
  std::memset(mem::arena() + 0x30000, 0xC0, 2000);
  program_channel1(0x30000, 2000);
  audio::start_capture();
  start_block(2000, 156);  // 200 ms
  machine::wait_ns(300000 * us);
  std::vector<int16_t> heard = audio::finish_capture();
  ASSERT_GT(heard.size(), size_t(audio::output_rate() / 4));
  EXPECT_EQ(heard[size_t(audio::output_rate() / 20)], 64 * 128) << "the new block, 50 ms in";
  EXPECT_EQ(heard.back(), 0) << "and nothing after it";
}

TEST_F(SoundCard, ALatchAnswersTheEchoOfItsResetPortAndNothingElse) {
  sound_card::Config c;
  c.kind = sound_card::Kind::latch;
  // Replaces the card that SetUp installed.
  sound_card::install(c);
  outp(base + 0x06, 0xC6);
  outp(base + 0x0A, 0x00);
  EXPECT_EQ(inp(base + 0x0A), 0xC6);
  write_dsp(0xE0);
  write_dsp(0xAA);
  EXPECT_EQ(inp(base + 0x0A), 0xC6) << "no DSP behind it";
  sound_card::uninstall();
  EXPECT_EQ(inp(base + 0x0A), 0xFF) << "an empty bus";
}

TEST(DmaController, TheAddressWrapsInsideItsPageAndTheCountEndsTheTransfer) {
  test_support::power_on_test_machine();
  uint32_t page = 0x40000;
  for (uint32_t i = 0; i < 0x10000; ++i) mem::arena()[page + i] = uint8_t(i);
  mem::arena()[0x50000] = 0xEE;  // the next page, never reached
  // The first 16 bytes run to the end of the page and the other 16 come from its start, so got[15]
  // is 0xFF and got[16] is 0x00. The request for 40 bytes ends at the count of 32.
  program_channel1(page + 0xFFF0, 32);
  std::vector<uint8_t> got(40);
  EXPECT_EQ(dma::read_for_device(1, got.data(), got.size()), 32u);
  EXPECT_EQ(got[15], 0xFF);
  EXPECT_EQ(got[16], 0x00) << "the address wrapped to the page's start";
  EXPECT_EQ(got[31], 0x0F);
  EXPECT_TRUE(dma::channel(1).masked);
  EXPECT_EQ(inp(0x08) & 0x02, 0x02) << "terminal count of channel 1";
  EXPECT_EQ(inp(0x08) & 0x02, 0) << "cleared by reading";
  // The registers read back through the flip-flop.
  outp(0x0C, 0);
  // The address register has moved on and wrapped: 0xFFF0 + 32 leaves 0x0010, read low byte first.
  EXPECT_EQ(inp(0x02), 0x10);
  EXPECT_EQ(inp(0x02), 0x00);
  test_support::power_off_test_machine();
}

TEST(DmaController, GivesNothingForATransferIntoMemory) {
  test_support::power_on_test_machine();
  program_channel1(0x40000, 16, 0x45);  // device to memory
  uint8_t b[4];
  EXPECT_EQ(dma::read_for_device(1, b, 4), 0u);
  test_support::power_off_test_machine();
}

}  // namespace
}  // namespace platform
