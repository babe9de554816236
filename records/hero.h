// The hero record: 87 bytes on disk, three of them make the party file.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

namespace records {

// The sum of the field widths as the codec writes them, not sizeof(Hero), which may include
// padding.
constexpr int hero_record_size = 87;
constexpr int party_size = 3;

// Fields stand in disk order. The number in a reserved field's name is its byte offset in the
// record: the fields before reserved_28 take 1 + 21 + 1 + 1 + 2 + 2 = 28 bytes.
struct Hero {
  uint8_t sex = 0;
  std::array<char, 21> name{};
  uint8_t portrait = 0;
  uint8_t portrait_slot = 0;
  int16_t face_x = 0;
  int16_t face_timer = 0;
  std::array<uint8_t, 2> reserved_28{};
  std::array<uint8_t, 10> equipment{};
  int16_t hit_points = 0;
  int16_t hit_points_max = 0;
  int16_t magic = 0;
  int16_t magic_max = 0;
  int16_t armour = 0;
  int16_t attack = 0;
  uint8_t level = 0;
  uint8_t food = 0;
  uint8_t water = 0;
  uint16_t poison = 0;
  uint16_t illness = 0;
  uint8_t action_cooldown = 0;
  int32_t experience = 0;
  std::array<uint8_t, 16> spells{};
  uint8_t reserved_80 = 0;
  uint8_t selected_spell = 0;
  uint8_t mark_floor = 0;
  int16_t mark_cell = 0;
  uint8_t mark_bank0 = 0;
  uint8_t mark_bank1 = 0;
};

using Party = std::array<Hero, party_size>;

// The EMS slots a portrait sheet may go to: every other slot of the game
// holds a bank, icons, sounds or the floors, which a sheet would overwrite.
inline constexpr std::array<uint8_t, 9> portrait_slots = {8, 14, 15, 16, 17, 18, 34, 35, 39};
inline bool is_portrait_slot(uint8_t slot) { return std::ranges::find(portrait_slots, slot) != portrait_slots.end(); }

}  // namespace records
