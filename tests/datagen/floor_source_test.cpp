// A floor's one source file splits into its parts, each keeping the file's
// own line numbers, and a file whose parts cannot be told apart is refused
// with the line that breaks the rule.
#include "tools/datagen/floors/floor_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/datagen/events/event_source.h"
#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/text_source.h"

namespace {

using datagen::SourceError;
using datagen::floors::split_floor_source;

std::string grid() {
  std::string g;
  for (int row = 0; row < 30; ++row) {
    std::string r(30, row == 0 || row == 29 ? '#' : '.');
    r.front() = r.back() = '#';
    g += r + "\n";
  }
  return g;
}

// The lines of a part, with the blanks left for the others' lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) lines.push_back(text.substr(from, nl - from));
  return lines;
}

TEST(FloorSource, EachPartKeepsItsLinesWhereTheFileHasThem) {
  const std::string text = "; floor 7\nlegend k 213 keyhole\nmap\n" + grid() +  // lines 1 to 33
                           "\n; the records\nevents\n2,3 special number=8  # a turn\n"      // 34 to 37
                           "monsters\n4,4 30 first melee\n"                              // 38, 39
                           "items\n1 food 16 25 4,5 BROT\n"                             // 40, 41
                           "characters\ncharacter Die Wirtin\ncell 5,7\n";               // 42 to 44
  const auto s = split_floor_source(text, 7, "floor07.txt");
  EXPECT_EQ(s.floor, 7);
  EXPECT_EQ(s.file, "floor07.txt");
  const auto map = lines_of(s.map), events = lines_of(s.events), monsters = lines_of(s.monsters),
             items = lines_of(s.items), characters = lines_of(s.characters);
  for (const auto* part : {&map, &events, &monsters, &items, &characters}) EXPECT_EQ(part->size(), 44u);
  EXPECT_EQ(map[1], "legend k 213 keyhole");
  EXPECT_EQ(map[32], std::string(30, '#'));
  EXPECT_EQ(map[36], "") << "the map ends with its last row";
  EXPECT_EQ(events[36], "2,3 special number=8  # a turn");
  EXPECT_EQ(events[35], "") << "a part's name is no record";
  EXPECT_EQ(events[34], "") << "nor is a comment";
  EXPECT_EQ(events[38], "") << "the next part is another's";
  EXPECT_EQ(monsters[38], "4,4 30 first melee");
  EXPECT_EQ(items[40], "1 food 16 25 4,5 BROT");
  EXPECT_EQ(characters[42], "character Die Wirtin");
  EXPECT_EQ(characters[43], "cell 5,7");

  // The parts read as their readers read them, errors naming the file's lines.
  const auto grid_read = datagen::maps::parse_floor(s.map, datagen::maps::read_legend("legend # 150\nlegend . 0\n", "legend.txt"),
                                                    s.file);
  EXPECT_EQ(grid_read.types[31], 0);
  const auto records = datagen::events::parse_floor_events(s.events, 7, s.file);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].cell, 63);
  try {
    datagen::events::parse_floor_events(split_floor_source(text + "events\n", 7, "floor07.txt").events, 7, s.file);
    FAIL() << "a second events part was accepted";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("floor07.txt:45"), std::string::npos) << e.what();
  }
}

TEST(FloorSource, PartsMayComeInAnyOrderOrNotAtAll) {
  const auto only_map = split_floor_source("map\n" + grid(), 3, "floor03.txt");
  EXPECT_EQ(lines_of(only_map.events).size(), 31u);
  EXPECT_EQ(only_map.events.find_first_not_of('\n'), std::string::npos);
  const auto reversed = split_floor_source("map\n" + grid() + "items\n1 food 16 25 4,5 BROT\nevents\n2,3 nothing\n", 3,
                                           "floor03.txt");
  EXPECT_EQ(lines_of(reversed.items)[32], "1 food 16 25 4,5 BROT");
  EXPECT_EQ(lines_of(reversed.events)[34], "2,3 nothing");
}

TEST(FloorSource, RefusesALineOutsideEveryPart) {
  struct Case {
    const char* label;
    std::string text;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a record before any part", "map\n" + grid() + "2,3 nothing\n", "floor03.txt:32: after the grid a part starts"},
      {"a misspelt part", "map\n" + grid() + "event\n2,3 nothing\n", "floor03.txt:32:"},
      {"a part twice", "map\n" + grid() + "items\nitems\n", "floor03.txt:33: the part \"items\" a second time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      split_floor_source(c.text, 3, "floor03.txt");
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
