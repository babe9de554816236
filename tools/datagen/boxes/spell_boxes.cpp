// The boxes two spells show on the screen: the teleport dialog "NBOX7.MCB"
// over the view window, its halves the two buttons (set the mark here, jump
// to it) with light plates where the game writes the cells and floors, and
// the magic sight's emblem "NBOX8.MCB", a narrow strip at the left of the
// view so that the view itself, seen through the lifted wall, stays in
// sight.
#include "tools/datagen/boxes/spell_boxes.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "game/party/spell_screens.h"
#include "tools/datagen/boxes/box_painting.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

namespace pal = palette;

constexpr int glyph_height = 8;

void raised(Canvas& c, Rect r, uint8_t face) { bevel(c, r, face, pal::stone.at(11), pal::stone.at(1)); }
void sunken(Canvas& c, Rect r, uint8_t face) { bevel(c, r, face, pal::stone.at(1), pal::stone.at(9)); }

void centred_text(Canvas& c, const std::vector<uint8_t>& font, const std::string& text, Rect r, int y, uint8_t ink) {
  paint_text(c, font, text, r.x + (r.w - text_width(text)) / 2, y, ink);
}

// One half of the dialog: its title, the labels and plates of a cell and a
// floor whose numbers end at right_x, and its button.
void half(Canvas& c, const std::vector<uint8_t>& font, Rect r, const std::string& title, int right_x,
          const std::string& button) {
  sunken(c, r, pal::stone.at(4));
  centred_text(c, font, title, r, r.y + 5, pal::gold.at(13));
  paint_text(c, font, "ZELLE", r.x + 6, game::teleport_cell_y, pal::white);
  paint_text(c, font, "STOCK", r.x + 6, game::teleport_floor_y, pal::white);
  const int plate_x = right_x - 34;
  sunken(c, {plate_x, game::teleport_cell_y - 3, right_x + 4 - plate_x,
             game::teleport_floor_y - game::teleport_cell_y + glyph_height + 5},
         pal::sand.at(13));
  const Rect b = {r.x + 5, 84, r.w - 10, 22};
  raised(c, b, pal::stone.at(7));
  centred_text(c, font, button, b, b.y + 7, pal::white);
}

}  // namespace

Canvas paint_teleport_dialog(const std::vector<uint8_t>& font) {
  Canvas c(game::teleport_zone_end_x, game::teleport_zone_end_y, pal::stone.at(3));
  raised(c, {0, 0, c.width, c.height}, pal::stone.at(5));
  centred_text(c, font, "TELEPORTATION", {0, 0, c.width, 0}, 5, pal::gold.at(14));
  centred_text(c, font, "RECHTE TASTE: ABBRUCH", {0, 0, c.width, 0}, 16, pal::stone.at(12));
  half(c, font, {3, 27, game::teleport_jump_x - 4, 88}, "HIER", game::teleport_numbers_here_x, "MARKE SETZEN");
  half(c, font, {game::teleport_jump_x + 1, 27, game::teleport_zone_end_x - game::teleport_jump_x - 4, 88}, "MARKE",
       game::teleport_numbers_mark_x, "SPRINGEN");
  return c;
}

Canvas paint_sight_emblem(const std::vector<uint8_t>& font) {
  Canvas c(sight_emblem_width, sight_emblem_height, pal::stone.at(2));
  raised(c, {0, 0, c.width, c.height}, pal::stone.at(3));
  // An open eye with rays around it.
  const double cx = 10.5, cy = 12;
  for (int y = 0; y < 26; ++y)
    for (int x = 1; x < c.width - 1; ++x) {
      const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
      const bool lid = std::abs(dy) < 5.5 * (1 - (dx * dx) / (9.5 * 9.5)) && std::abs(dx) < 9.5;
      if (lid) c.set(x, y, r < 2 ? pal::black : r < 4.5 ? pal::blue.at(12) : pal::ice.at(14));
      else if (r < 10 && int(std::atan2(dy, dx) * 8 / 3.14159265358979 + 16) % 2 == 0 && r > 8) c.set(x, y, pal::ice.at(10));
    }
  int y = 30;
  for (char ch : std::string("SICHT")) {
    paint_text(c, font, std::string(1, ch), (c.width - 5) / 2, y, pal::ice.at(13));
    y += 12;
  }
  for (int k = 0; k < 14; ++k) c.set(3 + (k * 7) % (c.width - 6), y + 4 + (k * 5) % (c.height - y - 8), pal::ice.at(8 + k % 6));
  return c;
}

namespace {

void generate_spell_boxes(const std::filesystem::path& source, const std::filesystem::path& out) {
  const auto font = read_font_source(source / "fonts" / "z66.txt");
  write_bytes(out / "NBOX7.MCB", mcb_picture_file(paint_teleport_dialog(font)));
  write_bytes(out / "NBOX8.MCB", mcb_picture_file(paint_sight_emblem(font)));
}

const RegisterGenerator spell_boxes_generator("spell boxes", 60, &generate_spell_boxes);

}  // namespace
}  // namespace datagen
