// A party without hit points: the game-over sequence, replayed on a right
// click (song included), a new game on a left click.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/run_program.h"

namespace {

void write_bytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(GameOver, ReplaysOnARightClickAndStartsANewGameOnALeftOne) {
  auto dir = e2e::fresh_data_dir("game-over");
  // Three heroes of 0 hit points, and sound on so the game-over song plays.
  std::ifstream in(dir / "NPARTY.DAT", std::ios::binary);
  std::vector<uint8_t> party((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_EQ(party.size(), 261u);
  for (int h = 0; h < 3; ++h) party[size_t(87 * h + 40)] = party[size_t(87 * h + 41)] = 0;
  write_bytes(dir / "NPARTY.DAT", party);
  write_bytes(dir / "RPGSOU.INF", {1, 0, 5, 0, 220, 0});

  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN},
                      "wait 5000\nmove 100 60\nwait 50\nclick 100 60 right\n"
                      "wait 5000\nclick 100 60\nwait 2000\nquit\n"};
  req.cwd = dir;
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  std::vector<size_t> songs;
  for (size_t i = 0; i < r.trace.size(); ++i)
    if (r.trace[i] == "song NPG100.CMF") songs.push_back(i);
  // First pass, the replay after the right click, and the pass of the new
  // game (its party is dead as well).
  ASSERT_GE(songs.size(), 3u) << "the game-over song starts with every pass";
  int floors_between = 0;
  for (size_t i = songs[1]; i < songs[2]; ++i) floors_between += r.trace[i].rfind("floor 5", 0) == 0;
  EXPECT_EQ(floors_between, 1) << "the left click started a new game";
  for (size_t i = songs[0]; i < songs[1]; ++i)
    EXPECT_NE(r.trace[i].rfind("floor ", 0), 0u) << "the right click replays without a new game";
}

}  // namespace
