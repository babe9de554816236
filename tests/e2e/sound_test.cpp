// The game's digitized sound, headless: a step against a wall plays sound 24
// for its real length on the virtual clock; without a card, or with sound
// off in the settings, nothing plays. And the data set's sound files are what
// the programs read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/ground_floor.h"
#include "e2e/run_program.h"

namespace {

namespace fs = std::filesystem;
using e2e::find_line;
using e2e::run;
using e2e::RunRequest;

const std::string token = KAVOST_LAUNCH_TOKEN;

// The party walks forward until the wall ahead blocks it, then on against it.
std::string walk_into_the_wall() {
  std::string s = "frames 10\n";
  for (int i = 0; i < 30; ++i) s += "key up\nframes 3\n";
  return s + "frames 100\nquit\n";
}

void write_settings(const fs::path& dir, uint8_t sound_on) {
  std::ofstream out(dir / "RPGSOU.INF", std::ios::binary);
  const char bytes[6] = {char(sound_on), 0, 7, 0, char(220), 0};
  out.write(bytes, 6);
}

// On a walled ground floor of the test's own, straight north from the start.
RunRequest walk(const std::string& name, int sound_on, const std::string& card) {
  RunRequest req{"dungeon", {token}, walk_into_the_wall()};
  req.cwd = e2e::ground_floor_dir(name);
  fs::remove(req.cwd / "RPGSOU.INF");
  if (sound_on >= 0) write_settings(req.cwd, uint8_t(sound_on));
  if (!card.empty()) req.env["KAVOST_SB"] = card;
  return req;
}

int count_lines(const e2e::RunResult& r, const std::string& prefix) {
  int n = 0;
  for (const auto& line : r.trace) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

long played_length(const std::string& file) {
  return long(fs::file_size(fs::path(KAVOST_DATA_DIR) / file)) - 28;
}

TEST(GameSound, ABumpPlaysSound24ForItsLength) {
  RunRequest req = walk("sound_bump", 1, "");
  auto r = run(req);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  std::string started = "sound 24 " + std::to_string(played_length("NPG1.REV"));
  int first = find_line(r, "sound 24 ");
  ASSERT_GE(first, 1) << "a step against the wall plays a sound";
  EXPECT_EQ(r.trace[size_t(first)], started);
  EXPECT_EQ(r.trace[size_t(first - 1)], "status \"Laufen unmoeglich\" 20");
  EXPECT_EQ(count_lines(r, "sound 24 "), count_lines(r, "status \"Laufen unmoeglich\""));

  // Each bump cuts off the sound before it; the last one plays to its end.
  int last = -1;
  for (int i = first; i >= 0; i = find_line(r, "sound 24 ", i + 1)) last = i;
  ASSERT_EQ(find_line(r, "sound ", last + 1), -1) << "nothing else started after the last bump";
  int end = find_line(r, "sound_end ", last);
  ASSERT_GT(end, last);
  EXPECT_EQ(r.trace[size_t(end)], "sound_end done");
  long long lasted = r.trace_ms[size_t(end)] - r.trace_ms[size_t(last)];
  long long expected = played_length("NPG1.REV") * 90 / 1000;  // 90 us a sample at 11000 Hz
  EXPECT_GE(lasted, expected - 1);
  EXPECT_LE(lasted, expected + 2);
}

TEST(GameSound, NothingPlaysWithoutACardOrWithSoundOff) {
  struct Case {
    const char* name;
    int sound_on;  // -1: no settings file
    const char* card;
  };
  for (Case c : {Case{"sound_no_card", 1, "none"}, Case{"sound_card_elsewhere", 1, "240:5"},
                 Case{"sound_off", 0, ""}, Case{"sound_no_settings", -1, ""}}) {
    SCOPED_TRACE(c.name);
    auto r = run(walk(c.name, c.sound_on, c.card));
    ASSERT_EQ(r.status, 0) << r.stderr_text;
    EXPECT_GE(find_line(r, "status \"Laufen unmoeglich\""), 0) << "the party did bump";
    EXPECT_EQ(find_line(r, "sound"), -1);
  }
}

// Every sound file the programs ask for, as they read it: the voice-file
// header, samples, two tail bytes, within the size that counts.
TEST(SoundDataSet, HoldsEveryEffectAndVoiceWithinItsLimit) {
  const fs::path data = KAVOST_DATA_DIR;
  std::vector<std::string> effects = {"N0",  "N2",  "N3",  "N14", "N15", "N18", "N22", "N41", "N44", "N45"};
  for (int k = 1; k <= 9; ++k) effects.push_back("NPG" + std::to_string(k));
  std::vector<std::string> voices = {"N0", "N6", "N10", "NV0", "NV1", "NV2", "NV3", "NV5", "NV6", "NV26", "NV27"};
  for (int n = 8; n <= 14; ++n) voices.push_back("NV" + std::to_string(n));
  for (int n = 16; n <= 25; ++n) voices.push_back("NV" + std::to_string(n));
  for (int n = 0; n <= 8; ++n) voices.push_back("NA" + std::to_string(n));
  auto check = [&](const std::string& file, uintmax_t limit) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::exists(data / file));
    std::ifstream in(data / file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_GT(bytes.size(), 28u + 1000u) << "more than a click";
    EXPECT_LE(bytes.size(), limit);
    EXPECT_EQ(bytes.substr(0, 19), "Creative Voice File");
    // Samples are unsigned: a clip that is not silence moves on both sides of 80h.
    auto [lo, hi] = std::minmax_element(bytes.begin() + 26, bytes.end() - 2,
                                        [](char a, char b) { return uint8_t(a) < uint8_t(b); });
    EXPECT_LT(uint8_t(*lo), 0x60);
    EXPECT_GT(uint8_t(*hi), 0xA0);
  };
  for (const auto& e : effects) check(e + ".REV", 16000);
  for (const auto& v : voices) check(v + ".VOC", 32000);
}

}  // namespace
