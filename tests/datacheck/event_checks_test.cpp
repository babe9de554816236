// The floors' event records and conversations: each fault is named with the
// table, the record and its cell; a record that names what exists passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datacheck/mini_data_set.h"
#include "tools/datacheck/file_checks.h"

namespace {

using test_support::MiniDataSet;

int16_t cell(int row, int col) { return int16_t(row * 30 + col); }

// An event square at row 10, column 10 of floor 5 with this record.
void square(MiniDataSet& s, uint8_t kind, std::array<int16_t, 7> p) {
  s.set(5, 10, 10, 13);
  s.event(5, 10, 10, kind, p);
}

void waiting_item(MiniDataSet& s, int number, int16_t icon = 30) {
  s.item_name(1, "DING");
  s.item(number, {5, 0, icon, 1, 82, 0});
}

// A figure at row 12, column 12 of floor 5 who talks with N20.MES and
// whose three answers run answer event 0.
datacheck::Conversation figure_talk() {
  datacheck::Conversation c;
  c.portrait = 1;
  c.message_file = 20;
  c.talk = 0;
  c.answers = 1;
  c.reply = {2, 2, 2};
  c.floor = 5;
  c.cell = cell(12, 12);
  return c;
}

void figure(MiniDataSet& s, const datacheck::Conversation& c = figure_talk()) {
  s.set(5, 12, 12, 122);
  s.file("NP1.MCP", {1});
  s.messages(20, {"HALLO#", "JA*NEIN*VIELLEICHT#", "GUT#"});
  s.conversation(5, 0, c);
  s.answer_event(5, 0, {5, cell(12, 12), 16, {8}});
}

datacheck::Problems problems_of(const MiniDataSet& s) {
  const datacheck::DataFolder data = s.folder();
  return datacheck::check_tables(data, datacheck::read_game_tables(data));
}

TEST(EventChecks, RecordsThatNameWhatExistsPass) {
  MiniDataSet s;
  s.messages(3, {"EINE ZEILE#", "NOCH EINE|#", "DIE LETZTE#"});
  s.file("NC2.MCB", {1});
  s.file("N18.REV", {1});
  waiting_item(s, 9);
  s.set(5, 10, 10, 13);
  s.event(5, 10, 10, 7, {2, 3, 1});       // a dialog over two records
  s.set(5, 10, 12, 111);
  s.event(5, 10, 12, 19, {30, 2, 3, 0, 1, 9});  // a trade for the waiting item's icon
  s.set(5, 14, 13, 161);                       // a clickable decoration with a teleport
  s.event(5, 14, 13, 3, {cell(20, 20), 2, 1});
  s.set(5, 16, 16, 101);
  s.event(5, 16, 16, 18, {0, 18, 1, 1});
  figure(s);
  EXPECT_EQ(test_support::problems_text(problems_of(s)), "no problems");
}

void expect_each_case(const std::vector<test_support::FaultCase>& cases) { test_support::expect_each_fault(cases); }

TEST(EventChecks, RecordsThatCanNeverRunAreNamed) {
  expect_each_case({
      {"on plain floor", [](MiniDataSet& s) { s.event(5, 10, 10, 16, {8}); }, "NSCT5.DUN",
       "record 0 (special at row 10, column 10) never runs: its cell (type 0) sets nothing off"},
      {"a decoration facing no one", [](MiniDataSet& s) { s.set(5, 10, 10, 150); s.event(5, 10, 10, 16, {8}); }, "NSCT5.DUN", "never runs"},
      {"of another floor", [](MiniDataSet& s) { s.event_record(5, 0, {6, cell(10, 10), 16, {8}}); }, "NSCT5.DUN",
       "record 0 names floor 6"},
      {"a second for one cell", [](MiniDataSet& s) { square(s, 16, {8}); s.event(5, 10, 10, 16, {8}); }, "NSCT5.DUN",
       "record 1 (special at row 10, column 10) shares its cell"},
      {"the scratch record", [](MiniDataSet& s) { s.set(5, 10, 10, 13); s.event_record(5, 199, {5, cell(10, 10), 16, {8}}); },
       "NSCT5.DUN", "record 199 is the conversations' scratch record"},
      {"on the border", [](MiniDataSet& s) { s.event(5, 0, 10, 16, {8}); }, "NSCT5.DUN", "lies off the floor's inside"},
      {"a kind past the last", [](MiniDataSet& s) { square(s, 40, {}); }, "NSCT5.DUN", "has kind 40"},
      {"a parameter the game refuses", [](MiniDataSet& s) { square(s, 4, {cell(5, 5), 9, 1}); }, "NSCT5.DUN",
       "p1 = 9 is out of range"},
  });
}

TEST(EventChecks, PlacesThePartyIsPutOnMustBeOpen) {
  expect_each_case({
      {"a teleport into a wall", [](MiniDataSet& s) { s.set(5, 20, 20, 150); square(s, 3, {cell(20, 20)}); }, "NSCT5.DUN",
       "puts the party on row 20, column 20 (type 150)"},
      {"a push into a wall", [](MiniDataSet& s) { s.set(5, 9, 10, 150); square(s, 15, {2}); }, "NSCT5.DUN",
       "puts the party on row 9, column 10"},
      {"a push by facing beside a wall", [](MiniDataSet& s) { s.set(5, 10, 11, 150); square(s, 15, {0}); }, "NSCT5.DUN",
       "puts the party on row 10, column 11"},
      {"the audience into a wall", [](MiniDataSet& s) { s.set(5, 27, 15, 150); square(s, 16, {5}); }, "NSCT5.DUN",
       "puts the party on row 27, column 15"},
      {"outcome 10 into a wall", [](MiniDataSet& s) { s.messages(1, {"A#"}); s.set(5, 11, 26, 150); square(s, 7, {4, 1, 0, 10}); },
       "NSCT5.DUN", "outcome 10 puts the party on row 11, column 26"},
      {"a placed item in a wall", [](MiniDataSet& s) { waiting_item(s, 9); s.set(5, 3, 3, 150); square(s, 23, {cell(3, 3), 9}); },
       "NSCT5.DUN", "places its item on row 3, column 3 (type 150), where the party cannot pick it up"},
  });
}

TEST(EventChecks, FilesARecordNamesMustExist) {
  expect_each_case({
      {"a message file", [](MiniDataSet& s) { square(s, 7, {1, 3, 0}); }, "NSCT5.DUN", "N3.MES, which is missing"},
      {"a message record", [](MiniDataSet& s) { s.messages(3, {"A#"}); square(s, 7, {2, 3, 4}); }, "NSCT5.DUN",
       "N3.MES record 4, which is missing"},
      {"the page after a \"|\"", [](MiniDataSet& s) { s.messages(3, {"A#", "B|"}); square(s, 7, {2, 3, 1}); }, "NSCT5.DUN",
       "N3.MES record 2, which is missing"},
      {"a scene picture", [](MiniDataSet& s) { s.messages(3, {"A#"}); square(s, 7, {5, 3, 0, 9}); }, "NSCT5.DUN", "NC9.MCB"},
      {"a view picture", [](MiniDataSet& s) { square(s, 7, {8, 0, 4}); }, "NSCT5.DUN", "NE4.MCB"},
      {"a portrait of the slider lock", [](MiniDataSet& s) { s.file("NP38.MCP", {1}); square(s, 7, {8, 1, 38}); }, "NSCT5.DUN",
       "slider lock"},
      {"a riddle's tablet text", [](MiniDataSet& s) { square(s, 10, {cell(3, 3), 150, 0, 77, 6, 0}); }, "NSCT5.DUN", "N6.MES"},
      {"a riddle's portrait", [](MiniDataSet& s) { square(s, 10, {cell(3, 3), 150, 0, 77, 255, 12}); }, "NSCT5.DUN", "NP12.MCP"},
      {"a sound", [](MiniDataSet& s) { square(s, 18, {0, 77, 1}); }, "NSCT5.DUN", "N77.REV"},
      {"a missile picture", [](MiniDataSet& s) { square(s, 4, {cell(5, 5), 2, 3, 1, 5}); }, "NSCT5.DUN", "NF3.PIC"},
      {"a trader's picture", [](MiniDataSet& s) { waiting_item(s, 9); s.messages(3, {"A#"}); square(s, 19, {30, 4, 3, 0, 1, 9}); },
       "NSCT5.DUN", "NC4.MCB"},
      {"a scenery bank", [](MiniDataSet& s) { square(s, 11, {7, 0}); }, "NSCT5.DUN", "NSC7.PEM, which is missing"},
  });
}

TEST(EventChecks, TextsMustFitTheirScreens) {
  const std::string wide(46, 'M');  // 276 pixels: too wide for the scroll, fine for a dialog
  expect_each_case({
      {"a scroll line", [&](MiniDataSet& s) { s.messages(3, {wide + "#"}); square(s, 7, {1, 3, 0}); }, "NSCT5.DUN",
       "is 276 pixels wide, more than the 275"},
      {"a tablet line", [](MiniDataSet& s) { s.messages(3, {std::string(31, 'M') + "#"}); square(s, 10, {cell(3, 3), 150, 0, 77, 3, 0}); },
       "NSCT5.DUN", "more than the 182"},
  });
  MiniDataSet s;
  s.messages(3, {wide + "#"});
  square(s, 7, {2, 3, 0});
  EXPECT_EQ(test_support::problems_text(problems_of(s)), "no problems");
}

TEST(EventChecks, ItemsKeysAndLocksMustMatch) {
  expect_each_case({
      {"a chest's item on the floor", [](MiniDataSet& s) { s.item_name(1, "DING"); s.item(9, {5, 400, 30, 1, 82, 0}); square(s, 5, {1, 9}); },
       "NSCT5.DUN", "item 9, which also lies at floor 5 row 13, column 10"},
      {"a chest of no item", [](MiniDataSet& s) { square(s, 5, {3, 9}); }, "NSCT5.DUN", "item 9, which is no item"},
      {"a fifth chest kind", [](MiniDataSet& s) { square(s, 5, {5, 9}); }, "NSCT5.DUN", "chests are 1 to 3"},
      {"a key no item fits", [](MiniDataSet& s) { square(s, 6, {cell(3, 3), 44, 0, 0}); }, "NSCT5.DUN", "icon 44, which no item has"},
      {"a lock on no locked door", [](MiniDataSet& s) { waiting_item(s, 9); square(s, 21, {cell(3, 3), 30, 0, 130}); }, "NSCT5.DUN",
       "which is no locked door (type 0)"},
      {"a key item that is none", [](MiniDataSet& s) { square(s, 9, {cell(3, 3), 9, 1, 0}); }, "NSCT5.DUN", "item 9, which is no item"},
      {"a template in play", [](MiniDataSet& s) { s.item_name(1, "DING"); s.item(9, {5, 400, 30, 1, 82, 0}); square(s, 12, {11, 0, 9}); },
       "NSCT5.DUN", "must wait at cell 0"},
      {"an exchange into another square", [](MiniDataSet& s) { waiting_item(s, 9); square(s, 26, {9, 101, 13}); }, "NSCT5.DUN",
       "gives its item again and again"},
      {"an exchange that waits for another type", [](MiniDataSet& s) { waiting_item(s, 9); square(s, 26, {9, 0, 0}); }, "NSCT5.DUN",
       "gives its item again and again"},
  });
  MiniDataSet once;
  waiting_item(once, 9);
  square(once, 26, {9, 0, 13});  // the square turns into plain floor
  EXPECT_EQ(test_support::problems_text(problems_of(once)), "no problems");
}

TEST(EventChecks, MechanismsMustFitTheirCells) {
  expect_each_case({
      {"a solved puzzle", [](MiniDataSet& s) { s.file("NP37.MCP", {1}); square(s, 14, {1, cell(3, 3), 0, 1, 2}); }, "NSCT5.DUN",
       "open already"},
      {"a slider off its row", [](MiniDataSet& s) { s.set(5, 3, 3, 150); square(s, 14, {1, cell(3, 3), 0, 6, 2}); }, "NSCT5.DUN",
       "places 0 to 5"},
      {"a third puzzle", [](MiniDataSet& s) { s.set(5, 3, 3, 150); square(s, 14, {3, cell(3, 3)}); }, "NSCT5.DUN", "puzzles are 1 and 2"},
      {"doors that are walls", [](MiniDataSet& s) { s.set(5, 3, 3, 150); square(s, 17, {1, cell(3, 3)}); }, "NSCT5.DUN",
       "moves the door at row 3, column 3, which is no door"},
      {"a bank for a third slot", [](MiniDataSet& s) { square(s, 11, {50, 2}); }, "NSCT5.DUN", "only slots 0 and 1"},
      {"a small bank for the walls", [](MiniDataSet& s) {
         s.file("NSC8.PEM", {6, 0, 9, 0, 12, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0});
         square(s, 11, {8, 1});
       },
       "NSCT5.DUN", "too few sprites"},
      {"a special without an effect", [](MiniDataSet& s) { square(s, 16, {3}); }, "NSCT5.DUN", "special event 3, which does nothing"},
      {"a message kind without a screen", [](MiniDataSet& s) { square(s, 7, {9}); }, "NSCT5.DUN", "shows nothing"},
      {"an outcome without an effect", [](MiniDataSet& s) { s.messages(1, {"A#"}); square(s, 7, {4, 1, 0, 3}); }, "NSCT5.DUN",
       "outcome 3, which does nothing"},
      {"a chase without its next part", [](MiniDataSet& s) {
         s.set(5, 2, 10, 13);
         s.event(5, 2, 10, 16, {20, 1});
       },
       "NSCT5.DUN", "needs a special event 21 at row 2, column 7"},
      {"a monster into a wall", [](MiniDataSet& s) { s.set(5, 3, 3, 150); square(s, 22, {cell(3, 3), 0, 0, 10}); }, "NSCT5.DUN",
       "puts a monster on row 3, column 3"},
      {"a monster without life", [](MiniDataSet& s) { square(s, 22, {cell(3, 3), 0, 0, 0}); }, "NSCT5.DUN", "without hit points"},
  });
}

TEST(ConversationChecks, AFigureWhoLeavesGivesOnce) {
  for (bool leaves : {true, false}) {
    MiniDataSet s;
    datacheck::Conversation c = figure_talk();
    const int16_t goes = leaves ? 1 : 0;
    c.leaves = {goes, goes, goes};
    figure(s, c);
    waiting_item(s, 9);
    // Without leaving, the figure must turn into something that is no figure.
    s.answer_event(5, 0, {5, cell(12, 12), 26, {9, 0, int16_t(leaves ? 0 : 122)}});
    EXPECT_EQ(test_support::problems_text(problems_of(s)), "no problems") << leaves;
  }
}

TEST(ConversationChecks, FaultsOfFiguresAndAnswersAreNamed) {
  expect_each_case({
      {"no figure on the cell", [](MiniDataSet& s) { figure(s); s.set(5, 12, 12, 0); }, "NSIA5.DAT", "holds no figure (type 0)"},
      {"a record on the figure's cell", [](MiniDataSet& s) { figure(s); s.event(5, 12, 12, 16, {8}); }, "NSIA5.DAT",
       "names its cell, so its answers never run"},
      {"an answer event of someone else", [](MiniDataSet& s) { figure(s); s.answer_event(5, 0, {5, cell(3, 3), 16, {8}}); },
       "NSIA5.DAT", "answer 0 runs answer event 0, which is not the figure's"},
      {"an answer event past the thirty", [](MiniDataSet& s) {
         datacheck::Conversation c = figure_talk();
         c.answer_event[1] = 30;
         figure(s, c);
       },
       "NSIA5.DAT", "answer 1 runs answer event 30"},
      {"a missing portrait", [](MiniDataSet& s) { figure(s); s.drop("NP1.MCP"); }, "NSIA5.DAT", "NP1.MCP, which is missing"},
      {"fewer than three answers", [](MiniDataSet& s) {
         figure(s);
         s.messages(20, {"HALLO#", "JA*NEIN#", "GUT#"});
       },
       "NSIA5.DAT", "N20.MES record 1, which holds fewer than the three answers"},
      {"an answer that gives again and again", [](MiniDataSet& s) {
         figure(s);
         waiting_item(s, 9);
         s.answer_event(5, 0, {5, cell(12, 12), 26, {9, 0, 0}});  // the figure stays, and gives on every answer
       },
       "NSIA5.DAT", "answer event 0 (exchange_item at row 12, column 12) gives its item again and again"},
      {"a missing reply", [](MiniDataSet& s) {
         figure(s);
         s.messages(20, {"HALLO#", "JA*NEIN*VIELLEICHT#"});
       },
       "NSIA5.DAT", "N20.MES record 2, which is missing"},
      {"an answer event's fault", [](MiniDataSet& s) { figure(s); s.answer_event(5, 0, {5, cell(12, 12), 16, {4}}); }, "NSIA5.DAT",
       "special event 4, which does nothing"},
      {"of another floor", [](MiniDataSet& s) {
         datacheck::Conversation c;
         c.floor = 6;
         c.cell = cell(3, 3);
         s.conversation(5, 2, c);
       },
       "NSIA5.DAT", "conversation 2 names floor 6"},
  });
}

}  // namespace
