// "RPGSOU.INF": the record byte for byte, short files, the readers'
// defaults, and the file written whole.
#include "records/sound_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scratch_folder.h"

namespace records {
namespace {

TEST(SoundSettingsRecord, IsThreeLittleEndianWords) {
  auto as_vector = [](const auto& a) { return std::vector<uint8_t>(a.begin(), a.end()); };
  auto bytes = encode_sound_settings(start_program_defaults);
  EXPECT_EQ(as_vector(bytes), (std::vector<uint8_t>{0x01, 0x00, 0x07, 0x00, 0xDC, 0x00}));
  // A negative value, one too big for a single byte (300 is 0x012C) and one with two different
  // bytes show lost signs, cut words and swapped bytes.
  SoundSettings odd{-2, 300, 0x1234};
  bytes = encode_sound_settings(odd);
  EXPECT_EQ(as_vector(bytes), (std::vector<uint8_t>{0xFE, 0xFF, 0x2C, 0x01, 0x34, 0x12}));
  // Starts from values unlike those in odd, so a field the decoder skipped would fail below.
  SoundSettings back = game_defaults;
  decode_sound_settings_into(bytes, back);
  EXPECT_EQ(back.sound_on, -2);
  EXPECT_EQ(back.irq, 300);
  EXPECT_EQ(back.port_code, 0x1234);
}

// A field the file does not hold whole keeps the reader's default.
TEST(SoundSettingsRecord, AShortFileSetsOnlyTheFieldsItHoldsWhole) {
  // The three words 0, 5 and 230 all differ from the defaults 1, 7 and 220. The last two bytes lie
  // past the six-byte record and must change nothing.
  const std::vector<uint8_t> file = {0x00, 0x00, 0x05, 0x00, 0xE6, 0x00, 0x99, 0x99};
  struct Case {
    size_t size;
    SoundSettings expected;
  };
  // Odd sizes end in the middle of a word: 3 bytes hold sound_on and half of irq, so irq stays 7.
  for (Case c : {Case{0, {1, 7, 220}}, Case{1, {1, 7, 220}}, Case{2, {0, 7, 220}}, Case{3, {0, 7, 220}},
                 Case{4, {0, 5, 220}}, Case{5, {0, 5, 220}}, Case{6, {0, 5, 230}}, Case{8, {0, 5, 230}}}) {
    SCOPED_TRACE(c.size);
    SoundSettings s = start_program_defaults;
    decode_sound_settings_into(std::span<const uint8_t>(file.data(), c.size), s);
    EXPECT_EQ(s.sound_on, c.expected.sound_on);
    EXPECT_EQ(s.irq, c.expected.irq);
    EXPECT_EQ(s.port_code, c.expected.port_code);
  }
}

TEST(SoundSettingsRecord, OnlySoundOnOneMeansSoundWanted) {
  // 257 is 0x0101, which a check of the low byte alone would take for 1.
  for (int16_t v : {int16_t(0), int16_t(2), int16_t(-1), int16_t(257)})
    EXPECT_FALSE(sound_wanted(SoundSettings{v, 7, 220})) << v;
  EXPECT_TRUE(sound_wanted(SoundSettings{1, 7, 220}));
}

TEST(SoundSettingsFile, IsWrittenWholeAndReadBack) {
  // Must exist before the write, since the settings file is opened by name in the current folder.
  test_support::ScratchFolder folder("sound_settings");
  SoundSettings s{0, 3, 250};
  ASSERT_TRUE(write_sound_settings(s));
  EXPECT_EQ(folder.contents("RPGSOU.INF"), (std::vector<uint8_t>{0x00, 0x00, 0x03, 0x00, 0xFA, 0x00}));
  // The defaults differ from the saved 0, 3 and 250 in every field, so falling back to them could
  // not pass for a read.
  SoundSettings back = read_sound_settings(start_program_defaults);
  EXPECT_EQ(back.sound_on, 0);
  EXPECT_EQ(back.irq, 3);
  EXPECT_EQ(back.port_code, 250);
}

TEST(SoundSettingsFile, AMissingFileLeavesEachReadersDefaults) {
  test_support::ScratchFolder folder("sound_settings");
  SoundSettings intro = read_sound_settings(start_program_defaults);
  SoundSettings game = read_sound_settings(game_defaults);
  EXPECT_EQ(intro.sound_on, 1) << "the start program switches sound on";
  EXPECT_EQ(game.sound_on, 0) << "the game leaves it off";
  EXPECT_EQ(intro.irq, 7);
  EXPECT_EQ(game.port_code, 220);
}

TEST(SoundSettingsFile, ATwoByteFileSaysOnlyWhetherSoundIsOn) {
  test_support::ScratchFolder folder("sound_settings");
  // The name is in lower case here, though the writer's file is found in capitals above. The 1
  // expected below can come only from this file, as the game's default is 0.
  folder.put("rpgsou.inf", {0x01, 0x00});
  SoundSettings s = read_sound_settings(game_defaults);
  EXPECT_EQ(s.sound_on, 1);
  EXPECT_EQ(s.irq, 7);
  EXPECT_EQ(s.port_code, 220);
}

}  // namespace
}  // namespace records
