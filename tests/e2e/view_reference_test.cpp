// The first-person view as a player sees it: one headless walk through the
// corridor at the start of the tests' own ground floor (e2e/showcase_floor.h),
// shot at the start and at eight
// more places and facings that together show every kind of thing the view
// draws, each compared pixel by pixel with its reviewed reference picture in
// tests/e2e/reference/.
//
// A missing reference is written from the run and the test fails, so that
// it is looked at before it is kept; a mismatch writes the fresh picture to
// <build>/reference-actual/NAME.actual.png. With KAVOST_UPDATE_REFERENCES=1
// every reference is written anew (scripts/update-references).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/showcase_floor.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
  const char* name;
  const char* shows;
};

// In the order the walk takes them.
const Shot shots[] = {
    {"start_north", "walls near and far, a torch from the side, the plate, the event square, the far stairs, a "
                    "closed door, a painted hole"},
    {"plate_north", "the plate under the party, the event square near, the stairs in the middle, a door leaf"},
    {"square_north", "the stairs down near"},
    {"square_west", "the gatekeeper figure, a rune stone from the side"},
    {"square_east", "a closed door near, with its frame"},
    {"corridor_north", "the chest near, the banner from the side"},
    {"corridor_west", "the skull niche straight ahead"},
    {"grating_north", "a door of the second style far off"},
    {"doorway_west", "an open door's frame near"},
};

// Each shot follows the moves before it; a wait lets the frame after a
// move be drawn and shown.
const char* const walk = R"(wait 1500
shot start_north
key up
wait 400
shot plate_north
key up
wait 400
shot square_north
key left
wait 300
shot square_west
key right
wait 200
key right
wait 300
shot square_east
key left
wait 200
key down
wait 300
key down
wait 300
key down
wait 300
key end
wait 300
key end
wait 300
key up
wait 300
shot corridor_north
key left
wait 300
shot corridor_west
key right
wait 300
key up
wait 300
key up
wait 300
shot grating_north
key up
wait 300
key left
wait 300
shot doorway_west
quit
)";

// One walk for all the shots.
class ViewReference : public ::testing::TestWithParam<Shot> {
 protected:
  static void SetUpTestSuite() {
    shots_dir_ = e2e::fresh_dir("view-reference-shots");
    e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, walk};
    req.cwd = e2e::showcase::data_dir("view-reference");
    req.env = {{"KAVOST_SHOTS", shots_dir_.string()}, {"KAVOST_SEED", "1"}, {"KAVOST_SB", "none"}};
    result_ = new e2e::RunResult(e2e::run(req));
  }
  static void TearDownTestSuite() {
    delete result_;
    result_ = nullptr;
  }
  static fs::path shots_dir_;
  static e2e::RunResult* result_;
};

fs::path ViewReference::shots_dir_;
e2e::RunResult* ViewReference::result_ = nullptr;

// Compares the run's picture of the shot with its reference, or writes the
// reference where there is none (or when updating).
// Width and height from a PNG's header chunk.
std::pair<int, int> png_size(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  auto be = [&](int at) { return int(h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]); };
  return {be(16), be(20)};
}

void check_shot(const e2e::RunResult& result, const fs::path& shots_dir, const Shot& shot) {
  ASSERT_EQ(result.status, 0) << result.stderr_text;
  fs::path fresh = shots_dir / (std::string(shot.name) + ".png");
  ASSERT_TRUE(fs::exists(fresh)) << "the run wrote no picture " << fresh;
  EXPECT_EQ(png_size(fresh), std::make_pair(320, 200));
  std::string problem = e2e::check_against_reference(fresh, shot.name, shot.shows);
  if (!problem.empty()) ADD_FAILURE() << problem;
}

TEST_P(ViewReference, MatchesItsReviewedPicture) { check_shot(*result_, shots_dir_, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Walk, ViewReference, ::testing::ValuesIn(shots),
                         [](const ::testing::TestParamInfo<Shot>& shot_info) {
                           return std::string(shot_info.param.name);
                         });

// The main screen's other faces: a status text after a bump, the options
// box, and the game-over screen of a party without hit points.
const Shot screens[] = {
    {"bump_status", "the status text after a step into the wall west of the start"},
    {"options_box", "the options box over the view, music and sound off"},
    {"game_over", "the game-over picture in the view window after the curtain"},
};

const char* const screens_walk = R"(wait 1500
key "y"
wait 60
shot bump_status
move 300 190
wait 50
click 300 190
wait 300
shot options_box
move 150 100
wait 50
click 150 100
wait 100
)";

class ScreenReference : public ::testing::TestWithParam<Shot> {
 protected:
  static void SetUpTestSuite() {
    shots_dir_ = e2e::fresh_dir("screen-reference-shots");
    e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, screens_walk};
    req.cwd = e2e::showcase::data_dir("screen-reference");
    req.env = {{"KAVOST_SHOTS", shots_dir_.string()}, {"KAVOST_SEED", "1"}, {"KAVOST_SB", "none"}};
    result_ = new e2e::RunResult(e2e::run(req));
    // A party without hit points goes straight to game over.
    fs::path data = e2e::fresh_data_dir("game-over-reference");
    std::vector<char> party(261, 0);
    std::ifstream(data / "NPARTY.DAT", std::ios::binary).read(party.data(), 261);
    for (int h = 0; h < 3; ++h) party[size_t(87 * h + 40)] = party[size_t(87 * h + 41)] = 0;
    std::ofstream(data / "NPARTY.DAT", std::ios::binary | std::ios::trunc).write(party.data(), 261);
    e2e::RunRequest over{"dungeon", {KAVOST_LAUNCH_TOKEN}, "wait 4500\nshot game_over\nquit\n"};
    over.cwd = data;
    over.env = req.env;
    game_over_ = new e2e::RunResult(e2e::run(over));
  }
  static void TearDownTestSuite() {
    delete result_;
    delete game_over_;
    result_ = game_over_ = nullptr;
  }
  static fs::path shots_dir_;
  static e2e::RunResult* result_;
  static e2e::RunResult* game_over_;
};

fs::path ScreenReference::shots_dir_;
e2e::RunResult* ScreenReference::result_ = nullptr;
e2e::RunResult* ScreenReference::game_over_ = nullptr;

TEST_P(ScreenReference, MatchesItsReviewedPicture) {
  bool over = std::string(GetParam().name) == "game_over";
  check_shot(over ? *game_over_ : *result_, shots_dir_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenReference, ::testing::ValuesIn(screens),
                         [](const ::testing::TestParamInfo<Shot>& shot_info) {
                           return std::string(shot_info.param.name);
                         });

}  // namespace
