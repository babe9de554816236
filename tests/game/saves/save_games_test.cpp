// Save games: the file byte for byte, the damaged files that are refused
// with the game left as it was, the rebuild after a load in its order, the
// arrival a load asks for, the round trip through the game's own state and
// a write that fails.
#include "game/saves/save_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/events/cell_events.h"
#include "game/events/clicks_ahead.h"
#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/saves/save_image.h"
#include "game/state.h"
#include "platform/dos.h"
#include "support/file_size_limit.h"
#include "support/scratch_folder.h"
#include "support/trace_capture.h"
#include "support/world_fixture.h"

namespace {

using game::SaveGame;
using Bytes = std::vector<uint8_t>;

constexpr size_t save_size = 46132;

// A save with a telling value in every block, each of them in range.
std::unique_ptr<SaveGame> sample_save() {
  auto s = std::make_unique<SaveGame>();
  s->backpack[0] = 17;
  s->backpack[299] = 299;
  s->step_counter = 0xBEEF;
  s->party_cell = 735;
  s->party_facing = 3;
  s->current_floor = 6;
  s->clicked_wall_facing = 4;
  s->hand_item = 42;
  s->hand_item_icon = 77;
  const uint8_t slots[3] = {8, 14, 39};
  for (int i = 0; i < 3; ++i) {
    records::Hero& h = s->party[size_t(i)];
    h.name = {'H', char('0' + i)};
    h.portrait = uint8_t(3 + i);
    h.portrait_slot = slots[i];
    h.face_x = 32;
    h.hit_points = int16_t(300 + i);
    h.hit_points_max = 400;
    h.magic_max = 50;
    h.poison = 0x1234;
    h.experience = 70000 + i;
  }
  s->floor_map[0] = 150;
  s->floor_map[899] = 151;
  s->monster_at[735] = 499;
  s->floor_item_flags[10] = 1;
  s->seen_flags[735] = 1;
  for (int f = 0; f < 16; ++f) {
    s->all_seen_flags[size_t(f * 900 + f)] = 1;
    s->all_floor_maps[size_t(f * 900 + 1)] = uint8_t(f + 1);
  }
  s->missiles[11] = {736, 3, 1, 5, 10, 12, 2, 0};
  s->monsters[499] = {6, 735, 1, 250, 3, 2, 1, 2};
  s->items[299] = {6, 2000, 95, 99, 101, -5};
  s->slot_bank_numbers[0] = 50;
  s->slot_bank_numbers[1] = 4;
  s->slot_bank_numbers[39] = 7;
  return s;
}

void put_value(Bytes& b, size_t at, int width, int value) {
  b[at] = uint8_t(value & 0xFF);
  if (width == 2) b[at + 1] = uint8_t((value >> 8) & 0xFF);
}

// --- The file's layout --------------------------------------------------------

struct Placed {
  const char* what;
  size_t offset;
  Bytes bytes;
};

TEST(SaveImage, EveryBlockLiesAtItsOffsetLittleEndianAndPacked) {
  const Bytes b = game::encode_save_game(*sample_save());
  ASSERT_EQ(b.size(), save_size);
  const std::vector<Placed> places = {
      {"backpack entry 0", 0, {17, 0}},
      {"backpack entry 299", 598, {0x2B, 0x01}},
      {"step counter", 600, {0xEF, 0xBE}},
      {"party's cell", 602, {0xDF, 0x02}},
      {"facing, floor, clicked wall facing", 604, {3, 6, 4}},
      {"hand item and its icon", 607, {42, 0, 77, 0}},
      {"hero 0's name", 612, {'H', '0', 0}},
      {"hero 1's portrait and slot", 611 + 87 + 22, {4, 14}},
      {"hero 1's poison, at an odd offset", 611 + 87 + 55, {0x34, 0x12}},
      {"hero 2's hit points", 611 + 174 + 40, {0x2E, 0x01}},
      {"hero 2's experience", 611 + 174 + 60, {0x72, 0x11, 0x01, 0x00}},
      {"current floor map, first and last cell", 872, {150}},
      {"current floor map, last cell", 1771, {151}},
      {"monster on cell 735", 1772 + 2 * 735, {0xF3, 0x01}},
      {"item flag of cell 10", 3572 + 10, {1}},
      {"seen flag of cell 735", 4472 + 735, {1}},
      {"floor 15's seen flag", 5372 + 15 * 900 + 15, {1}},
      {"floor 15's stored map", 19772 + 15 * 900 + 1, {16}},
      {"missile 11", 34172 + 11 * 16, {0xE0, 0x02, 3, 0, 1, 0, 5, 0, 10, 0, 12, 0, 2, 0, 0, 0}},
      {"monster 499", 34492 + 499 * 16, {6, 0, 0xDF, 0x02, 1, 0, 0xFA, 0, 3, 0, 2, 0, 1, 0, 2, 0}},
      {"item 299", 42492 + 299 * 12, {6, 0, 0xD0, 0x07, 95, 0, 99, 0, 101, 0, 0xFB, 0xFF}},
      {"scenery banks of slots 0 and 1", 46092, {50, 4}},
      {"scenery bank of slot 39, the last byte", 46131, {7}},
  };
  for (const Placed& p : places)
    EXPECT_EQ(Bytes(b.begin() + std::ptrdiff_t(p.offset), b.begin() + std::ptrdiff_t(p.offset + p.bytes.size())),
              p.bytes)
        << p.what;
  EXPECT_TRUE(std::all_of(b.begin() + 34172 + 192, b.begin() + 34492, [](uint8_t v) { return v == 0; }))
      << "the 128 bytes after the missiles";
}

TEST(SaveImage, DecodingGivesBackWhatWasEncodedAndIgnoresTheReserve) {
  Bytes b = game::encode_save_game(*sample_save());
  const Bytes clean = b;
  std::fill(b.begin() + 34172 + 192, b.begin() + 34492, uint8_t{0xAA});
  auto back = std::make_unique<SaveGame>();
  game::decode_save_game(std::span<const uint8_t, save_size>(b.data(), save_size), *back);
  EXPECT_EQ(game::encode_save_game(*back), clean);
  EXPECT_EQ(back->party[2].experience, 70002);
  EXPECT_EQ(back->missiles[11].carried_item, 12);
  EXPECT_EQ(back->monsters[499], (game::Monster{6, 735, 1, 250, 3, 2, 1, 2}));
  EXPECT_EQ(back->items[299], (records::Item{6, 2000, 95, 99, 101, -5}));
}

// --- Loading and saving in a running game -------------------------------------

class SaveGames : public test_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    game::map_all_floor_pages();
    const uint8_t slots[3] = {8, 14, 15};
    for (int i = 0; i < 3; ++i) {
      game::party[size_t(i)].portrait_slot = slots[i];
      game::party[size_t(i)].face_x = 32;
    }
    game::slot_bank_numbers = {};
    game::slot_bank_numbers[0] = 50;
    game::slot_bank_numbers[1] = 4;
    game::arrival_flag = game::arrival_idle;
  }
  void TearDown() override {
    game::backpack.fill(0);
    game::hand_item = game::hand_item_icon = 0;
    game::item_table = {};
    game::step_counter = 0;
    game::arrival_flag = game::arrival_idle;
    game::clicked_wall_facing = 0;
    game::slot_bank_numbers = {};
    game::all_floor_maps = {};
    game::all_seen_flags = {};
    WorldTest::TearDown();
  }

  // The game's state as a file would hold it.
  static Bytes state_now() {
    auto s = std::make_unique<SaveGame>();
    game::collect_save_game(*s);
    return game::encode_save_game(*s);
  }

  // The trace's events, without their times.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const std::string& line : trace.lines()) out.push_back(line.substr(line.find(' ') + 1));
    return out;
  }
  bool traced(const std::string& event) const {
    const std::vector<std::string> all = events();
    return std::find(all.begin(), all.end(), event) != all.end();
  }
  // The events after the last one that starts with `after`.
  std::vector<std::string> trace_after(const std::string& after) const {
    std::vector<std::string> out;
    for (const std::string& event : events()) {
      if (event.rfind(after, 0) == 0) out.clear();
      else out.push_back(event);
    }
    return out;
  }

  test_support::ScratchFolder folder{"save_games"};
  test_support::TraceFile trace;
};

struct Damage {
  const char* what;
  size_t offset;
  int width;
  int bad;
  int edge;  // the nearest value that loads
};

// The values the game later uses as indexes, each just outside its range.
const Damage damages[] = {
    {"party's cell", 602, 2, 900, 899},
    {"party's cell below 0", 602, 2, -1, 0},
    {"facing 0", 604, 1, 0, 1},
    {"facing 5", 604, 1, 5, 4},
    {"floor 16", 605, 1, 16, 15},
    {"hand item", 607, 2, 300, 299},
    {"hand item below 0", 607, 2, -1, 0},
    {"backpack entry 299", 598, 2, 300, 299},
    {"monster on cell 899", 1772 + 2 * 899, 2, 500, 499},
    {"monster on cell 0 below 0", 1772, 2, -1, 0},
    {"cell of monster 499", 34492 + 499 * 16 + 2, 2, 900, 899},
    {"cell of monster 1 below 0", 34492 + 16 + 2, 2, -1, 0},
    {"cell of missile 11 in flight", 34172 + 11 * 16, 2, 900, 899},
    {"cell of missile 11 below 0", 34172 + 11 * 16, 2, -1, 1},
    {"item carried by missile 11", 34172 + 11 * 16 + 10, 2, 300, 299},
    {"name of item 299", 42492 + 299 * 12 + 6, 2, 100, 99},
    {"name of item 1 below 0", 42492 + 12 + 6, 2, -1, 0},
    {"portrait slot of hero 2, a floor page", 611 + 174 + 23, 1, 36, 39},
    {"portrait slot of hero 0, past the store", 611 + 23, 1, 40, 35},
};

TEST_F(SaveGames, ADamagedFileIsRefusedWithTheGameUnchangedAndOneLineOnStderr) {
  const Bytes good = game::encode_save_game(*sample_save());
  for (const Damage& d : damages) {
    Bytes bad = good;
    put_value(bad, d.offset, d.width, d.bad);
    folder.put("BAD.NNG", bad);
    const Bytes before = state_now();
    testing::internal::CaptureStderr();
    game::read_save_game("BAD.NNG");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(state_now(), before) << d.what;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << d.what << ": " << err;
    EXPECT_NE(err.find("BAD.NNG"), std::string::npos) << d.what << ": " << err;
    EXPECT_EQ(game::arrival_flag, game::arrival_due) << d.what << ": the rebuild runs all the same";
    game::arrival_flag = game::arrival_idle;

    Bytes edge = good;
    put_value(edge, d.offset, d.width, d.edge);
    folder.put("EDGE.NNG", edge);
    game::read_save_game("EDGE.NNG");
    EXPECT_EQ(state_now(), edge) << d.what << " " << d.edge << " loads";
  }
}

TEST_F(SaveGames, TheFileIsJudgedBeforeAnythingIsCopied) {
  const Bytes good = game::encode_save_game(*sample_save());
  struct Case {
    const char* name;
    Bytes file;
    const char* verdict;
  };
  Bytes longer = good;
  longer.push_back(0x55);
  const std::vector<Case> cases = {
      {"SHORT.NNG", Bytes(good.begin(), good.end() - 1), "refused"},
      {"EMPTY.NNG", Bytes{}, "refused"},
      {"LONG.NNG", longer, "ok"},
  };
  for (const Case& c : cases) folder.put(c.name, c.file);
  for (const Case& c : cases) {
    game::party_cell = 825;
    game::read_save_game(c.name);
    EXPECT_TRUE(traced(std::string("load ") + c.name + " " + c.verdict)) << c.name;
    EXPECT_EQ(game::party_cell, std::string(c.verdict) == "ok" ? 735 : 825) << c.name;
  }
  testing::internal::CaptureStderr();
  game::read_save_game("NOSUCH.NNG");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("NOSUCH.NNG"), std::string::npos);
  EXPECT_EQ(trace_after("open NOSUCH.NNG").front(), "load NOSUCH.NNG missing");
}

TEST_F(SaveGames, TheRebuildReadsWhatTheFileDoesNotHoldInItsOrder) {
  folder.put("GAME.NNG", game::encode_save_game(*sample_save()));
  game::read_save_game("GAME.NNG");
  const std::vector<std::string> expected = {
      "open CHARA3.PIC missing", "open CHARA4.PIC missing", "open CHARA5.PIC missing",
      "open NSC4.PEM missing",   "open NSC50.PEM missing",  "open NSCT6.DUN missing",
      "open NSIA6.DAT missing",  "open NMON6.PIC missing",  "open NKITN1.MCP missing",
      "open NKITN2.MCP missing",
  };
  EXPECT_EQ(trace_after("load GAME.NNG ok"), expected);
  EXPECT_EQ(game::arrival_flag, game::arrival_due);
}

TEST_F(SaveGames, ARefusedFileRebuildsTheGameAsItStands) {
  Bytes bad = game::encode_save_game(*sample_save());
  bad.pop_back();
  folder.put("CUT.NNG", bad);
  game::party[1].portrait = 9;
  game::read_save_game("CUT.NNG");
  const std::vector<std::string> after = trace_after("load CUT.NNG refused");
  ASSERT_EQ(after.size(), 10u);
  EXPECT_EQ(after[1], "open CHARA9.PIC missing");
  EXPECT_EQ(after[5], "open NSCT5.DUN missing") << "the floor the party is on";
}

TEST_F(SaveGames, OnlyTheBanksOfSlotsOneAndZeroAreReloadedAndOnlyAbove0) {
  struct Case {
    uint8_t slot0, slot1;
    std::vector<std::string> opens;
  };
  const std::vector<Case> cases = {
      {50, 4, {"open NSC4.PEM missing", "open NSC50.PEM missing"}},
      {0, 9, {"open NSC9.PEM missing"}},
      {12, 0, {"open NSC12.PEM missing"}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    game::slot_bank_numbers[0] = c.slot0;
    game::slot_bank_numbers[1] = c.slot1;
    game::slot_bank_numbers[2] = 77;
    platform::trace::event("mark", "");
    game::reload_scenery_banks();
    EXPECT_EQ(trace_after("mark"), c.opens) << int(c.slot0) << " " << int(c.slot1);
  }
}

TEST_F(SaveGames, LoadingKeepsTheStoredFloorsOfTheFileAndDoesNotChangeFloor) {
  auto s = sample_save();
  s->current_floor = 5;
  s->floor_map.fill(0);
  const Bytes file = game::encode_save_game(*s);
  folder.put("KEEP.NNG", file);
  game::read_save_game("KEEP.NNG");
  auto stored = game::stored_map(5);
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), file.begin() + 19772 + 5 * 900))
      << "the stored floor is the file's, not the current map stored over it";
  EXPECT_EQ(game::floor_map, s->floor_map);
  for (const std::string& line : trace_after("load KEEP.NNG ok")) EXPECT_NE(line.rfind("floor ", 0), 0u) << line;
}

// --- The arrival a load asks for ------------------------------------------------

class LoadArrival : public SaveGames {
 protected:
  static constexpr int plate_cell = 735;

  // A save on a pressure plate of floor 5 whose event table answers the plate.
  void save_on_plate() {
    auto s = sample_save();
    s->current_floor = 5;
    s->party_cell = plate_cell;
    s->party_facing = game::facing_north;
    s->step_counter = 7;
    for (int c = 0; c < game::cells_per_floor; ++c)
      s->floor_map[size_t(c)] = game::is_interior_cell(c) ? 0 : 150;
    s->floor_map[plate_cell] = 111;
    s->monster_at.fill(0);
    s->missiles = {};
    folder.put("PLATE.NNG", game::encode_save_game(*s));
    Bytes events;
    game::CellEvent e;
    e.floor = 5;
    e.cell = plate_cell;
    e.kind = game::EVENT_NONE_13;
    auto first = game::encode_cell_event(e);
    events.assign(first.begin(), first.end());
    for (int i = 1; i < game::event_table_records; ++i) {
      auto unused = game::encode_cell_event(game::unused_cell_event());
      events.insert(events.end(), unused.begin(), unused.end());
    }
    folder.put("NSCT5.DUN", events);
  }
};

TEST_F(LoadArrival, ASaveMadeOnAPlatePressesItAgain) {
  save_on_plate();
  game::compute_view_slots();
  game::read_save_game("PLATE.NNG");
  game::run_first_arrival_half();
  EXPECT_EQ(game::step_counter, 8) << "the load counts as a step";
  game::compute_view_slots();
  game::last_sound_request = -1;
  game::run_second_arrival_half();
  EXPECT_EQ(game::last_sound_request, 25);
  EXPECT_EQ(trace_after("load PLATE.NNG ok").back(), "event 5 735 13");
}

TEST_F(LoadArrival, TheFirstHalfStillSeesThePlaceBeforeTheLoad) {
  save_on_plate();
  game::floor_map[game::party_cell] = 102;  // turn-around under the party before the load
  game::compute_view_slots();
  game::read_save_game("PLATE.NNG");
  game::run_first_arrival_half();
  EXPECT_EQ(game::party_facing, game::facing_south) << "the loaded facing, turned by the old square";
}

// --- Round trip and failed writes ------------------------------------------------

TEST_F(SaveGames, WriteThenReadThenWriteGivesTheSameBytes) {
  put_monster(3, 700, 120);
  put_monster(499, 640, 80, 1, 2, 1);
  game::monster_table[7] = {9, 455, 0, 60, 1, 0, 0, 1};  // waiting on another floor
  ASSERT_TRUE(game::launch_missile(game::party_cell, game::facing_north, 1, 7, 10, 5));
  game::floor_map[400] = game::cell_type::door_closed;
  ASSERT_TRUE(game::start_door_animation(400, game::door_opening, game::door_style_first));
  game::update_door_animations();
  const uint8_t caught = game::floor_map[400];
  ASSERT_GT(caught, game::cell_type::door_closed);
  for (int f = 0; f < 16; ++f) game::stored_seen_flags(f)[size_t(f * 50)] = 1;
  game::backpack[4] = 5;
  game::item_table[5] = {5, 2000, 11, 3, 10, 40};
  game::clicked_wall_facing = 2;
  game::party[1].face_x = 5 * 32;  // the sick face, shown again after the load
  game::write_save_game("ROUND.NNG");
  const Bytes first = folder.contents("ROUND.NNG");
  ASSERT_EQ(first.size(), save_size);
  EXPECT_EQ(state_now(), first);

  // Everything the file holds is changed before it is read back.
  clear_world();
  game::party_cell = 100;
  game::party_facing = game::facing_west;
  game::backpack.fill(0);
  game::item_table = {};
  for (int f = 0; f < 16; ++f) std::ranges::fill(game::stored_seen_flags(f), uint8_t{0});
  game::read_save_game("ROUND.NNG");
  game::write_save_game("AGAIN.NNG");
  EXPECT_EQ(folder.contents("AGAIN.NNG"), first);
  EXPECT_EQ(game::floor_map[400], caught) << "the door keeps the step it had reached";
  EXPECT_EQ(game::door_animations[0].cell, 0) << "but moves no more";
  EXPECT_EQ(game::missiles[0].carried_item, 5) << "the thrown item is still in flight";
}

TEST_F(SaveGames, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  const Bytes old(1234, 0x5A);
  folder.put("KEEP.NNG", old);
  testing::internal::CaptureStderr();
  {
    test_support::FileSizeLimit full_disk(20000);
    game::write_save_game("KEEP.NNG");
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(folder.contents("KEEP.NNG"), old);
  EXPECT_EQ(events().back(), "write KEEP.NNG failed");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("KEEP.NNG"), std::string::npos) << err;
  EXPECT_NE(err.find("File too large"), std::string::npos) << "why: " << err;
}

// The other ways a disk fails a save (a read-only folder, a full disk, a
// rename refused): the old file stays byte for byte, one line says why, the
// game goes on as it was and saves again once the disk lets it.
TEST_F(SaveGames, EveryWayTheDiskFailsASaveKeepsTheOldFileAndTheGame) {
  struct Case {
    platform::dos::WriteFault fault;
    const char* says;
  };
  for (const Case& c : {Case{platform::dos::WriteFault::read_only_folder, "Read-only file system"},
                        Case{platform::dos::WriteFault::full_disk, "No space left on device"},
                        Case{platform::dos::WriteFault::rename_fails, "cannot replace the old file"}}) {
    SCOPED_TRACE(c.says);
    const Bytes old(777, 0x3C);
    folder.put("KEEP.NNG", old);
    game::party_cell = 412;
    const Bytes game_before = state_now();
    testing::internal::CaptureStderr();
    platform::dos::set_write_fault(c.fault);
    game::write_save_game("KEEP.NNG");
    platform::dos::set_write_fault(platform::dos::WriteFault::none);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder.contents("KEEP.NNG"), old);
    EXPECT_EQ(events().back(), "write KEEP.NNG failed");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("KEEP.NNG"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(state_now(), game_before) << "the game is as it was";
    game::write_save_game("KEEP.NNG");
    EXPECT_EQ(folder.contents("KEEP.NNG"), game_before);
  }
}

}  // namespace
