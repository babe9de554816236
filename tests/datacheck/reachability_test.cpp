// The search of the floors from the start: small maps where the ending lies
// behind a wall across floor 5 (row 20) and each way through it, with what it
// needs, lets the party in or keeps it out; one-way ways into places without
// a way back to the ending; and the campaign's own declaration.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datacheck/mini_data_set.h"
#include "tools/datacheck/campaign.h"
#include "tools/datacheck/file_checks.h"
#include "tools/datacheck/reachability.h"
#include "tools/datacheck/table_checks.h"

namespace {

using test_support::MiniDataSet;

int16_t cell(int row, int col) { return int16_t(row * 30 + col); }

// The start (row 27, column 15) south of a wall; the ending's square north of it.
MiniDataSet walled_ending() {
  MiniDataSet s;
  s.wall_row(5, 20);
  s.set(5, 10, 15, 13);
  s.event(5, 10, 15, 16, {50});
  return s;
}

std::vector<std::string> findings(const MiniDataSet& s, const std::vector<datacheck::Requirement>& required = {}) {
  return datacheck::campaign_findings(s.tables(), required);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s.empty() ? "nothing found" : s;
}

bool mentions(const std::vector<std::string>& lines, const std::string& words) {
  for (const auto& l : lines)
    if (l.find(words) != std::string::npos) return true;
  return false;
}

// An item of icon 33 lying south of the wall.
void key_south(MiniDataSet& s, int16_t kind = 82) {
  s.item_name(1, "SCHLUESSEL");
  s.item(5, {5, cell(25, 5), 33, 1, kind, 0});
}

// The wall's locked door at column 8 and its keyhole, seen looking west
// from row 21, column 10, for a key of icon 33.
void keyhole_lock(MiniDataSet& s) {
  s.set(5, 20, 8, 140);
  s.set(5, 21, 9, 161);
  s.event(5, 21, 9, 21, {cell(20, 8), 33, 0, 130});
}

// A figure at row 24, column 12 of floor 5 whose every answer runs this event.
void figure_answering(MiniDataSet& s, const datacheck::EventRecord& answer) {
  s.set(5, 24, 12, 122);
  datacheck::Conversation c;
  c.answer_event = {3, 3, 3};
  c.floor = 5;
  c.cell = cell(24, 12);
  s.conversation(5, 0, c);
  s.answer_event(5, 3, answer);
}

struct Way {
  const char* through;
  std::function<void(MiniDataSet&)> make;
  bool reaches;
  const char* why;  // what the findings say when it does not
};

TEST(Reachability, EachWayThroughTheWallLetsThePartyInOrNot) {
  const std::vector<Way> ways = {
      {"nothing", [](MiniDataSet&) {}, false, "special event 50 of record 0 of NSCT5.DUN at floor 5 row 10, column 15 is never set off"},
      {"a gap", [](MiniDataSet& s) { s.set(5, 20, 8, 0); }, true, ""},
      {"a closed door", [](MiniDataSet& s) { s.set(5, 20, 8, 130); }, true, ""},
      {"an illusory wall", [](MiniDataSet& s) { s.set(5, 20, 8, 200); }, true, ""},
      {"a locked door and its key",
       [](MiniDataSet& s) {
         keyhole_lock(s);
         key_south(s);
       },
       true, ""},
      {"a locked door without a key", [](MiniDataSet& s) { keyhole_lock(s); }, false,
       "wants an item of icon 33 in the hand, which the party never gets"},
      {"a locked door whose key lies behind it",
       [](MiniDataSet& s) {
         keyhole_lock(s);
         s.item_name(1, "SCHLUESSEL");
         s.item(5, {5, cell(5, 5), 33, 1, 82, 0});
       },
       false, "icon 33"},
      {"a locked door and the door tool",
       [](MiniDataSet& s) {
         s.set(5, 20, 8, 141);
         key_south(s, 71);
       },
       true, ""},
      {"a rolling wall with room behind it", [](MiniDataSet& s) { s.set(5, 20, 8, 198); }, true, ""},
      {"a rolling wall against a wall", [](MiniDataSet& s) { s.set(5, 20, 8, 198); s.wall_row(5, 19); }, false, "never set off"},
      {"a lever that opens a gap",
       [](MiniDataSet& s) {
         s.set(5, 24, 3, 216);  // a lever seen looking north from row 25
         s.event(5, 24, 3, 0, {cell(20, 8), 150, 0});
       },
       true, ""},
      {"a lever seen from no side it faces",
       [](MiniDataSet& s) {
         s.wall_row(5, 25);
         s.set(5, 25, 3, 216);  // seen looking north, from row 26, but the wall blocks it
         s.set(5, 26, 3, 150);
         s.event(5, 25, 3, 0, {cell(20, 8), 150, 0});
         s.set(5, 25, 15, 0);
       },
       false, "never set off"},
      {"a teleport over the wall",
       [](MiniDataSet& s) {
         s.set(5, 25, 20, 101);
         s.event(5, 25, 20, 3, {cell(5, 5)});
       },
       true, ""},
      {"stairs round by floor 6",
       [](MiniDataSet& s) {
         s.set(5, 25, 20, 201);
         s.set(6, 18, 20, 202);
       },
       true, ""},
      {"a trade for an empty flask",
       [](MiniDataSet& s) {
         s.item_name(1, "TRANK");
         s.item(5, {5, cell(25, 5), 7, 1, 1, 0});  // a drink: empty at last
         s.item(6, {5, 0, 33, 1, 82, 0});          // the trader's key
         s.set(5, 24, 12, 124);
         s.event(5, 24, 12, 19, {11, 1, 1, 0, 1, 6});
         keyhole_lock(s);
       },
       true, ""},
      {"a figure whose answer opens the wall",
       [](MiniDataSet& s) { figure_answering(s, {5, cell(24, 12), 24, {cell(20, 8), cell(23, 3)}}); },  // a swap
       true, ""},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.through);
    MiniDataSet s = walled_ending();
    w.make(s);
    auto found = findings(s);
    if (w.reaches) {
      EXPECT_TRUE(found.empty()) << joined(found);
      continue;
    }
    EXPECT_TRUE(mentions(found, w.why)) << joined(found);
  }
}

TEST(Reachability, TheEndingAnswerOfAFigureCounts) {
  MiniDataSet s;
  figure_answering(s, {5, cell(24, 12), 16, {50}});
  EXPECT_TRUE(findings(s).empty()) << joined(findings(s));
}

TEST(Reachability, NoRecordOfTheEndingIsSaid) {
  MiniDataSet s;
  EXPECT_TRUE(mentions(findings(s), "no event record runs special event 50"));
}

TEST(Reachability, OneWayWaysIntoDeadEndsAreNamed) {
  struct Trap {
    const char* way;
    std::function<void(MiniDataSet&)> make;
    const char* says;
  };
  const std::vector<Trap> traps = {
      {"a hole into a cellar without stairs", [](MiniDataSet& s) { s.set(5, 25, 5, 110); },
       "falling through the hole at floor 5 row 25, column 5 leads to floor 4 row 25, column 5"},
      {"a teleport into a closed room",
       [](MiniDataSet& s) {
         s.wall_row(5, 3);
         s.set(5, 25, 20, 101);
         s.event(5, 25, 20, 3, {cell(2, 2)});
       },
       "the move of record 1 of NSCT5.DUN leads to floor 5 row 2, column 2"},
      {"stairs with no way back",
       [](MiniDataSet& s) {
         s.set(5, 25, 20, 202);
         s.set(4, 25, 20, 0);
       },
       "the stairs down at floor 5 row 25, column 20 leads to floor 4 row 25, column 20"},
  };
  for (const Trap& t : traps) {
    SCOPED_TRACE(t.way);
    MiniDataSet s;
    s.set(5, 10, 15, 13);
    s.event(5, 10, 15, 16, {50});
    t.make(s);
    auto found = findings(s);
    EXPECT_TRUE(mentions(found, t.says)) << joined(found);
  }
}

TEST(Reachability, AWayBackOutOfTheCellarClearsIt) {
  MiniDataSet s;
  s.set(5, 10, 15, 13);
  s.event(5, 10, 15, 16, {50});
  s.set(5, 25, 5, 110);
  s.set(4, 25, 10, 201);  // stairs up from the cellar, landing on open floor
  EXPECT_TRUE(findings(s).empty()) << joined(findings(s));
}

TEST(Reachability, DeclaredRequirementsAreReported) {
  MiniDataSet s;
  s.set(5, 10, 15, 13);
  s.event(5, 10, 15, 16, {50});
  s.item_name(1, "TURMSCHLUESSEL");
  s.item(57, {2, cell(5, 5), 33, 1, 82, 0});  // on a floor no stairs lead to
  auto found = findings(s, {{datacheck::Requirement::item, 57, "the tower key"}, {datacheck::Requirement::floor, 2, "the crypt"}});
  EXPECT_TRUE(mentions(found, "the tower key (item 57) cannot be reached")) << joined(found);
  EXPECT_TRUE(mentions(found, "the crypt (floor 2) cannot be reached")) << joined(found);
  EXPECT_TRUE(mentions(found, "floors never reached: 0, 1, 2, 3, 4, 6")) << joined(found);
  s.set(5, 25, 20, 202);
  s.set(4, 25, 19, 201);
  s.set(4, 20, 20, 202);
  s.set(3, 20, 19, 201);
  s.set(3, 5, 6, 202);
  s.set(2, 5, 7, 201);
  found = findings(s, {{datacheck::Requirement::item, 57, "the tower key"}});
  EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(Reachability, ShortestWalkGoesRoundWalls) {
  MiniDataSet s = walled_ending();
  s.set(5, 20, 1, 130);
  datacheck::Reach r = datacheck::search(s.tables());
  auto walk = datacheck::shortest_walk(r, 5, cell(21, 3), cell(19, 3));
  ASSERT_FALSE(walk.empty());
  EXPECT_EQ(walk.front(), cell(21, 3));
  EXPECT_EQ(walk.back(), cell(19, 3));
  EXPECT_EQ(walk.size(), 7u);  // west along row 21, through the door, back east along row 19
  EXPECT_TRUE(datacheck::shortest_walk(r, 5, cell(21, 3), cell(20, 5)).empty()) << "into the wall";
}

TEST(StairsPairs, EachStairsNeedsItsWayBackBesideTheLanding) {
  MiniDataSet s;
  s.set(5, 10, 10, 201);
  s.set(6, 10, 11, 202);  // back down onto floor 5 row 10, column 11: open
  s.set(5, 12, 12, 202);
  s.set(4, 12, 13, 201);
  s.set(5, 12, 13, 150);  // the way back up lands in a wall
  datacheck::Problems p;
  datacheck::check_stairs_pairs(s.tables(), p);
  // The first pair leads both ways; the second's way back up lands in a wall.
  ASSERT_EQ(p.size(), 1u) << datacheck::report(p);
  EXPECT_NE(p[0].what.find("stairs down at floor 5 row 12, column 12: no stairs beside the landing on floor 4"), std::string::npos);
}

TEST(CampaignDeclaration, ReadsTheMarkerAndTheRequiredPlaces) {
  auto d = datacheck::parse_campaign("# the campaign\ncampaign\nrequire item 57 the tower key  # in the crypt\nrequire floor 0\n",
                                     "campaign.txt");
  EXPECT_TRUE(d.declared);
  ASSERT_EQ(d.required.size(), 2u);
  EXPECT_EQ(d.required[0].kind, datacheck::Requirement::item);
  EXPECT_EQ(d.required[0].value, 57);
  EXPECT_EQ(d.required[0].label, "the tower key");
  EXPECT_EQ(d.required[1].label, "floor 0");
  EXPECT_FALSE(datacheck::parse_campaign("require floor 3 the top\n", "c").declared);
  for (const char* bad : {"campaign now\n", "require item 0 nothing\n", "require item 300 x\n", "require floor 16 x\n",
                          "require room 3 x\n", "require item\n"}) {
    try {
      datacheck::parse_campaign(bad, "campaign.txt");
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("campaign.txt:1:"), std::string::npos) << e.what();
    }
  }
}

TEST(Completeness, NamesEachMissingFileAndWhoOpensIt) {
  MiniDataSet s;
  datacheck::Problems p = datacheck::check_completeness(s.folder());
  EXPECT_TRUE(test_support::has_problem(p, "NBOX9.MCB", "the game opens it"));
  EXPECT_TRUE(test_support::has_problem(p, "NT26a.MCP", "the start program opens it"));
  EXPECT_TRUE(test_support::has_problem(p, "rck002.mcp", "the party creation opens it"));
  EXPECT_FALSE(test_support::has_problem(p, "NSCT7.DUN", "")) << "the mini data set holds every floor's table";
  EXPECT_FALSE(test_support::has_problem(p, "NSC50.PEM", ""));
}

}  // namespace
