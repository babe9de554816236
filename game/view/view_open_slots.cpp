#include "game/view/view_open_slots.h"

#include <array>
#include <cstddef>

#include "game/view/dungeon_view.h"
#include "game/view/view_bank_places.h"
#include "game/view/view_drawing.h"
#include "game/view/view_places.h"
#include "game/view/view_slots.h"
#include "game/world/floor_map.h"

namespace game {
namespace {

// Entries by place (see view_places); 0 draws nothing.
using PlaceEntries = std::array<uint8_t, 9>;

constexpr std::array<std::array<uint8_t, 2>, 9> door_frames = {{
    {121, 0}, {42, 0}, {0, 0}, {28, 29}, {26, 27}, {24, 25}, {122, 0}, {43, 0}, {0, 0},
}};
// The closed leaf; the three steps of a moving door follow it.
constexpr PlaceEntries leaves_style_1 = {113, 44, 123, 38, 34, 30, 117, 48, 127};
constexpr PlaceEntries leaves_style_2 = {233, 221, 243, 217, 213, 209, 237, 225, 247};
constexpr PlaceEntries holes = {111, 109, 107, 105, 103, 101, 112, 110, 108};
constexpr PlaceEntries plates = {149, 146, 143, 148, 145, 142, 150, 147, 144};
constexpr PlaceEntries items_lying = {160, 157, 154, 159, 156, 153, 161, 158, 155};

constexpr uint8_t plate_on_party_cell = 141;
constexpr uint8_t doorway_with_wall_ahead = 151;
constexpr uint8_t items_on_party_cell = 152;

constexpr uint8_t type_floor_object = 7;
constexpr uint8_t type_event_square = 101;
constexpr uint8_t type_painted_hole = 109, type_hole = 110;
constexpr uint8_t type_plate = 111;
constexpr uint8_t first_scenery_object = 122, last_scenery_object = 124;
constexpr uint8_t first_door = 130, last_door = 141;
constexpr uint8_t door_open = 134, door2_open = 139;

// Panel strips that the near and middle objects of the side columns reach over.
constexpr PanelStrip strip_slot_16{10, 19, 22, 100};
constexpr PanelStrip strip_slot_13{208, 20, 20, 100};
constexpr PanelStrip strip_slot_18{208, 19, 40, 101};

constexpr std::array<const PanelStrip*, 9> scenery_object_strips = {
    nullptr, nullptr, &strip_slot_16, nullptr, nullptr, nullptr, nullptr, &strip_slot_13, &strip_slot_18};

// Counter values 0 to 4 show the first frame, 5 to 10 the second.
constexpr uint8_t last_first_frame_count = 4;

bool is_door(uint8_t t) { return t >= first_door && t <= last_door; }
bool is_open_door(uint8_t t) { return t == door_open || t == door2_open; }
bool is_shown_hole(uint8_t t) { return t == type_painted_hole || t == type_hole; }

void draw_if_any(uint8_t entry) {
  if (entry != 0) draw_entry(entry);
}

void draw_bank_place(int bank, const BankPlace& p, int frame = 0, const PanelStrip* strip = nullptr) {
  if (p.sprite < 0) return;
  draw_bank_sprite(bank, p.sprite + frame, p.x, p.y);
  if (strip) restore_panel_strip(*strip);
}

void draw_frame(int place) {
  for (uint8_t e : door_frames[size_t(place)]) draw_if_any(e);
}

// Closed and locked doors show the first leaf, a moving door the leaf of
// its step.
void draw_leaf(int place, uint8_t t) {
  bool second_style = (t >= 135 && t <= 138) || t == 141;
  int step = t == 140 || t == 141 ? 0 : (t - first_door) % 5;
  uint8_t closed = (second_style ? leaves_style_2 : leaves_style_1)[size_t(place)];
  draw_entry(uint8_t(closed + step));
}

void draw_items(int place, int slot) {
  int cell = view_slots.cells[size_t(slot)];
  if (is_cell_on_floor(cell) && floor_item_flags[size_t(cell)] != 0) draw_if_any(items_lying[size_t(place)]);
}

void draw_scenery_object(int place, uint8_t t) {
  if (t >= first_scenery_object && t <= last_scenery_object)
    draw_bank_place(scenery_objects_bank, scenery_object_places[size_t(place)], 0,
                    scenery_object_strips[size_t(place)]);
}

void draw_floor_object(int place, uint8_t t) {
  if (t == type_floor_object) draw_bank_place(floor_object_bank, floor_object_places[size_t(place)]);
}

void draw_event_square(int place, uint8_t t) {
  if (t != type_event_square) return;
  int frame = square_anim_counter <= last_first_frame_count ? 0 : 1;
  draw_bank_place(event_square_bank, event_square_places[size_t(place)], frame);
}

}  // namespace

void draw_open_side_slot(int slot, uint8_t t) {
  int place = view_place(slot);
  if (place < 0) return;
  bool near = slot == ahead_left_slot || slot == ahead_right_slot;
  if (is_door(t)) {
    draw_frame(place);
    if (!is_open_door(t)) {
      draw_leaf(place, t);
      return;
    }
  } else if (is_shown_hole(t)) {
    draw_entry(holes[size_t(place)]);
  } else if (t == type_plate) {
    draw_entry(plates[size_t(place)]);
  }
  draw_scenery_object(place, t);
  draw_items(place, slot);
  if (!near) draw_event_square(place, t);
  monster_step(slot);
  missile_step(slot);
}

void draw_open_centre_slot(int slot, uint8_t t) {
  int place = view_place(slot);
  if (place < 0) return;
  if (is_shown_hole(t)) {
    draw_entry(holes[size_t(place)]);
    // Right ahead the painted hole leaves room for what lies beyond it.
    if (slot != ahead_slot || t == type_hole) return;
  } else if (t == type_plate) {
    draw_entry(plates[size_t(place)]);
  }
  draw_items(place, slot);
  if (is_door(t)) {
    draw_frame(place);
    if (!is_open_door(t)) {
      draw_leaf(place, t);
      return;
    }
  }
  draw_scenery_object(place, t);
  draw_floor_object(place, t);
  draw_event_square(place, t);
  monster_step(slot);
  missile_step(slot);
}

void draw_party_cell() {
  uint8_t t = view_slots.types[party_slot];
  if (t == type_plate) draw_entry(plate_on_party_cell);
  if (is_open_door(t) && is_wall_type(view_slots.types[ahead_slot])) draw_entry(doorway_with_wall_ahead);
  int cell = view_slots.cells[party_slot];
  if (is_cell_on_floor(cell) && floor_item_flags[size_t(cell)] != 0) draw_entry(items_on_party_cell);
  missile_step(party_slot);
}

}  // namespace game
