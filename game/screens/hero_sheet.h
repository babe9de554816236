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

// Where the sheet draws and what its clicks hit; the data set paints its
// pages ("NBOX3.MCB", "NBOX5.MCB", both 320 wide, into buffer 4 at (0, 0))
// and the pressed spell button ("NBOX6.MCB", onto the screen) to match.
namespace sheet_layout {
struct Zone {
  int x0, x1, y0, y1;  // both ends included
  constexpr bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
constexpr int portrait_x = 63, portrait_y = 7;  // face 2 of the hero's sheet, 31 x 32
constexpr Zone portrait_zone = {64, 92, 8, 37};
constexpr int name_x = 75, name_y = 113;  // and its shadow one down and right
// The eight values end at x 200: attack, armour, level, experience, hit
// points and their maximum, magic and its maximum.
constexpr int values_right_x = 200;
inline constexpr std::array<int, 8> value_rows = {8, 16, 26, 34, 42, 50, 58, 66};
// Food and water: the amount, and under it a bar of half the amount.
constexpr int supply_x = 116, supply_bar_height = 4, supply_bar_max = 50;
constexpr int food_number_y = 84, food_bar_y = 91, water_number_y = 99, water_bar_y = 106;
constexpr int condition_label_y = 72, condition_count_y = 78;
constexpr int poison_x = 100, illness_x = 160;
// The spell page: the entry's number, the ready spell's name and its cost.
constexpr int spell_number_x = 264, spell_number_y = 94;
constexpr int spell_text_x = 225, spell_name_y = 30, spell_cost_y = 58;
constexpr int pressed_button_x = 244, pressed_button_y = 0;
// A click at x 211 or more and y 115 or less turns to the spell page; on it,
// x 223 to 251 takes the next spell and x 281 or more the one before.
constexpr int spell_area_x = 211, spell_area_last_y = 115;
constexpr int next_spell_x0 = 223, next_spell_x1 = 251, previous_spell_x = 281;
// x 234 or more and y 125 or more closes the sheet.
constexpr int close_x = 234, close_y = 125;
constexpr int status_x = 5, status_y = 126, hand_text_y = 134;
// The panel's faces below the page pick another hero.
inline constexpr std::array<Zone, 3> hero_zones = {{{9, 39, 144, 175}, {84, 116, 144, 175}, {159, 190, 144, 175}}};
constexpr int strip_click_y = 181, strip_click_last_x = 231;
}  // namespace sheet_layout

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
