// The start state of a new game, and game over leading to one.
#include <gtest/gtest.h>

#include "game/main_loop.h"
#include "game/new_game.h"
#include "game/party/party.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/random.h"
#include "records/hero_codec.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"

namespace {

using namespace game;

// Each hero gets values of his own, so heroes mixed up in the file or in memory show in the
// checks: hit points 20, 21, 22 and magic 5, 6, 7. The slots come out as 8, 14 and 15.
records::Party stored_party() {
  records::Party p{};
  for (int i = 0; i < 3; ++i) {
    auto& h = p[size_t(i)];
    h.hit_points = int16_t(20 + i);
    h.hit_points_max = 40;
    h.magic = int16_t(5 + i);
    h.magic_max = 30;
    h.portrait = uint8_t(i);
    h.portrait_slot = uint8_t(i == 0 ? 8 : 13 + i);
    h.mark_floor = 9;
    h.mark_cell = 400;
  }
  return p;
}

class NewGame : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    ASSERT_EQ(lib::ems_init(), 1);
    folder.emplace("new_game");
    folder->put("NPARTY.DAT", records::encode_party(stored_party()));
  }
  void TearDown() override {
    // The folder goes before the base class takes the machine down, the reverse of the set-up
    // order.
    folder.reset();
    MachineTest::TearDown();
  }
  std::optional<test_support::ScratchFolder> folder;
};

TEST_F(NewGame, ResetsProgressAndKeepsHitPointsAndMagicOfTheFile) {
  // A game in progress: everything the new game must put back.
  for (auto& h : party) {
    // Each value set from here to the facing differs from the one checked after start_new_game, so
    // a field the reset skips fails its check. Hit points of 1, for example, must turn into the
    // file's 20, 21 and 22.
    h.hit_points = 1;
    h.magic = 0;
    h.level = 7;
    h.poison = 4;
    h.illness = 2;
    h.experience = 5000;
    h.action_cooldown = 9;
    h.selected_spell = 3;
    h.equipment.fill(12);
    h.spells.fill(2);
  }
  exit_code = ending_exit_code;
  step_counter = 17;
  arrival_flag = arrival_due;
  party_cell = 100;
  party_facing = facing_south;

  // The rolls in their order: food before water, hero by hero.
  std::array<int, 6> rolls{};
  lib::seed_random(4242);
  for (int i = 0; i < 3; ++i) {
    rolls[size_t(2 * i)] = 60 + lib::random_below(30);
    rolls[size_t(2 * i + 1)] = 40 + lib::random_below(50);
  }
  // The same seed again makes start_new_game draw the numbers just recorded. One extra draw before
  // or between the food and water rolls would shift the later ones and fail this test.
  lib::seed_random(4242);
  start_new_game();

  for (int i = 0; i < 3; ++i) {
    const auto& h = party[size_t(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(h.hit_points, 20 + i) << "from the party file";
    EXPECT_EQ(h.magic, 5 + i);
    EXPECT_EQ(h.level, 1);
    EXPECT_EQ(h.poison, 0);
    EXPECT_EQ(h.illness, 0);
    EXPECT_EQ(h.experience, 0);
    EXPECT_EQ(h.action_cooldown, 0);
    EXPECT_EQ(h.selected_spell, 0);
    for (auto e : h.equipment) EXPECT_EQ(e, 0);
    for (auto s : h.spells) EXPECT_EQ(s, 0);
    EXPECT_EQ(h.food, rolls[size_t(2 * i)]);
    EXPECT_EQ(h.water, rolls[size_t(2 * i + 1)]);
    EXPECT_EQ(h.mark_cell, 400) << "the teleport mark stays";
  }
  EXPECT_EQ(current_floor, ground_floor);
  EXPECT_EQ(party_cell, start_cell);
  EXPECT_EQ(party_facing, facing_north);
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(step_counter, 0);
  EXPECT_EQ(arrival_flag, arrival_idle) << "a stale step of the old game does not act";
}

TEST_F(NewGame, AMissingPartyFileLeavesTheHeroesAsTheyWere) {
  std::filesystem::remove(folder->path() / "NPARTY.DAT");
  party = stored_party();
  // The 3 differs from the 21 that the file would have given, so it shows whether the hit points
  // were left alone.
  party[1].hit_points = 3;
  start_new_game();
  EXPECT_EQ(party[1].hit_points, 3);
  EXPECT_EQ(party[1].level, 1) << "the resets still apply";
}

}  // namespace
