// The file dialog's picture: each text the dialog draws lands on a shade it
// can be read on, and each click zone shows a button or the list.
#include "tools/datagen/boxes/file_dialog_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datagen/picture_checks.h"
#include "lib/file_dialog.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/palette.h"

namespace {

namespace layout = lib::file_dialog_layout;

using datagen_test::brightness;

const datagen::Canvas& picture() {
  static const datagen::Canvas pic = datagen::paint_file_dialog(datagen_test::game_font());
  return pic;
}

struct TextPlace {
  const char* what;
  int x, y, width;
  uint8_t colour;
};

TEST(FileDialogPicture, EveryTextTheDialogDrawsCanBeRead) {
  ASSERT_EQ(picture().width, 320);
  ASSERT_EQ(picture().height, 200);
  std::vector<TextPlace> places = {
      {"selected number", layout::number_x, layout::number_y, 18, 42},
      {"load title", layout::load_title_x, layout::title_y, 30, 0},
      {"save title", layout::save_title_x, layout::title_y, 54, 0},
      {"chosen name", layout::name_x, layout::name_y, 72, 42},
      {"count line", 40, layout::count_line_y, 240, 0},
      {"name entry advice", 20, layout::entry_message_y, 280, 4},
      {"typed name", layout::entry_x - 48, layout::entry_y, 48, 15},
      {"NEU", layout::new_label_x, layout::new_label_y, 18, 31},
  };
  for (int row = 0; row < lib::FILE_DIALOG_ROWS; ++row) {
    const int y = layout::first_slot_y + layout::slot_step * row;
    places.push_back({"listed file", layout::slot_x, y, 72, 0});
    places.push_back({"selected file", layout::slot_x, y, 72, 31});
  }
  for (const TextPlace& t : places) {
    int worst = 1000;
    for (int y = t.y; y < t.y + 8; ++y)
      for (int x = t.x; x < t.x + t.width; ++x)
        worst = std::min(worst, std::abs(brightness(picture().at(x, y)) - brightness(t.colour)));
    EXPECT_GE(worst, 40) << t.what << " in colour " << int(t.colour);
  }
}

TEST(FileDialogPicture, EachClickZoneIsSetOffFromThePanel) {
  const uint8_t panel = picture().at(250, 100);
  for (const layout::Zone& z : layout::zones) {
    int differing = 0, total = 0;
    for (int y = z.y0; y <= z.y1; ++y)
      for (int x = z.x0; x <= z.x1; ++x, ++total) differing += picture().at(x, y) != panel ? 1 : 0;
    EXPECT_GT(differing, total * 9 / 10) << "zone at " << z.x0 << "," << z.y0;
  }
}

}  // namespace
