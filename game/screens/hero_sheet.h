// The hero sheet, opened by a left click on a portrait: a page over the view
// with the hero's portrait, name, equipment, food and water, values and
// conditions, and on a second page the spell that is ready to cast. The
// party panel below it stays visible, and its faces switch to another hero.
// The hand equips and unequips items and is used on the portrait. The world
// stands still meanwhile: the sheet runs its own loop without world ticks.
#pragma once
#include <array>
#include <cstdint>

namespace game {

enum SheetPage : int { sheet_equipment_page = 1, sheet_spell_page = 2 };

// The six equipment slots: where each icon is drawn, the zone a click hits
// (both ends included) and the one item kind it takes (0: any kind).
struct EquipmentSlot {
  int16_t icon_x, icon_y;
  int16_t x0, x1, y0, y1;
  int16_t kind;
  constexpr bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
inline constexpr std::array<EquipmentSlot, 6> equipment_slot_positions = {{
    {22, 13, 19, 40, 10, 31, 11},
    {11, 38, 8, 29, 35, 56, 12},
    {14, 64, 11, 32, 61, 82, 0},
    {71, 53, 68, 89, 50, 71, 0},
    {14, 90, 11, 32, 87, 108, 13},
    {67, 79, 64, 85, 76, 97, 14},
}};

// The pointer on the sheet stays within these.
constexpr int sheet_pointer_max_x = 300, sheet_pointer_max_y = 184;
constexpr uint8_t sheet_item_frames = 60;

// The slot whose zone holds (x, y) (the later one where zones overlap), or -1.
int equipment_slot_at(int x, int y);

// Whether item may go onto slot 0 to 5: any kind into the two hands, the
// slot's own kind elsewhere. An item numbered above 255 never does: the
// slots hold item numbers in one byte.
bool slot_admits(int slot, int item);

// A click on slot 0 to 5 of hero 0 to 2: an empty hand takes the slot's
// item, a held item goes onto an empty slot or changes places with the
// slot's, where the slot admits it; the hero's values follow at once.
void click_equipment_slot(int hero, int slot);

// Hero 0 to 2 (as a byte; any other hero opens nothing). Returns once the
// sheet is closed, with the view background and the panel drawn again.
void show_hero_sheet(int hero);

}  // namespace game
