// The ending on the small event floor: what it loads, plays and waits for
// in its order, with sound on, off and on a card that never signals an end;
// the figure's frames and the slide on pictures of the test's own; the walk
// and the party put back where it stood.
#include "game/screens/ending.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/world/world_tick.h"
#include "lib/video.h"
#include "platform/cpu.h"
#include "platform/sound_card.h"
#include "tests/game/screens/screen_floor.h"

namespace {

using namespace event_test;

constexpr int clip_bytes = 200;
constexpr int clip_samples = clip_bytes - 28;
constexpr uint64_t clip_ms = clip_samples * 1000 / 11025;

class Ending : public screen_test::ScreenFloor {
 protected:
  void SetUp() override {
    ScreenFloor::SetUp();
    for (int n = 0; n <= 8; ++n) folder->put("NA" + std::to_string(n) + ".VOC", clip(clip_bytes));
    for (int k : {41, 45}) folder->put("N" + std::to_string(k) + ".REV", clip(clip_bytes));
  }
  // The ending's own loads and sounds.
  std::vector<std::string> sequence() const {
    std::vector<std::string> out;
    for (const auto& l : trace())
      for (const char* prefix : {"open NPE", "open NA", "open N41", "open N45", "sound ", "ending "})
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

std::string sound_of(const std::string& name) { return "sound " + name + " " + std::to_string(clip_samples); }

std::vector<std::string> expected_sequence(bool sound) {
  std::vector<std::string> out{"ending start"};
  auto picture = [&](int n) { out.push_back("open NPE" + std::to_string(n) + ".MCP missing"); };
  auto clip_file = [&](const std::string& name) {
    out.push_back("open " + name + " found");
    if (sound) out.push_back(sound_of(name));
  };
  picture(1);
  picture(2);
  clip_file("N41.REV");
  picture(3);
  picture(4);
  for (int n = 1; n <= 6; ++n) clip_file("NA" + std::to_string(n) + ".VOC");
  picture(5);
  picture(6);
  clip_file("NA7.VOC");
  clip_file("N41.REV");
  for (int n = 7; n <= 11; ++n) picture(n);
  clip_file("NA0.VOC");
  picture(12);
  clip_file("N41.REV");
  clip_file("NA8.VOC");
  clip_file("N45.REV");
  out.push_back("ending end");
  return out;
}

// --- What it plays, and the waits ------------------------------------------------------

TEST_F(Ending, LoadsItsPicturesAndPlaysItsSoundsAndVoicesInOrder) {
  game::play_ending();
  EXPECT_EQ(sequence(), expected_sequence(true));
  EXPECT_EQ(game::swap_sound_number, 45);
}

TEST_F(Ending, EachVoiceIsHeardToItsEndAndAPauseAfter) {
  game::play_ending();
  for (int n = 1; n <= 5; ++n) {
    const std::string voice = "NA" + std::to_string(n) + ".VOC", next = "NA" + std::to_string(n + 1) + ".VOC";
    EXPECT_GE(ms_of("open " + next) - ms_of("sound " + voice), clip_ms + 100) << voice;
    EXPECT_LT(ms_of("open " + next) - ms_of("sound " + voice), clip_ms + 100 + 10) << voice;
  }
}

TEST_F(Ending, WithSoundSwitchedOffNothingPlaysAndNothingWaits) {
  game::digital_sound_on = 0;
  game::play_ending();
  EXPECT_EQ(sequence(), expected_sequence(false));
  EXPECT_EQ(ms_of("open NA6.VOC"), ms_of("open NA1.VOC")) << "the six voices follow at once";
}

TEST_F(Ending, AVoiceWhoseEndIsNeverSignalledIsWaitedForItsLengthAndASecond) {
  // The first voice a clip of its own length, whose end the card never
  // signals: its line is masked as it starts.
  constexpr int long_bytes = 1130;
  constexpr uint64_t long_ms = (long_bytes - 28) * 1000 / 11025;
  folder->put("NA1.VOC", clip(long_bytes));
  platform::sound_card::set_block_hook([](const platform::sound_card::Block& b) {
    if (b.length == long_bytes - 28)
      platform::cpu::outp(0x21, uint8_t(platform::cpu::inp(0x21) | (1 << lib::sb_irq.load())));
  });
  game::play_ending();
  platform::sound_card::set_block_hook(nullptr);
  const uint64_t waited = ms_of("open NA2.VOC") - ms_of("sound NA1.VOC");
  EXPECT_GE(waited, long_ms + 1000 + 100);
  EXPECT_LT(waited, long_ms + 1000 + 100 + 10);
  EXPECT_EQ(sequence().back(), "ending end");
}

// --- The party, the walk ---------------------------------------------------------------

TEST_F(Ending, ThePartyStandsWhereItStoodAfterAWalkThroughRowsTwoAndTwelve) {
  game::party_cell = cell_at(20, 20);
  game::party_facing = game::facing_south;
  game::seen_flags.fill(0);
  game::schedule_tick = 0;
  game::play_ending();
  EXPECT_EQ(game::party_cell, cell_at(20, 20));
  EXPECT_EQ(game::party_facing, game::facing_south);
  EXPECT_EQ(game::current_floor, floor_number);
  for (int cell : {91, 61, 62, 66, 71, 72, 367, 368, 369})
    EXPECT_EQ(game::seen_flags[size_t(cell)], 1) << "the walk showed " << cell;
  EXPECT_EQ(game::seen_flags[size_t(cell_at(20, 20))], 1) << "the view at the party's own place, before the pages";
  EXPECT_EQ(game::seen_flags[size_t(cell_at(25, 5))], 0) << "nothing the walk did not pass";
  EXPECT_EQ(game::schedule_tick, 19) << "a world tick before the pages over the view and one each view of the walk";
}

// --- The figure and the slide ----------------------------------------------------------

struct Box {
  int x0 = 320, y0 = 200, x1 = -1, y1 = -1;
  bool operator==(const Box&) const = default;
};

class EndingFrames : public Ending {
 protected:
  static constexpr int W = 320, H = 200;
  using Screen = std::vector<uint8_t>;

  void SetUp() override {
    Ending::SetUp();
    game::digital_sound_on = 0;
    // The hall: every pixel its own colour from 1 to 150, none 0.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) buffer(1)[y * W + x] = uint8_t(1 + (x * 7 + y * 3) % 150);
    // The figure sheet: each of its five places filled with 200 + its number
    // and a hole of colour 0 in its middle, 0 elsewhere.
    std::fill_n(buffer(2), 64000, uint8_t(0));
    const int places[5][4] = {{1, 1, 31, 37}, {33, 1, 42, 49}, {78, 1, 52, 70}, {132, 1, 90, 92}, {0, 72, 131, 120}};
    for (int p = 0; p < 5; ++p) {
      const auto [px, py, pw, ph] = places[p];
      for (int y = py; y < py + ph; ++y)
        for (int x = px; x < px + pw; ++x) buffer(2)[y * W + x] = uint8_t(201 + p);
      buffer(2)[(py + ph / 2) * W + px + pw / 2] = 0;
    }
    hall = Screen(buffer(1), buffer(1) + 64000);
    backend->on_frame = [this] {
      if (frames.size() < 80) frames.emplace_back(screen(), screen() + 64000);
    };
  }
  void TearDown() override {
    backend->on_frame = nullptr;
    Ending::TearDown();
  }
  static uint8_t* buffer(int n) { return lib::surface_base(lib::surface_segment(lib::ScreenBufferId(n))); }
  static uint8_t* screen() { return lib::surface_base(lib::surface_segment(lib::BUFFER_SCREEN)); }

  // Where a frame shows the figure taken from place p.
  static Box figure_in(const Screen& s, int p) {
    Box b;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (s[size_t(y * W + x)] == 201 + p) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    return b;
  }

  Screen hall;
  std::vector<Screen> frames;
};

TEST_F(EndingFrames, TheFigureComesNearerOverTheHallAndLeavesByItsLeftEdge) {
  game::play_ending();
  ASSERT_GE(frames.size(), 14u);
  struct Expected {
    int place;
    Box box;
  };
  // Destination and size of each frame, the figure cut from the place named.
  const Expected expected[13] = {
      {0, {195, 32, 225, 68}}, {0, {187, 33, 217, 69}}, {0, {171, 36, 201, 72}},  {1, {154, 33, 195, 81}},
      {1, {142, 38, 183, 86}}, {2, {128, 30, 179, 99}}, {2, {117, 34, 168, 103}}, {3, {86, 24, 175, 115}},
      {4, {28, 35, 158, 154}}, {4, {0, 37, 113, 156}},  {4, {0, 44, 85, 163}},    {4, {0, 48, 43, 167}},
      {4, {0, 47, 22, 166}},
  };
  for (size_t f = 0; f < 13; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    const Screen& s = frames[f];
    EXPECT_EQ(figure_in(s, expected[f].place), expected[f].box);
    size_t changed = 0;
    for (size_t i = 0; i < s.size(); ++i) changed += s[i] != hall[i] && s[i] < 201;
    EXPECT_EQ(changed, 0u) << "the hall shows wherever the figure is not, also through its hole";
  }
  EXPECT_EQ(frames[13], hall) << "then the hall alone";
}

TEST_F(EndingFrames, TheHallSlidesRightAndItsGapFillsWithColumnsFromLeftOfTheSeam) {
  game::play_ending();
  ASSERT_GE(frames.size(), 14u + 50u);
  auto column_of = [](const Screen& s, int x) {
    std::vector<uint8_t> c;
    for (int y = 0; y < H; ++y) c.push_back(s[size_t(y * W + x)]);
    return c;
  };
  for (int k = 0; k < 50; k += 7) {
    SCOPED_TRACE("step " + std::to_string(k));
    const Screen& s = frames[size_t(14 + k)];
    for (int x = 0; x < 60; ++x) EXPECT_EQ(column_of(s, x), column_of(hall, x)) << "left of the seam, column " << x;
    for (int x = 62 + 2 * k; x < W; ++x) EXPECT_EQ(column_of(s, x), column_of(hall, x - 2 * k)) << "column " << x;
    for (int m = 0; m <= k; ++m) {
      EXPECT_EQ(column_of(s, 60 + 2 * m), column_of(hall, 60));
      const auto smear = column_of(s, 61 + 2 * m);
      bool from_seam = false;
      for (int c = 55; c <= 58; ++c) from_seam |= smear == column_of(hall, c);
      EXPECT_TRUE(from_seam) << "column " << 61 + 2 * m << " is one of columns 55 to 58";
    }
  }
}

}  // namespace
