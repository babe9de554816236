/*
 * Pins the byte layout of a hero record, then the encoding and decoding of a whole party. Counting
 * bytes go in, so an expected value also names the offset it was read from. The party tests use
 * the same bytes for a round trip, and constant bytes to show what short or overlong input does to
 * heroes that already hold values.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "records/hero_codec.h"

namespace {

using records::Hero;

// Every byte of the record distinct, so a field read from the wrong place shows.
std::vector<uint8_t> counting_bytes(size_t n) {
  std::vector<uint8_t> v(n);
  // Offset i holds i + 1, so the field at offset 22 reads 23. Past 255 the count wraps to 0, so
  // values repeat in longer buffers.
  std::iota(v.begin(), v.end(), uint8_t(1));
  return v;
}

TEST(HeroCodec, FieldsSitAtTheirOffsetsLittleEndian) {
  auto bytes = counting_bytes(records::hero_record_size);
  Hero h = records::decode_hero(std::span<const uint8_t, 87>(bytes.data(), 87));
  EXPECT_EQ(h.sex, 1);
  EXPECT_EQ(uint8_t(h.name[0]), 2);
  EXPECT_EQ(h.portrait, 23);
  EXPECT_EQ(h.portrait_slot, 24);
  EXPECT_EQ(h.face_x, 25 | (26 << 8));
  EXPECT_EQ(h.equipment[0], 31);
  EXPECT_EQ(h.hit_points, 41 | (42 << 8));
  EXPECT_EQ(h.magic_max, 47 | (48 << 8));
  EXPECT_EQ(h.level, 53);
  EXPECT_EQ(h.food, 54);
  EXPECT_EQ(h.water, 55);
  EXPECT_EQ(h.poison, 56 | (57 << 8));
  EXPECT_EQ(h.illness, 58 | (59 << 8));
  EXPECT_EQ(h.action_cooldown, 60);
  EXPECT_EQ(h.experience, int32_t(61 | (62 << 8) | (63 << 16) | (64 << 24)));
  EXPECT_EQ(h.spells[0], 65);
  EXPECT_EQ(h.reserved_80, 81);
  EXPECT_EQ(h.selected_spell, 82);
  EXPECT_EQ(h.mark_floor, 83);
  EXPECT_EQ(h.mark_cell, 84 | (85 << 8));
  EXPECT_EQ(h.mark_bank1, 87);
}

TEST(HeroCodec, APartyRoundTripsByteForByte) {
  auto bytes = counting_bytes(records::party_file_size);
  records::Party party{};
  records::decode_party_into(bytes, party);
  EXPECT_EQ(records::encode_party(party), bytes);
}

TEST(HeroCodec, AShortFileReplacesOnlyWhatItHas) {
  records::Party party{};
  for (auto& h : party) h.hit_points = 77;
  std::vector<uint8_t> short_file(100, 0);  // hero 0 and the first 13 bytes of hero 1
  records::decode_party_into(short_file, party);
  EXPECT_EQ(party[0].hit_points, 0);
  // Its hit points would start at byte 87 + 40 = 127, past the 100 given.
  EXPECT_EQ(party[1].hit_points, 77);
  EXPECT_EQ(party[2].hit_points, 77);
  std::vector<uint8_t> long_file(400, 0xFF);  // longer than a party: the rest is ignored
  records::decode_party_into(long_file, party);
  // 0xFFFF read as a signed 16-bit word.
  EXPECT_EQ(party[2].hit_points, -1);
}

}  // namespace
