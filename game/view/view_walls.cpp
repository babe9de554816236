#include "game/view/view_walls.h"

#include <array>
#include <cstddef>

#include "game/view/view_bank_places.h"
#include "game/view/view_drawing.h"
#include "game/view/view_places.h"
#include "game/view/view_slots.h"

namespace game {
namespace {

struct SlotPieces {
  int slot;
  std::array<uint8_t, 2> entries;  // in drawing order; 0 for none
};

constexpr std::array<SlotPieces, 4> far_side_walls = {{{5, {22, 14}}, {10, {20, 0}}, {9, {23, 15}}, {14, {21, 0}}}};

constexpr std::array<SlotPieces, 11> wall_pieces = {{
    {6, {18, 12}}, {11, {7, 16}}, {16, {9, 3}}, {21, {4, 0}}, {7, {11, 0}}, {12, {6, 0}},
    {17, {1, 0}},  {8, {19, 13}}, {13, {17, 8}}, {18, {10, 2}}, {23, {5, 0}},
}};

// Entries by place (see view_places); 0 draws nothing.
using PlaceEntries = std::array<uint8_t, 9>;

struct EntryFamily {
  uint8_t base;
  PlaceEntries front;
  PlaceEntries side;
};

constexpr std::array<EntryFamily, 8> entry_families = {{
    {150, {95, 90, 0, 94, 88, 86, 96, 92, 0}, {0, 99, 97, 0, 0, 0, 0, 100, 98}},
    {154, {95, 91, 0, 94, 89, 87, 96, 93, 0}, {0, 99, 97, 0, 0, 0, 0, 100, 98}},
    {160, {71, 67, 0, 65, 63, 61, 73, 69, 0}, {84, 80, 76, 0, 0, 0, 85, 81, 77}},
    {164, {0, 0, 0, 0, 208, 207, 0, 0, 0}, {}},
    {168, {0, 0, 0, 0, 0, 139, 0, 0, 0}, {}},
    {172, {0, 0, 0, 0, 0, 140, 0, 0, 0}, {}},
    {180, {70, 66, 0, 64, 62, 60, 72, 68, 0}, {82, 78, 74, 0, 0, 0, 83, 79, 75}},
    {210, {167, 165, 0, 164, 163, 162, 168, 166, 0}, {84, 80, 169, 0, 0, 0, 85, 81, 170}},
}};

// Families 240 and 244 come from the wall scenery bank, the bigger sprites
// of the side columns reaching past the window onto the panel.
constexpr uint8_t scenery_family_a = 240, scenery_family_b = 244;
constexpr PanelStrip strip_left{15, 24, 17, 50};
constexpr PanelStrip strip_right{208, 24, 20, 50};
constexpr std::array<const PanelStrip*, 9> scenery_front_strips = {
    nullptr, &strip_left, nullptr, nullptr, nullptr, nullptr, nullptr, &strip_right, nullptr};

// One-sided decorations: 215 + 4 x kind + (facing - 1).
constexpr uint8_t one_sided_first = 215, one_sided_last = 230;
constexpr PlaceEntries one_sided_front_base = {191, 183, 0, 179, 175, 171, 195, 187, 0};
constexpr uint8_t one_sided_side_slot_11 = 205, one_sided_side_slot_13 = 206;
constexpr std::array<uint8_t, 4> one_sided_side_slot_16 = {201, 203, 201, 199};
constexpr std::array<uint8_t, 4> one_sided_side_slot_18 = {202, 204, 202, 200};

// Stairs: near and middle from the view table, far ones as an opaque copy
// straight from a kit.
constexpr uint8_t stairs_up = 201, stairs_down = 202;
struct StairsPlace {
  uint8_t up, down;  // entries, 0 where the stairs are copied or not shown
  int16_t copy_x;    // where the far stairs are copied to; 0 for no copy
};
constexpr int16_t stairs_copy_y = 28;
constexpr int stairs_copy_w = 30, stairs_copy_h = 36;
struct KitSource {
  int buffer, x, y;
};
constexpr KitSource stairs_up_far{2, 279, 132};
constexpr KitSource stairs_down_far{1, 206, 144};

constexpr std::array<StairsPlace, 9> stairs_places = {{
    {0, 0, 57}, {135, 136, 0}, {0, 0, 0}, {0, 0, 105}, {133, 134, 0}, {131, 132, 0}, {0, 0, 153}, {137, 138, 0},
    {0, 0, 0},
}};

constexpr std::array<uint8_t, 10> family_bases = {150, 154, 160, 164, 168, 172, 180, 210, 240, 244};

void draw_pieces(const SlotPieces& p) {
  for (uint8_t e : p.entries)
    if (e != 0) draw_entry(e);
}

void draw_if_any(uint8_t entry) {
  if (entry != 0) draw_entry(entry);
}

void draw_stairs(int place, uint8_t type) {
  const StairsPlace& s = stairs_places[size_t(place)];
  bool up = type == stairs_up;
  if (s.copy_x != 0) {
    const KitSource& k = up ? stairs_up_far : stairs_down_far;
    copy_kit_rect(k.buffer, k.x, k.y, stairs_copy_w, stairs_copy_h, s.copy_x, stairs_copy_y);
    return;
  }
  draw_if_any(up ? s.up : s.down);
}

void draw_scenery(const BankPlace& p, int offset, const PanelStrip* strip) {
  if (p.sprite < 0) return;
  draw_bank_sprite(wall_scenery_bank, p.sprite + offset, p.x, p.y);
  if (strip) restore_panel_strip(*strip);
}

void draw_one_sided(int place, uint8_t type, int facing, int side_facing) {
  int kind = (type - one_sided_first) / 4;
  int face = (type - one_sided_first) % 4 + 1;
  if (face == facing) {
    uint8_t base = one_sided_front_base[size_t(place)];
    if (base != 0) draw_entry(uint8_t(base + kind));
    return;
  }
  if (face != side_facing) return;
  switch (view_places[size_t(place)]) {
    case 11: draw_entry(one_sided_side_slot_11); break;
    case 13: draw_entry(one_sided_side_slot_13); break;
    case 16: draw_entry(one_sided_side_slot_16[size_t(kind)]); break;
    case 18: draw_entry(one_sided_side_slot_18[size_t(kind)]); break;
    default: break;
  }
}

// The family of a decorated wall type b + f, as its base b; 0 for none.
uint8_t family_of(uint8_t type) {
  for (uint8_t b : family_bases)
    if (type > b && type <= b + 4) return b;
  return 0;
}

void draw_family(int place, uint8_t type, int facing, int side_facing) {
  uint8_t base = family_of(type);
  if (base == 0) return;
  int face = type - base;
  bool front = face == facing;
  bool side = !front && side_facing != 0 && face == side_facing;
  if (!front && !side) return;
  if (base == scenery_family_a || base == scenery_family_b) {
    int offset = base == scenery_family_b ? wall_scenery_second_family : 0;
    if (front) draw_scenery(wall_scenery_front_places[size_t(place)], offset, scenery_front_strips[size_t(place)]);
    else draw_scenery(wall_scenery_side_places[size_t(place)], offset, nullptr);
    return;
  }
  for (const EntryFamily& f : entry_families)
    if (f.base == base) draw_if_any(front ? f.front[size_t(place)] : f.side[size_t(place)]);
}

void draw_decoration(int place, uint8_t type, int facing) {
  int side_facing = column_facing(view_column(place), facing);
  if (type == stairs_up || type == stairs_down) draw_stairs(place, type);
  else if (type >= one_sided_first && type <= one_sided_last) draw_one_sided(place, type, facing, side_facing);
  else draw_family(place, type, facing, side_facing);
}

}  // namespace

void draw_far_side_walls() {
  for (const SlotPieces& p : far_side_walls)
    if (is_wall_type(view_slots.types[size_t(p.slot)])) draw_pieces(p);
}

void draw_wall_slot(int slot, uint8_t type, int facing) {
  for (const SlotPieces& p : wall_pieces)
    if (p.slot == slot) draw_pieces(p);
  int place = view_place(slot);
  // The plain wall and the walls beside the party show nothing more.
  if (place < 0 || type == 150) return;
  draw_decoration(place, type, facing);
}

}  // namespace game
