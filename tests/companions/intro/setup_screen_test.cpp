// The setup screen's clicks against the settings, and the underlines that
// mark the settings in force.
#include "companions/intro/setup_screen.h"

#include <gtest/gtest.h>

#include "lib/video.h"
#include "support/test_backend.h"

namespace companions::intro {
namespace {

using records::SoundSettings;

struct ClickCase {
  int x, y;
  SetupClick result;
  SoundSettings after;  // from {0, 7, 220}
};

TEST(SetupClicks, TheFirstZoneThatHoldsTheClickActsWithInclusiveBounds) {
  const ClickCase cases[] = {
      // Sound on and off, to the last pixel of each button.
      {50, 67, SetupClick::changed, {1, 7, 220}},
      {152, 95, SetupClick::changed, {1, 7, 220}},
      {153, 95, SetupClick::nothing, {0, 7, 220}},
      {152, 96, SetupClick::nothing, {0, 7, 220}},
      {169, 80, SetupClick::changed, {0, 7, 220}},
      // The port row, split by x.
      {58, 115, SetupClick::nothing, {0, 7, 220}},
      {59, 107, SetupClick::changed, {0, 7, 210}},
      {100, 115, SetupClick::changed, {0, 7, 210}},
      {101, 115, SetupClick::changed, {0, 7, 220}},
      {163, 123, SetupClick::changed, {0, 7, 230}},
      {164, 115, SetupClick::changed, {0, 7, 240}},
      {224, 115, SetupClick::changed, {0, 7, 250}},
      {265, 115, SetupClick::changed, {0, 7, 260}},
      {266, 115, SetupClick::nothing, {0, 7, 220}},
      // The interrupt row, split by x.
      {106, 136, SetupClick::changed, {0, 2, 220}},
      {107, 136, SetupClick::changed, {0, 3, 220}},
      {156, 128, SetupClick::changed, {0, 5, 220}},
      {209, 144, SetupClick::changed, {0, 7, 220}},
      {100, 124, SetupClick::nothing, {0, 7, 220}},
      // OK, and its edges.
      {122, 152, SetupClick::ok, {0, 7, 220}},
      {193, 168, SetupClick::ok, {0, 7, 220}},
      {194, 160, SetupClick::nothing, {0, 7, 220}},
      {160, 169, SetupClick::nothing, {0, 7, 220}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    SoundSettings s{0, 7, 220};
    EXPECT_EQ(apply_setup_click(s, c.x, c.y), c.result);
    EXPECT_EQ(s.sound_on, c.after.sound_on);
    EXPECT_EQ(s.irq, c.after.irq);
    EXPECT_EQ(s.port_code, c.after.port_code);
  }
}

TEST(SetupClicks, AnOddSoundValueFromTheFileStaysUntilClicked) {
  SoundSettings s{5, 3, 250};
  EXPECT_EQ(apply_setup_click(s, 140, 115), SetupClick::changed);
  EXPECT_EQ(s.sound_on, 5);
  EXPECT_EQ(s.port_code, 230);
}

class Underlines : public test_support::MachineTest {
 protected:
  uint8_t at(int x, int y) { return lib::read_pixel(lib::surface_segment(5), lib::pixel_offset(x, y)); }
  // The colours along row y from x0 - 1 to x1 + 1 are background, line, ..., line, background.
  void expect_line(int x0, int x1, int y, uint8_t colour) {
    EXPECT_EQ(at(x0 - 1, y), 0) << "left of " << x0 << " in row " << y;
    for (int x = x0; x <= x1; ++x) ASSERT_EQ(at(x, y), colour) << x << ", " << y;
    EXPECT_EQ(at(x1 + 1, y), 0) << "right of " << x1 << " in row " << y;
  }
  int painted_in_row(int y) {
    int n = 0;
    for (int x = 0; x < 320; ++x) n += at(x, y) != 0;
    return n;
  }
  void draw(SoundSettings s) {
    lib::fill_buffer(0, 5);
    draw_underlines(s, 5);
  }
};

TEST_F(Underlines, MarkTheSettingsInForceWithBothEndPoints) {
  struct Case {
    SoundSettings s;
    int sound_x0, sound_x1, port_x0, port_x1, irq_x0, irq_x1;
  };
  const Case cases[] = {
      {{1, 2, 210}, 49, 153, 77, 97, 66, 102},
      {{0, 3, 220}, 168, 272, 107, 128, 117, 151},
      {{5, 5, 230}, 168, 272, 138, 159, 167, 203},  // any other sound value is off
      {{1, 7, 240}, 49, 153, 170, 189, 220, 255},
      {{1, 7, 250}, 49, 153, 199, 220, 220, 255},
      {{1, 7, 260}, 49, 153, 230, 251, 220, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.s.sound_on) + " " + std::to_string(c.s.irq) + " " + std::to_string(c.s.port_code));
    draw(c.s);
    expect_line(c.sound_x0, c.sound_x1, 99, 255);
    expect_line(c.port_x0, c.port_x1, 122, 192);
    expect_line(c.irq_x0, c.irq_x1, 143, 192);
  }
}

TEST_F(Underlines, AValueOutsideTheTableHasNoLine) {
  draw({1, 4, 235});
  EXPECT_EQ(painted_in_row(122), 0);
  EXPECT_EQ(painted_in_row(143), 0);
  EXPECT_EQ(painted_in_row(99), 105) << "the sound line is always drawn";
}

}  // namespace
}  // namespace companions::intro
