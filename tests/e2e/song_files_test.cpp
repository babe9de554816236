// The songs of the built data set: every song the programs ask for is there,
// fits the program's song buffer and reads as a song to its end event.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SongFile {
  const char* name;
  size_t limit;
};

// The floors' songs, conversations, the ending, game over, and the intro.
const SongFile song_files[] = {
    {"NPG0.CMF", 12000},  {"NPG1.CMF", 12000},  {"NPG2.CMF", 12000},  {"NPG3.CMF", 12000},   {"NPG5.CMF", 12000},
    {"NPG10.CMF", 12000}, {"NPG11.CMF", 12000}, {"NPG14.CMF", 12000}, {"NPG15.CMF", 12000},  {"NPG16.CMF", 12000},
    {"NPG18.CMF", 12000}, {"NPG40.CMF", 12000}, {"NPG100.CMF", 12000}, {"DARK0.CMF", 22000},
};

std::vector<uint8_t> read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t word(const std::vector<uint8_t>& b, size_t at) { return size_t(b[at] | b[at + 1] << 8); }

// Walks the events as the player does; true when the end event comes before the data end.
bool reaches_end_event(const std::vector<uint8_t>& b, size_t at, int& notes) {
  uint8_t status = 0;
  auto delta = [&]() {
    while (at < b.size() && (b[at] & 0x80)) ++at;
    return at++ < b.size();
  };
  if (!delta()) return false;
  while (at < b.size()) {
    if (b[at] & 0x80) status = b[at++];
    if (!(status & 0x80)) return false;
    size_t n = ((status >> 4) == 0xC || (status >> 4) == 0xD) ? 1 : 2;
    if (at + n > b.size()) return false;
    if ((status >> 4) == 0x9 && b[at + 1] != 0) ++notes;
    if ((status >> 4) == 0xF && b[at] == 0x2F) return true;
    at += n;
    if (!delta()) return false;
  }
  return false;
}

TEST(SongFiles, EverySongTheProgramsStartIsInTheDataSet) {
  for (const auto& s : song_files) {
    SCOPED_TRACE(s.name);
    fs::path p = fs::path(KAVOST_DATA_DIR) / s.name;
    ASSERT_TRUE(fs::exists(p));
    auto b = read_all(p);
    ASSERT_GE(b.size(), 40u);
    EXPECT_LE(b.size(), s.limit);
    size_t instruments = word(b, 6), music = word(b, 8), count = word(b, 36);
    EXPECT_EQ(instruments + 16 * count, music) << "instrument records up to the music data";
    EXPECT_GT(word(b, 12), 18u) << "a tick rate of its own";
    int notes = 0;
    EXPECT_TRUE(reaches_end_event(b, music, notes));
    EXPECT_GT(notes, 40) << "music, not a placeholder";
  }
}

}  // namespace
