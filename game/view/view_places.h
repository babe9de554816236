// The slots the first-person view draws from, by column and depth, and the
// facings its decoration tests compare with. Every per-slot table of the
// view lists its nine slots in the order of `view_places`.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

// Left column, centre column, right column; far to near in each.
inline constexpr std::array<int, 9> view_places = {6, 11, 16, 7, 12, 17, 8, 13, 18};

// The place of a slot in view_places, or -1 for a slot not among them.
constexpr int view_place(int slot) {
  for (int p = 0; p < int(view_places.size()); ++p)
    if (view_places[std::size_t(p)] == slot) return p;
  return -1;
}

// Depth (cells ahead) and lateral offset (cells to the right) of the row
// slots 0 to 39; the view draws from no other slots but 49's twin 22.
constexpr int row_slot_depth(int slot) { return 4 - slot / 5; }
constexpr int row_slot_lateral(int slot) { return slot % 5 - 2; }

enum class ViewColumn : uint8_t { left, centre, right };

constexpr ViewColumn view_column(int place) {
  return place < 3 ? ViewColumn::left : place < 6 ? ViewColumn::centre : ViewColumn::right;
}

// 150 and above is drawn as a wall: the illusory wall and the stairs too.
constexpr bool is_wall_type(uint8_t t) { return t >= 150; }

// Turning left from west faces south, turning right from south faces west.
constexpr int left_facing(int facing) { return facing == 1 ? 4 : facing - 1; }
constexpr int right_facing(int facing) { return facing == 4 ? 1 : facing + 1; }

// The facing whose look shows the inner face of a wall in this column; 0
// for the centre, which shows no side faces.
constexpr int column_facing(ViewColumn c, int facing) {
  return c == ViewColumn::left ? left_facing(facing) : c == ViewColumn::right ? right_facing(facing) : 0;
}

}  // namespace game
