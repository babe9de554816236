#include "records/hero_codec.h"

#include <algorithm>
#include <cstring>

#include "records/byte_codec.h"

namespace records {

void encode_hero(const Hero& h, std::span<uint8_t, hero_record_size> out) {
  ByteWriter w(out);
  w.u8(h.sex);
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
  ByteReader r(in);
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
