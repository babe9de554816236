// The first-person view as a player sees it: one headless walk through the
// corridor at the start of the ground floor, shot at the start and at eight
// more places and facings that together show every kind of thing the view
// draws, each compared pixel by pixel with its reviewed reference picture in
// tests/e2e/reference/.
//
// A missing reference is written from the run and the test fails, so that
// it is looked at before it is kept; a mismatch writes the fresh picture to
// <build>/reference-actual/NAME.actual.png. With KAVOST_UPDATE_REFERENCES=1
// every reference is written anew (scripts/update-references).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"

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

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

std::optional<Picture> read_png(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Picture p{int(image.width), int(image.height), std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return p;
}

fs::path reference_dir() { return fs::path(KAVOST_SOURCE_DIR) / "tests" / "e2e" / "reference"; }
fs::path actual_dir() { return fs::path(KAVOST_BIN_DIR).parent_path() / "reference-actual"; }

bool updating() {
  const char* v = std::getenv("KAVOST_UPDATE_REFERENCES");
  return v && std::string(v) == "1";
}

// One walk for all the shots.
class ViewReference : public ::testing::TestWithParam<Shot> {
 protected:
  static void SetUpTestSuite() {
    shots_dir_ = e2e::fresh_dir("view-reference-shots");
    e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, walk};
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

std::string first_difference(const Picture& a, const Picture& b, int* count) {
  *count = 0;
  std::string first;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    if (a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] && a.rgb[i + 2] == b.rgb[i + 2]) continue;
    if (++*count == 1) {
      size_t px = i / 3;
      first = std::to_string(px % size_t(a.width)) + ", " + std::to_string(px / size_t(a.width));
    }
  }
  return first;
}

// Compares the run's picture of the shot with its reference, or writes the
// reference where there is none (or when updating).
void check_shot(const e2e::RunResult& result, const fs::path& shots_dir, const Shot& shot) {
  ASSERT_EQ(result.status, 0) << result.stderr_text;
  fs::path fresh = shots_dir / (std::string(shot.name) + ".png");
  fs::path reference = reference_dir() / (std::string(shot.name) + ".png");
  auto actual = read_png(fresh);
  ASSERT_TRUE(actual) << "the run wrote no picture " << fresh;
  EXPECT_EQ(actual->width, 320);
  EXPECT_EQ(actual->height, 200);

  if (updating() || !fs::exists(reference)) {
    bool missing = !fs::exists(reference);
    fs::create_directories(reference_dir());
    fs::copy_file(fresh, reference, fs::copy_options::overwrite_existing);
    if (missing && !updating())
      ADD_FAILURE() << "no reference yet: wrote " << reference << " (it should show " << shot.shows
                    << "); look at it before keeping it";
    return;
  }
  auto expected = read_png(reference);
  ASSERT_TRUE(expected) << "the reference cannot be read: " << reference;
  int differing = 0;
  std::string first;
  bool same_size = expected->width == actual->width && expected->height == actual->height;
  if (same_size) first = first_difference(*expected, *actual, &differing);
  if (same_size && differing == 0) return;
  fs::create_directories(actual_dir());
  fs::path written = actual_dir() / (std::string(shot.name) + ".actual.png");
  fs::copy_file(fresh, written, fs::copy_options::overwrite_existing);
  if (!same_size)
    ADD_FAILURE() << shot.name << ": " << actual->width << " x " << actual->height << " against the reference's "
                  << expected->width << " x " << expected->height << "; the run's picture is " << written;
  else
    ADD_FAILURE() << shot.name << ": " << differing << " pixels differ, the first at " << first
                  << "; the run's picture is " << written << " (it should show " << shot.shows << ")";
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
