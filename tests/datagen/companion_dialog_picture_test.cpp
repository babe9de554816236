// The companion file dialog's background: a plate under each of the
// dialog's click zones and nothing else there, fields where the dialog
// draws its texts, and the pointer picture.
#include "tools/datagen/boxes/companion_dialog_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "companions/common/pictures.h"
#include "lib/file_dialog.h"
#include "lib/video.h"
#include "support/test_backend.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/picture_writers.h"

namespace datagen {
namespace {

const std::vector<uint8_t>& font() {
  static const std::vector<uint8_t> f = read_font_source(
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "fonts" / "z66.txt");
  return f;
}

const Canvas& picture() {
  static const Canvas p = companion_dialog_picture(font());
  return p;
}

bool backdrop(int x, int y) { return picture().at(x, y) == companion_dialog_backdrop; }

TEST(CompanionDialogPicture, EveryClickZoneIsAPlateWithBackdropAroundIt) {
  // The zones as the dialog finds them, each with its extent.
  using lib::file_dialog_layout::Action;
  std::map<Action, Rect> zones;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      Action z = lib::file_dialog_layout::action_at(x, y);
      if (z == Action::none) continue;
      auto [it, fresh] = zones.try_emplace(z, Rect{x, y, 1, 1});
      if (fresh) continue;
      Rect& r = it->second;
      r.w = std::max(r.w, x - r.x + 1);
      r.h = std::max(r.h, y - r.y + 1);
    }
  ASSERT_EQ(zones.size(), 10u);
  // The button that does nothing has its plate too.
  zones[Action::none] = Rect{120, 124, 53, 13};
  for (const auto& [zone, r] : zones) {
    SCOPED_TRACE("zone at " + std::to_string(r.x) + ", " + std::to_string(r.y));
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ASSERT_FALSE(backdrop(x, y)) << x << ", " << y;
    for (int x = r.x - 1; x <= r.x + r.w; ++x) {
      EXPECT_TRUE(backdrop(x, r.y - 1)) << "above, x " << x;
      EXPECT_TRUE(backdrop(x, r.y + r.h)) << "below, x " << x;
    }
    for (int y = r.y; y < r.y + r.h; ++y) {
      EXPECT_TRUE(backdrop(r.x - 1, y)) << "left, y " << y;
      EXPECT_TRUE(backdrop(r.x + r.w, y)) << "right, y " << y;
    }
  }
}

TEST(CompanionDialogPicture, TheDialogsTextsFallOnFieldsOfTheirOwn) {
  struct Field {
    const char* what;
    Rect text;  // where the dialog draws it, at its widest
  };
  const std::vector<Field> fields = {
      {"the title, up to SPEICHERN", {236, 44, 54, 8}},
      {"the chosen name, up to 12 characters", {32, 115, 72, 8}},
      {"the entry's message", {50, 148, 234, 8}},
      {"the typed name, up to 8 characters, and its marker", {172, 164, 55, 8}},
      {"the count line, up to 40 characters", {40, 185, 240, 8}},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.what);
    const uint8_t ground = picture().at(f.text.x, f.text.y);
    for (int y = f.text.y; y < f.text.y + f.text.h; ++y)
      for (int x = f.text.x; x < f.text.x + f.text.w; ++x) ASSERT_EQ(picture().at(x, y), ground) << x << ", " << y;
    EXPECT_NE(ground, companion_dialog_backdrop);
  }
}

TEST(CompanionDialogPicture, ThePointerPictureHasItsShapeOnColourZero) {
  const Rect p = companion_dialog_pointer;
  int shape = 0, clear = 0;
  for (int y = p.y; y < p.y + p.h; ++y)
    for (int x = p.x; x < p.x + p.w; ++x) (picture().at(x, y) == 0 ? clear : shape) += 1;
  EXPECT_GT(shape, 15);
  EXPECT_GT(clear, 15);
  EXPECT_NE(picture().at(p.x, p.y), 0) << "the tip is at the top left, where the pointer is";
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool inside = x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
      if (!inside) {
        ASSERT_NE(picture().at(x, y), 0) << x << ", " << y;
      }
    }
}

class CompanionDialogFile : public test_support::MachineTest {};

TEST_F(CompanionDialogFile, TheCompanionLoaderReadsThePictureBack) {
  Bytes file = mcp_picture_file(picture(), palette::game_palette());
  companions::mcp_picture_from_bytes(5, 4, file, 0);
  const uint8_t* got = lib::surface_base(lib::surface_segment(4));
  EXPECT_EQ(std::vector<uint8_t>(got, got + 64000), picture().pixels);
}

}  // namespace
}  // namespace datagen
