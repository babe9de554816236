#include "tools/datagen/creation/creation_pictures.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "tools/datagen/boxes/box_painting.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/portraits/portraits.h"
#include "tools/datagen/text_source.h"

namespace datagen::creation {
namespace {

namespace pal = palette;
using Font = std::vector<uint8_t>;

// Both ends included, as the program tests its zones.
Rect between(int x0, int x1, int y0, int y1) { return {x0, y0, x1 - x0 + 1, y1 - y0 + 1}; }

void plate(Canvas& c, Rect r) { bevel(c, r, pal::stone.at(8), pal::stone.at(12), pal::stone.at(3)); }
void sunken(Canvas& c, Rect r, uint8_t face) { bevel(c, r, face, pal::stone.at(2), pal::stone.at(9)); }

int centred(Rect r, const std::string& text) { return r.x + (r.w - text_width(text) + 1) / 2; }

void label(Canvas& c, const Font& font, Rect r, const std::string& text) {
  const int x = centred(r, text), y = r.y + (r.h - 7) / 2;
  paint_text(c, font, text, x + 1, y + 1, pal::stone.at(2));
  paint_text(c, font, text, x, y, pal::white);
}

void button(Canvas& c, const Font& font, Rect r, const std::string& text) {
  plate(c, r);
  label(c, font, r, text);
}

// A caption above a group of buttons or fields, centred over them.
void caption(Canvas& c, const Font& font, Rect over, int y, const std::string& text) {
  paint_text(c, font, text, centred(over, text), y, pal::gold.at(12));
}

// Text at a whole-number scale, each glyph pixel a square.
void paint_big_text(Canvas& c, const Font& font, const std::string& text, int x, int y, int scale, uint8_t colour) {
  Canvas glyphs(std::max(1, text_width(text)), 8);
  paint_text(glyphs, font, text, 0, 0, 1);
  for (int gy = 0; gy < glyphs.height; ++gy)
    for (int gx = 0; gx < glyphs.width; ++gx)
      if (glyphs.at(gx, gy) != 0) fill_rect(c, {x + gx * scale, y + gy * scale, scale, scale}, colour);
}

void paint_centred_big_text(Canvas& c, const Font& font, const std::string& text, int y, int scale,
                            uint8_t colour, uint8_t shadow) {
  const int x = (c.width - (text_width(text) - 1) * scale) / 2;
  paint_big_text(c, font, text, x + scale / 2 + 1, y + scale / 2 + 1, scale, shadow);
  paint_big_text(c, font, text, x, y, scale, colour);
}

Canvas scaled(const Canvas& src, int scale) {
  Canvas out(src.width * scale, src.height * scale);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.set(x, y, src.at(x / scale, y / scale));
  return out;
}

void stone_backdrop(Canvas& c, uint32_t seed) {
  NoiseGenerator rng(seed);
  bevel(c, {0, 0, c.width, c.height}, pal::stone.at(4), pal::stone.at(7), pal::stone.at(1));
  jitter(c, {1, 1, c.width - 2, c.height - 2}, 1, pal::stone.at(3), pal::stone.at(5), rng);
}

// The selected hero's name, sex, portrait and values along the top.
void paint_details(Canvas& c, const Font& font) {
  paint_text(c, font, "NAME", 8, 5, pal::gold.at(12));
  sunken(c, between(5, 98, 14, 33), field_colour);   // the name at (10, 22), a click renames
  sunken(c, between(5, 98, 37, 52), field_colour);   // the sex at (10, 42)
  sunken(c, {107, 7, 37, 38}, field_colour);         // the portrait at (110, 10)
  button(c, font, between(150, 194, 14, 34), "W\x9A" "RFELN");
  const Rect hit_points = between(215, 250, 14, 33), magic = between(253, 288, 14, 33);
  caption(c, font, hit_points, 5, "LEBEN");
  caption(c, font, magic, 5, "MAGIE");
  sunken(c, hit_points, field_colour);  // the number from (221, 21)
  sunken(c, magic, field_colour);       // from (259, 21)
}

// The row y 61..80: hero, portrait and sex buttons, the hero's number.
void paint_button_row(Canvas& c, const Font& font) {
  caption(c, font, between(3, 66, 0, 0), 53, "HELD");
  caption(c, font, between(100, 148, 0, 0), 53, "BILD");
  caption(c, font, between(190, 238, 0, 0), 53, "GESCHLECHT");
  button(c, font, between(3, 25, 61, 80), "\x1B");
  button(c, font, between(27, 51, 61, 80), "\x1A");
  sunken(c, between(53, 66, 61, 80), field_colour);  // the number ends at x 62, y 65
  button(c, font, between(100, 124, 61, 80), "\x1B");
  button(c, font, between(126, 148, 61, 80), "\x1A");
  button(c, font, between(190, 214, 61, 80), "W");
  button(c, font, between(216, 238, 61, 80), "M");
}

// Column i: a click on the portrait selects the hero.
void paint_hero_column(Canvas& c, const Font& font, int i) {
  const int dx = 98 * i;
  const int left = 44 + dx, right = std::min(133 + dx, c.width - 1);
  bevel(c, between(left, right, 84, 153), pal::stone.at(6), pal::stone.at(9), pal::stone.at(2));
  paint_text(c, font, "HELD " + std::to_string(i + 1), 51 + dx, 88, pal::gold.at(12));
  sunken(c, {49 + dx, 98, 35, 36}, field_colour);  // the portrait at (51, 100)
  paint_text(c, font, "LP", 89 + dx, 104, pal::white);
  paint_text(c, font, "MP", 89 + dx, 121, pal::white);
  sunken(c, between(103 + dx, std::min(124 + dx, right), 101, 113), field_colour);  // from (106, 104)
  sunken(c, between(103 + dx, std::min(124 + dx, right), 118, 130), field_colour);  // from (106, 121)
  sunken(c, between(47 + dx, std::min(126 + dx, right), 137, 150), field_colour);   // the name at (50, 140)
}

void paint_bottom(Canvas& c, const Font& font) {
  // "NEUER NAME ?" at (40, 158) in a dark grey, the typed name in white ending at x 120 on row 170.
  sunken(c, between(34, 150, 155, 167), prompt_band_colour);
  sunken(c, between(34, 150, 168, 181), entry_band_colour);
  paint_text(c, font, "ZUM UMBENENNEN", 162, 162, pal::stone.at(12));
  paint_text(c, font, "DEN NAMEN ANKLICKEN", 162, 172, pal::stone.at(12));
  button(c, font, between(293, 319, 175, 199), "ENDE");
}

}  // namespace

Canvas title_picture(const Font& font) {
  Canvas pic(320, 200);
  fill_gradient(pic, {0, 0, 320, 200}, pal::blue.at(0), pal::blue.at(4), Direction::top_to_bottom);
  NoiseGenerator rng(1111);
  for (int i = 0; i < 60; ++i) pic.set(rng.below(320), rng.below(70), pal::gold.at(8 + rng.below(7)));
  paint_centred_big_text(pic, font, "HELDENSCHMIEDE", 26, 3, pal::gold.at(13), pal::gold.at(2));
  fill_rect(pic, {40, 58, 240, 1}, pal::gold.at(9));
  // Three of the faces, twice their size, in frames.
  for (int i = 0; i < 3; ++i) {
    const int x = 49 + 80 * i;
    bevel(pic, {x - 3, 72, 68, 70}, pal::wood.at(6), pal::wood.at(11), pal::wood.at(2));
    paste(pic, scaled(portraits::paint_face(i, portraits::normal), 2), x, 75);
  }
  paint_centred_big_text(pic, font, "W\x8EHLT EURE GEF\x8EHRTEN", 152, 2, pal::white, pal::stone.at(1));
  const std::string hint = "MAUSKLICK ZUM BEGINNEN";
  paint_text(pic, font, hint, (320 - text_width(hint)) / 2, 182, pal::stone.at(12));
  return pic;
}

Canvas editor_picture(const Font& font) {
  Canvas pic(320, 200);
  stone_backdrop(pic, 2222);
  paint_details(pic, font);
  paint_button_row(pic, font);
  for (int i = 0; i < 3; ++i) paint_hero_column(pic, font, i);
  paint_bottom(pic, font);
  return pic;
}

Canvas portrait_strip() {
  Canvas pic(320, 200);
  for (int n = 0; n < portraits::portrait_count; ++n)
    paste(pic, portraits::paint_face(n, portraits::normal), strip_face_pitch * n, 0);
  return pic;
}

namespace {

void generate_creation_pictures(const std::filesystem::path& source, const std::filesystem::path& out) {
  const Font font = read_font_source(source / "fonts" / "z66.txt");
  const lib::Palette& p = pal::game_palette();
  write_bytes(out / "rck001.mcp", mcp_picture_file(title_picture(font), p));
  write_bytes(out / "rck002.mcp", mcp_picture_file(editor_picture(font), p));
  write_bytes(out / "rck003.mcp", mcp_picture_file(portrait_strip(), p));
}

const RegisterGenerator creation_pictures_generator("party-creation pictures", 60, &generate_creation_pictures);

}  // namespace
}  // namespace datagen::creation
