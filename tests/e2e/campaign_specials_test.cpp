// The campaign's special events, scripted outcomes and party effects, read
// from the built data set: every entry is named by a record that play can
// set off, the cells the entries move the party to are open on their
// floors, and the finale keeps the cells its chase and the ending use.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uint8_t EVENT_MESSAGE = 7, EVENT_SPECIAL = 16, EVENT_PARTY_EFFECT = 25;
constexpr int finale = 15;

struct Record {
  int floor, cell;
  uint8_t kind;
  std::array<int16_t, 7> p;
};

std::vector<uint8_t> bytes_of(const std::string& name) {
  std::ifstream in(fs::path(KAVOST_DATA_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int16_t word(const std::vector<uint8_t>& b, size_t at) { return int16_t(uint16_t(b[at] | (b[at + 1] << 8))); }

class Campaign : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    map = bytes_of("NSUN.DAT");
    for (int f = 0; f < 16; ++f) {
      auto table = bytes_of("NSCT" + std::to_string(f) + ".DUN");
      for (size_t i = 0; i + 20 <= table.size(); i += 20) {
        if (word(table, i) != f) continue;
        Record r{f, word(table, i + 2), table[i + 4], {}};
        for (size_t k = 0; k < 7; ++k) r.p[k] = word(table, i + 6 + 2 * k);
        records.push_back(r);
      }
    }
  }
  static uint8_t type(int floor, int cell) { return map[size_t(floor * 900 + cell)]; }
  static bool open(int floor, int cell) { return type(floor, cell) < 120; }
  // The squares the party steps onto, and the objects it clicks.
  static bool sets_off(int floor, int cell) {
    const uint8_t t = type(floor, cell);
    return t == 10 || t == 12 || t == 13 || t == 101 || t == 111 || t == 123 || t == 124;
  }
  // A dialog (sub-kind 4) or a question (6) and the outcome it leads to.
  static bool leads_to_outcome(const Record& r) { return r.kind == EVENT_MESSAGE && (r.p[0] == 4 || r.p[0] == 6); }

  static std::vector<uint8_t> map;
  static std::vector<Record> records;
};

std::vector<uint8_t> Campaign::map;
std::vector<Record> Campaign::records;

TEST_F(Campaign, EveryEntryIsNamedByARecordThatPlaySetsOff) {
  ASSERT_EQ(map.size(), 16u * 900u);
  std::set<int> specials, outcomes, effects;
  for (const Record& r : records) {
    SCOPED_TRACE("floor " + std::to_string(r.floor) + " cell " + std::to_string(r.cell));
    if (r.kind == EVENT_SPECIAL) specials.insert(r.p[0]);
    if (r.kind == EVENT_PARTY_EFFECT) effects.insert(r.p[0]);
    if (leads_to_outcome(r) && r.p[3] > 0) outcomes.insert(r.p[3]);
    const bool left_behind = r.kind == EVENT_SPECIAL && (r.p[0] == 21 || r.p[0] == 22);  // squares the chase makes
    if ((r.kind == EVENT_SPECIAL || r.kind == EVENT_PARTY_EFFECT || leads_to_outcome(r)) && !left_behind) {
      EXPECT_TRUE(sets_off(r.floor, r.cell)) << "type " << int(type(r.floor, r.cell));
    }
  }
  EXPECT_EQ(specials, (std::set<int>{1, 5, 6, 7, 8, 9, 10, 20, 21, 22, 50}));
  EXPECT_EQ(outcomes, (std::set<int>{1, 10, 11}));
  EXPECT_EQ(effects, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(Campaign, TheCellsTheEntriesMoveThePartyToAreOpen) {
  for (const Record& r : records) {
    SCOPED_TRACE("floor " + std::to_string(r.floor) + " cell " + std::to_string(r.cell));
    if (r.kind == EVENT_SPECIAL && r.p[0] == 5) {
      EXPECT_TRUE(open(r.floor, 825));
    }
    if (leads_to_outcome(r) && r.p[3] == 10) {
      EXPECT_TRUE(open(r.floor, 356));
    }
    if (leads_to_outcome(r) && r.p[3] == 11) {
      EXPECT_TRUE(open(r.floor, 102));
    }
    if (leads_to_outcome(r) && r.p[3] == 1) {
      // A wall the door goes into, between open cells north and south of it.
      EXPECT_GE(type(r.floor, 278), 150);
      EXPECT_TRUE(open(r.floor, 248) && open(r.floor, 308));
    }
  }
}

TEST_F(Campaign, TheFinaleKeepsTheChaseAndTheEndingsWalkOpen) {
  EXPECT_EQ(type(finale, 69), 123) << "the lord of the tower";
  EXPECT_EQ(type(finale, 70), 13);
  EXPECT_EQ(type(finale, 91), 13);
  for (int c = 61; c <= 72; ++c) {
    if (c != 69 && c != 70) {
      EXPECT_EQ(type(finale, c), 0) << c;
    }
  }
  for (int c : {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101})
    EXPECT_GE(type(finale, c), 150) << "row 2 is a corridor: " << c;
  EXPECT_TRUE(open(finale, 367));
  EXPECT_TRUE(open(finale, 369));
  auto record_at = [](int cell) -> const Record* {
    for (const Record& r : records)
      if (r.floor == finale && r.cell == cell) return &r;
    return nullptr;
  };
  const std::array<std::array<int, 2>, 4> chase = {{{70, 20}, {67, 21}, {64, 22}, {91, 50}}};
  for (auto [cell, number] : chase) {
    SCOPED_TRACE(cell);
    const Record* r = record_at(cell);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, EVENT_SPECIAL);
    EXPECT_EQ(r->p[0], number);
    EXPECT_EQ(r->p[1] > 0, number != 50) << "each square of the chase fires once";
  }
}

}  // namespace
