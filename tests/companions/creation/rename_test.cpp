// Renaming: which typed results become the name and what stays behind its
// zero, and the prompt and entry on the screen, driven by input scripts.
#include "companions/creation/rename.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "companions/creation/edited_party.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/video.h"
#include "platform/backend/program.h"
#include "platform/machine.h"
#include "support/scratch_folder.h"
#include "support/scripted_machine.h"

namespace {

// "OLDNAME", a zero, then bytes that must stay.
records::Hero hero_with_tail() {
  records::Hero h;
  for (size_t i = 0; i < h.name.size(); ++i) h.name[i] = char('a' + i);
  std::memcpy(h.name.data(), "OLDNAME", 8);
  return h;
}

TEST(TypedNames, OnlyTwoToTwelveCharactersBecomeTheNameAndTheBytesBehindItsZeroStay) {
  struct Case {
    const char* typed;
    std::string stored;  // the whole field
  };
  const std::string old(hero_with_tail().name.data(), 21);
  const std::vector<Case> cases = {
      {"", old},
      {"X", old},
      {"AB", std::string("AB\0", 3) + old.substr(3)},
      {"ABCDEFGHIJKL", std::string("ABCDEFGHIJKL\0", 13) + old.substr(13)},
      {"ABCDEFGHIJKLM", old},  // longer than the entry allows: never typed, not taken
  };
  for (const Case& c : cases) {
    records::Hero h = hero_with_tail();
    creation::take_typed_name(h, c.typed);
    EXPECT_EQ(std::string(h.name.data(), 21), c.stored) << "\"" << c.typed << "\"";
  }
}

class Rename : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<test_support::ScratchFolder>("creation_rename", "run");
    creation::party = {};
    creation::selected_hero = 0;
    lib::set_text_line(0, "");
  }
  void TearDown() override {
    stop();
    creation::party = {};
    creation::selected_hero = 0;
    lib::message_pages_reset();
    folder_.reset();
  }
  void start(const std::string& script) {
    stop();
    test_support::power_on_scripted_machine(script, folder_->root());
    running_ = true;
    lib::font_glyphs.fill(0x1F);  // every glyph a solid 5 x 8 block
    lib::fill_buffer(7, lib::BUFFER_SCREEN);
  }
  void stop() {
    if (!running_) return;
    platform::power_off_devices();
    platform::machine::remove_backend();
    platform::machine::reset_for_tests();
    running_ = false;
  }
  static uint8_t screen(int x, int y) {
    return lib::read_pixel(lib::surface_segment(lib::BUFFER_SCREEN), lib::pixel_offset(x, y));
  }

  std::unique_ptr<test_support::ScratchFolder> folder_;
  bool running_ = false;
};

TEST_F(Rename, ThePromptAndTheEntryGoStraightOntoTheScreen) {
  start("type \"gundula\"\nkey enter\n");
  creation::rename_selected_hero();
  EXPECT_STREQ(creation::party[0].name.data(), "GUNDULA");
  EXPECT_EQ(screen(40, 158), 22) << "the prompt";
  // Ten glyphs of 6 and two spaces of 3: the "?" ends at x 104.
  EXPECT_EQ(screen(104, 165), 22);
  EXPECT_EQ(screen(105, 158), 7);
  EXPECT_EQ(screen(39, 158), 7);
  EXPECT_EQ(screen(120 - 7 * 6, 170), 255) << "seven characters ending at x 120";
  EXPECT_EQ(screen(120 - 7 * 6 - 1, 170), 7);
  EXPECT_EQ(screen(118, 177), 255);
}

TEST_F(Rename, TheNextRenameStartsFromTheTextOfTheLastWhicheverHeroItWasFor) {
  start("type \"ab\"\nkey enter\nwait 50\ntype \"c\"\nkey enter\nwait 50\nkey esc\nwait 50\nkey enter\n");
  creation::rename_selected_hero();
  creation::selected_hero = 2;
  creation::rename_selected_hero();
  EXPECT_STREQ(creation::party[0].name.data(), "AB");
  EXPECT_STREQ(creation::party[2].name.data(), "ABC");
  // Esc leaves the name and empties the line, so the next entry starts from nothing.
  creation::rename_selected_hero();
  EXPECT_STREQ(creation::party[2].name.data(), "ABC");
  creation::rename_selected_hero();
  EXPECT_STREQ(creation::party[2].name.data(), "ABC");
  EXPECT_STREQ(lib::text_line(0), "");
}

}  // namespace
