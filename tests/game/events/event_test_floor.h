// A small floor for the cell-event and click tests: floor 6 with a wall
// border and an open interior, the party at row 10, column 10 facing north,
// an empty event table, three living heroes, an emulated sound card with a
// clip in every sound slot the events use, and a trace to read back what
// was played and run.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/events/cell_events.h"
#include "game/events/clicks_ahead.h"
#include "game/main_loop.h"
#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/screens/puzzles.h"
#include "game/sound_effects.h"
#include "game/view/view_slots.h"
#include "game/world/doors.h"
#include "game/world/floor_map.h"
#include "game/world/missiles.h"
#include "game/world/monster_table.h"
#include "game/world/position.h"
#include "lib/dsp_driver.h"
#include "lib/ems_store.h"
#include "lib/message_pages.h"
#include "platform/ems.h"
#include "platform/sound_card.h"
#include "platform/trace.h"
#include "support/scratch_folder.h"
#include "support/screen_player.h"
#include "support/test_backend.h"

namespace event_test {

constexpr int16_t floor_number = 6;
constexpr int16_t party_start = 10 * 30 + 10;  // 310

// Whoever answers the screens the events show; clicks on the yes or the no.
inline std::shared_ptr<test_support::ScreenPlayer> screen_player;
constexpr int yes_y = 140, no_y = 155;

inline int16_t cell_at(int row, int col) { return int16_t(row * 30 + col); }

// A sound file of 26 header bytes and some samples.
inline std::vector<uint8_t> clip(size_t size) {
  std::vector<uint8_t> b(size, 0x80);
  for (size_t i = 0; i < 26; ++i) b[i] = 0;
  return b;
}

inline game::CellEvent record(int16_t cell, uint8_t kind, std::array<int16_t, 7> p = {}) {
  return game::CellEvent{floor_number, cell, kind, p};
}

inline void put_record(int index, const game::CellEvent& e) {
  game::event_table[size_t(index)] = game::encode_cell_event(e);
}

class EventFloor : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    folder = std::make_unique<test_support::ScratchFolder>("cell_events");
    lib::dsp_driver_reset_for_tests();
    platform::sound_card::install(platform::sound_card::Config{});
    platform::ems::install(platform::ems::Config{});
    lib::ems_handle = 0;
    ASSERT_EQ(lib::ems_init(), 1);
    start_sound();
    platform::trace::open((folder->path() / "trace.txt").string());
    screen_player = test_support::play_screens(*backend);
    reset_floor();
  }
  void TearDown() override {
    backend->on_service = nullptr;
    screen_player.reset();
    platform::trace::close();
    lib::dsp_driver_reset_for_tests();
    game::floor_map.fill(0);
    game::monster_at.fill(0);
    game::floor_item_flags.fill(0);
    game::event_table = {};
    game::hand_item = 0;
    game::hand_item_icon = 0;
    game::reset_puzzle_random();
    game::reset_main_loop_state();
    folder.reset();
    MachineTest::TearDown();
  }

  // Sound on, each event sound loaded; the swap-slot files lie in the folder.
  void start_sound() {
    auto settings = records::encode_sound_settings(records::SoundSettings{1, 7, 220});
    folder->put("RPGSOU.INF", {settings.begin(), settings.end()});
    game::load_sound_settings();
    ASSERT_EQ(game::sb_card_status, lib::SB_OK);
    for (int16_t slot : {int16_t(25), int16_t(28), int16_t(29), int16_t(30), int16_t(31), int16_t(33)}) {
      std::string name = "S" + std::to_string(slot) + ".REV";
      folder->put(name, clip(300));
      game::load_sound_slot(slot, 0, name.c_str());
    }
    for (int k : {2, 3, 7, 18, 22, 44}) folder->put("N" + std::to_string(k) + ".REV", clip(200));
  }

  void reset_floor() {
    using namespace game;
    current_floor = floor_number;
    for (int c = 0; c < cells_per_floor; ++c) {
      int row = c / 30, col = c % 30;
      floor_map[size_t(c)] = (row == 0 || row == 29 || col == 0 || col == 29) ? 150 : 0;
    }
    monster_at.fill(0);
    monster_table = {};
    clear_door_animations();
    free_all_missiles();
    floor_item_flags.fill(0);
    item_table = {};
    for (auto& r : event_table) r = encode_cell_event(unused_cell_event());
    party_cell = party_start;
    party_facing = facing_north;
    reset_main_loop_state();
    reset_clicks_ahead();
    hand_item = 0;
    hand_item_icon = 0;
    *screen_player = {};
    reset_puzzle_random();
    swap_sound_number = 0;
    lib::text_tilde_flag = 0;
    party = {};
    for (auto& h : party) {
      h.hit_points = 20;
      h.hit_points_max = 20;
    }
    compute_view_slots();
  }

  // Trace lines without their times.
  std::vector<std::string> trace() const {
    std::ifstream in(folder->path() / "trace.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
  }
  // The trace lines of one event word ("sound", "event", "status"), each without the word.
  std::vector<std::string> traced(const std::string& word) const {
    std::vector<std::string> out;
    for (const auto& l : trace())
      if (l.rfind(word + " ", 0) == 0) out.push_back(l.substr(word.size() + 1));
    return out;
  }
  // The numbers or file names of the sounds started, in order.
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& s : traced("sound")) out.push_back(s.substr(0, s.find(' ')));
    return out;
  }
  // The effect animations and screen wipes shown, in order ("effect 1", "wipe 2").
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const auto& l : trace())
      if (l.rfind("effect ", 0) == 0 || l.rfind("wipe ", 0) == 0) out.push_back(l);
    return out;
  }
  void forget_trace() { platform::trace::open((folder->path() / "trace.txt").string()); }


  // Expression shown by each hero, from the face column drawn last.
  std::vector<int> faces() const {
    std::vector<int> out;
    for (const auto& h : game::party) out.push_back(h.face_x / game::face_column_width);
    return out;
  }

  std::string status() const { return game::status_message.text.data(); }

  std::unique_ptr<test_support::ScratchFolder> folder;
};

}  // namespace event_test
