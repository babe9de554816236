// The built data set and its message screens: every message, scene, view
// picture, portrait, chest and trader that an event of the floors names is
// there with the record it names, the chests and traders give items that
// wait out of play and ask for icons that items have, and the campaign
// shows each kind of message screen, chest and reward.
#include <gtest/gtest.h>

#include <algorithm>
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
  } else if (e.kind == game::EVENT_TRADE) {
    n.pictures.push_back("NC" + std::to_string(p[1] & 0xFF) + ".MCB");
    n.messages = "N" + std::to_string(p[2] & 0xFF) + ".MES";
    n.record = p[3] & 0xFF;
  } else if (e.kind == game::EVENT_CHEST && p[0] != 3) {
    n.pictures.push_back("NBOX9.MCB");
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

// The item file's records: floor, cell, icon, name, kind, value.
struct ItemRecord {
  int16_t floor, cell, icon;
};
std::vector<ItemRecord> item_records() {
  const auto b = data_file("NSEG.DAT");
  std::vector<ItemRecord> out;
  auto word = [&](size_t at) { return int16_t(uint16_t(b[at] | b[at + 1] << 8)); };
  for (size_t at = 0; at + 12 <= 3600 && at + 12 <= b.size(); at += 12) out.push_back({word(at), word(at + 2), word(at + 4)});
  return out;
}

TEST(DataSetScreens, ChestsAndTradersGiveItemsOutOfPlayAndAskForIconsThatItemsHave) {
  const auto items = item_records();
  ASSERT_EQ(items.size(), 300u);
  std::set<std::string> placed;
  for (int floor = 0; floor < 16; ++floor)
    for (const auto& e : floor_events(floor)) {
      SCOPED_TRACE("floor " + std::to_string(floor) + " cell " + std::to_string(e.cell));
      const auto& p = e.p;
      int given = 0;
      if (e.kind == game::EVENT_CHEST) {
        placed.insert("chest " + std::to_string(p[0]));
        if (p[0] == 1 || p[0] == 3) given = p[1];
      }
      if (e.kind == game::EVENT_TRADE) {
        placed.insert("trade " + std::to_string(p[4]));
        if (p[4] == 1) given = p[5];
        const bool wanted_exists = std::any_of(items.begin() + 1, items.end(), [&](const ItemRecord& it) {
          return it.icon == p[0] && it.floor >= 0;
        });
        EXPECT_TRUE(wanted_exists) << "no item has the wanted icon " << p[0];
      }
      if (given == 0) continue;
      ASSERT_TRUE(given >= 1 && given < 300) << given;
      EXPECT_EQ(items[size_t(given)].cell, 0) << "item " << given << " waits out of play until it is given";
    }
  for (const char* what : {"chest 1", "chest 2", "trade 1", "trade 2", "trade 3"})
    EXPECT_TRUE(placed.count(what)) << what;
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
