/*
 * Converts heroes between the struct and their fixed 87-byte disk form. Writer and Reader each
 * walk a span with a running position, so the order of calls in encode_hero and decode_hero is the
 * file layout, and the two lists must stay in step. The party functions place three such records
 * back to back.
 */
#include "records/hero_codec.h"

#include <algorithm>
#include <cstring>

namespace records {
namespace {

// Keeps no check on the remaining room: the calls made on it must add up to no more than the
// span's size.
class Writer {
 public:
  explicit Writer(std::span<uint8_t> out) : out_(out) {}
  void u8(uint8_t v) { out_[pos_++] = v; }
  // Low byte first: 0x1234 is stored as 34 12.
  void u16(uint16_t v) {
    u8(uint8_t(v & 0xFF));
    u8(uint8_t(v >> 8));
  }
  void i16(int16_t v) { u16(uint16_t(v)); }
  void i32(int32_t v) {
    u16(uint16_t(uint32_t(v) & 0xFFFF));
    u16(uint16_t(uint32_t(v) >> 16));
  }
  template <size_t N>
  void bytes(const std::array<uint8_t, N>& a) {
    for (uint8_t b : a) u8(b);
  }
  template <size_t N>
  void chars(const std::array<char, N>& a) {
    for (char c : a) u8(uint8_t(c));
  }

 private:
  std::span<uint8_t> out_;
  size_t pos_ = 0;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  uint8_t u8() { return in_[pos_++]; }
  uint16_t u16() {
    uint16_t lo = u8();
    return uint16_t(lo | (u8() << 8));
  }
  int16_t i16() { return int16_t(u16()); }
  // The low half is read in its own statement because the operands of | have no fixed order, and
  // each read moves the position.
  int32_t i32() {
    uint32_t lo = u16();
    return int32_t(lo | (uint32_t(u16()) << 16));
  }
  template <size_t N>
  void bytes(std::array<uint8_t, N>& a) {
    for (auto& b : a) b = u8();
  }
  template <size_t N>
  void chars(std::array<char, N>& a) {
    for (auto& c : a) c = char(u8());
  }

 private:
  std::span<const uint8_t> in_;
  size_t pos_ = 0;
};

}  // namespace

// A field added, removed or resized here needs the same change in decode_hero and in
// hero_record_size, or the fields after it shift.
void encode_hero(const Hero& h, std::span<uint8_t, hero_record_size> out) {
  Writer w(out);
  w.u8(h.sex);
  // All 21 characters go out, including whatever follows the end of a shorter name.
  w.chars(h.name);
  w.u8(h.portrait);
  w.u8(h.portrait_slot);
  w.i16(h.face_x);
  w.i16(h.face_timer);
  w.bytes(h.reserved_28);
  w.bytes(h.equipment);
  w.i16(h.hit_points);
  w.i16(h.hit_points_max);
  w.i16(h.magic);
  w.i16(h.magic_max);
  w.i16(h.armour);
  w.i16(h.attack);
  w.u8(h.level);
  w.u8(h.food);
  w.u8(h.water);
  w.u16(h.poison);
  w.u16(h.illness);
  w.u8(h.action_cooldown);
  w.i32(h.experience);
  w.bytes(h.spells);
  w.u8(h.reserved_80);
  w.u8(h.selected_spell);
  w.u8(h.mark_floor);
  w.i16(h.mark_cell);
  w.u8(h.mark_bank0);
  w.u8(h.mark_bank1);
}

Hero decode_hero(std::span<const uint8_t, hero_record_size> in) {
  Reader r(in);
  Hero h;
  h.sex = r.u8();
  r.chars(h.name);
  h.portrait = r.u8();
  h.portrait_slot = r.u8();
  h.face_x = r.i16();
  h.face_timer = r.i16();
  r.bytes(h.reserved_28);
  r.bytes(h.equipment);
  h.hit_points = r.i16();
  h.hit_points_max = r.i16();
  h.magic = r.i16();
  h.magic_max = r.i16();
  h.armour = r.i16();
  h.attack = r.i16();
  h.level = r.u8();
  h.food = r.u8();
  h.water = r.u8();
  h.poison = r.u16();
  h.illness = r.u16();
  h.action_cooldown = r.u8();
  h.experience = r.i32();
  r.bytes(h.spells);
  h.reserved_80 = r.u8();
  h.selected_spell = r.u8();
  h.mark_floor = r.u8();
  h.mark_cell = r.i16();
  h.mark_bank0 = r.u8();
  h.mark_bank1 = r.u8();
  return h;
}

std::vector<uint8_t> encode_party(const Party& party) {
  std::vector<uint8_t> out(party_file_size);
  for (int i = 0; i < party_size; ++i)
    encode_hero(party[size_t(i)],
                std::span<uint8_t, hero_record_size>(out.data() + i * hero_record_size, hero_record_size));
  return out;
}

// Encodes the current party, overwrites the front of that block and decodes it all again. A
// 100-byte input replaces hero 0 and the first 13 bytes of hero 1, its sex and 12 name characters;
// an empty one changes nothing.
void decode_party_into(std::span<const uint8_t> bytes, Party& party) {
  // Overlay what the file has on the current bytes, as one block read does.
  std::vector<uint8_t> block = encode_party(party);
  // The smaller size wins, so bytes beyond the 261 of a party are ignored.
  std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());
  for (int i = 0; i < party_size; ++i)
    party[size_t(i)] = decode_hero(
        std::span<const uint8_t, hero_record_size>(block.data() + i * hero_record_size, hero_record_size));
}

}  // namespace records
