#include "tools/datagen/boxes/companion_dialog_picture.h"

#include <filesystem>
#include <string>

#include "tools/datagen/boxes/box_painting.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

namespace pal = palette;

// Both ends included, as the dialog tests them.
Rect zone(int x0, int x1, int y0, int y1) { return {x0, y0, x1 - x0 + 1, y1 - y0 + 1}; }

void plate(Canvas& c, Rect r) { bevel(c, r, pal::stone.at(6), pal::stone.at(11), pal::stone.at(3)); }
void sunken(Canvas& c, Rect r, uint8_t face) { bevel(c, r, face, pal::stone.at(3), pal::stone.at(11)); }

void label(Canvas& c, const std::vector<uint8_t>& font, Rect r, const std::string& text) {
  int x = r.x + (r.w - text_width(text)) / 2, y = r.y + (r.h - 8) / 2 + 1;
  paint_text(c, font, text, x + 1, y + 1, pal::stone.at(2));
  paint_text(c, font, text, x, y, pal::white);
}

// A triangle pointing up (or down) inside a scroll button, with a bar above
// (below) it for the jumps to the ends and a second triangle for a page.
enum class Mark { one, page, end };
void arrow(Canvas& c, Rect r, bool up, Mark mark) {
  const uint8_t ink = pal::gold.at(13);
  int cx = r.x + r.w / 2;
  auto triangle = [&](int tip) {
    for (int i = 0; i < 3; ++i) fill_rect(c, {cx - i, up ? tip + i : tip - i, 2 * i + 1, 1}, ink);
  };
  int top = r.y + 2, bottom = r.y + r.h - 3;
  switch (mark) {
    case Mark::one: triangle(up ? top + 1 : bottom - 1); break;
    case Mark::page:
      triangle(up ? top : bottom);
      triangle(up ? top + 3 : bottom - 3);
      break;
    case Mark::end:
      fill_rect(c, {cx - 2, up ? top : bottom, 5, 1}, ink);
      triangle(up ? top + 2 : bottom - 2);
      break;
  }
}

void pointer_picture(Canvas& c) {
  const Rect p = companion_dialog_pointer;
  fill_rect(c, p, pal::transparent);
  // An arrow to the upper left: an outline with a light inside.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x <= y && x < 6; ++x) c.set(p.x + x, p.y + y, x == 0 || x == y ? pal::grey.at(0) : pal::white);
  fill_rect(c, {p.x + 3, p.y + 6, 2, 3}, pal::grey.at(0));
  c.set(p.x + 4, p.y + 7, pal::white);
}

}  // namespace

Canvas companion_dialog_picture(const std::vector<uint8_t>& font) {
  Canvas pic(320, 200, companion_dialog_backdrop);
  bevel(pic, {0, 0, 320, 200}, companion_dialog_backdrop, pal::stone.at(5), pal::stone.at(0));
  paint_text(pic, font, "DATEIEN", 18, 19, pal::gold.at(12));

  // The list: numbers end at x 50, names start at x 70, rows 11 pixels apart from y 32.
  Rect list = zone(18, 194, 31, 94);
  sunken(pic, list, pal::stone.at(8));
  fill_rect(pic, {list.x + 1, list.y + 1, 37, list.h - 2}, pal::stone.at(6));
  for (int row = 1; row < 6; ++row) fill_rect(pic, {list.x + 1, 30 + 11 * row, list.w - 2, 1}, pal::stone.at(7));

  // The scroll column: one up, a page up, the first, the last, a page down, one down.
  struct Scroll {
    Rect area;
    bool up;
    Mark mark;
  };
  const Scroll scrolls[] = {
      {zone(205, 217, 20, 28), true, Mark::one},   {zone(205, 217, 30, 38), true, Mark::page},
      {zone(205, 217, 41, 49), true, Mark::end},   {zone(205, 217, 75, 83), false, Mark::end},
      {zone(205, 217, 86, 94), false, Mark::page}, {zone(205, 217, 97, 104), false, Mark::one},
  };
  for (const Scroll& s : scrolls) {
    plate(pic, s.area);
    arrow(pic, s.area, s.up, s.mark);
  }
  sunken(pic, {209, 52, 5, 21}, pal::stone.at(2));

  // The title and the chosen name, both drawn in white.
  sunken(pic, {230, 40, 66, 15}, pal::stone.at(2));
  // The name's last row touches the row above the buttons: the field has no lower edge.
  sunken(pic, {28, 110, 120, 13}, pal::stone.at(2));
  fill_rect(pic, {29, 122, 118, 1}, pal::stone.at(2));

  // The buttons: accept, a new name, a plate that does nothing, cancel.
  const Rect accept = zone(7, 59, 124, 136), new_name = zone(63, 115, 124, 136), blank = zone(120, 172, 124, 136),
             cancel = zone(188, 241, 124, 136);
  for (Rect r : {accept, new_name, blank, cancel}) plate(pic, r);
  label(pic, font, accept, "OK");
  label(pic, font, new_name, "NEU");
  label(pic, font, cancel, "ABBRUCH");

  // The name entry: its message in a dark colour, the typed name in white ending at x 220.
  sunken(pic, {44, 145, 246, 13}, pal::sand.at(13));
  sunken(pic, {160, 161, 80, 13}, pal::stone.at(5));
  // The count line, centred at y 185 in black.
  sunken(pic, {8, 181, 304, 14}, pal::sand.at(12));

  pointer_picture(pic);
  return pic;
}

namespace {

void generate_companion_dialog(const std::filesystem::path& source, const std::filesystem::path& out) {
  auto font = read_font_source(source / "fonts" / "z66.txt");
  write_bytes(out / "FILE.MCP", mcp_picture_file(companion_dialog_picture(font), pal::game_palette()));
}

const RegisterGenerator companion_dialog_generator("companion file dialog", 60, &generate_companion_dialog);

}  // namespace
}  // namespace datagen
