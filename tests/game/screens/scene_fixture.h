// The chest and the trade in the world tests' open room, in a folder of
// their own: the chest, the dialog panel, a trader, the floor's first wall
// kit and background each a picture of one colour, every glyph a solid
// block, an empty hand and backpack, a player who clicks where a test says,
// and the trace read back.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/commands/player_commands.h"
#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/state.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/mouse.h"
#include "support/scratch_folder.h"
#include "support/screen_player.h"
#include "support/trace_capture.h"
#include "support/world_fixture.h"
#include "tests/game/screens/screen_fixture.h"
#include "tools/datagen/canvas.h"
#include "tools/datagen/picture_writers.h"

namespace scene_test {

using Click = test_support::ScreenPlayer::Click;

constexpr uint8_t chest_colour = 51, panel_colour = 52, trader_colour = 53, kit_colour = 54, background_colour = 55;

using screen_test::message_file;

class SceneTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    backend->budget_ns = 600ull * 1000000000ull;  // a scene that never ends fails here
    folder = std::make_unique<test_support::ScratchFolder>("scenes");
    trace = std::make_unique<test_support::TraceFile>();
    platform::mouse::clear();
    lib::pointer_reset();
    lib::message_pages_reset();
    lib::font_glyphs.fill(0x1F);
    game::item_table = {};
    game::item_names = {};
    game::hand_item = game::hand_item_icon = 0;
    game::empty_backpack();
    game::click_latch = 0;
    folder->put("NBOX9.MCB", datagen::mcb_picture_file(datagen::Canvas(176, 120, chest_colour)));
    folder->put("NSTR2.PIC", datagen::raw_picture_file(datagen::Canvas(320, 58, panel_colour)));
    folder->put("NC3.MCB", datagen::mcb_picture_file(datagen::Canvas(176, 120, trader_colour)));
    folder->put("NKITN1.MCP", datagen::mcp_picture_file(datagen::Canvas(320, 200, kit_colour), lib::Palette{}));
    folder->put("NKIT0.MCP", datagen::mcp_picture_file(datagen::Canvas(320, 200, background_colour), lib::Palette{}));
    player = test_support::play_screens(*backend);
  }
  void TearDown() override {
    backend->on_service = nullptr;
    player.reset();
    trace.reset();
    folder.reset();
    game::hand_item = game::hand_item_icon = 0;
    game::empty_backpack();
    game::item_table = {};
    game::item_names = {};
    lib::message_pages_reset();
    WorldTest::TearDown();
  }

  // Item n lying out of play (floor 2, cell 0) with its icon and a name of its own.
  static void make_item(int n, int16_t icon, const std::string& name) {
    const int16_t name_index = int16_t(n % 100);
    game::item_table[size_t(n)] = {2, 0, icon, name_index, 1, 0};
    game::item_names[size_t(name_index)] = {};
    std::copy_n(name.begin(), std::min<size_t>(name.size(), 20), game::item_names[size_t(name_index)].begin());
  }
  static void hold(int n) {
    game::hand_item = int16_t(n);
    game::hand_item_icon = game::item_icon(n);
    game::mark_item_carried(n);
  }

  void forget_trace() {
    trace.reset();
    trace = std::make_unique<test_support::TraceFile>();
  }

  std::vector<std::string> traced(const std::string& word) const { return test_support::traced_details(*trace, word); }
  std::vector<std::string> lines() const { return test_support::traced_line_texts(*trace); }
  std::string status() const { return game::status_message.text.data(); }

  static uint8_t pixel(lib::ScreenBufferId id, int x, int y) {
    return lib::read_pixel(lib::surface_segment(id), lib::pixel_offset(x, y));
  }

  std::unique_ptr<test_support::ScratchFolder> folder;
  std::unique_ptr<test_support::TraceFile> trace;
  std::shared_ptr<test_support::ScreenPlayer> player;
};

}  // namespace scene_test
