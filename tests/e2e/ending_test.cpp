// The ending, headless, set off by the finishing square of a ground floor
// of the tests' own: its pictures, voices, sounds and songs in their order,
// each voice heard to its end; with sound switched off in the options box
// the same without a sound and without a wait; the game's exit code 222
// after it. The figure, the end of the slide under the first page and a
// view of the walk are compared with reviewed references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ground_floor.h"
#include "e2e/reference_pictures.h"

namespace {

namespace fs = std::filesystem;
using e2e::find_line;

constexpr uint8_t entering = 13;
constexpr uint8_t EVENT_TELEPORT = 3, EVENT_SPECIAL = 16;

// One step north of the start a quiet teleport onto 121 facing north; one
// step on from there the finishing square 91. The rest of the floor is open,
// so the walk shows corridors.
fs::path finish_floor(const std::string& name) {
  return e2e::ground_floor_dir(name, {{795, entering}, {91, entering}},
                               {{795, EVENT_TELEPORT, {121, 2, 1}}, {91, EVENT_SPECIAL, {50, 0}}});
}

// Two steps to the finishing square, then a click every one and a half
// seconds, more than the ending waits for.
e2e::Script finish_script(bool sound_off, long long shot_at = -1, const std::string& shot = "") {
  e2e::Script s;
  if (shot_at >= 0) s.shot_at(shot_at, shot);
  s.wait(1500);
  if (sound_off) s.click(295, 185).click(150, 70).click(150, 70, true);
  s.key("up", 1000).key("up", 1000);
  for (int i = 0; i < 90; ++i) s.click(100, 60, false, 1420);
  return s;
}

e2e::RunResult run_in(const fs::path& dir, const std::string& script, const fs::path& shots = {}) {
  return e2e::run_game(dir, script, {{"KAVOST_SEED", "5"}}, shots);
}

// The ending's loads, songs and sounds, each line as a prefix.
std::vector<std::string> expected_sequence(bool sound) {
  std::vector<std::string> out;
  auto picture = [&](int n) { out.push_back("open NPE" + std::to_string(n) + ".MCP found"); };
  auto heard = [&](const std::string& name) {
    out.push_back("open " + name + " found");
    if (!sound) return;
    out.push_back("sound " + name + " ");
    out.push_back("sound_end done");
  };
  picture(1);
  picture(2);
  out.push_back("open N41.REV found");
  out.push_back("song NPG15.CMF");
  if (sound) out.insert(out.end(), {"sound N41.REV ", "sound_end done"});  // the figure's, not waited for
  picture(3);
  picture(4);
  for (int n = 1; n <= 6; ++n) heard("NA" + std::to_string(n) + ".VOC");
  picture(5);
  picture(6);
  heard("NA7.VOC");
  heard("N41.REV");
  out.push_back("song NPG40.CMF");
  for (int n = 7; n <= 11; ++n) picture(n);
  heard("NA0.VOC");
  picture(12);
  heard("N41.REV");
  heard("NA8.VOC");
  heard("N45.REV");
  return out;
}

std::vector<std::string> ending_lines(const e2e::RunResult& r, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i < to; ++i) {
    const std::string& l = r.trace[size_t(i)];
    for (const char* prefix : {"open NPE", "open NA", "open N41", "open N45", "song NPG", "sound ", "sound_end"})
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
  }
  return out;
}

void expect_sequence(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
  ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].rfind(expected[i], 0), 0u) << i << ": " << got[i];
}

long long ms_at(const e2e::RunResult& r, int line) { return r.trace_ms[size_t(line)]; }

TEST(Ending, TheFinishingSquarePlaysTheEndingInItsOrderThenTheGameEndsWith222) {
  auto r = run_in(finish_floor("ending"), finish_script(false).text());
  ASSERT_EQ(r.status, 222) << r.stderr_text;
  const int special = find_line(r, "special 50");
  const int start = find_line(r, "ending start", special);
  const int end = find_line(r, "ending end", start);
  ASSERT_GT(special, 0);
  ASSERT_GT(start, special);
  ASSERT_GT(end, start);
  expect_sequence(ending_lines(r, start, end), expected_sequence(true));
  // Each voice heard to its end, then a pause before the next.
  for (int n = 1; n <= 5; ++n) {
    const int ended = find_line(r, "sound_end done", find_line(r, "sound NA" + std::to_string(n) + ".VOC", start));
    const int next = find_line(r, "open NA" + std::to_string(n + 1) + ".VOC", start);
    EXPECT_GE(ms_at(r, next) - ms_at(r, ended), 90) << "after NA" << n;
  }
  EXPECT_EQ(find_line(r, "event ", start), -1) << "no event runs on the walk";
  EXPECT_GT(find_line(r, "mode 3", end), end) << "shut down after it";
  EXPECT_EQ(r.trace.back(), "exit 222");
}

TEST(Ending, WithSoundSwitchedOffItPlaysNothingAndWaitsForNothing) {
  auto r = run_in(finish_floor("ending-quiet"), finish_script(true).text());
  ASSERT_EQ(r.status, 222) << r.stderr_text;
  const int start = find_line(r, "ending start");
  const int end = find_line(r, "ending end", start);
  ASSERT_GT(start, 0);
  ASSERT_GT(end, start);
  expect_sequence(ending_lines(r, start, end), expected_sequence(false));
  EXPECT_EQ(ms_at(r, find_line(r, "open NA6.VOC", start)), ms_at(r, find_line(r, "open NA1.VOC", start)))
      << "the six voices pass at once";
}

// --- Pictures ---------------------------------------------------------------------------

TEST(EndingPictures, TheFigureTheEndOfTheSlideAndTheWalk) {
  auto r = run_in(finish_floor("ending-times"), finish_script(false).text());
  const int start = find_line(r, "ending start");
  const int figure = find_line(r, "sound N41.REV", start);
  const int first_page = find_line(r, "open NPE3.MCP", figure);
  const int first_voice = find_line(r, "open NA1.VOC", first_page);
  const int sheet = find_line(r, "open NMON9.PIC", find_line(r, "open NA7.VOC", first_voice));
  const int after_walk = find_line(r, "open N41.REV", sheet);
  ASSERT_GT(start, 0);
  ASSERT_GT(after_walk, sheet);
  ASSERT_GT(sheet, first_voice);
  // The pauses stretch with the song's timer: 13 frames of 40 and 1500 for
  // the figure, 18 views of 300 for the walk.
  const double figure_unit = double(ms_at(r, first_page) - ms_at(r, figure)) / (13 * 40 + 1500);
  const double walk_unit = double(ms_at(r, after_walk) - ms_at(r, sheet)) / (18 * 300);
  struct Shot {
    const char* name;
    const char* shows;
    long long at;
  };
  const Shot shots[] = {
      {"ending_figure", "the hall, the wraith large in front of the throne (frame 9)",
       ms_at(r, figure) + (long long)(8.5 * 40 * figure_unit)},
      {"ending_slide", "the fortress at dawn on the left, the hall slid right beside it",
       (ms_at(r, first_page) + ms_at(r, first_voice)) / 2},
      {"ending_walk", "the view east along row 2 from cell 62", ms_at(r, sheet) + (long long)(3.5 * 300 * walk_unit)},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    auto folder = e2e::fresh_dir(std::string(s.name) + "-shots");
    auto again = run_in(finish_floor(std::string(s.name) + "-run"), finish_script(false, s.at, s.name).text(), folder);
    ASSERT_EQ(again.status, 222) << again.stderr_text;
    EXPECT_EQ(e2e::check_against_reference(folder / (std::string(s.name) + ".png"), s.name, s.shows), "");
  }
}

}  // namespace
