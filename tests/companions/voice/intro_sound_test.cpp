// The start program's sound-card set-up and voices over the emulated card.
#include "companions/voice/intro_sound.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/dsp_driver.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/sound_card.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"

namespace companions {
namespace {

namespace card = platform::sound_card;
constexpr uint64_t ms = 1000000;

std::vector<uint8_t> voice_file(size_t size, uint8_t first = 0x30) {
  std::vector<uint8_t> b(size, 0xEE);
  for (size_t i = 26; i < size; ++i) b[i] = uint8_t(first + i);
  return b;
}

class IntroSound : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    folder = std::make_unique<test_support::ScratchFolder>("intro_sound");
    lib::dsp_driver_reset_for_tests();
    card::install(card::Config{});
    card::set_block_hook([this](const card::Block& b) { blocks.push_back(b); });
    init_sound();
  }
  void TearDown() override {
    card::set_block_hook(nullptr);
    lib::dsp_driver_reset_for_tests();
    folder.reset();
    MachineTest::TearDown();
  }
  std::unique_ptr<test_support::ScratchFolder> folder;
  std::vector<card::Block> blocks;
};

TEST_F(IntroSound, AVoiceIsItsFileLessHeaderAndTailUpTo32500Bytes) {
  struct Case {
    size_t size;
    int16_t samples;
  };
  for (Case c : {Case{1028, 1000}, Case{40000, 32472}, Case{32500, 32472}, Case{28, 0}, Case{5, 0}}) {
    SCOPED_TRACE(c.size);
    folder->put("NV8.VOC", voice_file(c.size));
    load_voice("NV8.VOC");
    EXPECT_EQ(voice_length, c.samples);
  }
  folder->put("NV8.VOC", voice_file(1028));
  load_voice("NV8.VOC");
  EXPECT_EQ(platform::mem::peek(voice_buffer.seg, 0), uint8_t(0x30 + 26));
  load_voice("NONE.VOC");
  EXPECT_EQ(voice_length, 0);
}

TEST_F(IntroSound, ACardSetUpFromTheSettingsPlaysVoicesAt11025Hz) {
  setup_sound_card(220, 7);
  EXPECT_EQ(sb_card_type, 7);
  EXPECT_EQ(sb_card_status, lib::SB_OK);
  EXPECT_EQ(lib::sb_irq.load(), 5);
  EXPECT_TRUE(card_needs_shutdown());
  folder->put("NV8.VOC", voice_file(1028));
  load_voice("NV8.VOC");
  play_voice();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].length, 1000u);
  EXPECT_EQ(blocks[0].rate_hz, 11111);
  EXPECT_EQ(blocks[0].physical, lib::sb_physical_address(voice_buffer));
}

TEST_F(IntroSound, AVoiceThatStillPlaysIsStoppedAndTheNextFollowsAfterAPause) {
  setup_sound_card(220, 7);
  folder->put("NV8.VOC", voice_file(20000));
  load_voice("NV8.VOC");
  play_voice();
  platform::machine::wait_ns(50 * ms);
  uint64_t before = platform::machine::now_ns();
  play_voice();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_TRUE(card::playing());
  EXPECT_GE(blocks[1].start_ns - before, 20 * ms);
  EXPECT_LT(blocks[1].start_ns, blocks[0].end_ns);
}

TEST_F(IntroSound, NothingPlaysWithoutASetUpCard) {
  folder->put("NV8.VOC", voice_file(1028));
  load_voice("NV8.VOC");
  play_voice();  // not set up: status 255
  EXPECT_FALSE(card_needs_shutdown());
  setup_sound_card(240, 7);  // nothing at 240h
  EXPECT_EQ(sb_card_type, 0);
  play_voice();
  card::Config on_line_10;
  on_line_10.line = 10;
  card::install(on_line_10);
  setup_sound_card(220, 7);
  EXPECT_EQ(sb_card_status, lib::SB_NO_IRQ);
  play_voice();
  EXPECT_TRUE(blocks.empty());
  EXPECT_EQ(lib::sb_playing.load(), 0) << "a wait for the voice ends at once";
}

}  // namespace
}  // namespace companions
