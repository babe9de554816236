// The world of the tests of attacks, item use, conditions, rests and
// level-ups: the open room of the world tests (floor 5, the party on cell
// 825 facing north, three heroes of 2000 hit points), an empty hand and item
// table, no hand-overs noted yet, and a trace to read back.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/commands/player_commands.h"
#include "game/party/backpack.h"
#include "game/party/item_use.h"
#include "game/party/items.h"
#include "game/party/party_panel.h"
#include "game/state.h"
#include "lib/pointer.h"
#include "platform/mouse.h"
#include "support/trace_capture.h"
#include "support/world_fixture.h"

namespace test_support {

class HeroTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    game::item_table = {};
    game::hand_item = 0;
    game::hand_item_icon = 0;
    game::in_hero_sheet = 0;
    game::swap_sound_number = 0;
    game::click_latch = 0;
    platform::mouse::clear();
    trace_.reset();  // a test that starts over keeps one trace file
    trace_ = std::make_unique<TraceFile>();
    game::compute_view_slots();
  }
  void TearDown() override {
    trace_.reset();
    game::in_hero_sheet = 0;
    game::hand_item = 0;
    game::hand_item_icon = 0;
    WorldTest::TearDown();
  }

  static game::Item& item(int number) { return game::item_table[size_t(number)]; }

  // Item `number` of the kind into the hand.
  static game::Item& hold(int number, int16_t kind, int16_t value = 0, int16_t icon = 5) {
    game::Item& it = item(number);
    it = game::Item{5, records::item_carried_cell, icon, 3, kind, value};
    game::hand_item = int16_t(number);
    game::hand_item_icon = icon;
    return it;
  }

  static std::string status_text() { return game::status_message.text.data(); }
  static int face_of(int hero) { return game::party[size_t(hero)].face_x / game::face_column_width; }

  // A fresh trace, for a case of a table.
  void forget_trace() {
    trace_.reset();
    trace_ = std::make_unique<TraceFile>();
  }

  // Trace lines of one word, each without its time and the word.
  // The effect animations and screen wipes shown, in order ("effect 1", "wipe 2").
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const std::string& line : trace_->lines()) {
      const std::string event = line.substr(line.find(' ') + 1);
      if (event.rfind("effect ", 0) == 0 || event.rfind("wipe ", 0) == 0) out.push_back(event);
    }
    return out;
  }
  std::vector<std::string> traced(const std::string& word) const {
    std::vector<std::string> out;
    for (const std::string& line : trace_->lines()) {
      const std::string event = line.substr(line.find(' ') + 1);
      if (event.rfind(word + " ", 0) == 0) out.push_back(event.substr(word.size() + 1));
    }
    return out;
  }

 private:
  std::unique_ptr<TraceFile> trace_;
};

}  // namespace test_support
