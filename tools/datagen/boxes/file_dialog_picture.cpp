// The load and save dialog's picture "FILKIT1.PIC": a list box of six rows,
// the scroll column beside it, the line of the chosen name, the OK, NEU and
// cancel buttons, room for the name entry and the count line. Everything
// lies where the dialog draws its texts and tests its clicks, and each
// place has the shade its text colour reads on: black rows, title and count
// line on light plates, the light name and number on dark fields.
#include "tools/datagen/boxes/file_dialog_picture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "lib/file_dialog.h"
#include "tools/datagen/boxes/box_painting.h"
#include "tools/datagen/canvas.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

namespace pal = palette;
namespace layout = lib::file_dialog_layout;
using Action = layout::Action;

constexpr int glyph_height = 8;

constexpr const layout::Zone& zone_of(Action a) {
  for (const auto& z : layout::zones)
    if (z.action == a) return z;
  return layout::zones[0];
}

constexpr Rect area(const layout::Zone& z) { return {z.x0, z.y0, z.x1 - z.x0 + 1, z.y1 - z.y0 + 1}; }

void raised(Canvas& c, Rect r, uint8_t face) { bevel(c, r, face, pal::stone.at(11), pal::stone.at(1)); }
void sunken(Canvas& c, Rect r, uint8_t face) { bevel(c, r, face, pal::stone.at(1), pal::stone.at(9)); }

// A plate for a line of dark text at y, as wide as r says.
void text_plate(Canvas& c, int x, int w, int text_y) {
  sunken(c, {x, text_y - 3, w, glyph_height + 6}, pal::sand.at(12));
}

void list_box(Canvas& c) {
  const layout::Zone& rows = zone_of(Action::select_row);
  sunken(c, {rows.x0 - 2, rows.y0 - 2, rows.x1 - rows.x0 + 5, rows.y1 - rows.y0 + 5}, pal::sand.at(9));
  for (int row = 1; row < lib::FILE_DIALOG_ROWS; ++row)
    fill_rect(c, {rows.x0, layout::first_row_y + layout::slot_step * row, rows.x1 - rows.x0 + 1, 1},
              pal::sand.at(7));
}

// A triangle of four rows pointing up or down, its point at (x, y).
void arrow(Canvas& c, int x, int y, bool up, uint8_t colour) {
  for (int k = 0; k < 4; ++k) fill_rect(c, {x - k, up ? y + k : y - k, 2 * k + 1, 1}, colour);
}

void scroll_button(Canvas& c, Action a) {
  const layout::Zone& z = zone_of(a);
  raised(c, area(z), pal::stone.at(6));
  const int mid = (z.x0 + z.x1) / 2, top = z.y0 + 2, bottom = z.y1 - 2;
  const uint8_t ink = pal::white;
  switch (a) {
    case Action::up_one: arrow(c, mid, top + 1, true, ink); break;
    case Action::down_one: arrow(c, mid, bottom - 1, false, ink); break;
    case Action::up_five:
      arrow(c, mid, top - 1, true, ink);
      arrow(c, mid, top + 2, true, ink);
      break;
    case Action::down_six:
      arrow(c, mid, bottom + 1, false, ink);
      arrow(c, mid, bottom - 2, false, ink);
      break;
    case Action::first:
      fill_rect(c, {mid - 3, top, 7, 1}, ink);
      arrow(c, mid, top + 2, true, ink);
      break;
    case Action::last:
      fill_rect(c, {mid - 3, bottom, 7, 1}, ink);
      arrow(c, mid, bottom - 2, false, ink);
      break;
    default: break;
  }
}

void scroll_column(Canvas& c) {
  const layout::Zone& first = zone_of(Action::first);
  const layout::Zone& last = zone_of(Action::last);
  // The groove between the buttons that jump to the ends.
  sunken(c, {first.x0 + 3, first.y1 + 2, first.x1 - first.x0 - 5, last.y0 - first.y1 - 3}, pal::stone.at(2));
  for (Action a : {Action::up_one, Action::up_five, Action::first, Action::last, Action::down_six, Action::down_one})
    scroll_button(c, a);
}

void button(Canvas& c, const std::vector<uint8_t>& font, Action a, const std::string& label) {
  const layout::Zone& z = zone_of(a);
  raised(c, area(z), pal::stone.at(6));
  if (!label.empty())
    paint_text(c, font, label, z.x0 + (z.x1 - z.x0 + 1 - text_width(label)) / 2, layout::new_label_y, pal::white);
}

}  // namespace

Canvas paint_file_dialog(const std::vector<uint8_t>& font) {
  Canvas pic(320, 200, pal::stone.at(3));
  raised(pic, {0, 0, 320, 200}, pal::stone.at(4));
  fill_rect(pic, {3, 3, 314, 194}, pal::stone.at(3));
  // The selected entry's number, and the title the dialog writes.
  sunken(pic, {layout::number_x - 4, layout::number_y - 3, 30, glyph_height + 6}, pal::stone.at(1));
  text_plate(pic, layout::save_title_x - 6, 320 - layout::save_title_x, layout::title_y);
  paint_text(pic, font, "SPIELSTAENDE", zone_of(Action::select_row).x0, 18, pal::stone.at(12));
  list_box(pic);
  scroll_column(pic);
  const layout::Zone& rows = zone_of(Action::select_row);
  sunken(pic, {rows.x0 - 2, layout::name_y - 3, rows.x1 - rows.x0 + 5, glyph_height + 6}, pal::stone.at(1));
  button(pic, font, Action::ok, "OK");
  button(pic, font, Action::new_name, "");  // the dialog writes NEU where it serves
  button(pic, font, Action::cancel, "ABBRUCH");
  // The name entry: its line of advice, then the field the name grows in
  // leftwards from entry_x, with the marker after it.
  text_plate(pic, 8, 304, layout::entry_message_y);
  const int field_left = layout::entry_x - 6 * layout::entry_max_len - 6;
  sunken(pic, {field_left, layout::entry_y - 3, layout::entry_x + 14 - field_left, glyph_height + 6},
         pal::stone.at(1));
  text_plate(pic, 8, 304, layout::count_line_y);
  return pic;
}

namespace {

void generate_file_dialog(const std::filesystem::path& source, const std::filesystem::path& out) {
  auto font = read_font_source(source / "fonts" / "z66.txt");
  write_bytes(out / "FILKIT1.PIC", raw_picture_file(paint_file_dialog(font)));
}

const RegisterGenerator file_dialog_generator("file dialog", 60, &generate_file_dialog);

}  // namespace
}  // namespace datagen
