// The editor's frame in buffer 5: the hero columns and the selected hero's
// details at their places and in their colours, portraits copied whole from
// the strip, and names that the file left without a terminator.
#include "companions/creation/editor_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "companions/creation/edited_party.h"
#include "lib/font_text.h"
#include "lib/video.h"
#include "support/test_backend.h"

namespace {

constexpr uint8_t background = 7, past_the_faces = 61;
uint8_t face_colour(int n) { return uint8_t(100 + n); }

class EditorFrame : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    lib::font_glyphs.fill(0x1F);  // every glyph a solid 5 x 8 block
    lib::fill_buffer(background, 1);
    lib::fill_buffer(past_the_faces, 2);
    // Each face one colour but its top left pixel, colour 0, which a copy that
    // leaves colour 0 out would not bring along.
    for (int n = 0; n < 6; ++n)
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 31; ++x) put(2, 32 * n + x, y, x == 0 && y == 0 ? 0 : face_colour(n));
    creation::party = {};
    creation::selected_hero = 0;
    const char* names[] = {"ANNA", "BERT", "CARLA"};
    for (int i = 0; i < 3; ++i) {
      std::strcpy(creation::party[size_t(i)].name.data(), names[i]);
      creation::party[size_t(i)].portrait = uint8_t(i + 3);
      creation::party[size_t(i)].hit_points_max = int16_t(40 + i);
      creation::party[size_t(i)].magic_max = int16_t(50 + i);
    }
  }
  void TearDown() override {
    creation::party = {};
    creation::selected_hero = 0;
    MachineTest::TearDown();
  }
  static void put(int buffer, int x, int y, uint8_t c) {
    lib::write_pixel(lib::surface_segment(lib::ScreenBufferId(buffer)), lib::pixel_offset(x, y), c);
  }
  static uint8_t at(int x, int y) { return lib::read_pixel(lib::surface_segment(5), lib::pixel_offset(x, y)); }
};

TEST_F(EditorFrame, ColumnsShowEachHeroAndMarkTheSelectedOne) {
  creation::selected_hero = 1;
  creation::draw_editor_frame();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int dx = 98 * i;
    EXPECT_EQ(at(50 + dx, 140), i == 1 ? 13 : 26) << "the name";
    EXPECT_EQ(at(49 + dx, 140), background);
    EXPECT_EQ(at(51 + dx, 100), 0) << "the portrait's colour 0 is copied too";
    EXPECT_EQ(at(81 + dx, 131), face_colour(i + 3));
    EXPECT_EQ(at(82 + dx, 131), background) << "31 columns wide";
    EXPECT_EQ(at(81 + dx, 132), background) << "32 rows high";
    EXPECT_EQ(at(106 + dx, 104), 255) << "the maximum hit points";
    EXPECT_EQ(at(116 + dx, 111), 255) << "two digits";
    EXPECT_EQ(at(117 + dx, 111), background);
    EXPECT_EQ(at(106 + dx, 121), 255) << "the maximum magic";
  }
  EXPECT_EQ(lib::read_pixel(lib::surface_segment(lib::BUFFER_SCREEN), lib::pixel_offset(50, 140)), 0)
      << "the frame is composed off the screen";
}

TEST_F(EditorFrame, TheSelectedHerosDetails) {
  struct Case {
    int selected;
    uint8_t sex;
    int sex_text_end;  // the last column of "WEIBLICH" or "MAENNLICH"
  };
  for (const Case& c : {Case{0, 0, 56}, Case{2, 1, 62}, Case{1, 2, 62}}) {
    SCOPED_TRACE(c.selected);
    creation::selected_hero = uint8_t(c.selected);
    creation::party[size_t(c.selected)].sex = c.sex;
    creation::draw_editor_frame();
    const int letters = int(std::strlen(creation::party[size_t(c.selected)].name.data()));
    EXPECT_EQ(at(10, 22), 255) << "the name";
    EXPECT_EQ(at(10 + 6 * letters - 2, 29), 255);
    EXPECT_EQ(at(10 + 6 * letters - 1, 22), background);
    EXPECT_EQ(at(56, 65), 255) << "the hero's number ends at x 62";
    EXPECT_EQ(at(60, 72), 255);
    EXPECT_EQ(at(55, 65), background);
    EXPECT_EQ(at(61, 65), background);
    EXPECT_EQ(at(10, 42), 255) << "the sex";
    EXPECT_EQ(at(c.sex_text_end, 49), 255);
    EXPECT_EQ(at(c.sex_text_end + 1, 42), background);
    EXPECT_EQ(at(110, 10), 0) << "the portrait";
    EXPECT_EQ(at(140, 41), face_colour(c.selected + 3));
    EXPECT_EQ(at(221, 21), 255) << "the maximum hit points";
    EXPECT_EQ(at(259, 21), 255) << "the maximum magic";
    EXPECT_EQ(at(220, 21), background);
  }
}

TEST_F(EditorFrame, APortraitAboveFiveShowsWhatLiesThereInTheStrip) {
  creation::party[0].portrait = 9;
  creation::draw_editor_frame();
  EXPECT_EQ(at(110, 10), past_the_faces);
  EXPECT_EQ(at(51, 100), past_the_faces);
}

TEST_F(EditorFrame, ANameWithoutItsZeroIsDrawnTwentyOneCharactersLongAndStaysAsStored) {
  creation::party[0].name.fill('A');
  creation::party[1].name.fill(0);
  const auto stored = creation::party[0].name;
  creation::draw_editor_frame();
  EXPECT_EQ(at(50 + 20 * 6, 140), 13) << "the twenty-first character";
  EXPECT_EQ(at(50 + 21 * 6, 140), background) << "nothing behind the field";
  EXPECT_EQ(creation::party[0].name, stored);
}

}  // namespace
