// The message screens on a powered-on PC in a folder of their own: every
// glyph a solid 5 x 8 block (a typed line shows as a row of colour 31), each
// hero's face in buffer 4 a block of a colour of its own, a player who
// answers the screens, and the trace read back.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/world/position.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "support/scratch_folder.h"
#include "support/screen_player.h"
#include "support/test_backend.h"
#include "support/trace_capture.h"

namespace screen_test {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t face_colour_of_hero_0 = 40;  // 41 and 42 for the others
constexpr uint8_t view_colour = 9;
constexpr uint8_t scroll_colour = 21, panel_colour = 22, tablet_colour = 23;

// H, L and the records, each padded with "." after its end to L bytes.
inline Bytes message_file(const std::vector<std::string>& records) {
  size_t length = 1;
  for (const auto& r : records) length = std::max(length, r.size());
  Bytes out{uint8_t(records.size() - 1), uint8_t(length & 0xFF), uint8_t(length >> 8)};
  for (const auto& r : records) {
    out.insert(out.end(), r.begin(), r.end());
    out.insert(out.end(), length - r.size(), '.');
  }
  return out;
}

// n lines "L0" ... "Ln-1" ending the page, with `marks` before the end.
inline std::string numbered_lines(int n, const std::string& marks = "") {
  std::string s;
  for (int i = 0; i < n; ++i) s += "L" + std::to_string(i) + (i + 1 < n ? "*" : marks + "#");
  return s;
}

inline std::vector<std::string> line_texts(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("L" + std::to_string(i));
  return out;
}

class ScreenTest : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    backend->budget_ns = 600ull * 1000000000ull;  // a screen that never ends fails here
    folder = std::make_unique<test_support::ScratchFolder>("screens");
    trace = std::make_unique<test_support::TraceFile>();
    platform::mouse::clear();
    platform::keyboard::clear();
    lib::pointer_shown = lib::pointer_hidden = 0;
    lib::pointer_reset();
    lib::message_pages_reset();
    lib::font_glyphs.fill(0x1F);
    game::current_floor = 5;
    game::party = {};
    const char* names[] = {"Alrik", "Bera", "Cuno"};
    for (int h = 0; h < 3; ++h) {
      auto& hero = game::party[size_t(h)];
      std::copy_n(names[h], std::strlen(names[h]), hero.name.begin());
      hero.hit_points = hero.hit_points_max = 20;
    }
    lib::fill_buffer(0, 4);
    for (int h = 0; h < 3; ++h) paint_face(h);
    lib::fill_buffer(view_colour, lib::BUFFER_SCREEN);
    // Plain backgrounds: the text on them is all there is to see.
    put("NSTR1.PIC", Bytes(64000, scroll_colour));
    put("NSTR2.PIC", Bytes(320 * 58, panel_colour));
    put("NSTR3.PIC", Bytes(64000, tablet_colour));
    player = test_support::play_screens(*backend);
  }
  void TearDown() override {
    backend->on_service = nullptr;
    player.reset();
    trace.reset();
    folder.reset();
    lib::message_pages_reset();
    game::party = {};
    MachineTest::TearDown();
  }

  static void paint_face(int h) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 31; ++x)
        lib::write_pixel(lib::surface_segment(4), lib::pixel_offset(game::panel_face_x[size_t(h)] + x, 144 + y),
                         uint8_t(face_colour_of_hero_0 + h));
  }

  void forget_trace() {
    trace.reset();
    trace = std::make_unique<test_support::TraceFile>();
  }

  void put(const std::string& name, const Bytes& bytes) const { folder->put(name, bytes); }

  std::vector<std::string> traced(const std::string& word) const { return test_support::traced_details(*trace, word); }
  std::vector<std::string> lines() const { return test_support::traced_line_texts(*trace); }

  static uint8_t screen_at(int x, int y) { return lib::read_pixel(lib::surface_segment(0), lib::pixel_offset(x, y)); }

  // Whether row y of the screen shows a typed line between left and right.
  static bool text_on_row(int y, int left, int right, uint8_t colour = 31) {
    for (int x = left; x <= right; ++x)
      if (screen_at(x, y + 3) == colour) return true;
    return false;
  }

  std::unique_ptr<test_support::ScratchFolder> folder;
  std::unique_ptr<test_support::TraceFile> trace;
  std::shared_ptr<test_support::ScreenPlayer> player;
};

}  // namespace screen_test
