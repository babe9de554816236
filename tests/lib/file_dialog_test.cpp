// The file list, the input line and the load and save dialog, driven by
// input scripts on the headless backend in a folder of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data_set.h"
#include "lib/file_dialog.h"
#include "lib/font_text.h"
#include "lib/input_line.h"
#include "lib/message_pages.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/program.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pic.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"

namespace {

namespace fs = std::filesystem;
using platform::machine::install_backend;

// This differs from the text colours checked below (0, 4, 15, 31 and 42), so one pixel tells text
// from background.
constexpr uint8_t background = 7;

// Clicks on the dialog's buttons.
const std::string ok = "click 30 130\n", cancel = "click 200 130\n", new_name = "click 80 130\n";
// The six scroll buttons share one column at x = 210 and differ only in y.
const std::string up_one = "click 210 24\n", up_five = "click 210 34\n", first = "click 210 45\n",
                  last = "click 210 79\n", down_six = "click 210 90\n", down_one = "click 210 100\n";
// Rows are 11 pixels apart and the click hits the top pixel of one: row(0) is y = 31 and row(5) is
// y = 86.
std::string row(int r) { return "click 100 " + std::to_string(31 + 11 * r) + "\n"; }

// A key that arrives at a given keyboard poll, for counting the blinks before it.
class KeyAtPollBackend : public test_support::TestBackend {
 public:
  // The count is raised before it is compared, so the first poll is number 1 and the default of 0
  // never delivers a key.
  int deliver_at = 0;
  int keyboard_polls = 0;
  void service(platform::PollKind kind) override {
    TestBackend::service(kind);
    // Other kinds of poll are not counted, because the increment is reached only for the keyboard.
    // Enter is pushed once, at the exact match.
    if (kind == platform::PollKind::keyboard && ++keyboard_polls == deliver_at) platform::keyboard::push({13, 28});
  }
};

class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.emplace("file_dialog", "run");
    // A plain background, so that every text pixel can be told from it.
    put("FILKIT1.PIC", std::string(64000, char(background)));
  }

  void TearDown() override {
    stop_machine();
    game::reset_data_set();
    lib::message_pages_reset();
    folder.reset();
  }

  void put(const std::string& name, const std::string& content = "x") {
    folder->put_text(name, content);
  }

  void start_machine(std::unique_ptr<platform::Backend> backend) {
    stop_machine();
    test_support::power_on_machine_with(std::move(backend));
    started_ = true;
    // Every glyph a full 5 x 8 block: a text shows as solid runs of its colour.
    lib::font_glyphs.fill(0x1F);
    lib::pointer_shown = lib::pointer_hidden = 0;
    lib::pointer_reset();
    lib::message_pages_reset();
    lib::input_prompt.fill(0);
    lib::fill_buffer(background, lib::BUFFER_SCREEN);
  }

  void start(const std::string& script) {
    start_machine(
        test_support::scripted_backend(script, (folder->root() / "script.txt").string(), folder->root().string()));
  }

  void stop_machine() {
    // The guard makes a repeated call harmless: start_machine calls this even before the first
    // start, and TearDown calls it whatever the test did.
    if (!started_) return;
    platform::power_off_devices();
    platform::machine::remove_backend();
    platform::machine::reset_for_tests();
    started_ = false;
  }

  // The dialog skips a button held when it starts waiting, so the clicks begin once it waits.
  int dialog(int mode, const std::string& script, const char* pattern = "*.NNG") {
    start("wait 100\n" + script);
    return lib::run_file_dialog(mode, pattern);
  }

  std::string typed(const std::string& script, int max_len = 8) {
    start(script);
    lib::input_line(100, 50, max_len, 10, 20);
    return lib::text_line(0);
  }

  static uint8_t pixel(lib::ScreenBufferId id, int x, int y) {
    return lib::read_pixel(lib::surface_segment(id), lib::pixel_offset(x, y));
  }

  // Reads each slot up to its terminating zero. Slots without a file come back as ">", so a whole
  // list can be compared at once.
  std::vector<std::string> slots() const {
    std::vector<std::string> out;
    for (const auto& s : lib::file_slots) out.emplace_back(s.data());
    return out;
  }

  std::optional<test_support::ScratchFolder> folder;
  bool started_ = false;
};

// ---- the key filter and the input line ----

TEST(NameKeys, OnlyDigitsCapitalsTheSpaceBarAndTheBackquotePass) {
  // All 256 codes are tried, and one without a branch below must give no value. The underscore is
  // such a code, although the space bar produces it.
  for (int c = 0; c < 256; ++c) {
    std::optional<char> want;
    if (c >= '0' && c <= '9') want = char(c);
    else if (c >= 'A' && c <= 'Z') want = char(c);
    else if (c >= 'a' && c <= 'z') want = char(c - 'a' + 'A');
    else if (c == ' ') want = '_';
    else if (c == '`') want = '`';
    EXPECT_EQ(lib::filter_name_key(uint8_t(c)), want) << "code " << c;
  }
}

TEST_F(FileDialog, TypedKeysAreFilteredAndLimited) {
  struct Case {
    const char* what;
    std::string script;
    int max_len;
    std::string line0;
  };
  const std::vector<Case> cases = {
      {"letters are folded up, the space bar gives _, ? and _ are refused", "type \"a 7?_\"\nkey enter\n", 8,
       "A_7"},
      {"the backquote passes", "type \"a`b\"\nkey enter\n", 8, "A`B"},
      {"no dot or path separator gets in", "type \"../a\\\\b:c\"\nkey enter\n", 8, "ABC"},
      {"the ninth key is ignored", "type \"abcdefghij\"\nkey enter\n", 8, "ABCDEFGH"},
      {"Del clears the text", "type \"ab\"\nkey del\ntype \"c\"\nkey enter\n", 8, "C"},
      {"Backspace on an empty text does nothing", "key backspace\ntype \"xy\"\nkey backspace\nkey enter\n", 8,
       "X"},
      {"other extended keys are ignored", "key f1\nkey up\ntype \"q\"\nkey enter\n", 8, "Q"},
      {"Esc gives an empty line after typing", "type \"abc\"\nkey esc\n", 8, ""},
      {"Enter on nothing gives an empty line", "key enter\n", 8, ""},
      {"a length above the buffer is cut to 23", "type \"" + std::string(30, 'k') + "\"\nkey enter\n", 40,
       std::string(23, 'K')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lib::set_text_line(0, "OLD");
    EXPECT_EQ(typed(c.script, c.max_len), c.line0);
  }
}

TEST_F(FileDialog, TheTextEndsAtXWithTheMarkerAfterIt) {
  start("type \"ab\"\nkey enter\n");
  lib::set_text_line(0, "");
  // The prompt is set after start, which clears it.
  std::snprintf(lib::input_prompt.data(), lib::input_prompt.size(), "NAME");
  lib::input_line(100, 50, 8, 10, 20);
  // Buffer 5 holds the last redraw over the saved screen in buffer 1.
  EXPECT_EQ(pixel(5, 87, 50), background);
  // A character is 5 pixels wide and advances by 6, so AB starts at 100 - 2 x 6 = 88 and its last
  // solid column is 98. Eight rows from y = 50 end at y = 57.
  EXPECT_EQ(pixel(5, 88, 50), 15) << "two characters end at x = 100";
  EXPECT_EQ(pixel(5, 98, 57), 15);
  EXPECT_EQ(pixel(5, 99, 50), background) << "the sixth column stays";
  EXPECT_EQ(pixel(5, 102, 50), 0) << "the marker two pixels after the text";
  EXPECT_EQ(pixel(5, 10, 20), 0) << "the prompt";
  EXPECT_EQ(pixel(1, 88, 50), background) << "buffer 1 keeps the screen as it was";
  EXPECT_EQ(lib::pointer_shown, 0);
}

// A secret typed into the masked line: the text comes back in line 0, the
// pictures show one glyph for each character and nothing of which it was.
TEST_F(FileDialog, AMaskedLineShowsOneGlyphACharacterAndNothingOfTheText) {
  auto picture = [&](const std::string& keys, bool masked) {
    start("type \"" + keys + "\"\nkey enter\n");
    // Every glyph a pattern of its own, so that characters can be told apart.
    for (int c = 0; c < 256; ++c)
      for (int row = 0; row < 8; ++row) lib::font_glyphs[size_t(c * 8 + row)] = uint8_t(((c * 7 + row * 3) & 0x1F) | 1);
    lib::input_line_as(masked ? lib::game_masked_line_look : lib::game_input_line_look, 100, 50, 8, 0, 0);
    EXPECT_EQ(std::string(lib::text_line(0)), keys);
    const uint8_t* b = lib::surface_base(lib::surface_segment(5));
    return std::vector<uint8_t>(b, b + 64000);
  };
  auto lit = [](const std::vector<uint8_t>& p, int x0, int x1) {
    for (int y = 50; y < 58; ++y)
      for (int x = x0; x <= x1; ++x)
        if (p[size_t(y * 320 + x)] != background) return true;
    return false;
  };
  const auto twelve = picture("12", true), thirty_four = picture("34", true), three = picture("123", true);
  EXPECT_EQ(twelve, thirty_four) << "which keys were typed does not show";
  EXPECT_NE(twelve, picture("12", false));
  EXPECT_TRUE(lit(twelve, 88, 98)) << "two glyphs ending at x 100";
  EXPECT_FALSE(lit(twelve, 70, 87));
  EXPECT_TRUE(lit(three, 82, 86)) << "a third character, a glyph's advance further left";
}

TEST_F(FileDialog, NoPromptWithoutAPromptRow) {
  start("key enter\n");
  // The prompt has text here, so only the row argument of 0 can keep it from being drawn.
  std::snprintf(lib::input_prompt.data(), lib::input_prompt.size(), "NAME");
  lib::input_line(100, 50, 8, 10, 0);
  EXPECT_EQ(pixel(5, 10, 0), background);
}

TEST_F(FileDialog, TheMarkerBlinksThroughTwoHundredColoursAndZero) {
  // The marker colour is the poll number modulo 201: poll 200 gives 200, poll 201 gives 0 and poll
  // 202 gives 1 again.
  for (auto [polls, colour] : std::vector<std::pair<int, int>>{{1, 1}, {200, 200}, {201, 0}, {202, 1}}) {
    // The poll count lives in the backend, so each pass needs a new one to count from zero.
    auto backend = std::make_unique<KeyAtPollBackend>();
    backend->deliver_at = polls;
    start_machine(std::move(backend));
    lib::input_line(100, 50, 8, 0, 0);
    EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 102, 50), colour) << "key at blink " << polls;
  }
}

// ---- the file list ----

TEST_F(FileDialog, OnlyPlainEightThreeNamesAreListedInAStableOrder) {
  for (const char* name : {"SAVE3.NNG", "ABCDEFGH.NNG", "SAVE1.NNG", "B.NNG", "OTHER.XNG", "LONGERNAME.NNG",
                           "TWO.DOTS.NNG", "SP ACE.NNG", ".HIDDEN.NNG", "SAVE1.NNGX"})
    put(name);
  fs::create_directory(folder->path() / "DIR.NNG");
  lib::list_files("*.NNG");
  EXPECT_EQ(lib::file_count, 4);
  std::vector<std::string> want = {"ABCDEFGH.NNG", "B.NNG", "SAVE1.NNG", "SAVE3.NNG"};
  want.resize(lib::file_slot_count, ">");
  EXPECT_EQ(slots(), want);
}

TEST_F(FileDialog, TheListStopsAfterNineteenNames) {
  // Two-digit numbers make the sorted order the numeric one: of F10 to F34, the first nineteen end
  // at F28.
  for (int i = 0; i < 25; ++i) put("F" + std::to_string(10 + i) + ".NNG");
  lib::list_files("*.NNG");
  EXPECT_EQ(lib::file_count, 19);
  auto got = slots();
  EXPECT_EQ(got[0], "F10.NNG");
  EXPECT_EQ(got[18], "F28.NNG");
  EXPECT_EQ(got[19], ">");
  // A second listing that finds nothing must also clear the nineteen names left by the first.
  lib::list_files("*.ZZZ");
  EXPECT_EQ(lib::file_count, 0);
  EXPECT_EQ(slots(), std::vector<std::string>(lib::file_slot_count, ">"));
}

// ---- the dialog ----

TEST_F(FileDialog, RowsAndScrollButtonsChooseTheSlot) {
  // The leading zero keeps F02 ahead of F10 in the sorted list, so the number in a name equals its
  // slot.
  for (int i = 0; i < 19; ++i) put("F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".NNG");
  struct Case {
    const char* what;
    std::string clicks;
    std::string chosen;
  };
  // The slot chosen is the scroll position plus the row clicked: 1 + 6 + row 0 gives F07. The
  // position is held between 0 and 12, so 1 + 6 + 6 stops at 12 and 3 - 5 stops at 0.
  const std::vector<Case> cases = {
      {"the first pixel row of the list", row(0), "F00.NNG"},
      {"the last pixel row of the list", "click 100 94\n", "F05.NNG"},
      {"a click below the rows changes nothing", row(3) + "click 100 95\n", "F03.NNG"},
      {"down one, then down six", down_one + down_six + row(0), "F07.NNG"},
      {"down six stops at 12", down_one + down_six + down_six + row(0), "F12.NNG"},
      {"down one stops at 12", last + down_one + row(5), "F17.NNG"},
      {"up five from 3 gives 0", down_one + down_one + down_one + up_five + row(1), "F01.NNG"},
      {"up one stops at 0", up_one + row(0), "F00.NNG"},
      {"up one", last + up_one + row(0), "F11.NNG"},
      {"first", down_six + first + row(2), "F02.NNG"},
      {"the selection stays when it scrolls out of sight", down_six + row(2) + first, "F08.NNG"},
      {"a click beside the scroll buttons changes nothing", row(4) + "click 210 60\n" + "click 10 10\n",
       "F04.NNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dialog(lib::FILE_DIALOG_LOAD, c.clicks + ok), lib::FILE_DIALOG_NAME);
    EXPECT_EQ(std::string(lib::text_line(0)), c.chosen);
  }
}

TEST_F(FileDialog, LoadModeNeedsAListedName) {
  // OK on an empty slot and NEU do nothing in load mode; only cancel leaves.
  EXPECT_EQ(dialog(lib::FILE_DIALOG_LOAD, ok + new_name + cancel), lib::FILE_DIALOG_CANCEL);
  EXPECT_STREQ(lib::text_line(0), ">");
  EXPECT_EQ(std::string(lib::text_line(1)), "0   *.NNG Files gefunden");
}

TEST_F(FileDialog, SaveModeOverwritesOrTakesATypedName) {
  put("B.NNG");
  put("C.NNG");
  struct Case {
    const char* what;
    std::string script;
    int result;
    std::string line0;
  };
  const std::vector<Case> cases = {
      {"OK on a listed file overwrites it", row(1) + ok, lib::FILE_DIALOG_OVERWRITE, "C.NNG"},
      {"NEU takes a typed name without an extension", new_name + "type \"save1\"\nkey enter\n",
       lib::FILE_DIALOG_NAME, "SAVE1"},
      {"OK on an empty slot asks for a name", row(4) + ok + "type \"x.y/z\"\nkey enter\n", lib::FILE_DIALOG_NAME,
       "XYZ"},
      {"Esc in the name goes back to the list", new_name + "key esc\n" + row(1) + cancel,
       lib::FILE_DIALOG_CANCEL, "C.NNG"},
      {"an empty name goes back to the list", new_name + "key enter\n" + ok, lib::FILE_DIALOG_OVERWRITE,
       "B.NNG"},
      {"names stop at 8 characters", new_name + "type \"abcdefghijkl\"\nkey enter\n", lib::FILE_DIALOG_NAME,
       "ABCDEFGH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dialog(lib::FILE_DIALOG_SAVE, c.script), c.result);
    EXPECT_EQ(std::string(lib::text_line(0)), c.line0);
  }
}

TEST_F(FileDialog, TitlesAndTheCountLineAreDrawnIntoTheBackground) {
  for (const char* name : {"A.NNG", "B.NNG", "C.NNG"}) put(name);
  dialog(lib::FILE_DIALOG_LOAD, row(1) + ok);
  // Buffer 2 keeps the prepared background. The title is centred on x = 280: five characters of 6
  // pixels are 30 wide, so it starts at 280 - 15 = 265.
  EXPECT_EQ(pixel(2, 265, 23), 0) << "LADEN";
  EXPECT_EQ(pixel(2, 264, 23), background);
  EXPECT_EQ(pixel(2, 81, 128), background) << "no NEU in load mode";
  EXPECT_EQ(std::string(lib::text_line(1)), "3   *.NNG Files gefunden");
  EXPECT_EQ(pixel(2, 87, 185), background);
  // The line has 24 characters, 144 pixels in all, so centred on 160 it starts at 160 - 72 = 88.
  EXPECT_EQ(pixel(2, 88, 185), 0) << "the count line is centred, its spaces counted as 6 pixels";
  // The screen shows the last redraw: the number, the rows, the chosen name.
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 10, 8), 42) << "slot number 2";
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 30, 32), 0) << "row 0";
  // Row 1 lies 11 pixels below row 0, and only the selected row is drawn in colour 31.
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 30, 43), 31) << "row 1, selected";
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 30, 113), 42) << "the chosen name";
  EXPECT_EQ(lib::pointer_shown, 1);

  dialog(lib::FILE_DIALOG_SAVE, cancel);
  // The longer title is 9 x 6 = 54 pixels wide, so it starts at 280 - 27 = 253.
  EXPECT_EQ(pixel(2, 253, 23), 0) << "SPEICHERN";
  EXPECT_EQ(pixel(2, 265, 30), 0);
  EXPECT_EQ(pixel(2, 81, 128), 31) << "NEU";
}

TEST_F(FileDialog, TheNameEntryAsksOnTheScreen) {
  dialog(lib::FILE_DIALOG_SAVE, new_name + "type \"ab\"\nkey enter\n");
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 15, 153), background);
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 16, 153), 4) << "the message is centred";
  // The two characters take 12 pixels, so a name that ends at 220 starts at 208.
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 208, 166), 15) << "the name ends at x = 220";
  EXPECT_EQ(lib::pointer_shown, 0) << "the pointer stays hidden after a name entry";
}

TEST_F(FileDialog, TheSaveNamesCarryTheDataSetLetter) {
  game::apply_data_set_letter('B');
  put("OLD.BNG");
  put("OTHER.NNG");
  // The mask is fetched after the letter is applied, since the letter changes the stored names.
  const char* mask = game::name_of(game::data_names.save_mask).data();
  // Only OLD.BNG fits the mask, so row 1 is an empty slot and the click on row 0 has to bring the
  // file back as the choice.
  EXPECT_EQ(dialog(lib::FILE_DIALOG_LOAD, row(1) + row(0) + ok, mask), lib::FILE_DIALOG_NAME);
  EXPECT_STREQ(lib::text_line(0), "OLD.BNG");
  EXPECT_EQ(lib::file_count, 1);
  EXPECT_EQ(dialog(lib::FILE_DIALOG_SAVE, new_name + "type \"neu1\"\nkey enter\n", mask), lib::FILE_DIALOG_NAME);
  // The dialog returns a typed name without an extension, so the caller adds the one of the
  // current data set: NEU1 becomes NEU1.BNG.
  EXPECT_EQ(std::string(lib::text_line(0)) + std::string(game::name_of(game::data_names.save_extension)),
            "NEU1.BNG");
}

}  // namespace
