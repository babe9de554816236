// The portrait sheets: their layout as the panel reads it, expressions that
// can be told apart, six different heroes, the same spell icons on every
// sheet, and no transparent pixel anywhere.
#include "tools/datagen/portraits/portraits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "lib/ems_store.h"
#include "lib/video.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"

namespace datagen::portraits {
namespace {


constexpr int shown_expressions[] = {resting, normal, sheet, pleased, alarmed, sick, dead, hurt};

int differing_pixels(const Canvas& a, const Canvas& b) {
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

// How far from grey the picture's colours are, on average (six-bit units).
double mean_chroma(const Canvas& c) {
  const lib::Palette& p = palette::game_palette();
  double sum = 0;
  for (uint8_t v : c.pixels) {
    int r = p[size_t(v) * 3], g = p[size_t(v) * 3 + 1], b = p[size_t(v) * 3 + 2];
    sum += std::max({r, g, b}) - std::min({r, g, b});
  }
  return sum / double(c.pixels.size());
}

TEST(PortraitSheets, FacesAndIconsSitWhereThePanelCutsThem) {
  for (int n = 0; n < portrait_count; ++n) {
    SCOPED_TRACE(n);
    Canvas sheet = paint_portrait_sheet(n);
    ASSERT_EQ(sheet.width, 320);
    ASSERT_EQ(sheet.height, 50);
    EXPECT_EQ(raw_picture_file(sheet).size(), size_t(lib::EMS_SLOT_BYTES));
    for (int e = 0; e < expression_count; ++e)
      EXPECT_EQ(crop(sheet, {32 * e, 0, 31, 32}).pixels, paint_face(n, e).pixels) << "expression " << e;
    for (int s = 0; s < spell_count; ++s)
      EXPECT_EQ(crop(sheet, {20 * s, 32, 20, 16}).pixels, paint_spell_icon(s).pixels) << "spell " << s;
  }
}

TEST(PortraitSheets, EveryShownExpressionLooksDifferent) {
  for (int n = 0; n < portrait_count; ++n)
    for (int a : shown_expressions)
      for (int b : shown_expressions)
        if (a < b) {
          EXPECT_GE(differing_pixels(paint_face(n, a), paint_face(n, b)), 5) << n << ": " << a << " " << b;
        }
}

TEST(PortraitSheets, SixDifferentHeroes) {
  for (int a = 0; a < portrait_count; ++a)
    for (int b = a + 1; b < portrait_count; ++b)
      EXPECT_GE(differing_pixels(paint_face(a, normal), paint_face(b, normal)), 200) << a << " " << b;
}

TEST(PortraitSheets, TheDeadFaceIsDrainedOfColour) {
  for (int n = 0; n < portrait_count; ++n)
    EXPECT_LT(mean_chroma(paint_face(n, dead)), 0.5 * mean_chroma(paint_face(n, normal))) << n;
}

TEST(PortraitSheets, SixteenDifferentIconsOnEverySheet) {
  for (int a = 0; a < spell_count; ++a)
    for (int b = a + 1; b < spell_count; ++b)
      EXPECT_GE(differing_pixels(paint_spell_icon(a), paint_spell_icon(b)), 20) << a << " " << b;
  // Whoever stands at the left lends the icons to all three.
  Canvas first = crop(paint_portrait_sheet(0), {0, 32, 320, 16});
  for (int n = 1; n < portrait_count; ++n) EXPECT_EQ(crop(paint_portrait_sheet(n), {0, 32, 320, 16}).pixels, first.pixels);
}

TEST(PortraitSheets, NothingIsTransparent) {
  for (int n = 0; n < portrait_count; ++n)
    for (int e = 0; e < expression_count; ++e)
      for (uint8_t v : paint_face(n, e).pixels) ASSERT_NE(v, 0) << n << " " << e;
  for (int s = 0; s < spell_count; ++s)
    for (uint8_t v : paint_spell_icon(s).pixels) ASSERT_NE(v, 0) << s;
}

TEST(PortraitSheets, PaintingIsRepeatable) {
  for (int n = 0; n < portrait_count; ++n)
    EXPECT_EQ(raw_picture_file(paint_portrait_sheet(n)), raw_picture_file(paint_portrait_sheet(n)));
  EXPECT_THROW(paint_face(portrait_count, 0), std::invalid_argument);
  EXPECT_THROW(paint_face(0, expression_count), std::invalid_argument);
  EXPECT_THROW(paint_spell_icon(spell_count), std::invalid_argument);
}

// The written file, loaded by the game and drawn by the panel, shows the
// painted face and icon.
class SheetOnThePanel : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    ASSERT_EQ(lib::ems_init(), 1);
    folder.emplace("sheets");
  }
  void TearDown() override {
    folder.reset();
    game::party = {};
    MachineTest::TearDown();
  }
  std::optional<test_support::ScratchFolder> folder;
};

TEST_F(SheetOnThePanel, TheGameDrawsThePaintedPictures) {
  const int portrait = 4;
  folder->put("CHARA4.PIC", raw_picture_file(paint_portrait_sheet(portrait)));
  game::party = {};
  for (size_t i = 0; i < 3; ++i) {
    game::party[i].portrait = uint8_t(portrait);
    game::party[i].portrait_slot = uint8_t(14 + i);
    game::party[i].hit_points = 10;
  }
  game::party[0].spells[1] = 13;
  game::party[0].selected_spell = 1;
  game::load_party();  // no party file here: the sheets are loaded for the party as it is
  game::set_face(1, alarmed, 0);
  game::draw_spell_icons();
  Canvas face = paint_face(portrait, alarmed), icon = paint_spell_icon(13);
  const uint8_t* panel = lib::surface_base(lib::surface_segment(4));
  for (int y = 0; y < face_height; ++y)
    for (int x = 0; x < face_width; ++x)
      ASSERT_EQ(panel[(144 + y) * 320 + 85 + x], face.at(x, y)) << x << " " << y;
  for (int y = 0; y < icon_height; ++y)
    for (int x = 0; x < icon_width; ++x) ASSERT_EQ(panel[(160 + y) * 320 + 54 + x], icon.at(x, y)) << x << " " << y;
}

}  // namespace
}  // namespace datagen::portraits
