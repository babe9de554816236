// The built data set and its message screens: every message, scene, view
// picture and portrait that an event of the floors names is there with the
// record it names, and the campaign shows each kind of message screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/events/cell_events.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> data_file(const std::string& name) {
  std::ifstream in(fs::path(KAVOST_DATA_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool data_file_exists(const std::string& name) { return fs::exists(fs::path(KAVOST_DATA_DIR) / name); }

std::vector<game::CellEvent> floor_events(int floor) {
  const auto bytes = data_file("NSCT" + std::to_string(floor) + ".DUN");
  std::vector<game::CellEvent> out;
  for (size_t at = 0; at + game::event_record_bytes <= bytes.size(); at += game::event_record_bytes) {
    std::array<uint8_t, game::event_record_bytes> b{};
    std::copy_n(bytes.begin() + std::ptrdiff_t(at), b.size(), b.begin());
    const game::CellEvent e = game::decode_cell_event(b);
    if (e.floor == floor) out.push_back(e);
  }
  return out;
}

// Which files an event's screen reads, with the record of a message file.
struct Needs {
  std::vector<std::string> pictures;
  std::string messages;
  int record = 0;
};

Needs needs_of(const game::CellEvent& e) {
  const auto& p = e.p;
  Needs n;
  if (e.kind == game::EVENT_MESSAGE && p[0] >= 1 && p[0] <= 7) {
    n.messages = "N" + std::to_string(p[1] & 0xFF) + ".MES";
    n.record = p[2] & 0xFF;
    if (p[0] == 5 || p[0] == 7) n.pictures.push_back("NC" + std::to_string(p[3] & 0xFF) + ".MCB");
  } else if (e.kind == game::EVENT_MESSAGE && p[0] == 8) {
    if (p[1] == 0) n.pictures.push_back("NE" + std::to_string(p[2]) + ".MCB");
    if (p[1] == 1) n.pictures.push_back("NP" + std::to_string(p[2]) + ".MCP");
  } else if (e.kind == game::EVENT_RIDDLE) {
    if (p[4] == 255) {
      n.pictures.push_back("NP" + std::to_string(p[5]) + ".MCP");
    } else {
      n.messages = "N" + std::to_string(p[4]) + ".MES";
      n.record = p[5];
    }
  }
  return n;
}

TEST(DataSetScreens, EveryScreenAnEventShowsHasItsFilesAndRecords) {
  for (const char* name : {"NSTR1.PIC", "NSTR2.PIC", "NYEAH.PIC", "NSTR3.PIC", "NP2.MCP"})
    EXPECT_TRUE(data_file_exists(name)) << name;
  for (int floor = 0; floor < 16; ++floor)
    for (const auto& e : floor_events(floor)) {
      SCOPED_TRACE("floor " + std::to_string(floor) + " cell " + std::to_string(e.cell));
      const Needs n = needs_of(e);
      for (const auto& picture : n.pictures) EXPECT_TRUE(data_file_exists(picture)) << picture;
      if (n.messages.empty()) continue;
      const auto mes = data_file(n.messages);
      ASSERT_GE(mes.size(), 3u) << n.messages;
      EXPECT_LE(n.record, mes[0]) << n.messages << ": the record is past the file's last";
    }
}

TEST(DataSetScreens, TheCampaignShowsEveryKindOfMessageScreen) {
  std::set<std::string> shown;
  for (int floor = 0; floor < 16; ++floor)
    for (const auto& e : floor_events(floor)) {
      if (e.kind == game::EVENT_MESSAGE) {
        std::string what = "message " + std::to_string(e.p[0]);
        if (e.p[0] == 5 || e.p[0] == 7) what += (e.p[5] & 0xFF) != 0 ? " skipping colour 0" : " copying colour 0";
        if (e.p[0] == 8) what += e.p[1] == 0 ? " view picture" : " portrait";
        shown.insert(what);
      }
      if (e.kind == game::EVENT_RIDDLE) shown.insert(e.p[4] == 255 ? "portrait riddle" : "written riddle");
    }
  for (const char* kind : {"message 1", "message 2", "message 3", "message 4", "message 6", "message 8 view picture",
                           "message 8 portrait", "portrait riddle", "written riddle"})
    EXPECT_TRUE(shown.count(kind)) << kind;
  const bool copying = shown.count("message 5 copying colour 0") || shown.count("message 7 copying colour 0");
  const bool skipping = shown.count("message 5 skipping colour 0") || shown.count("message 7 skipping colour 0");
  EXPECT_TRUE(copying && skipping) << "a scene with and one without colour 0";
  EXPECT_TRUE(shown.count("message 5 copying colour 0") || shown.count("message 5 skipping colour 0"));
  EXPECT_TRUE(shown.count("message 7 copying colour 0") || shown.count("message 7 skipping colour 0"));
}

}  // namespace
