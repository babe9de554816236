// Chests and trades in play, headless, from event records on a ground floor
// of the tests' own, with items and a message file of their own: a chest
// walked away from and found again, items taken with an empty and with a
// full hand (the held one into the backpack, the strip scrolled to it), an
// item taken at once, the trap read back from a save game; a trade's talk
// page by page, a refusal, a wrong item offered low, a trade left with the
// right button, an item with the wanted icon traded, and the three kinds of
// reward. The chest, the talk and the trade with an item in the hand are
// compared with reviewed pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/one_run.h"
#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/test_events.h"
#include "e2e/test_maps.h"

namespace {

namespace fs = std::filesystem;
using e2e::check_reference;
using e2e::find_line;
using e2e::OneRun;
using e2e::message_file;

constexpr int ground = 5;
constexpr uint8_t entering_square = 13, wall = 150, trader = 124;
constexpr uint8_t EVENT_CHEST = 5, EVENT_TRADE = 19;

// Where the screens are clicked.
constexpr int take_x = 60, leave_x = 150, buttons_y = 104;
constexpr int strip_first_x = 30, strip_y = 190;
constexpr int floor_x = 120, floor_y = 100;
constexpr int trader_x = 130, trader_y = 60;

game::CellEvent record(int cell, uint8_t kind, std::array<int16_t, 7> p) {
  return game::CellEvent{ground, int16_t(cell), kind, p};
}

// Walled floors with the ground floor's cells as given, its records, the
// items, no monsters.
fs::path test_floor(const std::string& name, const std::vector<std::pair<int, uint8_t>>& cells,
                    const std::vector<game::CellEvent>& records, const std::vector<e2e::PlacedItem>& items,
                    const std::vector<std::pair<int, std::string>>& names) {
  auto dir = e2e::fresh_data_dir(name);
  auto map = e2e::walled_floors_map();
  for (auto [cell, type] : cells) map[size_t(ground * 900 + cell)] = type;
  e2e::write_map_file(dir, map);
  e2e::write_event_tables(dir, {{ground, records}});
  e2e::write_monster_file(dir, ground, {});
  e2e::write_item_file(dir, items, names);
  return dir;
}

e2e::RunResult run_in(const fs::path& dir, const e2e::Script& script, const fs::path& shots) {
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script.text()};
  req.cwd = dir;
  req.env = {{"KAVOST_SEED", "1"}, {"KAVOST_SB", "none"}, {"KAVOST_SHOTS", shots.string()}};
  return e2e::run(req);
}

// The lines of the trace from line `from` on that begin with the prefix.
std::vector<std::string> lines_from(const e2e::RunResult& r, const std::string& prefix, int from, int to = -1) {
  std::vector<std::string> out;
  for (size_t i = size_t(std::max(from, 0)); i < r.trace.size() && (to < 0 || int(i) < to); ++i)
    if (r.trace[i].rfind(prefix, 0) == 0) out.push_back(r.trace[i]);
  return out;
}

// The last line before line `before` that begins with the prefix, or "".
std::string last_before(const e2e::RunResult& r, const std::string& prefix, int before) {
  for (int i = before - 1; i >= 0; --i)
    if (r.trace[size_t(i)].rfind(prefix, 0) == 0) return r.trace[size_t(i)];
  return "";
}

// --- Chests -------------------------------------------------------------------------

// North of the start, one square after the other.
constexpr int start = 825, chest_square = 795, second_chest_square = 765, at_once_square = 735, trap_square = 705;
constexpr int stone = 32, goblet = 30, crown = 31, ring = 33;

// A save game's hero records begin after the backpack and eleven bytes.
constexpr size_t save_heroes_at = 600 + 11;
constexpr size_t hero_experience = 60;

class ChestsInPlay : public OneRun<ChestsInPlay> {
 protected:
  static void SetUpTestSuite() {
    dir_ = test_floor("chests-in-play",
                      {{chest_square, entering_square}, {second_chest_square, entering_square},
                       {at_once_square, entering_square}, {trap_square, entering_square}},
                      {record(chest_square, EVENT_CHEST, {1, goblet}),
                       record(second_chest_square, EVENT_CHEST, {1, crown}),
                       record(at_once_square, EVENT_CHEST, {3, ring}), record(trap_square, EVENT_CHEST, {2, 0})},
                      {{stone, 90, 37, 0, ground, start, 1},
                       {goblet, 90, 9, 0, ground, 0, 2},
                       {crown, 90, 35, 0, ground, 0, 3},
                       {ring, 90, 36, 0, ground, 0, 4}},
                      {{1, "STEIN"}, {2, "KELCH"}, {3, "KRONE"}, {4, "RING"}});
    // Heroes 0 and 1 strong, hero 2 dead from the start.
    e2e::change_party_file(dir_, {{0, e2e::hero_hit_points, 200}, {0, e2e::hero_hit_points_max, 200},
                                  {1, e2e::hero_hit_points, 200}, {1, e2e::hero_hit_points_max, 200},
                                  {2, e2e::hero_hit_points, 0}});
    shots_ = e2e::fresh_dir("chests-in-play-shots");
    e2e::Script s;
    s.wait(1500);
    s.click(floor_x, floor_y).click(strip_first_x, strip_y);  // the stone into backpack entry 0
    s.key("up", 1500).line("shot chest").click(leave_x, buttons_y, false, 800);  // walked away
    s.key("down", 600).key("up", 1500).click(take_x, buttons_y, false, 800);     // found again, taken
    s.key("up", 1500).click(take_x, buttons_y, false, 800);  // the crown; the goblet into the backpack
    s.click(strip_first_x, strip_y, false, 400);             // the strip's first place: the goblet again
    s.key("up", 1500).key("down", 600).key("up", 1500);      // the ring, taken at once, twice
    s.key("up", 1500).click(take_x, buttons_y, false, 1500);  // the trap
    s.click(300, 190).click(50, 70).click(80, 130).line("type \"TRAP\"").key("enter", 800);  // saved
    result_ = new e2e::RunResult(run_in(dir_, s, shots_));
  }
  static std::vector<uint8_t> saved() {
    std::ifstream in(dir_ / "TRAP.NNG", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static int hero_word(const std::vector<uint8_t>& save, int hero, size_t offset) {
    const size_t at = save_heroes_at + size_t(hero) * e2e::hero_bytes + offset;
    return int16_t(uint16_t(save[at] | save[at + 1] << 8));
  }
  int chest(const std::string& details, int from = 0) const { return find_line(r(), details, from); }
};

TEST_F(ChestsInPlay, RunsToItsEnd) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  EXPECT_EQ(r().stderr_text, "");
  EXPECT_GE(find_line(r(), "write TRAP.NNG ok"), 0);
}

TEST_F(ChestsInPlay, AChestWalkedAwayFromStaysAndShowsAgainOnTheNextStepThere) {
  const int first = chest("screen chest 1 30");
  ASSERT_GE(first, 0);
  const int left = chest("chest 1 30 ", first);
  ASSERT_GT(left, first);
  EXPECT_EQ(r().trace[size_t(left)], "chest 1 30 0");
  const int again = chest("screen chest 1 30", left);
  ASSERT_GT(again, left) << "the chest's square set it off again";
  const int taken = chest("chest 1 30 ", again);
  ASSERT_GT(taken, again);
  EXPECT_EQ(r().trace[size_t(taken)], "chest 1 30 1");
  EXPECT_EQ(chest("screen chest 1 30", taken), -1) << "taken, the chest is gone";
}

TEST_F(ChestsInPlay, ItemsTakenShowTheirNamesAndAHeldItemGoesToTheFirstFreeEntryFromOne) {
  const int goblet_taken = chest("chest 1 30 1");
  ASSERT_GE(goblet_taken, 0);
  EXPECT_EQ(last_before(r(), "status ", goblet_taken), "status \"KELCH\" 40");
  const int crown_taken = chest("chest 1 31 1", goblet_taken);
  ASSERT_GT(crown_taken, goblet_taken);
  EXPECT_EQ(last_before(r(), "status ", crown_taken), "status \"KRONE\" 40");
  // Entry 0 holds the stone; the goblet went to entry 1 and the strip starts
  // there, so the strip's first place gives the goblet back.
  const auto after = lines_from(r(), "status ", crown_taken + 1);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), "status \"KELCH\" 60");
}

TEST_F(ChestsInPlay, AnItemTakenAtOnceShowsNoChestAndItsSquareStays) {
  std::vector<int> at_once;
  for (int i = chest("chest 3 33 "); i >= 0; i = chest("chest 3 33 ", i + 1)) at_once.push_back(i);
  ASSERT_EQ(at_once.size(), 2u) << "both steps onto the square gave the ring";
  for (int i : at_once) {
    EXPECT_EQ(r().trace[size_t(i)], "chest 3 33 1");
    EXPECT_EQ(last_before(r(), "status ", i), "status \"RING\" 40");
  }
  EXPECT_TRUE(lines_from(r(), "screen chest 3", 0).empty());
}

TEST_F(ChestsInPlay, TheTrapHurtsThreeTimesAndGivesEveryHeroExperienceTheDeadToo) {
  const int trap = chest("chest 2 0 1");
  ASSERT_GE(trap, 0);
  EXPECT_EQ(last_before(r(), "status ", trap), "status \"150 PUNKTE ERFAHRUNG FUER ALLE\" 80");
  const auto save = saved();
  ASSERT_GE(save.size(), save_heroes_at + 3 * e2e::hero_bytes);
  // The blow aimed at the dead hero 2 finds hero 0: hero 0 takes two blows
  // of 25 to 44, hero 1 one.
  const int lost_0 = 200 - hero_word(save, 0, e2e::hero_hit_points);
  const int lost_1 = 200 - hero_word(save, 1, e2e::hero_hit_points);
  EXPECT_GE(lost_0, 50);
  EXPECT_LE(lost_0, 88);
  EXPECT_GE(lost_1, 25);
  EXPECT_LE(lost_1, 44);
  EXPECT_EQ(hero_word(save, 2, e2e::hero_hit_points), 0);
  for (int h = 0; h < 3; ++h) EXPECT_EQ(hero_word(save, h, hero_experience), 150) << "hero " << h;
}

TEST_F(ChestsInPlay, TheChestMatchesItsReviewedPicture) {
  check_reference(shots_, "chest", "the open chest over the view with its two buttons NEHMEN and LIEGEN LASSEN");
}

// --- Trades -------------------------------------------------------------------------

// The traders north of the start, one behind the other; the walls they open.
constexpr int first_trader = 795, second_trader = 765, opened_wall = 735, third_trader = 705, side_wall = 734;
constexpr int bread = 30, old_flask = 31, goblet_a = 32, goblet_b = 33, helmet = 40;

class TradesInPlay : public OneRun<TradesInPlay> {
 protected:
  static void SetUpTestSuite() {
    dir_ = test_floor("trades-in-play",
                      {{first_trader, trader}, {second_trader, trader}, {opened_wall, wall}, {third_trader, trader},
                       {side_wall, wall}},
                      {record(first_trader, EVENT_TRADE, {11, 3, 240, 0, 1, helmet, 0}),
                       record(second_trader, EVENT_TRADE, {9, 4, 240, 2, 2, opened_wall, 0}),
                       record(third_trader, EVENT_TRADE, {9, 5, 240, 3, 3, side_wall, 0})},
                      {{bread, 2, 16, 20, ground, start, 1},
                       {old_flask, 0, 11, 0, ground, first_trader + 30, 2},
                       {goblet_a, 90, 9, 0, ground, first_trader, 3},
                       {goblet_b, 90, 9, 0, ground, opened_wall, 3},
                       {helmet, 11, 20, 3, ground, 0, 4}},
                      {{1, "BROT"}, {2, "ALTE FLASCHE"}, {3, "KELCH"}, {4, "HELM"}});
    e2e::write_file(dir_ / "N240.MES",
                    message_file({"Seid gegruesst!*Ich bin die Kraeuterfrau.*Ich koche Traenke.*Fuer Kranke."
                                  "*Und fuer Muede.*Doch mir fehlt etwas.*Eine Flasche.*Leer muss sie sein.|#",
                                  "Habt Ihr eine?*Zeigt sie mir!#", "Bringt mir einen Kelch.#",
                                  "Noch einen Kelch!#"}));
    shots_ = e2e::fresh_dir("trades-in-play-shots");
    e2e::Script s;
    s.wait(1500).click(floor_x, floor_y);             // the bread into the hand
    talk_ = s.ms();
    s.click(trader_x, trader_y, false, 6000).line("shot trade_talk");
    first_page_ = s.ms();
    s.click(160, 150, false, 3000);                   // the next screen of the first record
    second_record_ = s.ms();
    s.click(160, 150, false, 2500);                   // the next record
    loop_ = s.ms();
    s.click(160, 150, false, 800);                    // the talk's end
    s.click(120, 100, false, 3000);                   // the bread, high: refused
    refused_ = s.ms();
    s.click(120, 150, false, 800);                    // the bread, low: nothing
    s.line("move 60 40").wait(300).line("shot trade_hand");
    s.click(150, 60, true, 1500);                     // the right button leaves
    s.key("down", 600).click(floor_x, floor_y);       // the bread laid down on the start
    s.key("up", 600).click(floor_x, floor_y);         // the old flask taken
    s.click(trader_x, trader_y, false, 6000);          // the herb woman again
    s.click(160, 150, false, 3000).click(160, 150, false, 2500).click(160, 150, false, 800);
    s.click(120, 100, false, 3000);                   // the flask's icon wanted: traded
    s.click(strip_first_x, strip_y, false, 400);      // the helmet into the backpack
    s.key("up", 800).click(floor_x, floor_y);          // her cell is free: the first goblet
    s.click(trader_x, trader_y, false, 3000).click(160, 150, false, 800);
    s.click(120, 150, false, 3000);                   // traded: he goes, the wall behind him opens
    s.key("up", 600).key("up", 600).click(floor_x, floor_y);  // through both: the second goblet
    s.click(trader_x, trader_y, false, 3000).click(160, 150, false, 800);
    s.click(120, 150, false, 3000);                   // traded: the side wall opens, he stays
    s.click(trader_x, trader_y, false, 3000).click(160, 150, false, 800);
    s.click(150, 60, true, 1500);                     // still there; left
    s.key("left", 400).key("up", 600);                // into the opened side wall
    result_ = new e2e::RunResult(run_in(dir_, s, shots_));
  }
  // The n-th line (from 0) that begins with the prefix, or -1.
  int nth(const std::string& prefix, int n) const {
    int at = -1;
    for (int i = 0; i <= n; ++i) {
      at = find_line(r(), prefix, at + 1);
      if (at < 0) return -1;
    }
    return at;
  }
  long long time_of(int line) const { return r().trace_ms[size_t(line)]; }

  inline static long long talk_, first_page_, second_record_, loop_, refused_;
};

TEST_F(TradesInPlay, RunsToItsEnd) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  EXPECT_EQ(r().stderr_text, "");
  EXPECT_EQ(find_line(r(), "status \"Laufen unmoeglich\""), -1) << "every way the trades opened was open";
}

TEST_F(TradesInPlay, TheTalkShowsSixLinesAScreenAndFollowsTheBarToTheNextRecord) {
  const int at = find_line(r(), "screen trade 11 3 240 0");
  ASSERT_GE(at, 0);
  const int next = find_line(r(), "line \"DAS WILL", at);
  const auto typed = lines_from(r(), "line ", at, next);
  const std::vector<std::string> talk = {
      "line \"Seid gegruesst!\"", "line \"Ich bin die Kraeuterfrau.\"", "line \"Ich koche Traenke.\"",
      "line \"Fuer Kranke.\"",    "line \"Und fuer Muede.\"",          "line \"Doch mir fehlt etwas.\"",
      "line \"Eine Flasche.\"",   "line \"Leer muss sie sein.\"",      "line \"Habt Ihr eine?\"",
      "line \"Zeigt sie mir!\""};
  EXPECT_EQ(typed, talk);
  const int seventh = find_line(r(), "line \"Eine Flasche.\"", at);
  const int sixth = find_line(r(), "line \"Doch mir fehlt etwas.\"", at);
  const int second_record = find_line(r(), "line \"Habt Ihr eine?\"", at);
  EXPECT_LT(time_of(sixth), first_page_);
  EXPECT_GT(time_of(seventh), first_page_) << "the seventh line after a click, on a screen of its own";
  EXPECT_LT(time_of(seventh), second_record_);
  EXPECT_GT(time_of(second_record), second_record_) << "the next record after the click on the last line";
}

TEST_F(TradesInPlay, AWrongItemIsRefusedHighAndIgnoredLowAndTheRightButtonLeaves) {
  const int at = find_line(r(), "screen trade 11 3 240 0");
  const int left = find_line(r(), "trade ", at + 1);
  ASSERT_GT(left, at);
  EXPECT_EQ(r().trace[size_t(left)], "trade 0");
  const auto answers = lines_from(r(), "line \"DA", at, left);
  EXPECT_EQ(answers, std::vector<std::string>{"line \"DAS WILL ICH NUN GANZ BESTIMMT NICHT!\""})
      << "one refusal, for the click high in the picture; the low one said nothing";
}

TEST_F(TradesInPlay, AnItemWithTheWantedIconTradesAndTheRewardIsInTheHand) {
  const int second_visit = nth("screen trade 11 3 240 0", 1);
  ASSERT_GE(second_visit, 0);
  const int traded = find_line(r(), "trade ", second_visit + 1);
  ASSERT_GT(traded, second_visit);
  EXPECT_EQ(r().trace[size_t(traded)], "trade 1");
  EXPECT_EQ(last_before(r(), "line ", traded), "line \"DANKE FUER EURE MUEHE UND FUER DIESEN GEGENSTAND!\"");
  EXPECT_EQ(nth("screen trade 11", 2), -1) << "the herb woman went";
  // The helmet clicked into the strip from the hand: nothing to show; the
  // floor of her cell then gives the goblet, so the hand was free.
  const int goblet_line = find_line(r(), "status \"KELCH\" 40", traded);
  EXPECT_GT(goblet_line, traded);
}

TEST_F(TradesInPlay, ACellRewardOpensTheWayAndTheTraderGoesOrStays) {
  const int second = find_line(r(), "screen trade 9 4 240 2");
  ASSERT_GE(second, 0);
  const int second_done = find_line(r(), "trade ", second + 1);
  ASSERT_GT(second_done, second);
  EXPECT_EQ(r().trace[size_t(second_done)], "trade 1");
  const int third = find_line(r(), "screen trade 9 5 240 3", second_done);
  ASSERT_GT(third, second_done) << "past his cell and the wall he opened";
  const int third_done = find_line(r(), "trade ", third + 1);
  ASSERT_GT(third_done, third);
  EXPECT_EQ(r().trace[size_t(third_done)], "trade 0") << "the trader stays";
  const int again = find_line(r(), "screen trade 9 5 240 3", third_done);
  EXPECT_GT(again, third_done) << "and trades once more";
  EXPECT_EQ(find_line(r(), "trade 0", again), find_line(r(), "trade ", again + 1));
}

TEST_F(TradesInPlay, TradesMatchTheirReviewedPictures) {
  check_reference(shots_, "trade_talk", "the herb woman in the view, six lines of her talk on the panel below");
  check_reference(shots_, "trade_hand", "the herb woman, the empty panel, the bread's icon as the pointer in the picture");
}

}  // namespace
