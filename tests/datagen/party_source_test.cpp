#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "tools/datagen/party_source.h"
#include "tools/datagen/text_source.h"

namespace {

std::string hero_block(const char* name, int slot) {
  return std::string("hero\nname ") + name + "\nportrait_slot " + std::to_string(slot) +
         "\nhit_points 10\nhit_points_max 10\nmagic 5\nmagic_max 5\nend\n";
}
std::string three_heroes() { return hero_block("ANNA", 8) + hero_block("BERT", 14) + hero_block("CARLA", 39); }

TEST(PartySource, ReadsThreeHeroes) {
  test_support::ScratchFolder folder("party_source", test_support::not_current);
  std::string text = "# comment\n" + hero_block("ANNA", 8) + hero_block("BERT", 14) +
                     "hero\nname CARLA\nportrait_slot 39\nhit_points 3\n"
                     "mark_floor 5\nmark_cell 825\nmark_bank0 50\nmark_bank1 4\nend\n";
  auto party = datagen::read_party_source(folder.put_text("party.txt", text));
  EXPECT_STREQ(party[2].name.data(), "CARLA");
  EXPECT_EQ(party[1].hit_points, 10);
  EXPECT_EQ(party[1].portrait_slot, 14);
  EXPECT_EQ(party[2].mark_floor, 5);
  EXPECT_EQ(party[2].mark_cell, 825);
  EXPECT_EQ(party[2].mark_bank0, 50);
  EXPECT_EQ(party[2].mark_bank1, 4);
}

TEST(PartySource, RejectsWhatTheGameCouldNotUse) {
  test_support::ScratchFolder folder("party_source", test_support::not_current);
  const std::vector<std::string> bad = {
      hero_block("ANNA", 8) + hero_block("BERT", 14),                            // two heroes
      "hero\nname A\nend\n",                                                     // name too short
      "hero\nname ANNA\nhit_points 0\nend\n",                                    // dead at start
      "hero\nname ANNA\nportrait 9\nend\n",                                      // no such sheet
      "hero\nname ANNA\nluck 3\nend\n",                                          // unknown field
      "name ANNA\n",                                                             // outside a block
      hero_block("A1", 8) + hero_block("B2", 14) + "hero\nname CARLA\nhit_points x\n",  // not a number
      hero_block("A1", 8) + hero_block("B2", 14) + "hero\nname CARLA\nportrait_slot 15\nend\n",  // no hit points
      hero_block("A1", 8) + hero_block("B2", 14) + hero_block("C3", 7),          // slot 7 holds something
      hero_block("A1", 8) + hero_block("B2", 0) + hero_block("C3", 39),          // slot 0 too
      hero_block("A1", 8) + hero_block("B2", 39) + hero_block("C3", 39),         // one slot for two sheets
      hero_block("A1", 8) + hero_block("B2", 14) + "hero\nname C3\nportrait_slot 15\n",  // never closed
      three_heroes() + "hero\nname D4\nend\n",                                   // a fourth
      "hero\nname A1\nportrait_slot 8\nhit_points 1\nmark_floor 16\nend\n",       // above the top floor
  };
  for (const auto& text : bad)
    EXPECT_THROW(datagen::read_party_source(folder.put_text("party.txt", text)), datagen::SourceError) << text;
  EXPECT_NO_THROW(datagen::read_party_source(folder.put_text("party.txt", three_heroes())));
}

TEST(PartySource, MarksMustLieWhereThePartyCanStandWithBanksTheDataSetHas) {
  datagen::maps::MapSet maps{};  // every cell plain floor
  maps[5].types[400] = 150;      // a wall
  maps[5].types[401] = 120;      // a blocker
  maps[5].types[402] = 201;      // stairs: a step into them changes the floor
  maps[5].types[403] = 134;      // an open door
  const std::vector<int> banks = {50, 4};
  struct Case {
    int floor, cell, bank0, bank1;
    bool takes;
  };
  const Case cases[] = {
      {5, 825, 50, 4, true}, {5, 403, 4, 50, true}, {0, 400, 50, 4, true},  // the wall is on floor 5 only
      {5, 400, 50, 4, false}, {5, 401, 50, 4, false}, {5, 402, 50, 4, false},
      {5, 825, 0, 4, false},  {5, 825, 50, 7, false},
  };
  auto mark = [](records::Hero& h, int floor, int cell, int bank0, int bank1) {
    h.mark_floor = uint8_t(floor);
    h.mark_cell = int16_t(cell);
    h.mark_bank0 = uint8_t(bank0);
    h.mark_bank1 = uint8_t(bank1);
  };
  for (const Case& c : cases) {
    records::Party party{};
    mark(party[0], 5, 825, 50, 4);
    mark(party[1], c.floor, c.cell, c.bank0, c.bank1);
    mark(party[2], 5, 825, 50, 4);
    SCOPED_TRACE(std::to_string(c.floor) + " " + std::to_string(c.cell));
    if (c.takes) {
      EXPECT_NO_THROW(datagen::check_party_marks(party, maps, banks, "party.txt"));
    } else {
      EXPECT_THROW(datagen::check_party_marks(party, maps, banks, "party.txt"), datagen::SourceError);
    }
  }
}

}  // namespace
