// The fifty cells the first-person view is built from; slot 22 is the
// party's cell, slot 17 the cell ahead.
#pragma once
#include <array>
#include <cstdint>

namespace game {

constexpr int view_slot_count = 50;
constexpr int party_slot = 22;
constexpr int ahead_slot = 17;

struct ViewSlots {
  std::array<uint8_t, view_slot_count> types{};
  std::array<int16_t, view_slot_count> cells{};
  std::array<int16_t, view_slot_count> monsters{};
};

extern ViewSlots view_slots;

}  // namespace game
