// The options box and the game-over picture, painted with the game's own
// font so their labels match the texts the game draws over them.
#include <filesystem>
#include <string>
#include <vector>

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

struct Button {
  Rect area;  // the click zone, both ends included
  std::string label;
  bool label_left;  // room for the game's AN / AUS on the right
};

// The zones the options box answers (x from-to, y from-to).
const Button option_buttons[] = {
    {{11, 15, 89, 15}, "NEUES SPIEL", false}, {{11, 38, 89, 18}, "LADEN", false},
    {{11, 63, 89, 18}, "SPEICHERN", false},   {{11, 94, 89, 13}, "ZURUECK", false},
    {{109, 38, 88, 18}, "MUSIK", true},       {{109, 63, 88, 18}, "SOUND", true},
    {{109, 94, 88, 15}, "ENDE", false},
};

Canvas options_box(const std::vector<uint8_t>& font) {
  Canvas box(208, 116, pal::stone.at(3));
  bevel(box, {0, 0, 208, 116}, pal::stone.at(4), pal::stone.at(9), pal::stone.at(1));
  fill_rect(box, {3, 3, 202, 110}, pal::stone.at(3));
  paint_text(box, font, "OPTIONEN", (208 - text_width("OPTIONEN")) / 2, 4, pal::gold.at(13));
  for (const auto& b : option_buttons) {
    bevel(box, b.area, pal::stone.at(6), pal::stone.at(11), pal::stone.at(2));
    int ty = b.area.y + (b.area.h - 8) / 2 + 1;
    int tx = b.label_left ? b.area.x + 5 : b.area.x + (b.area.w - text_width(b.label)) / 2;
    paint_text(box, font, b.label, tx, ty, pal::white);
    if (b.label_left) fill_rect(box, {153, b.area.y + 2, 40, b.area.h - 4}, pal::stone.at(2));
  }
  return box;
}

Canvas game_over(const std::vector<uint8_t>& font) {
  Canvas pic(176, 119, pal::crimson.at(1));
  fill_gradient(pic, {0, 0, 176, 119}, pal::crimson.at(0), pal::crimson.at(5), Direction::top_to_bottom);
  // A fallen sword under the words.
  draw_line(pic, 40, 104, 136, 96, pal::grey.at(12));
  draw_line(pic, 40, 105, 136, 97, pal::grey.at(8));
  fill_rect(pic, {124, 91, 3, 12}, pal::gold.at(10));
  const std::string lines[] = {"IHR SEID", "GESCHEITERT", "", "KLICK: NEUES SPIEL", "RECHTS: NOCHMAL"};
  int y = 16;
  for (const auto& l : lines) {
    paint_text(pic, font, l, (176 - text_width(l)) / 2 + 1, y + 1, pal::crimson.at(0));  // shadow
    paint_text(pic, font, l, (176 - text_width(l)) / 2, y, y < 40 ? pal::gold.at(14) : pal::white);
    y += l.empty() ? 24 : 11;
  }
  return pic;
}

void generate_boxes(const std::filesystem::path& source, const std::filesystem::path& out) {
  auto font = read_font_source(source / "fonts" / "z66.txt");
  write_bytes(out / "NBOX4.MCB", mcb_picture_file(options_box(font)));
  write_bytes(out / "NBOX10.MCB", mcb_picture_file(game_over(font)));
}

const RegisterGenerator boxes_generator("boxes", 60, &generate_boxes);

}  // namespace
}  // namespace datagen
