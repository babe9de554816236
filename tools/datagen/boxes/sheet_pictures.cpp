// The hero sheet's pages: parchment with a figure whose six equipment
// slots are sunk where the icons go, a gold frame for the portrait, the
// values' labels left of where their numbers end, troughs for the food and
// water bars, a dark plate for the name and the status lines, the close
// button in the lower right corner, and at the right either the button that
// turns to the spells or the spell book with its two buttons.
#include "tools/datagen/boxes/sheet_pictures.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "game/screens/hero_sheet.h"
#include "tools/datagen/boxes/box_painting.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

namespace pal = palette;
namespace layout = game::sheet_layout;

constexpr int glyph_height = 8;
constexpr uint8_t label_ink = pal::wood.at(2);

void raised(Canvas& c, Rect r, uint8_t face) { bevel(c, r, face, pal::sand.at(15), pal::wood.at(4)); }
void sunken(Canvas& c, Rect r, uint8_t face) { bevel(c, r, face, pal::wood.at(4), pal::sand.at(15)); }

void centred_text(Canvas& c, const std::vector<uint8_t>& font, const std::string& text, Rect r, int y, uint8_t ink) {
  paint_text(c, font, text, r.x + (r.w - text_width(text)) / 2, y, ink);
}

// Old parchment: light sand with blotches and a darker rim.
void parchment(Canvas& c, Rect r, NoiseGenerator& rng) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const int edge = std::min({x - r.x, y - r.y, r.x + r.w - 1 - x, r.y + r.h - 1 - y});
      int level = 12 + (rng.below(9) == 0 ? -1 : 0) + (edge < 3 ? edge - 3 : 0);
      if ((x / 7 + y / 5) % 11 == 0 && rng.below(3) == 0) --level;
      c.set(x, y, pal::sand.at(level));
    }
}

void thick_line(Canvas& c, int x0, int y0, int x1, int y1, int width, uint8_t colour) {
  for (int d = -width / 2; d <= width / 2; ++d) {
    draw_line(c, x0 + d, y0, x1 + d, y1, colour);
    draw_line(c, x0, y0 + d, x1, y1 + d, colour);
  }
}

// A figure's shadow behind the slots: head, trunk, an arm to each hand and
// the legs to the leg and foot slots.
void figure(Canvas& c) {
  const uint8_t shade = pal::sand.at(9);
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 24; ++x)
      if (std::hypot(x - 11.5, (y - 12.5) * 0.92) < 11.5) c.set(18 + x, 8 + y, shade);
  fill_rect(c, {26, 33, 9, 5}, shade);
  thick_line(c, 30, 40, 30, 80, 22, shade);
  thick_line(c, 40, 40, 76, 60, 7, shade);
  thick_line(c, 20, 40, 20, 70, 7, shade);
  thick_line(c, 24, 80, 21, 100, 9, shade);
  thick_line(c, 36, 80, 72, 88, 9, shade);
}

void equipment_slots(Canvas& c) {
  for (const auto& s : game::equipment_slot_positions)
    sunken(c, {s.x0, s.y0, s.x1 - s.x0 + 1, s.y1 - s.y0 + 1}, pal::stone.at(3));
}

void portrait_frame(Canvas& c) {
  const Rect inner = {layout::portrait_x, layout::portrait_y, 31, 32};
  fill_rect(c, {inner.x - 2, inner.y - 2, inner.w + 4, inner.h + 4}, pal::gold.at(12));
  fill_rect(c, {inner.x - 1, inner.y - 1, inner.w + 2, inner.h + 2}, pal::gold.at(6));
  fill_rect(c, inner, pal::black);
}

void value_labels(Canvas& c, const std::vector<uint8_t>& font) {
  static const char* labels[] = {"ANGRIFF", "RUESTUNG", "STUFE", "ERFAHRUNG",
                                 "LEBEN",   "MAX LEBEN", "MAGIE", "MAX MAGIE"};
  // A row higher than the numbers, so the last label keeps clear of the
  // poison's word just below it.
  for (size_t i = 0; i < layout::value_rows.size(); ++i)
    paint_text(c, font, labels[i], 99, layout::value_rows[i] - 1, label_ink);
  // Fighting above the line, the hero's growth and strength below.
  fill_rect(c, {99, 24, layout::values_right_x - 99, 1}, pal::sand.at(8));
}

void supplies(Canvas& c, const std::vector<uint8_t>& font) {
  const int trough_w = layout::supply_bar_max + 2;
  for (int bar_y : {layout::food_bar_y, layout::water_bar_y})
    sunken(c, {layout::supply_x - 1, bar_y, trough_w, layout::supply_bar_height + 1}, pal::grey.at(1));
  paint_text(c, font, "ESSEN", layout::supply_x + trough_w + 3, layout::food_bar_y - 4, label_ink);
  paint_text(c, font, "WASSER", layout::supply_x + trough_w + 3, layout::water_bar_y - 4, label_ink);
}

// The name in white with its shadow, the counters of poison and illness in
// white, the status line and the hand's text in the game's bright grey: all
// on dark plates (their labels, in black, stay on the parchment above).
void plates(Canvas& c) {
  // Room for two digits: the food's number follows close to the right.
  for (int x : {layout::poison_x, layout::illness_x})
    sunken(c, {x - 2, layout::condition_count_y + 1, 15, glyph_height}, pal::wood.at(4));
  sunken(c, {layout::name_x - 4, layout::name_y - 3, 132, glyph_height + 5}, pal::wood.at(4));
  sunken(c, {2, layout::status_y - 3, layout::strip_click_last_x, sheet_page_height - layout::status_y + 3},
         pal::grey.at(1));
}

void close_button(Canvas& c, const std::vector<uint8_t>& font) {
  const Rect r = {layout::close_x + 2, layout::close_y, sheet_page_width - layout::close_x - 4, 15};
  raised(c, r, pal::stone.at(6));
  centred_text(c, font, "ZURUECK", r, r.y + 4, pal::white);
}

// A closed book with a star on its cover.
void book(Canvas& c, int x0, int y0) {
  fill_rect(c, {x0, y0, 40, 50}, pal::red.at(5));
  fill_rect(c, {x0 + 3, y0 + 2, 34, 46}, pal::red.at(8));
  fill_rect(c, {x0 + 40, y0 + 2, 4, 47}, pal::sand.at(14));
  for (int k = 0; k < 47; k += 3) c.set(x0 + 41 + k % 2, y0 + 2 + k, pal::sand.at(9));
  for (int a = 0; a < 5; ++a) {
    const double t = a * 4 * 3.14159265358979 / 5 - 3.14159265358979 / 2, u = (a + 1) * 4 * 3.14159265358979 / 5 - 3.14159265358979 / 2;
    draw_line(c, x0 + 20 + int(std::lround(12 * std::cos(t))), y0 + 25 + int(std::lround(12 * std::sin(t))),
              x0 + 20 + int(std::lround(12 * std::cos(u))), y0 + 25 + int(std::lround(12 * std::sin(u))), pal::gold.at(13));
  }
}

constexpr Rect spell_area = {layout::spell_area_x, 0, sheet_page_width - layout::spell_area_x,
                             layout::spell_area_last_y + 1};

void spell_page_button(Canvas& c, const std::vector<uint8_t>& font) {
  const Rect r = {spell_area.x + 2, 3, spell_area.w - 5, spell_area.h - 5};
  raised(c, r, pal::stone.at(6));
  centred_text(c, font, "ZAUBER", r, 12, pal::white);
  book(c, r.x + (r.w - 44) / 2, 30);
  centred_text(c, font, "WAEHLEN", r, 92, pal::gold.at(13));
}

// A triangle pointing up or down, its point at (x, y).
void arrow(Canvas& c, int x, int y, bool up, uint8_t colour) {
  for (int k = 0; k < 5; ++k) fill_rect(c, {x - k, up ? y + k : y - k, 2 * k + 1, 1}, colour);
}

void spell_button(Canvas& c, const std::vector<uint8_t>& font, Rect r, const std::string& label, bool down,
                  bool pressed) {
  const int shift = pressed ? 1 : 0;
  if (pressed) sunken(c, r, pal::stone.at(3));
  else raised(c, r, pal::stone.at(6));
  centred_text(c, font, label, {r.x + shift, r.y, r.w, r.h}, r.y + 4 + shift, pal::white);
  arrow(c, r.x + r.w / 2 + shift, r.y + (down ? 22 : 14) + shift, !down, pal::gold.at(13));
}

// The spell book: the ready spell's name and cost on light plates, the
// entry's number on a dark one between the buttons.
void spell_book(Canvas& c, const std::vector<uint8_t>& font, bool pressed) {
  sunken(c, spell_area, pal::sand.at(13));
  centred_text(c, font, "ZAUBERBUCH", spell_area, 4, pal::red.at(6));
  const int plate_x = layout::spell_text_x - 3;
  paint_text(c, font, "SPRUCH", layout::spell_text_x, layout::spell_name_y - 11, label_ink);
  sunken(c, {plate_x, layout::spell_name_y - 3, sheet_page_width - 3 - plate_x, glyph_height + 5}, pal::sand.at(15));
  paint_text(c, font, "KOSTEN", layout::spell_text_x, layout::spell_cost_y - 11, label_ink);
  sunken(c, {plate_x, layout::spell_cost_y - 3, 34, glyph_height + 5}, pal::sand.at(15));
  paint_text(c, font, "NR", layout::spell_number_x - 3, layout::spell_number_y - 11, label_ink);
  sunken(c, {layout::spell_number_x - 5, layout::spell_number_y - 3, 22, glyph_height + 5}, pal::grey.at(1));
  const int top = 82, height = 28;
  spell_button(c, font, {layout::next_spell_x0 + 1, top, layout::next_spell_x1 - layout::next_spell_x0 - 1, height},
               "VOR", true, pressed);
  spell_button(c, font, {layout::previous_spell_x + 1, top, sheet_page_width - layout::previous_spell_x - 4, height},
               "RUECK", false, pressed);
}

Canvas sheet_page(const std::vector<uint8_t>& font, int page, bool pressed) {
  Canvas c(sheet_page_width, sheet_page_height, pal::sand.at(11));
  NoiseGenerator rng(114);
  parchment(c, {0, 0, sheet_page_width, sheet_page_height}, rng);
  figure(c);
  equipment_slots(c);
  portrait_frame(c);
  value_labels(c, font);
  supplies(c, font);
  plates(c);
  close_button(c, font);
  if (page == game::sheet_equipment_page) spell_page_button(c, font);
  else spell_book(c, font, pressed);
  return c;
}

void generate_sheet_pictures(const std::filesystem::path& source, const std::filesystem::path& out) {
  const auto font = read_font_source(source / "fonts" / "z66.txt");
  write_bytes(out / "NBOX3.MCB", mcb_picture_file(paint_sheet_page(font, game::sheet_equipment_page)));
  write_bytes(out / "NBOX5.MCB", mcb_picture_file(paint_sheet_page(font, game::sheet_spell_page)));
  write_bytes(out / "NBOX6.MCB", mcb_picture_file(paint_pressed_spell_buttons(font)));
}

const RegisterGenerator sheet_pictures_generator("hero sheet", 60, &generate_sheet_pictures);

}  // namespace

Canvas paint_sheet_page(const std::vector<uint8_t>& font, int page) { return sheet_page(font, page, false); }

Canvas paint_pressed_spell_buttons(const std::vector<uint8_t>& font) {
  const Canvas page = sheet_page(font, game::sheet_spell_page, true);
  return crop(page, {layout::pressed_button_x, layout::pressed_button_y, sheet_page_width - layout::pressed_button_x,
                     layout::spell_area_last_y + 1});
}

}  // namespace datagen
