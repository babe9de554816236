// The DSP driver against the emulated card: detection, set-up with the
// interrupt-line probe, playback cut at 64 KB pages and chained from the
// card's interrupt, stop, shut-down, and the plays it refuses.
#include "lib/dsp_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cpu.h"
#include "platform/dma.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/pic.h"
#include "platform/sound_card.h"
#include "support/test_backend.h"

namespace lib {
namespace {

namespace card = platform::sound_card;
// The virtual clock counts nanoseconds, so a figure times us reads as microseconds: 1000000 * us
// is one second.
constexpr uint64_t us = 1000;

card::Config card_on(int line) {
  card::Config c;
  c.line = line;
  return c;
}

class DspDriver : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    dsp_driver_reset_for_tests();
    card::install(card_on(5));
    card::set_write_hook([this](uint8_t b) { dsp_bytes.push_back(b); });
    card::set_block_hook([this](const card::Block& b) {
      blocks.push_back(b);
      // What the DMA controller was told for this block.
      dma_counts.push_back(platform::dma::channel(1).base_count);
      // The page register supplies the bits above the 16-bit address: page 2 with F000h is
      // physical 2F000h.
      dma_starts.push_back(uint32_t(platform::dma::channel(1).page) << 16 | platform::dma::channel(1).base_address);
    });
  }
  void TearDown() override {
    // The hooks capture this fixture, so they are removed before its vectors go.
    card::set_write_hook(nullptr);
    card::set_block_hook(nullptr);
    dsp_driver_reset_for_tests();
    MachineTest::TearDown();
  }
  // Set up as a program does: the port and the configured line, then detect and init.
  int16_t set_up(uint8_t configured_line = 7) {
    sb_port = 0x220;
    sb_irq.store(configured_line);
    sb_detect();
    return sb_init();
  }
  // DSP bytes that followed each 14h command.
  std::vector<uint16_t> block_commands() const {
    // Each position is compared with 14h, parameters included, so the lengths a test plays must
    // not contain that byte. 4095 arrives as FFh 0Fh and is put together with the low byte first.
    std::vector<uint16_t> lengths;
    for (size_t i = 0; i + 2 < dsp_bytes.size(); ++i)
      if (dsp_bytes[i] == 0x14) lengths.push_back(uint16_t(dsp_bytes[i + 1] | dsp_bytes[i + 2] << 8));
    return lengths;
  }
  std::vector<uint8_t> dsp_bytes;
  std::vector<card::Block> blocks;
  std::vector<uint16_t> dma_counts;
  std::vector<uint32_t> dma_starts;
};

TEST_F(DspDriver, DetectsWhatAnswersAtThePort) {
  struct Case {
    const char* what;
    bool card;
    card::Kind kind;
    uint16_t port;
    int16_t type;
  };
  // The FM chip answers at 228h (the settings' card port), nowhere else.
  for (Case c : {Case{"card with FM timer", true, card::Kind::dsp, 0x220, 7},
                 Case{"another device", true, card::Kind::latch, 0x220, 3},
                 Case{"only the FM timer", false, card::Kind::dsp, 0x220, 2},
                 Case{"nothing", false, card::Kind::dsp, 0x240, 0}}) {
    SCOPED_TRACE(c.what);
    card::Config config;
    config.present = c.card;
    config.kind = c.kind;
    config.port = c.port;
    card::install(config);
    sb_port = c.port;
    // The FM timer is looked for 8 above the card port. With port 220h that is 228h, where the
    // chip answers even without a card; with 240h nothing is there.
    EXPECT_EQ(sb_detect(), c.type);
  }
}

TEST_F(DspDriver, InitFindsTheCardsLineAndLeavesTheMaskAsItWas) {
  struct Case {
    const char* what;
    card::Config config;
    int16_t result;
    uint8_t line_after;
    bool speaker;
  };
  card::Config old_dsp = card_on(5);
  old_dsp.version_major = 1;
  old_dsp.version_minor = 0;
  card::Config absent = card_on(5);
  absent.present = false;
  for (const Case& c : {Case{"line 5", card_on(5), SB_OK, 5, true}, Case{"line 2", card_on(2), SB_OK, 2, true},
                        Case{"line 10", card_on(10), SB_NO_IRQ, 0, false},
                        Case{"DSP 1.00", old_dsp, SB_OLD_DSP, 7, false},
                        Case{"no card", absent, SB_NO_DSP, 7, false}}) {
    SCOPED_TRACE(c.what);
    card::install(c.config);
    platform::cpu::outp(0x21, 0xB8);
    platform::cpu::Handler vector13 = platform::cpu::get_vector(13);
    EXPECT_EQ(set_up(7), c.result);
    EXPECT_EQ(sb_irq.load(), c.line_after) << "the probe's line replaces the configured one";
    EXPECT_EQ(platform::pic::mask(), 0xB8);
    EXPECT_EQ(platform::cpu::get_vector(13), vector13) << "the probe's vectors are put back";
    EXPECT_EQ(card::speaker_on(), c.speaker);
  }
}

TEST_F(DspDriver, TimeConstantsOfTheRatesInUse) {
  struct Case {
    uint16_t rate;
    uint8_t tc;
    int card_rate;
  };
  ASSERT_EQ(set_up(), SB_OK);
  FarPtr data{0x3000, 0};
  // The constant is 256 less the whole part of 1000000 / rate: 11025 gives 90 and so 166. The card
  // then plays at 1000000 / 90 = 11111 Hz, which is why 11000 and 11025 sound alike.
  for (Case c : {Case{11025, 166, 11111}, Case{11000, 166, 11111}, Case{14000, 185, 14084}, Case{8000, 131, 8000}}) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(sb_time_constant(c.rate), c.tc);
    dsp_bytes.clear();
    ASSERT_EQ(sb_play(data, 100, c.rate), 0);
    ASSERT_GE(dsp_bytes.size(), 2u);
    EXPECT_EQ(dsp_bytes[0], 0x40);
    EXPECT_EQ(dsp_bytes[1], c.tc);
    EXPECT_EQ(card::rate_hz(), c.card_rate);
    // The next case could not start while this sound plays, since a second play is refused.
    sb_wait_while_playing();
    EXPECT_EQ(sb_playing.load(), 0);
  }
}

// 30000 bytes from offset F000h of a page: 4096 bytes up to the page's end,
// then 25904 from the next page's start, each length - 1 to the DMA
// controller and to the DSP, each ended by the card's interrupt.
TEST_F(DspDriver, APlaybackAcrossAPageBoundaryIsTwoBlocks) {
  ASSERT_EQ(set_up(), SB_OK);
  platform::cpu::Handler line5 = platform::cpu::get_vector(13);
  FarPtr data{0x2F00, 0};  // physical 2F000h
  ASSERT_EQ(sb_physical_address(data), 0x2F000u);
  ASSERT_EQ(sb_play(data, 30000, 11025), 0);
  EXPECT_EQ(sb_playing.load(), 1);
  EXPECT_NE(platform::cpu::get_vector(13), line5) << "the playback's handler is on the line";
  EXPECT_EQ(platform::pic::mask() & 0x20, 0) << "and the line is unmasked";
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(dma_starts[0], 0x2F000u);
  EXPECT_EQ(dma_counts[0], 4095);

  // Reaching the block's end raises the card's interrupt, and the handler programs the next block
  // before the wait returns.
  platform::machine::wait_until(blocks[0].end_ns);
  ASSERT_EQ(blocks.size(), 2u) << "the first block's interrupt started the second";
  EXPECT_EQ(dma_starts[1], 0x30000u);
  EXPECT_EQ(dma_counts[1], 25903);
  EXPECT_EQ(block_commands(), (std::vector<uint16_t>{4095, 25903}));
  EXPECT_EQ(sb_playing.load(), 1);

  platform::machine::wait_until(blocks[1].end_ns);
  EXPECT_EQ(card::interrupts_raised(), 3u) << "the probe's and one a block";
  EXPECT_EQ(sb_playing.load(), 0) << "cleared after the last block";
  EXPECT_EQ(platform::cpu::get_vector(13), line5) << "the vector is put back";
  EXPECT_NE(platform::pic::mask() & 0x20, 0) << "the line is masked again";
  EXPECT_TRUE(platform::dma::channel(1).masked);
  // The remainder is now 0, so the last interrupt starts no further block.
  EXPECT_EQ(blocks.size(), 2u);
}

TEST_F(DspDriver, ASoundInsideOnePageIsOneBlockAndOneInterrupt) {
  ASSERT_EQ(set_up(), SB_OK);
  ASSERT_EQ(sb_play(FarPtr{0x2F00, 0x0100}, 3000, 8000), 0);
  sb_wait_while_playing();
  EXPECT_EQ(sb_playing.load(), 0);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(dma_starts[0], 0x2F100u);
  EXPECT_EQ(dma_counts[0], 2999);
  EXPECT_EQ(card::interrupts_raised(), 2u);
  // It lasted its length: 3000 samples of 125 us.
  EXPECT_GE(blocks[0].end_ns - blocks[0].start_ns, 3000 * 125 * us);
}

TEST_F(DspDriver, ASecondPlayIsRefusedAndTheFirstPlaysOn) {
  ASSERT_EQ(set_up(), SB_OK);
  ASSERT_EQ(sb_play(FarPtr{0x3000, 0}, 5000, 11000), 0);
  // The refusal returns 1 before anything reaches the card, so the block count stays at one.
  EXPECT_EQ(sb_play(FarPtr{0x4000, 0}, 100, 11000), 1);
  EXPECT_EQ(blocks.size(), 1u);
  sb_wait_while_playing();
  EXPECT_EQ(sb_playing.load(), 0);
  EXPECT_EQ(blocks.size(), 1u);
}

TEST_F(DspDriver, StopHaltsTheCardAndEndsThePlayback) {
  ASSERT_EQ(set_up(), SB_OK);
  platform::cpu::Handler line5 = platform::cpu::get_vector(13);
  ASSERT_EQ(sb_play(FarPtr{0x3000, 0}, 20000, 11000), 0);
  // 20000 samples at about 11111 a second last 1.8 seconds, so after 100 ms the stop falls in the
  // middle of the block.
  platform::machine::wait_ns(100000 * us);
  dsp_bytes.clear();
  EXPECT_EQ(sb_stop(), 0);
  EXPECT_EQ(dsp_bytes, std::vector<uint8_t>{0xD0});
  EXPECT_TRUE(card::halted());
  EXPECT_EQ(sb_playing.load(), 0);
  EXPECT_EQ(platform::cpu::get_vector(13), line5);
  uint64_t interrupts = card::interrupts_raised();
  // Three seconds are longer than the rest of the sound; if the card still ran, its interrupt
  // would come in this time.
  platform::machine::wait_ns(3000000 * us);
  EXPECT_EQ(card::interrupts_raised(), interrupts) << "the halted block never ends";
  EXPECT_EQ(sb_play(FarPtr{0x3000, 0}, 100, 11000), 0) << "the next sound may start";
}

TEST_F(DspDriver, StopWhileNothingPlaysTouchesNothing) {
  ASSERT_EQ(set_up(), SB_OK);
  dsp_bytes.clear();
  uint64_t before = backend->clock_ns;
  EXPECT_EQ(sb_stop(), 1);
  EXPECT_EQ(sb_pause(), 1);
  EXPECT_EQ(sb_continue(), 1);
  // Each port access moves the virtual clock, so an unchanged clock shows that the three calls
  // returned before touching the hardware.
  EXPECT_EQ(backend->clock_ns, before) << "not one port access";
  EXPECT_TRUE(dsp_bytes.empty());
}

TEST_F(DspDriver, PauseAndContinueKeepThePlaybackOpen) {
  ASSERT_EQ(set_up(), SB_OK);
  ASSERT_EQ(sb_play(FarPtr{0x3000, 0}, 2000, 11000), 0);
  EXPECT_EQ(sb_pause(), 0);
  // 2000 samples last under 200 ms, so after a second of pause the playback is open only because
  // the card stands still.
  platform::machine::wait_ns(1000000 * us);
  EXPECT_EQ(sb_playing.load(), 1);
  EXPECT_EQ(sb_continue(), 0);
  sb_wait_while_playing();
  EXPECT_EQ(sb_playing.load(), 0);
}

TEST_F(DspDriver, RefusesPlaysItCannotFinish) {
  struct Case {
    const char* what;
    card::Config config;
    uint16_t length, rate;
  };
  // Each of these must be turned down before the card is programmed. The hardware takes length -
  // 1, which for 0 would be FFFFh, a block of 65536 bytes, and rate 0 gives no quotient for the
  // time constant.
  for (const Case& c : {Case{"no line answered", card_on(10), 100, 11000}, Case{"length 0", card_on(5), 0, 11000},
                        Case{"rate 0", card_on(5), 100, 0}}) {
    SCOPED_TRACE(c.what);
    card::install(c.config);
    set_up();
    blocks.clear();
    EXPECT_EQ(sb_play(FarPtr{0x3000, 0}, c.length, c.rate), 1);
    EXPECT_EQ(sb_playing.load(), 0);
    EXPECT_TRUE(blocks.empty());
  }
  dsp_driver_reset_for_tests();
  EXPECT_EQ(sb_play(FarPtr{0x3000, 0}, 100, 11000), 1) << "no card set up";
}

TEST_F(DspDriver, ShutDownEndsThePlaybackAndSwitchesTheSpeakerOff) {
  ASSERT_EQ(set_up(), SB_OK);
  ASSERT_EQ(sb_play(FarPtr{0x3000, 0}, 20000, 11000), 0);
  dsp_bytes.clear();
  EXPECT_EQ(sb_shutdown(), 0);
  // D0h halts the transfer before D3h switches the speaker off.
  EXPECT_EQ(dsp_bytes, (std::vector<uint8_t>{0xD0, 0xD3}));
  EXPECT_EQ(sb_playing.load(), 0);
  EXPECT_FALSE(card::speaker_on());
}

TEST_F(DspDriver, ShutDownOfARejectedOrMissingCardEnds) {
  for (bool present : {true, false}) {
    card::Config c = card_on(10);
    c.present = present;
    card::install(c);
    set_up();
    uint64_t before = backend->clock_ns;
    EXPECT_EQ(sb_shutdown(), 0);
    // A card that was rejected or never answers must not hold up the program's end: the shut-down
    // returns 0 within a second of virtual time.
    EXPECT_LT(backend->clock_ns - before, 1000000 * us) << "bounded waits";
  }
}

TEST(DspPortCodes, NameTheirBaseAndAnythingElseMeans220h) {
  struct Case {
    int code;
    uint16_t port;
  };
  // Codes are decimal numbers that read like the hexadecimal port: 240 means 240h. The port number
  // itself, 0x240, is 576 as a code and falls back to 220h like any other unknown value.
  for (Case c : {Case{210, 0x210}, Case{220, 0x220}, Case{230, 0x230}, Case{240, 0x240}, Case{250, 0x250},
                 Case{260, 0x260}, Case{215, 0x220}, Case{235, 0x220}, Case{0, 0x220}, Case{-1, 0x220},
                 Case{0x240, 0x220}}) {
    EXPECT_EQ(sb_port_for_code(c.code), c.port) << c.code;
  }
}

}  // namespace
}  // namespace lib
