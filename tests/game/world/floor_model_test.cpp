// The floor model: the three passability rules, the party's position
// setters, the monster index, the per-floor files and the floor change with
// the sixteen floors kept in EMS pages 36 and 37.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/data_set.h"
#include "game/world/cell_types.h"
#include "game/world/floor_change.h"
#include "game/world/floor_files.h"
#include "game/world/floor_map.h"
#include "game/world/monster_table.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "platform/ems.h"
#include "platform/trace.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"

namespace {

// --- Cell types -------------------------------------------------------------

struct PassCase {
  int type;
  bool party, monster, missile;
};

TEST(CellTypes, ThreePassabilityRules) {
  const std::vector<PassCase> cases = {
      // type, party, monster, missile
      {0, true, true, true},      {7, true, true, true},      {10, true, true, true},
      {11, true, true, true},     {13, true, true, true},     {14, true, true, true},
      {98, true, true, true},     {99, true, false, true},    {100, true, false, true},
      {101, true, false, true},   {102, true, true, true},    {105, true, false, true},
      {109, true, false, true},   {110, true, false, true},   {111, true, true, true},
      {112, true, false, true},   {119, true, false, true},   {120, false, false, true},
      {121, false, false, true},  {122, false, false, false}, {123, false, false, false},
      {124, false, false, false}, {125, false, false, false}, {126, false, false, true},
      {129, false, false, true},  {130, false, false, false}, {131, false, false, true},
      {133, false, false, true},  {134, true, true, true},    {135, false, false, false},
      {136, false, false, true},  {138, false, false, true},  {139, true, true, true},
      {140, false, false, false}, {141, false, false, false}, {142, false, false, true},
      {149, false, false, true},  {150, false, false, false}, {151, false, false, false},
      {198, false, false, false}, {199, false, false, false}, {200, true, false, true},
      {201, false, false, false}, {202, false, false, false}, {203, false, false, false},
      {215, false, false, false}, {230, false, false, false}, {255, false, false, false},
  };
  for (const auto& c : cases) {
    auto t = game::CellType(c.type);
    EXPECT_EQ(game::party_may_enter(t), c.party) << "party, type " << c.type;
    EXPECT_EQ(game::monster_may_enter(t), c.monster) << "monster, type " << c.type;
    EXPECT_EQ(game::missile_passes(t), c.missile) << "missile, type " << c.type;
    EXPECT_EQ(game::is_stairs(t), c.type == 201 || c.type == 202) << "stairs, type " << c.type;
  }
}

// --- Position -----------------------------------------------------------------

TEST(PartyPosition, SettersRefuseWhatCouldNotIndexATable) {
  struct CellCase {
    int cell;
    bool on_floor, interior;
  };
  const std::vector<CellCase> cells = {
      {-1, false, false},  {0, true, false},   {29, true, false},   {30, true, false},    {31, true, true},
      {58, true, true},    {59, true, false},  {60, true, false},   {465, true, true},    {868, true, true},
      {869, true, false},  {870, true, false}, {899, true, false},  {900, false, false},  {2000, false, false},
      {-32768, false, false},
  };
  for (const auto& c : cells) {
    game::party_cell = 465;
    EXPECT_EQ(game::set_party_cell(c.cell), c.on_floor) << c.cell;
    EXPECT_EQ(game::party_cell, c.on_floor ? c.cell : 465) << c.cell;
    game::party_cell = 465;
    EXPECT_EQ(game::move_party_within_interior(c.cell), c.interior) << c.cell;
    EXPECT_EQ(game::party_cell, c.interior ? c.cell : 465) << c.cell;
  }
  for (int facing : {-1, 0, 1, 2, 3, 4, 5, 255}) {
    game::party_facing = game::facing_south;
    bool valid = facing >= 1 && facing <= 4;
    EXPECT_EQ(game::set_party_facing(facing), valid) << facing;
    EXPECT_EQ(game::party_facing, valid ? facing : game::facing_south) << facing;
  }
  game::party_cell = game::start_cell;
  game::party_facing = game::facing_north;
}

TEST(FloorItems, OnlyCellsOneTo898AreFlagged) {
  game::floor_item_flags.fill(0);
  for (int cell : {-1, 0, 1, 450, 898, 899, 900, 2000}) game::flag_item_on_cell(cell);
  std::vector<int> flagged;
  for (int c = 0; c < game::cells_per_floor; ++c)
    if (game::floor_item_flags[size_t(c)]) flagged.push_back(c);
  EXPECT_EQ(flagged, (std::vector<int>{1, 450, 898}));
  game::floor_item_flags.fill(0);
}

// --- Monster index ------------------------------------------------------------

game::Monster monster(int floor, int cell, int hit_points) {
  game::Monster m;
  m.floor = int16_t(floor);
  m.cell = int16_t(cell);
  m.hit_points = int16_t(hit_points);
  return m;
}

class MonsterIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    game::monster_table = {};
    game::monster_at.fill(0);
  }
  void TearDown() override { SetUp(); }
};

TEST_F(MonsterIndex, IndexesThePresentMonstersOfTheFloor) {
  auto& t = game::monster_table;
  t[0] = monster(6, 10, 5);     // record 0 is never a monster
  t[3] = monster(6, 400, 10);
  t[4] = monster(6, 400, 5);    // the later record on a shared cell wins
  t[5] = monster(6, 401, 0);    // dead
  t[6] = monster(5, 402, 8);    // another floor
  t[7] = monster(6, 950, 9);    // off the floor: left out, nothing written
  t[8] = monster(6, -1, 9);
  t[499] = monster(6, 899, 1);
  game::monster_at[123] = 77;   // cleared first
  game::build_monster_index(6);
  std::vector<std::pair<int, int>> indexed;
  for (int c = 0; c < game::cells_per_floor; ++c)
    if (game::monster_at[size_t(c)] != 0) indexed.emplace_back(c, game::monster_at[size_t(c)]);
  EXPECT_EQ(indexed, (std::vector<std::pair<int, int>>{{400, 4}, {899, 499}}));
}

TEST_F(MonsterIndex, StoresPositionsOnlyForRealRecords) {
  auto& t = game::monster_table;
  t[3] = monster(6, 400, 10);
  t[4] = monster(6, 401, 10);
  game::monster_at[430] = 3;
  game::monster_at[5] = 600;   // not a record
  game::monster_at[6] = -4;
  game::monster_at[7] = 500;
  game::store_monster_positions();
  EXPECT_EQ(t[3].cell, 430);
  EXPECT_EQ(t[3].floor, 6) << "monsters never change floor";
  EXPECT_EQ(t[4].cell, 401) << "a record not in the index keeps its cell";
}

TEST_F(MonsterIndex, ShortFileChangesOnlyItsBytesAndStraysAreNamedOnce) {
  game::monster_table[0] = monster(1, 2, 3);
  game::monster_table[1] = monster(9, 0x0909, 0);
  game::monster_table[2] = monster(7, 7, 7);
  std::vector<uint8_t> file(19, 0);  // ends inside record 1's cell
  file[0] = 6;             // record 0: floor 6
  file[16] = 4;            // record 1: floor 4, then its cell's low byte
  file[18] = 0x10;
  testing::internal::CaptureStderr();
  game::monsters_from_bytes(file, "NSMO.DAT");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(game::monster_table[0].floor, 6);
  EXPECT_EQ(game::monster_table[0].hit_points, 0);
  EXPECT_EQ(game::monster_table[1].floor, 4);
  EXPECT_EQ(game::monster_table[1].cell, 0x0910) << "the high byte is the old one";
  EXPECT_EQ(game::monster_table[2].floor, 7);

  game::monster_table = {};
  game::monster_table[2] = monster(6, 1200, 5);
  game::monster_table[3] = monster(6, -7, 5);
  game::monster_table[4] = monster(6, 3000, 0);  // dead: nobody looks for it
  auto bytes = game::encode_monsters(game::monster_table);
  ASSERT_EQ(bytes.size(), size_t(game::monster_file_bytes));
  game::monster_table = {};
  testing::internal::CaptureStderr();
  game::monsters_from_bytes(bytes, "XSMO.DAT");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("XSMO.DAT"), std::string::npos) << err;
  EXPECT_NE(err.find(" 2 "), std::string::npos) << err;
  EXPECT_EQ(game::monster_table[2].cell, 1200) << "the record itself is kept";
  game::build_monster_index(6);
  for (int c = 0; c < game::cells_per_floor; ++c) EXPECT_EQ(game::monster_at[size_t(c)], 0) << c;
}

// --- Per-floor files ----------------------------------------------------------

void put_word(std::vector<uint8_t>& bytes, size_t at, int v) {
  bytes[at] = uint8_t(v & 0xFF);
  bytes[at + 1] = uint8_t((v >> 8) & 0xFF);
}

std::vector<uint8_t> event_record(int floor, int cell, int kind) {
  std::vector<uint8_t> r(game::event_record_bytes, 0);
  put_word(r, 0, floor);
  put_word(r, 2, cell);
  r[4] = uint8_t(kind);
  return r;
}

TEST(FloorFiles, ShortFilesAreReadAsFarAsTheyGo) {
  for (auto& r : game::event_table) r.fill(0xAA);
  std::vector<uint8_t> file = event_record(6, 123, 7);
  file.resize(30, 0x11);
  game::floor_events_from_bytes(file, "NSCT6.DUN");
  EXPECT_EQ(game::record_word(game::event_table[0], 2), 123);
  EXPECT_EQ(game::event_table[1][9], 0x11);
  EXPECT_EQ(game::event_table[1][10], 0xAA);
  EXPECT_EQ(game::event_table[199][0], 0xAA);

  for (auto& r : game::conversation_table) r.fill(0xAA);
  for (auto& r : game::answer_events) r.fill(0xAA);
  std::vector<uint8_t> talk(game::conversation_block_bytes + 40, 0x22);
  game::floor_conversations_from_bytes(talk, "NSIA6.DAT");
  EXPECT_EQ(game::conversation_table[9][35], 0x22);
  EXPECT_EQ(game::answer_events[1][19], 0x22);
  EXPECT_EQ(game::answer_events[2][0], 0xAA);
}

TEST(FloorFiles, RecordsNamingCellsOffTheFloorAreLeftOutWithOneLine) {
  std::vector<uint8_t> file;
  for (auto r : {event_record(6, 950, 3), event_record(6, -2, 3), event_record(-1, 5000, 20),
                 event_record(6, 899, 7), event_record(6, 0, 7)})
    file.insert(file.end(), r.begin(), r.end());
  file.resize(game::event_file_bytes, 0);
  testing::internal::CaptureStderr();
  game::floor_events_from_bytes(file, "NSCT6.DUN");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("NSCT6.DUN"), std::string::npos) << err;
  EXPECT_NE(err.find(" 2 "), std::string::npos) << err;
  EXPECT_EQ(game::record_word(game::event_table[0], 0), game::no_floor);
  EXPECT_EQ(game::record_word(game::event_table[1], 0), game::no_floor);
  EXPECT_EQ(game::record_word(game::event_table[2], 2), 5000) << "a filler stays as it is";
  EXPECT_EQ(game::record_word(game::event_table[3], 0), 6);
  EXPECT_EQ(game::record_word(game::event_table[4], 0), 6);

  std::vector<uint8_t> talk(game::conversation_file_bytes, 0);
  put_word(talk, 2 * game::conversation_record_bytes + game::conversation_floor_offset, 6);
  put_word(talk, 2 * game::conversation_record_bytes + game::conversation_cell_offset, 1000);
  put_word(talk, game::conversation_block_bytes + 5 * game::event_record_bytes, 6);
  put_word(talk, game::conversation_block_bytes + 5 * game::event_record_bytes + 2, -30);
  testing::internal::CaptureStderr();
  game::floor_conversations_from_bytes(talk, "NSIA6.DAT");
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("NSIA6.DAT"), std::string::npos) << err;
  EXPECT_EQ(game::record_word(game::conversation_table[2], game::conversation_floor_offset), game::no_floor);
  EXPECT_EQ(game::record_word(game::answer_events[5], 0), game::no_floor);
  EXPECT_EQ(game::record_word(game::conversation_table[0], game::conversation_floor_offset), 0);
}

TEST(FloorFiles, NamesCarryTheDataSetLetterOnlyInTheEventFile) {
  game::reset_data_set();
  EXPECT_EQ(game::event_file_name(5), "NSCT5.DUN");
  EXPECT_EQ(game::conversation_file_name(12), "NSIA12.DAT");
  game::apply_data_set_letter('X');
  EXPECT_EQ(game::event_file_name(10), "XSCT10.DUN");
  EXPECT_EQ(game::conversation_file_name(10), "NSIA10.DAT");
  game::reset_data_set();
}

TEST(FloorChoice, DownUpAndFloorNumbers) {
  struct Case {
    int current, target, chosen;
  };
  const std::vector<Case> cases = {
      {5, game::FLOOR_DOWN, 4}, {5, game::FLOOR_UP, 6},  {0, game::FLOOR_DOWN, 0}, {15, game::FLOOR_UP, 15},
      {1, game::FLOOR_DOWN, 0}, {14, game::FLOOR_UP, 15}, {5, 0, 0},                 {5, 15, 15},
      {5, 10, 10},              {7, 16, 7},               {7, 19, 7},                {7, 22, 7},
      {7, 255, 7},
      // A floor number that no floor has (a damaged save) gives the ground floor.
      {200, game::FLOOR_DOWN, 5}, {-3, game::FLOOR_UP, 5}, {99, 99, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::chosen_floor(c.current, c.target), c.chosen) << c.current << " -> " << c.target;
}

// --- The floor change ---------------------------------------------------------

std::vector<uint8_t> numbered_bytes(size_t n, int seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t((i * 7 + size_t(seed) * 31) % 256);
  return v;
}

// A fresh machine with the EMS pages mapped, run in a folder of its own
// with a trace beside it.
class FloorChange : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    platform::ems::install(platform::ems::Config{});
    lib::ems_handle = 0;
    ASSERT_EQ(lib::ems_init(), 1);
    game::map_all_floor_pages();
    folder.emplace("floor_change", "run");
    platform::trace::open((folder->root() / "trace.txt").string());
    game::reset_data_set();
    game::monster_table = {};
    game::monster_at.fill(0);
    game::seen_flags.fill(0);
    game::party_cell = game::start_cell;
    game::party_facing = game::facing_north;
    for (int f = 0; f < game::floor_count; ++f) {
      auto map = numbered_bytes(game::cells_per_floor, f);
      std::copy(map.begin(), map.end(), game::stored_map(f).begin());
      std::ranges::fill(game::stored_seen_flags(f), uint8_t{0});
    }
  }
  void TearDown() override {
    platform::trace::close();
    folder.reset();
    game::current_floor = 0;
    game::monster_table = {};
    game::monster_at.fill(0);
    game::seen_flags.fill(0);
    game::floor_map.fill(0);
    MachineTest::TearDown();
  }

  void write_file(const std::string& name, const std::vector<uint8_t>& bytes) { folder->put(name, bytes); }

  // The per-floor files of a floor, their first record naming it.
  void write_floor_files(int floor) {
    auto events = event_record(floor, 100 + floor, 7);
    events.resize(game::event_file_bytes, 0);
    write_file(game::event_file_name(floor), events);
    std::vector<uint8_t> talk(game::conversation_file_bytes, uint8_t(floor));
    write_file(game::conversation_file_name(floor), talk);
  }

  void enter(int floor) {
    game::current_floor = int16_t(floor);
    game::fetch_current_floor(floor);
  }

  // "open" and "floor" events of the trace, without their times.
  std::vector<std::string> trace_lines() {
    platform::trace::close();
    std::ifstream in(folder->root() / "trace.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      auto text = line.substr(line.find(' ') + 1);
      if (text.starts_with("open ") || text.starts_with("floor ")) lines.push_back(text);
    }
    platform::trace::open((folder->root() / "trace2.txt").string());
    return lines;
  }

  static std::vector<uint8_t> bytes_of(std::span<const uint8_t> s) { return {s.begin(), s.end()}; }
  static std::vector<uint8_t> current_map() { return {game::floor_map.begin(), game::floor_map.end()}; }
  static std::vector<uint8_t> current_seen() { return {game::seen_flags.begin(), game::seen_flags.end()}; }

  std::optional<test_support::ScratchFolder> folder;
};

TEST_F(FloorChange, UpToSixAndBackKeepsMapsSeenFlagsAndMonsters) {
  write_floor_files(5);
  write_floor_files(6);
  auto& t = game::monster_table;
  t[3] = monster(6, 400, 10);
  t[4] = monster(5, 500, 8);
  auto floor_five = bytes_of(game::stored_map(5));
  game::stored_seen_flags(6)[77] = 1;
  enter(5);
  game::build_monster_index(5);
  game::floor_map[600] = 201;  // a change made on floor 5
  game::seen_flags[601] = 1;

  game::change_floor(game::FLOOR_UP);
  EXPECT_EQ(game::current_floor, 6);
  EXPECT_EQ(current_map(), bytes_of(game::stored_map(6)));
  EXPECT_EQ(current_seen(), bytes_of(game::stored_seen_flags(6)));
  EXPECT_EQ(game::seen_flags[77], 1);
  EXPECT_EQ(game::monster_at[400], 3);
  EXPECT_EQ(game::monster_at[500], 0);
  EXPECT_EQ(game::record_word(game::event_table[0], 2), 106) << "floor 6's events";
  EXPECT_EQ(game::conversation_table[0][0], 6) << "floor 6's conversations";
  EXPECT_EQ(game::stored_map(5)[600], 201) << "floor 5 was stored with its change";
  EXPECT_EQ(game::stored_seen_flags(5)[601], 1);

  // On floor 6: a change, a seen cell, a monster that moved.
  game::floor_map[300] = 0;
  game::seen_flags[301] = 1;
  game::monster_at[400] = 0;
  game::monster_at[430] = 3;

  game::change_floor(game::FLOOR_DOWN);
  EXPECT_EQ(game::current_floor, 5);
  floor_five[600] = 201;
  EXPECT_EQ(current_map(), floor_five);
  EXPECT_EQ(game::seen_flags[601], 1);
  EXPECT_EQ(game::monster_at[500], 4);
  EXPECT_EQ(t[3].cell, 430) << "the monster's new cell went into its record";
  EXPECT_EQ(game::record_word(game::event_table[0], 2), 105);
  // The stored floors are the EMS pages themselves.
  auto page36 = platform::ems::page_contents(uint16_t(lib::ems_handle), game::floor_maps_page);
  auto page37 = platform::ems::page_contents(uint16_t(lib::ems_handle), game::seen_flags_page);
  EXPECT_EQ(page36[6 * 900 + 300], 0);
  EXPECT_EQ(page37[6 * 900 + 301], 1);
  EXPECT_EQ(page37[6 * 900 + 77], 1);

  game::change_floor(game::FLOOR_UP);
  EXPECT_EQ(game::floor_map[300], 0);
  EXPECT_EQ(game::seen_flags[301], 1);
  EXPECT_EQ(game::seen_flags[77], 1);
  EXPECT_EQ(game::monster_at[430], 3);
  EXPECT_EQ(game::monster_at[400], 0);

  auto lines = trace_lines();
  auto at = [&](const std::string& s) {
    return std::find(lines.begin(), lines.end(), s) - lines.begin();
  };
  // Events, conversations, then the monster sheet, and the change ends with its line.
  std::vector<std::string> order = {"open NSCT6.DUN found", "open NSIA6.DAT found", "open NMON6.PIC missing",
                                    "floor 6 825 2",        "open NSCT5.DUN found", "open NSIA5.DAT found",
                                    "open NMON9.PIC missing", "floor 5 825 2"};
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_LT(size_t(at(order[i])), lines.size()) << order[i];
    if (i > 0) {
      EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
    }
  }
}

TEST_F(FloorChange, PastTheLowestAndHighestFloorTheFloorIsStoredAndReloaded) {
  for (int floor : {0, 15}) {
    write_floor_files(floor);
    enter(floor);
    game::floor_map[450] = 150;
    game::seen_flags[451] = 1;
    game::change_floor(floor == 0 ? game::FLOOR_DOWN : game::FLOOR_UP);
    EXPECT_EQ(game::current_floor, floor);
    EXPECT_EQ(game::floor_map[450], 150) << floor;
    EXPECT_EQ(game::stored_map(floor)[450], 150) << floor;
    EXPECT_EQ(game::seen_flags[451], 1) << floor;
    EXPECT_EQ(game::record_word(game::event_table[0], 2), 100 + floor) << "the events are read again";
  }
  auto lines = trace_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "floor 0 825 2"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "floor 15 825 2"), lines.end());
}

TEST_F(FloorChange, TheTargetIsReadAsAByte) {
  enter(5);
  game::change_floor(0x100 + game::FLOOR_UP);
  EXPECT_EQ(game::current_floor, 6);
  game::change_floor(0x200 + 3);
  EXPECT_EQ(game::current_floor, 3);
}

TEST_F(FloorChange, MissingFilesKeepThePreviousFloorsTables) {
  write_floor_files(5);
  enter(4);
  game::change_floor(5);
  game::change_floor(game::FLOOR_UP);  // floor 6 has no files here
  EXPECT_EQ(game::current_floor, 6);
  EXPECT_EQ(game::record_word(game::event_table[0], 2), 105);
  EXPECT_EQ(game::conversation_table[0][0], 5);
}

TEST_F(FloorChange, TheDataSetLetterNamesTheEventFile) {
  game::apply_data_set_letter('X');
  enter(9);
  game::change_floor(game::FLOOR_UP);
  auto lines = trace_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "open XSCT10.DUN missing"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "open NSIA10.DAT missing"), lines.end());
}

TEST_F(FloorChange, NewGameLoadsTheMapFileAndStartsOnFloorZerosMap) {
  std::vector<uint8_t> file = numbered_bytes(game::all_floors_bytes, 99);
  write_file("NSUN.DAT", file);
  game::stored_seen_flags(8)[5] = 1;
  game::seen_flags[6] = 1;
  game::monster_at[7] = 3;
  game::load_all_floor_maps("NSUN.DAT");
  game::reset_floors_for_new_game();
  EXPECT_EQ(bytes_of(game::stored_map(15)),
            std::vector<uint8_t>(file.begin() + 15 * 900, file.begin() + 16 * 900));
  EXPECT_EQ(current_map(), std::vector<uint8_t>(file.begin(), file.begin() + 900));
  EXPECT_EQ(game::stored_seen_flags(8)[5], 0);
  EXPECT_EQ(game::seen_flags[6], 0);
  EXPECT_EQ(game::monster_at[7], 0);

  // A missing map file leaves the page as it was.
  game::load_all_floor_maps("NONE.DAT");
  EXPECT_EQ(game::stored_map(3)[10], file[3 * 900 + 10]);
}

TEST_F(FloorChange, AFloorNumberOffTheTowerIsNeverStored) {
  auto before = platform::ems::page_contents(uint16_t(lib::ems_handle), game::floor_maps_page);
  game::current_floor = 40;
  game::floor_map.fill(0xEE);
  game::change_floor(game::FLOOR_DOWN);
  EXPECT_EQ(game::current_floor, game::ground_floor);
  auto after = platform::ems::page_contents(uint16_t(lib::ems_handle), game::floor_maps_page);
  EXPECT_EQ(after, before);
  EXPECT_EQ(current_map(), bytes_of(game::stored_map(game::ground_floor)));
}

}  // namespace
