// The pictures of the hero sheet, the teleport dialog, the magic sight and
// the effects: every text the game draws on them lands on a shade it can be
// read on, each click zone shows a field or a button, and the effect
// pictures keep within the frames and places the game cuts them from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datagen/picture_checks.h"
#include "game/party/spell_effects.h"
#include "game/party/spell_screens.h"
#include "game/screens/hero_sheet.h"
#include "tools/datagen/boxes/sheet_pictures.h"
#include "tools/datagen/boxes/spell_boxes.h"
#include "tools/datagen/effects/spell_effect_pictures.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"

namespace {

namespace layout = game::sheet_layout;
using datagen::Canvas;

using datagen_test::brightness;
const std::vector<uint8_t>& font() { return datagen_test::game_font(); }

struct TextPlace {
  const char* what;
  int x, y, width;
  uint8_t colour;
};

// Rows 0 to 6 of a line of glyphs: the capitals and digits.
void expect_readable(const Canvas& c, const std::vector<TextPlace>& places) {
  for (const TextPlace& t : places) {
    int worst = 1000;
    for (int y = t.y; y < t.y + 7; ++y)
      for (int x = t.x; x < t.x + t.width; ++x)
        worst = std::min(worst, std::abs(brightness(c.at(x, y)) - brightness(t.colour)));
    EXPECT_GE(worst, 40) << t.what << " in colour " << int(t.colour);
  }
}

std::vector<TextPlace> page_texts() {
  std::vector<TextPlace> places = {
      {"name", layout::name_x, layout::name_y, 120, 255},
      {"food", layout::supply_x, layout::food_number_y, 18, 0},
      {"water", layout::supply_x, layout::water_number_y, 18, 0},
      {"poisoned", layout::poison_x, layout::condition_label_y, 54, 0},
      {"poison counter", layout::poison_x, layout::condition_count_y + 1, 11, 255},
      {"ill", layout::illness_x, layout::condition_label_y, 30, 0},
      {"illness counter", layout::illness_x, layout::condition_count_y + 1, 11, 255},
      {"status line", layout::status_x, layout::status_y, 220, 31},
      {"the hand's text", layout::status_x, layout::hand_text_y, 220, 31},
  };
  for (int y : layout::value_rows) places.push_back({"value", layout::values_right_x - 42, y, 42, 0});
  return places;
}

TEST(SheetPictures, EveryTextTheSheetDrawsCanBeRead) {
  for (int page : {game::sheet_equipment_page, game::sheet_spell_page}) {
    SCOPED_TRACE(page);
    const Canvas c = datagen::paint_sheet_page(font(), page);
    ASSERT_EQ(c.width, 320);
    ASSERT_GE(c.height, layout::hand_text_y + 7) << "the page holds the lines under the view";
    ASSERT_LE(c.height, 143) << "the faces below stay visible";
    expect_readable(c, page_texts());
  }
  expect_readable(datagen::paint_sheet_page(font(), game::sheet_spell_page),
                  {{"spell name", layout::spell_text_x, layout::spell_name_y, 90, 0},
                   {"cost", layout::spell_text_x, layout::spell_cost_y, 18, 65},
                   {"entry", layout::spell_number_x, layout::spell_number_y, 12, 31}});
}

// A slot's icon shows on a dark field: its colour differs from the parchment.
TEST(SheetPictures, TheSlotsAndButtonsStandOut) {
  const Canvas c = datagen::paint_sheet_page(font(), game::sheet_equipment_page);
  const int parchment = brightness(c.at(150, 100));
  for (const auto& s : game::equipment_slot_positions)
    EXPECT_GE(parchment - brightness(c.at(s.icon_x + 9, s.icon_y + 9)), 60) << "slot at " << s.icon_x;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{layout::close_x + 40, layout::close_y + 8},
                                                      {layout::spell_area_x + 20, 20}})
    EXPECT_GE(std::abs(parchment - brightness(c.at(x, y))), 40) << "button at " << x << ", " << y;
}

TEST(SheetPictures, ThePressedButtonsAreTheSpellPagesRightPart) {
  const Canvas pressed = datagen::paint_pressed_spell_buttons(font());
  const Canvas page = datagen::paint_sheet_page(font(), game::sheet_spell_page);
  EXPECT_EQ(pressed.width, 320 - layout::pressed_button_x);
  EXPECT_EQ(pressed.height, layout::spell_area_last_y + 1);
  int same = 0, changed_in_buttons = 0;
  for (int y = 0; y < pressed.height; ++y)
    for (int x = 0; x < pressed.width; ++x) {
      const bool equal = pressed.at(x, y) == page.at(layout::pressed_button_x + x, y);
      if (y < 80) same += equal;
      else changed_in_buttons += !equal;
    }
  EXPECT_EQ(same, 80 * pressed.width) << "the names and costs as they were";
  EXPECT_GT(changed_in_buttons, 200) << "the buttons pressed in";
}

TEST(SpellBoxes, TheDialogsNumbersCanBeReadAndItCoversItsZones) {
  const Canvas c = datagen::paint_teleport_dialog(font());
  EXPECT_EQ(c.width, game::teleport_zone_end_x);
  EXPECT_EQ(c.height, game::teleport_zone_end_y);
  std::vector<TextPlace> places;
  for (int right : {game::teleport_numbers_here_x, game::teleport_numbers_mark_x})
    for (int y : {game::teleport_cell_y, game::teleport_floor_y}) places.push_back({"number", right - 18, y, 18, 0});
  expect_readable(c, places);
}

TEST(SpellBoxes, TheSightsEmblemLeavesTheViewWindowFree) {
  const Canvas c = datagen::paint_sight_emblem(font());
  EXPECT_LE(10 + c.width, 32) << "drawn at x 10, left of the window";
  EXPECT_LE(10 + c.height, 126) << "above the status line";
}

int painted(const Canvas& c, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += c.at(x, y) != datagen::palette::transparent;
  return n;
}

TEST(EffectPictures, EachSparkleFrameKeepsToItsColumns) {
  for (const auto& ramp : {datagen::palette::ice, datagen::palette::grass}) {
    const Canvas strip = datagen::sparkle_strip(ramp, 7);
    ASSERT_EQ(strip.width, 320);
    ASSERT_EQ(strip.height, game::sparkle_height);
    for (int f = 0; f < game::sparkle_frames; ++f) {
      const int x0 = f * game::sparkle_frame_pitch;
      EXPECT_GT(painted(strip, x0, 0, game::sparkle_width, game::sparkle_height), 20) << "frame " << f;
      EXPECT_EQ(painted(strip, x0 + game::sparkle_width, 0, 1, game::sparkle_height), 0) << "the gap after " << f;
    }
  }
}

TEST(EffectPictures, TheBlastsThreeSpritesFitOneSlot) {
  const std::vector<Canvas> sprites = datagen::blast_sprites();
  ASSERT_EQ(sprites.size(), size_t(game::blast_sprites));
  EXPECT_LE(datagen::sprite_bank_file(sprites).size(), 16000u);
  int before = 0;
  for (const Canvas& s : sprites) {
    EXPECT_LE(s.height, 120) << "within the view's height from its top";
    const int n = painted(s, 0, 0, s.width, s.height);
    EXPECT_GT(n, before) << "each sprite reaches further";
    before = n;
  }
}

}  // namespace
