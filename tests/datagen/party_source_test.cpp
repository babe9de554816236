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
  // An unset teleport mark must lead onto the start with the start's
  // scenery, not into the wall at cell 0 of the deepest cellar.
  for (const auto& hero : party) {
    EXPECT_EQ(hero.mark_floor, 5);
    EXPECT_EQ(hero.mark_cell, 825);
    EXPECT_EQ(hero.mark_bank0, 50);
    EXPECT_EQ(hero.mark_bank1, 4);
  }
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
      hero_block("A1") + hero_block("B2") + "hero\nname CARLA\nhit_points x\n",  // not a number
  };
  for (const auto& text : bad)
    EXPECT_THROW(datagen::read_party_source(folder.put_text("party.txt", text)), datagen::SourceError) << text;
}

}  // namespace
