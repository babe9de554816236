// The party-creation pictures: a button exactly under each click zone of the
// editor, dark fields where the program writes its texts, numbers and
// portraits, in colours that read on them, and the faces of the strip.
#include "tools/datagen/creation/creation_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "companions/creation/editor_zones.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/portraits/portraits.h"

namespace datagen::creation {
namespace {

namespace pal = palette;

const std::vector<uint8_t>& font() {
  static const std::vector<uint8_t> f = read_font_source(
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "fonts" / "z66.txt");
  return f;
}

const Canvas& editor() {
  static const Canvas p = editor_picture(font());
  return p;
}

TEST(CreationPictures, EveryButtonOfTheEditorLiesExactlyOnItsZone) {
  using ::creation::EditorZone;
  std::map<EditorZone, Rect> zones;  // each zone's extent, as the program finds it
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      EditorZone z = ::creation::zone_at(x, y);
      auto [it, fresh] = zones.try_emplace(z, Rect{x, y, 1, 1});
      if (fresh) continue;
      it->second.w = std::max(it->second.w, x - it->second.x + 1);
      it->second.h = std::max(it->second.h, y - it->second.y + 1);
    }
  for (EditorZone z : {EditorZone::leave, EditorZone::previous_hero, EditorZone::next_hero,
                       EditorZone::previous_portrait, EditorZone::next_portrait, EditorZone::female, EditorZone::male,
                       EditorZone::roll}) {
    ASSERT_TRUE(zones.contains(z));
    const Rect r = zones[z];
    SCOPED_TRACE("the zone at " + std::to_string(r.x) + ", " + std::to_string(r.y));
    EXPECT_EQ(editor().at(r.x, r.y), pal::stone.at(12)) << "the plate's lit corner";
    EXPECT_EQ(editor().at(r.x + r.w - 1, r.y + r.h - 1), pal::stone.at(3)) << "its shaded corner";
    EXPECT_EQ(editor().at(r.x + 1, r.y + r.h / 2), pal::stone.at(8)) << "its face";
    EXPECT_FALSE(pal::stone.at(8) == editor().at(r.x - 1, r.y + r.h / 2)) << "nothing of it left of the zone";
    if (r.y > 0) {
      EXPECT_FALSE(pal::stone.at(8) == editor().at(r.x + 1, r.y - 1)) << "nor above it";
    }
  }
  // The name field is the rename zone.
  const Rect rename = zones[EditorZone::rename];
  EXPECT_EQ(editor().at(rename.x + 1, rename.y + 1), field_colour);
  EXPECT_EQ(editor().at(rename.x + rename.w - 2, rename.y + rename.h - 2), field_colour);
}

double brightness(uint8_t index) {
  const auto& p = pal::game_palette();
  return 0.3 * p[size_t(index) * 3] + 0.59 * p[size_t(index) * 3 + 1] + 0.11 * p[size_t(index) * 3 + 2];
}

TEST(CreationPictures, WhereTheProgramWritesLiesAFieldItsColoursReadOn) {
  // n glyphs of 5 columns with a blank one between them.
  auto chars = [](int n) { return 6 * n - 1; };
  struct Place {
    const char* what;
    Rect r;
    uint8_t under;
    std::vector<uint8_t> colours;
  };
  std::vector<Place> places = {
      {"the selected name", {10, 22, chars(12), 8}, field_colour, {255}},
      {"the sex", {10, 42, chars(9), 8}, field_colour, {255}},
      {"the hero's number", {56, 65, chars(1), 8}, field_colour, {255}},
      {"the large portrait", {110, 10, 31, 32}, field_colour, {}},
      {"the maximum hit points", {221, 21, chars(3), 8}, field_colour, {255}},
      {"the maximum magic", {259, 21, chars(3), 8}, field_colour, {255}},
      {"the rename prompt", {40, 158, 65, 8}, prompt_band_colour, {22}},
      {"the typed name and its marker", {48, 170, 79, 8}, entry_band_colour, {255, 0}},
  };
  for (int i = 0; i < 3; ++i) {
    const int dx = 98 * i;
    places.push_back({"a column's name", {50 + dx, 140, std::min(chars(12), 318 - 50 - dx), 8}, field_colour, {13, 26}});
    places.push_back({"a column's portrait", {51 + dx, 100, 31, 32}, field_colour, {}});
    places.push_back({"a column's hit points", {106 + dx, 104, chars(3), 8}, field_colour, {255}});
    places.push_back({"a column's magic", {106 + dx, 121, chars(3), 8}, field_colour, {255}});
  }
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    for (int y = p.r.y; y < p.r.y + p.r.h; ++y)
      for (int x = p.r.x; x < p.r.x + p.r.w; ++x) ASSERT_EQ(editor().at(x, y), p.under) << x << ", " << y;
    for (uint8_t c : p.colours) EXPECT_GE(std::abs(brightness(c) - brightness(p.under)), 20.0) << int(c);
  }
}

TEST(CreationPictures, TheStripHoldsTheSixFacesAtTheirPlacesAndNothingElse) {
  const Canvas strip = portrait_strip();
  ASSERT_EQ(strip.width, 320);
  ASSERT_EQ(strip.height, 200);
  for (int n = 0; n < portraits::portrait_count; ++n) {
    const Canvas face = portraits::paint_face(n, portraits::normal);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 31; ++x) ASSERT_EQ(strip.at(32 * n + x, y), face.at(x, y)) << n;
  }
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (y >= 32 || x >= 192 || x % 32 == 31) {
        ASSERT_EQ(strip.at(x, y), 0) << x << ", " << y;
      }
}

}  // namespace
}  // namespace datagen::creation
