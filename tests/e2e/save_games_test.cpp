// Saving and loading through the options box on the tests' own ground floor
// (e2e/showcase_floor.h) in a copy of the data set: a save right after the
// start read byte by byte, a save after a step onto the pressure plate, the first save loaded again and saved
// once more, then the plate's save loaded, which presses the plate again;
// and the save names of another data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/showcase_floor.h"
#include "game/events/cell_events.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using e2e::find_line;

constexpr size_t save_size = 46132;
constexpr int plate_cell = 795;  // one north of the start

Bytes bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

Bytes slice(const Bytes& b, size_t at, size_t n) {
  return Bytes(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
}

int word_at(const Bytes& b, size_t at) { return int16_t(uint16_t(b[at] | b[at + 1] << 8)); }

std::string click(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\nclick " + std::to_string(x) + " " +
         std::to_string(y) + "\nwait 200\n";
}

const std::string options = click(300, 190), load = click(50, 45), save = click(50, 70), ok = click(30, 130),
                  new_name = click(80, 130), quit = click(150, 100);

std::string row(int r) { return click(100, 35 + 11 * r); }
std::string save_as(const std::string& name) {
  return options + save + new_name + "type \"" + name + "\"\nkey enter\nwait 300\n";
}

// The ground floor's events with one more: the plate north of the start
// answers (kind 13 does nothing but shows in the trace).
void answer_the_plate(const fs::path& dir) {
  Bytes events = bytes_of(dir / "NSCT5.DUN");
  for (size_t at = 0; at + game::event_record_bytes <= events.size(); at += game::event_record_bytes) {
    if (word_at(events, at) != game::no_floor) continue;
    game::CellEvent e;
    e.floor = 5;
    e.cell = plate_cell;
    e.kind = game::EVENT_NONE_13;
    auto record = game::encode_cell_event(e);
    std::copy(record.begin(), record.end(), events.begin() + std::ptrdiff_t(at));
    break;
  }
  write_bytes(dir / "NSCT5.DUN", events);
}

class SaveAndLoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = e2e::showcase::data_dir("save-and-load");
    shots_ = e2e::fresh_dir("save-and-load-shots");
    write_bytes(dir_ / "RPGSOU.INF", {1, 0, 7, 0, 220, 0});  // sound on, for the plate's click
    answer_the_plate(dir_);
    const std::string script = "wait 1000\n" + save_as("FIRST") +  // at the start
                               "key up\nwait 400\n" +              // onto the plate
                               save_as("SECOND") + "key down\nwait 400\n" +  // back to the start
                               options + load + row(0) + ok + "wait 300\nmove 150 60\nwait 100\nshot after_load\n" +
                               options + save + "move 150 160\nwait 100\nshot save_dialog_listed\n" + new_name +
                               "type \"THIRD\"\nwait 100\nshot save_name_entry\nkey enter\nwait 300\n" +
                               options + load + row(1) + ok + "wait 500\n" + options + quit;
    e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script};
    req.cwd = dir_;
    req.env = {{"KAVOST_SHOTS", shots_.string()}, {"KAVOST_SEED", "1"}};
    result_ = new e2e::RunResult(e2e::run(req));
  }
  static void TearDownTestSuite() {
    delete result_;
    result_ = nullptr;
  }
  const e2e::RunResult& r() const { return *result_; }
  static Bytes file(const std::string& name) { return bytes_of(dir_ / name); }
  // The files the game read at the start.
  static Bytes data(const std::string& name) { return bytes_of(dir_ / name); }

  static fs::path dir_, shots_;
  static e2e::RunResult* result_;
};

fs::path SaveAndLoad::dir_, SaveAndLoad::shots_;
e2e::RunResult* SaveAndLoad::result_ = nullptr;

TEST_F(SaveAndLoad, RunsThroughEverySaveAndLoad) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  EXPECT_EQ(r().stderr_text, "");
  int first = find_line(r(), "write FIRST.NNG ok");
  int second = find_line(r(), "write SECOND.NNG ok", first);
  int loaded = find_line(r(), "load FIRST.NNG ok", second);
  int third = find_line(r(), "write THIRD.NNG ok", loaded);
  int plate = find_line(r(), "load SECOND.NNG ok", third);
  EXPECT_GE(first, 0);
  EXPECT_GT(second, first);
  EXPECT_GT(loaded, second);
  EXPECT_GT(third, loaded);
  EXPECT_GT(plate, third);
  EXPECT_EQ(find_line(r(), "floor ", find_line(r(), "floor 5 825 2") + 1), -1) << "no load changes the floor";
  EXPECT_EQ(r().trace.back(), "exit 0");
}

TEST_F(SaveAndLoad, TheFirstSaveHoldsTheNewGame) {
  const Bytes s = file("FIRST.NNG");
  ASSERT_EQ(s.size(), save_size);
  EXPECT_EQ(slice(s, 602, 4), (Bytes{0x39, 0x03, 2, 5})) << "cell 825, facing north, the ground floor";
  EXPECT_EQ(slice(s, 0, 602), Bytes(602, 0)) << "an empty backpack and step counter 0";
  EXPECT_EQ(slice(s, 607, 4), Bytes(4, 0)) << "an empty hand";
  const Bytes party = data("NPARTY.DAT");
  for (size_t h = 0; h < 3; ++h) {
    const Bytes hero = slice(s, 611 + 87 * h, 87), delivered = slice(party, 87 * h, 87);
    EXPECT_EQ(slice(hero, 0, 24), slice(delivered, 0, 24)) << "hero " << h << ": sex, name, portrait, slot";
    EXPECT_EQ(slice(hero, 40, 8), slice(delivered, 40, 8)) << "hero " << h << ": hit points and magic";
    EXPECT_EQ(hero[52], 1) << "level";
    EXPECT_TRUE(hero[53] >= 60 && hero[53] <= 89) << "food " << int(hero[53]);
    EXPECT_TRUE(hero[54] >= 40 && hero[54] <= 89) << "water " << int(hero[54]);
  }
  const Bytes map = data("NSUN.DAT");
  EXPECT_EQ(slice(s, 872, 900), slice(map, 5 * 900, 900)) << "the ground floor is the current map";
  EXPECT_EQ(s[4472 + 825], 1) << "the party's cell is seen";
  EXPECT_EQ(slice(s, 19772, 14400), map) << "the stored floors are the floor-map file";
  EXPECT_EQ(slice(s, 34172, 320), Bytes(320, 0)) << "nothing in flight";
  EXPECT_EQ(slice(s, 42492, 3600), slice(data("NSEG.DAT"), 0, 3600)) << "the item table";
  EXPECT_EQ(slice(s, 46092, 2), (Bytes{50, 4})) << "the scenery banks of slots 0 and 1";
}

TEST_F(SaveAndLoad, TheMonsterBlockIsTheMonsterFileWithTheirPosesMovedOn) {
  const Bytes s = file("FIRST.NNG"), monsters = data("NSMO.DAT");
  ASSERT_EQ(s.size(), save_size);
  ASSERT_EQ(monsters.size(), 8000u);
  for (size_t m = 0; m < 500; ++m)
    EXPECT_EQ(slice(s, 34492 + 16 * m, 14), slice(monsters, 16 * m, 14)) << "monster " << m;
}

TEST_F(SaveAndLoad, TheSecondSaveFollowsTheStep) {
  const Bytes a = file("FIRST.NNG"), b = file("SECOND.NNG");
  ASSERT_EQ(b.size(), save_size);
  EXPECT_EQ(word_at(b, 602), plate_cell);
  EXPECT_EQ(word_at(b, 600), 1) << "one step taken";
  int more = 0;
  for (size_t c = 0; c < 900; ++c) {
    EXPECT_GE(b[4472 + c], a[4472 + c]) << "cell " << c << " stays seen";
    more += b[4472 + c] > a[4472 + c] ? 1 : 0;
  }
  EXPECT_GT(more, 0) << "the step showed cells further north";
  int plate = find_line(r(), "event 5 795 13", find_line(r(), "write FIRST.NNG ok"));
  EXPECT_GT(plate, 0) << "the step pressed the plate";
  EXPECT_LT(plate, find_line(r(), "write SECOND.NNG ok"));
}

TEST_F(SaveAndLoad, LoadingTheFirstSaveBringsThePartyBack) {
  const Bytes first = file("FIRST.NNG"), third = file("THIRD.NNG");
  ASSERT_EQ(third.size(), save_size);
  EXPECT_EQ(word_at(third, 600), 1) << "the load counts as a step";
  EXPECT_EQ(slice(third, 0, 600), slice(first, 0, 600));
  EXPECT_EQ(slice(third, 602, save_size - 602), slice(first, 602, save_size - 602))
      << "a save made after the load holds what the loaded file held";
}

TEST_F(SaveAndLoad, LoadingTheSaveMadeOnThePlatePressesItAgain) {
  int loaded = find_line(r(), "load SECOND.NNG ok");
  ASSERT_GT(loaded, 0);
  int sound = find_line(r(), "sound 25 ", loaded);
  int event = find_line(r(), "event 5 795 13", loaded);
  EXPECT_GT(sound, loaded);
  EXPECT_GT(event, sound);
}

struct Shot {
  const char* name;
  const char* shows;
};

class SaveAndLoadShots : public SaveAndLoad, public ::testing::WithParamInterface<Shot> {};

TEST_P(SaveAndLoadShots, MatchesItsReviewedPicture) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  fs::path fresh = shots_ / (std::string(GetParam().name) + ".png");
  ASSERT_TRUE(fs::exists(fresh)) << fresh;
  std::string problem = e2e::check_against_reference(fresh, GetParam().name, GetParam().shows);
  if (!problem.empty()) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, SaveAndLoadShots,
    ::testing::Values(Shot{"after_load", "the start's view again right after the first save is loaded"},
                      Shot{"save_dialog_listed", "the save dialog listing FIRST.NNG and SECOND.NNG"},
                      Shot{"save_name_entry", "the name entry with THIRD typed"}),
    [](const ::testing::TestParamInfo<Shot>& shot) { return std::string(shot.param.name); });

// Another data set's letter: the dialog lists its saves only, and a new
// name gets its extension.
TEST(SaveNames, TheDataSetLetterNamesTheSaves) {
  auto dir = e2e::fresh_data_dir("save-names-b");
  for (const char* stem : {"SEG.DAT", "SMO.DAT", "SUN.DAT"}) fs::copy(dir / ("N" + std::string(stem)), dir / ("B" + std::string(stem)));
  for (int f = 0; f < 16; ++f)
    fs::copy(dir / ("NSCT" + std::to_string(f) + ".DUN"), dir / ("BSCT" + std::to_string(f) + ".DUN"));
  write_bytes(dir / "AAA.NNG", {1});
  write_bytes(dir / "OLD.BNG", {1});
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN, "0", "66"},
                      "wait 1000\n" + options + load + row(0) + ok + "wait 300\n" + save_as("GAME") + options + quit};
  req.cwd = dir;
  auto r = e2e::run(req);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_GE(find_line(r, "load OLD.BNG refused"), 0) << "the first of the listed *.BNG";
  EXPECT_NE(r.stderr_text.find("OLD.BNG is not loaded"), std::string::npos) << r.stderr_text;
  EXPECT_GE(find_line(r, "write GAME.BNG ok"), 0);
  EXPECT_EQ(bytes_of(dir / "GAME.BNG").size(), save_size);
}

}  // namespace
