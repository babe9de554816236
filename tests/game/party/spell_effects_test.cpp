// The effect animations on the open room: the sparkles' frames at their
// five places with the alarmed faces, the blast's sprites over the struck
// hero's column and its one blow, each frame a world tick; and kinds that
// are none.
#include "game/party/spell_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/party/party_panel.h"
#include "game/world/world_tick.h"
#include "lib/video.h"
#include "support/scratch_folder.h"
#include "tests/game/party/hero_fixture.h"

namespace {

using game::party;

// Frame f of a strip: one pixel of colour 200 + f at (f, f) of the frame.
std::vector<uint8_t> marked_strip(int frames) {
  std::vector<uint8_t> strip(320 * 48, 0);
  for (int f = 0; f < frames; ++f) strip[size_t(f * 320 + 32 * f + f)] = uint8_t(200 + f);
  return strip;
}

// Three one-pixel sprites of colour 230, 231 and 232.
std::vector<uint8_t> marked_bank() {
  std::vector<uint8_t> bank = {6, 0, 9, 0, 12, 0};
  for (uint8_t s = 0; s < 3; ++s) bank.insert(bank.end(), {1, 1, uint8_t(230 + s)});
  return bank;
}

uint8_t screen_at(int x, int y) { return lib::surface_base(lib::surface_segment(lib::BUFFER_SCREEN))[y * 320 + x]; }

class SpellEffects : public test_support::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    folder_ = std::make_unique<test_support::ScratchFolder>("spell_effects");
    folder_->put("NEX2.PIC", marked_strip(10));
    folder_->put("NEX4.PIC", marked_strip(10));
    folder_->put("NEX3.PEM", marked_bank());
    for (auto& h : party) h.face_x = game::face_normal * game::face_column_width;
  }
  void TearDown() override {
    folder_.reset();
    HeroTest::TearDown();
  }

  int frames_of(int kind) {
    const int before = backend->frames;
    const uint8_t ticks = game::schedule_tick;
    game::spell_effect(kind);
    EXPECT_EQ(uint8_t(game::schedule_tick - ticks), backend->frames - before) << "a world tick a frame";
    return backend->frames - before;
  }

  std::unique_ptr<test_support::ScratchFolder> folder_;
};

TEST_F(SpellEffects, SparklesTwoPassesOfTenFramesAtFivePlaces) {
  for (int kind : {game::effect_sparkle, game::effect_sparkle_again}) {
    SCOPED_TRACE(kind);
    party[2].hit_points = 0;
    party[2].face_x = game::face_dead * game::face_column_width;
    EXPECT_EQ(frames_of(kind), 20);
    for (const game::EffectPlace& p : game::sparkle_places) {
      EXPECT_EQ(screen_at(p.x + 9, p.y + 9), 209) << "the last frame shown at " << p.x << ", " << p.y;
      EXPECT_NE(screen_at(p.x + 8, p.y + 8), 208) << "the frame before is gone";
    }
    for (int h : {0, 1}) {
      EXPECT_EQ(face_of(h), game::face_alarmed);
      EXPECT_EQ(party[size_t(h)].face_timer, 20);
    }
    EXPECT_EQ(face_of(2), game::face_dead) << "the dead stay as they are";
    EXPECT_EQ(party[2].face_timer, 0);
  }
  EXPECT_EQ(effects(), (std::vector<std::string>{"effect 1", "effect 3"}));
  EXPECT_EQ(traced("open").front(), "NEX2.PIC found");
  EXPECT_EQ(traced("open").back(), "NEX4.PIC found");
}

TEST_F(SpellEffects, TheBlastStrikesOneHeroOnceInItsSecondPass) {
  for (int target = 0; target < 3; ++target) {
    SCOPED_TRACE(target);
    for (auto& h : party) h.hit_points = healthy;
    seed_for_next_draw(3, target, target);
    std::vector<bool> whole;  // the hero's state at each frame shown
    backend->on_frame = [&] { whole.push_back(party[size_t(target)].hit_points == healthy); };
    EXPECT_EQ(frames_of(game::effect_blast), 9) << "three passes of three sprites";
    backend->on_frame = nullptr;
    EXPECT_EQ(whole, (std::vector<bool>{true, true, true, true, false, false, false, false, false}))
        << "hurt after the second pass's first sprite";
    const int lost = healthy - party[size_t(target)].hit_points;
    EXPECT_GE(lost, 25);
    EXPECT_LE(lost, 44);
    EXPECT_EQ(hit_points_lost(), lost) << "nobody else";
    EXPECT_EQ(screen_at(game::blast_x(target), 0), 232) << "the last sprite over the hero's column";
  }
}

TEST_F(SpellEffects, TheBlastIsDrawnWhereItAimedWhenTheBlowPassesOn) {
  party[0].hit_points = 0;
  seed_for_next_draw(3, 0, 0);
  game::spell_effect(game::effect_blast);
  EXPECT_EQ(party[0].hit_points, 0);
  EXPECT_LT(party[1].hit_points, healthy) << "the dead pass the blow on";
  EXPECT_EQ(screen_at(game::blast_x(0), 0), 232);
}

TEST_F(SpellEffects, OtherKindsDoNothing) {
  for (int kind : {0, 4, -1, 257}) {
    EXPECT_EQ(frames_of(kind), 0) << kind;
    EXPECT_EQ(hit_points_lost(), 0);
  }
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(traced("open").empty()) << "no picture loaded";
}

}  // namespace
