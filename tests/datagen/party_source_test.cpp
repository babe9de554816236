#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "tools/datagen/party_source.h"
#include "tools/datagen/text_source.h"

namespace {

std::string hero_block(const char* name) {
  return std::string("hero\nname ") + name + "\nhit_points 10\nhit_points_max 10\nmagic 5\nmagic_max 5\nend\n";
}

TEST(PartySource, ReadsThreeHeroes) {
  test_support::ScratchFolder folder("party_source", test_support::not_current);
  std::string text = "# comment\n";
  for (const char* n : {"ANNA", "BERT", "CARLA"}) text += hero_block(n);
  auto party = datagen::read_party_source(folder.put_text("party.txt", text));
  EXPECT_STREQ(party[2].name.data(), "CARLA");
  EXPECT_EQ(party[1].hit_points, 10);
}

TEST(PartySource, ReadsTheTeleportMark) {
  test_support::ScratchFolder folder("party_source", test_support::not_current);
  std::string text = "hero\nname ANNA\nhit_points 9\nhit_points_max 9\nmark_floor 5\nmark_cell 825\n"
                     "mark_bank0 50\nmark_bank1 4\nend\n" + hero_block("BERT") + hero_block("CARLA");
  auto party = datagen::read_party_source(folder.put_text("party.txt", text));
  EXPECT_EQ(party[0].mark_floor, 5);
  EXPECT_EQ(party[0].mark_cell, 825);
  EXPECT_EQ(party[0].mark_bank0, 50);
  EXPECT_EQ(party[0].mark_bank1, 4);
  EXPECT_EQ(party[1].mark_cell, 0) << "not given: as a zeroed record has it";
}

TEST(PartySource, RejectsWhatTheGameCouldNotUse) {
  test_support::ScratchFolder folder("party_source", test_support::not_current);
  const std::vector<std::string> bad = {
      hero_block("ANNA") + hero_block("BERT"),                                   // two heroes
      "hero\nname A\nend\n",                                                                 // name too short
      "hero\nname ANNA\nhit_points 0\nend\n",                                                // dead at start
      "hero\nname ANNA\nportrait 9\nend\n",                                                  // no such sheet
      "hero\nname ANNA\nluck 3\nend\n",                                                      // unknown field
      "name ANNA\n",                                                                          // outside a block
      // A mark that could never be jumped to, beside two good heroes.
      "hero\nname ANNA\nmark_floor 16\nend\n" + hero_block("B2") + hero_block("C3"),  // no such floor
      "hero\nname ANNA\nmark_cell 29\nend\n" + hero_block("B2") + hero_block("C3"),   // in the border wall
      "hero\nname ANNA\nmark_cell 869\nend\n" + hero_block("B2") + hero_block("C3"),  // in the border wall
      "hero\nname ANNA\nmark_bank0 0\nend\n" + hero_block("B2") + hero_block("C3"),   // a bank that loads nothing
      hero_block("A1") + hero_block("B2") + "hero\nname CARLA\nhit_points x\n",  // not a number
  };
  for (const auto& text : bad)
    EXPECT_THROW(datagen::read_party_source(folder.put_text("party.txt", text)), datagen::SourceError) << text;
}

}  // namespace
