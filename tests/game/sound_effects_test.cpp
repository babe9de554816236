// The game's digitized sound over the emulated card: its reading of the
// settings and set-up of the card, the numbered sounds in their EMS slots,
// the swap slot, the narration in buffer 3, and what each play starts.
#include "game/sound_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/dsp_driver.h"
#include "lib/ems_store.h"
#include "lib/video.h"
#include "platform/ems.h"
#include "platform/memory.h"
#include "platform/sound_card.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"

namespace game {
namespace {

namespace card = platform::sound_card;
// The machine's clock counts in nanoseconds, so this is one millisecond on it.
constexpr uint64_t ms = 1000000;

// A sound file: 26 header bytes, then bytes counting up from first.
std::vector<uint8_t> clip(size_t size, uint8_t first = 0x10) {
  // The header bytes are 0xEE, unlike the first sample, so a reader that starts too early shows
  // up. A size of 26 or less leaves no sample bytes at all, and the counting wraps past 255.
  std::vector<uint8_t> b(size, 0xEE);
  for (size_t i = 26; i < size; ++i) b[i] = uint8_t(first + i - 26);
  return b;
}

// Encodes the three words in the order on, line, port. The port is a decimal code: 220 stands for
// 220h.
std::vector<uint8_t> settings_file(int16_t on, int16_t irq, int16_t port) {
  auto b = records::encode_sound_settings(records::SoundSettings{on, irq, port});
  return {b.begin(), b.end()};
}

class SoundEffects : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    folder = std::make_unique<test_support::ScratchFolder>("sound_effects");
    lib::dsp_driver_reset_for_tests();
    card::install(card::Config{});  // 220h, line 5
    // The hook holds a pointer to this fixture, which is why TearDown clears it before anything
    // else.
    card::set_block_hook([this](const card::Block& b) { blocks.push_back(b); });
    platform::ems::install(platform::ems::Config{});
    ASSERT_EQ(lib::ems_init(), 1);
  }
  void TearDown() override {
    card::set_block_hook(nullptr);
    lib::dsp_driver_reset_for_tests();
    folder.reset();
    MachineTest::TearDown();
  }
  void sound_on() {
    folder->put("RPGSOU.INF", settings_file(1, 7, 220));
    load_sound_settings();
    ASSERT_EQ(sb_card_status, lib::SB_OK);
  }
  std::unique_ptr<test_support::ScratchFolder> folder;
  std::vector<card::Block> blocks;
};

TEST_F(SoundEffects, SettingsThatSaySoundOnSetTheCardUp) {
  folder->put("RPGSOU.INF", settings_file(1, 7, 220));
  load_sound_settings();
  EXPECT_TRUE(sound_settings_on());
  EXPECT_EQ(digital_sound_on, 1);
  EXPECT_EQ(lib::sb_port, 0x220);
  EXPECT_EQ(sb_card_type, 7);
  EXPECT_EQ(sb_card_status, lib::SB_OK);
  EXPECT_EQ(lib::sb_irq.load(), 5) << "the card's line, not the configured 7";
  EXPECT_TRUE(sound_card_needs_shutdown());
}

// Each case leaves the switch off and the set-up unattempted. A first word of 2 shows that the
// value must be exactly 1, not merely nonzero.
TEST_F(SoundEffects, SettingsThatDoNotSaySoundOnLeaveTheCardAlone) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  for (const Case& c : {Case{"no file", {}}, Case{"first word 2", settings_file(2, 7, 220)},
                        Case{"first word 0", settings_file(0, 5, 220)}}) {
    SCOPED_TRACE(c.what);
    // The folder lives through all the cases, so the file of the previous one has to go first. An
    // empty vector stands for no file.
    std::filesystem::remove(folder->path() / "RPGSOU.INF");
    if (!c.file.empty()) folder->put("RPGSOU.INF", c.file);
    // A port that the set-up would not choose, so an unchanged value proves that it did not run.
    lib::sb_port = 0x250;
    load_sound_settings();
    EXPECT_FALSE(sound_settings_on());
    EXPECT_EQ(digital_sound_on, 0);
    EXPECT_EQ(sb_card_status, card_not_set_up);
    EXPECT_EQ(lib::sb_port, 0x250) << "not touched";
    EXPECT_FALSE(sound_card_needs_shutdown());
  }
}

// The file ends after its first word, 1, so sound is on while the line and the port code keep 7
// and 220.
TEST_F(SoundEffects, ATwoByteFileTakesTheDefaultLineAndPort) {
  folder->put("RPGSOU.INF", {0x01, 0x00});
  load_sound_settings();
  EXPECT_EQ(sound_settings.irq, 7);
  EXPECT_EQ(sound_settings.port_code, 220);
  EXPECT_EQ(sb_card_type, 7);
}

TEST_F(SoundEffects, AnUnknownPortCodeSelects220h) {
  setup_sound_card(215, 7);
  EXPECT_EQ(lib::sb_port, 0x220);
  EXPECT_EQ(sb_card_type, 7);
  // The low byte of 0x105 is 5. No card answers at 240h to correct the line, so the configured
  // value is what remains to be seen.
  setup_sound_card(240, 0x105);
  EXPECT_EQ(lib::sb_port, 0x240);
  EXPECT_EQ(sb_card_type, 0) << "nothing answers at 240h";
  EXPECT_EQ(sb_card_status, lib::SB_NO_DSP);
  EXPECT_EQ(lib::sb_irq.load(), 5) << "the low byte of the line";
}

// The recorded length is the file size less 28, although the header takes 26 bytes: 1028 gives
// 1000. At most 16000 bytes count, so 16000 and 20000 both give 15972. Sizes of 28 and below give
// 0, not a negative length.
TEST_F(SoundEffects, ASlotHoldsTheSamplesBehindTheHeaderAndRecordsTheirLength) {
  struct Case {
    size_t size;
    int16_t length;
  };
  load_sound_settings();
  for (Case c : {Case{16000, 15972}, Case{20000, 15972}, Case{1028, 1000}, Case{29, 1}, Case{28, 0}, Case{10, 0}}) {
    SCOPED_TRACE(c.size);
    folder->put("NPG3.REV", clip(c.size));
    // A leftover value that no case expects, so a load that forgets to record the length fails.
    // Slot 26 keeps its length at index 2, as the lengths count from slot 24.
    sound_lengths[2] = 99;
    load_sound_slot(26, 0, "NPG3.REV");
    EXPECT_EQ(sound_lengths[2], c.length);
  }
  folder->put("NPG3.REV", clip(1028, 0x40));
  load_sound_slot(26, 0, "NPG3.REV");
  // The samples lie in EMS and can be read through the page frame once the slot's page is mapped
  // there.
  lib::ems_map_or_exit(26, 0);
  const uint8_t* window = platform::mem::at(lib::ems_frame_segment(), 0);
  EXPECT_EQ(window[0], 0x40) << "the first byte behind the header";
  // The last counted sample is file byte 26 + 999 = 1025. Its value is 64 + 999 = 1063, which
  // wraps to 39.
  EXPECT_EQ(window[999], uint8_t(0x40 + 999));
}

// The failed load keeps the earlier length, 500 - 28 = 472. load_voice differs: a missing file
// sets its length to 0.
TEST_F(SoundEffects, AMissingFileLeavesTheSlotAsItWas) {
  load_sound_settings();
  folder->put("NPG1.REV", clip(500));
  load_sound_slot(24, 0, "NPG1.REV");
  load_sound_slot(24, 0, "GONE.REV");
  EXPECT_EQ(sound_lengths[0], 472);
}

// The card's rate is 1,000,000 divided by a whole number, so the rates it reports are rounded
// steps: 1,000,000 / 90 gives 11111, / 71 gives 14084 and / 125 gives 8000.
TEST_F(SoundEffects, EachNumberPlaysAtItsOwnRate) {
  sound_on();
  struct Case {
    uint8_t number;
    int card_rate;
  };
  for (Case c : {Case{24, 11111}, Case{27, 14084}, Case{30, 8000}, Case{31, 8000}, Case{33, 11111}}) {
    SCOPED_TRACE(int(c.number));
    std::string name = "S" + std::to_string(c.number) + ".REV";
    folder->put(name, clip(228));
    load_sound_slot(c.number, 0, name.c_str());
    blocks.clear();
    play_sound_slot(c.number);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].length, 200u);
    EXPECT_EQ(blocks[0].rate_hz, c.card_rate);
    // The slot itself is in EMS; its samples are copied to the sound buffer and the card is given
    // that buffer's address.
    EXPECT_EQ(blocks[0].physical, lib::sb_physical_address(sound_buffer)) << "played from the sound buffer";
    EXPECT_EQ(platform::mem::arena()[blocks[0].physical], 0x10);
    // Lets the sound run out, so that the next number starts on an idle card and has nothing to
    // cut off.
    lib::sb_wait_while_playing();
  }
}

// The first sound has 14972 samples, about 1.35 s at 11111 Hz, so it is still running after the
// 100 ms wait. The second must replace it in the sound buffer and start 20 to 30 ms after the
// call.
TEST_F(SoundEffects, ANewSoundCutsOffTheOneThatPlaysAfterAPause) {
  sound_on();
  folder->put("NPG1.REV", clip(15000));
  folder->put("NPG2.REV", clip(500, 0x70));
  load_sound_slot(24, 0, "NPG1.REV");
  load_sound_slot(25, 0, "NPG2.REV");
  play_sound_slot(24);
  platform::machine::wait_ns(100 * ms);
  uint64_t before = platform::machine::now_ns();
  play_sound_slot(25);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_GE(blocks[1].start_ns - before, 20 * ms) << "the pause after the stop";
  EXPECT_LT(blocks[1].start_ns - before, 30 * ms);
  EXPECT_LT(blocks[1].start_ns, blocks[0].end_ns) << "the first had not ended";
  EXPECT_EQ(blocks[1].length, 472u);
  EXPECT_EQ(platform::mem::arena()[blocks[1].physical], 0x70);
}

// Three reasons for silence: the switch is off, slot 25 has length 0 because its file is shorter
// than the header, and 23 and 34 are not sound numbers. The last play of 24 shows that its sample
// was good all along.
TEST_F(SoundEffects, NothingPlaysWithSoundOffOrWithoutASample) {
  sound_on();
  folder->put("NPG1.REV", clip(500));
  folder->put("NPG2.REV", clip(20));
  load_sound_slot(24, 0, "NPG1.REV");
  load_sound_slot(25, 0, "NPG2.REV");
  digital_sound_on = 0;
  play_sound_slot(24);
  digital_sound_on = 1;
  play_sound_slot(25);
  play_sound_slot(23);
  play_sound_slot(34);
  EXPECT_TRUE(blocks.empty());
  play_sound_slot(24);
  EXPECT_EQ(blocks.size(), 1u);
}

TEST_F(SoundEffects, ACardThatFailedItsSetUpPlaysNothingAndHoldsNothing) {
  card::Config c;
  c.line = 10;
  card::install(c);
  folder->put("RPGSOU.INF", settings_file(1, 7, 220));
  load_sound_settings();
  ASSERT_EQ(sb_card_status, lib::SB_NO_IRQ);
  EXPECT_TRUE(sound_card_needs_shutdown()) << "the set-up was attempted";
  folder->put("NPG1.REV", clip(500));
  load_sound_slot(24, 0, "NPG1.REV");
  play_sound_slot(24);
  EXPECT_TRUE(blocks.empty());
  EXPECT_EQ(lib::sb_playing.load(), 0);
}

// The slot remembers the number it holds. Playing 7 again keeps the first file's 300 - 28 = 272
// samples even though the file has changed, while load_swap_sound reads it regardless and gets 600
// - 28 = 572.
TEST_F(SoundEffects, TheSwapSlotReadsAFileOnlyForAnotherNumber) {
  sound_on();
  folder->put("N7.REV", clip(300));
  play_swap_sound(7);
  EXPECT_EQ(swap_sound_number, 7);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].length, 272u);
  lib::sb_wait_while_playing();
  folder->put("N7.REV", clip(600));  // not read again
  play_swap_sound(7);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1].length, 272u);
  lib::sb_wait_while_playing();
  load_swap_sound(7);  // whatever the slot holds
  play_sound_slot(swap_sound_slot);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[2].length, 572u);
}

// Narration is played straight from screen buffer 3, at index 2, without passing through the sound
// buffer. The requested 11025 Hz becomes 11111, the card's nearest step of 1,000,000 / 90.
TEST_F(SoundEffects, NarrationPlaysFromBufferThreeAt11025Hz) {
  sound_on();
  folder->put("NA1.VOC", clip(40000, 0x21));
  load_voice("NA1.VOC");
  EXPECT_EQ(voice_length, 31972) << "only the first 32000 bytes count";
  uint16_t buffer3 = lib::screen_buffers[2];
  EXPECT_EQ(platform::mem::peek(buffer3, 0), 0x21);
  play_voice();
  ASSERT_GE(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].physical, platform::mem::linear(buffer3, 0));
  EXPECT_EQ(blocks[0].rate_hz, 11111);
  // 31972 samples last almost 2.9 s, so the narration is still running when the missing file is
  // loaded.
  platform::machine::wait_ns(100 * ms);
  load_voice("GONE.VOC");
  EXPECT_EQ(voice_length, 0);
  // With a length of 0 the call still stops what is playing, then starts nothing.
  play_voice();
  EXPECT_EQ(lib::sb_playing.load(), 0) << "the running narration stopped, nothing new started";
  EXPECT_EQ(card::interrupts_raised(), 1u) << "only the probe's: the narration was cut off";
}

TEST_F(SoundEffects, NarrationLastsItsLength) {
  sound_on();
  folder->put("NA2.VOC", clip(11053));
  load_voice("NA2.VOC");
  uint64_t start = platform::machine::now_ns();
  play_voice();
  lib::sb_wait_while_playing();
  // The narration may reach the card in several blocks, so the lengths are summed instead of
  // expecting a single block of 11053 - 28 = 11025.
  uint32_t played = 0;
  for (const auto& b : blocks) played += b.length;
  EXPECT_EQ(played, 11025u);
  EXPECT_EQ(lib::sb_playing.load(), 0);
  // 11025 samples at the card's 11111 Hz: 0.992 s.
  EXPECT_GE(platform::machine::now_ns() - start, 992 * ms);
  // At exactly 11025 Hz the samples would take a full second, so this upper bound also tells the
  // card's real rate from the requested one.
  EXPECT_LT(platform::machine::now_ns() - start, 1000 * ms);
}

}  // namespace
}  // namespace game
