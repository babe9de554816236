// The built data set: every file the floors read is there, and the builder
// makes the same bytes every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "game/events/conversations.h"
#include "game/view/floor_graphics.h"

namespace {
namespace fs = std::filesystem;

std::vector<char> bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool exists_ignoring_case(const fs::path& dir, const std::string& name) {
  auto upper = [](std::string s) {
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  for (const auto& e : fs::directory_iterator(dir))
    if (upper(e.path().filename().string()) == upper(name)) return true;
  return false;
}

TEST(DataSet, HoldsEveryFileTheFloorsRead) {
  std::vector<std::string> names = {"NSUN.DAT",    "NPARTY.DAT", "Z66.FNT",   "NKIT1a.MCP", "NKIT0.MCP",
                                    "FILKIT1.PIC", "C_Z66.FNT",  "C_Z88.FNT", "FILE.MCP"};
  for (int f = 0; f < 16; ++f) {
    const auto& set = game::floor_picture_set(f);
    names.push_back(game::wall_kit_stem(1, f) + ".MCP");
    names.push_back(game::wall_kit_stem(2, f) + ".MCP");
    names.push_back(std::string(set.background) + ".MCP");
    names.push_back(set.overlay_bank);
    names.push_back("NSCT" + std::to_string(f) + ".DUN");
    names.push_back("NSIA" + std::to_string(f) + ".DAT");
  }
  for (const auto& n : names) EXPECT_TRUE(exists_ignoring_case(KAVOST_DATA_DIR, n)) << n;
}

// Every character of every floor finds its portrait and its message file.
TEST(DataSet, EveryCharacterHasItsPortraitAndMessages) {
  int characters = 0;
  for (int f = 0; f < 16; ++f) {
    const auto bytes = bytes_of(fs::path(KAVOST_DATA_DIR) / ("NSIA" + std::to_string(f) + ".DAT"));
    ASSERT_EQ(bytes.size(), size_t(game::conversation_file_bytes)) << f;
    for (int i = 0; i < game::conversation_records; ++i) {
      std::array<uint8_t, game::conversation_record_bytes> record{};
      std::copy_n(bytes.begin() + i * game::conversation_record_bytes, record.size(), record.begin());
      const game::Conversation c = game::decode_conversation(record);
      if (c.floor == game::no_floor) continue;
      EXPECT_EQ(c.floor, f);
      ++characters;
      EXPECT_TRUE(exists_ignoring_case(KAVOST_DATA_DIR, "NP" + std::to_string(c.portrait) + ".MCP")) << c.portrait;
      EXPECT_TRUE(exists_ignoring_case(KAVOST_DATA_DIR, "N" + std::to_string(c.message_file) + ".MES"))
          << c.message_file;
    }
  }
  EXPECT_GE(characters, 3);
}

TEST(DataSet, HoldsThePicturesPaletteAndSoundsOfTheSpecialEvents) {
  std::vector<std::string> names = {"NDPAL1.PAL", "NEX1.PIC", "N18.REV", "N44.REV"};
  for (int n = 0; n < 7; ++n) names.push_back("NE" + std::to_string(n) + ".PIC");
  for (const auto& n : names) EXPECT_TRUE(exists_ignoring_case(KAVOST_DATA_DIR, n)) << n;
  EXPECT_EQ(fs::file_size(fs::path(KAVOST_DATA_DIR) / "NE4.PIC"), 64000u) << "a full screen";
  EXPECT_EQ(fs::file_size(fs::path(KAVOST_DATA_DIR) / "NDPAL1.PAL"), 768u);
}

TEST(DataSet, HoldsTheStartProgramsPicturesVoicesAndSongInTheirSpellings) {
  std::vector<std::string> pictures = {"RPGSOU.MCP", "QLV1.MCP", "QLV0.MCP",  "QLV2.MCP", "NT25.MCP", "NT26.MCP",
                                       "NT26a.MCP",  "NT22.MCP", "NT24.MCP",  "NT01.MCP", "NT03.MCP", "NT03A.MCP",
                                       "NT04.MCP",   "NT05.MCP", "NT19.MCP",  "NT21.MCP"};
  for (int n = 6; n <= 17; ++n) pictures.push_back((n < 10 ? "NT0" : "NT") + std::to_string(n) + ".MCP");
  for (const auto& n : pictures) EXPECT_TRUE(fs::exists(fs::path(KAVOST_DATA_DIR) / n)) << n;
  std::vector<std::string> voices = {"N0.VOC", "N6.VOC", "N10.VOC"};
  for (int n : {0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27})
    voices.push_back("NV" + std::to_string(n) + ".VOC");
  for (const auto& v : voices) {
    const fs::path p = fs::path(KAVOST_DATA_DIR) / v;
    ASSERT_TRUE(fs::exists(p)) << v;
    // The start program plays at most the first 32500 bytes; a voice must hold samples.
    EXPECT_LE(fs::file_size(p), 32500u) << v;
    EXPECT_GT(fs::file_size(p), 28u + 11025u / 4) << v;
  }
  EXPECT_LE(fs::file_size(fs::path(KAVOST_DATA_DIR) / "DARK0.CMF"), 22000u) << "the start program's song limit";
}

TEST(DataSet, HoldsThePartyCreationPicturesByTheirLowerCaseNames) {
  // The program asks for them in lower case; a file service that minded the
  // case would find them only so.
  for (const char* name : {"rck001.mcp", "rck002.mcp", "rck003.mcp"}) {
    const fs::path p = fs::path(KAVOST_DATA_DIR) / name;
    ASSERT_TRUE(fs::exists(p)) << name;
    EXPECT_GT(fs::file_size(p), 128u + 768u) << name << ": a header, packed pixels and a palette";
  }
}

TEST(DataSet, HoldsThePicturesVoicesSoundsAndSongsOfTheEnding) {
  std::vector<std::string> names = {"N41.REV", "N45.REV", "NPG15.CMF", "NPG40.CMF"};
  for (int n = 1; n <= 12; ++n) names.push_back("NPE" + std::to_string(n) + ".MCP");
  for (int n = 0; n <= 8; ++n) names.push_back("NA" + std::to_string(n) + ".VOC");
  for (const auto& n : names) EXPECT_TRUE(exists_ignoring_case(KAVOST_DATA_DIR, n)) << n;
  for (int n = 0; n <= 8; ++n) {
    const auto size = fs::file_size(fs::path(KAVOST_DATA_DIR) / ("NA" + std::to_string(n) + ".VOC"));
    EXPECT_LE(size, 32000u) << "the game plays no more of a voice: NA" << n;
  }
}

TEST(DataSet, TheBuilderIsDeterministic) {
  fs::path a = e2e::fresh_dir("dataset-a"), b = e2e::fresh_dir("dataset-b");
  std::string datagen = e2e::bin_path("datagen");
  std::string source = std::string(KAVOST_SOURCE_DIR) + "/data";
  ASSERT_EQ(std::system((datagen + " " + source + " " + a.string() + " 2>/dev/null").c_str()), 0);
  ASSERT_EQ(std::system((datagen + " " + source + " " + b.string() + " 2>/dev/null").c_str()), 0);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(a)) {
    ++files;
    fs::path other = b / e.path().filename();
    ASSERT_TRUE(fs::exists(other)) << e.path().filename();
    EXPECT_EQ(bytes_of(e.path()), bytes_of(other)) << e.path().filename();
  }
  EXPECT_EQ(files, size_t(std::distance(fs::directory_iterator(b), fs::directory_iterator())));
  EXPECT_GT(files, 0u);
}

}  // namespace
