// The companion programs' text pieces: the page reader, the input line and
// the file dialog, the last two driven by input scripts on the headless
// backend in a folder of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "companions/common/file_dialog.h"
#include "companions/common/input_line.h"
#include "companions/common/message_pages.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/backend/program.h"
#include "platform/machine.h"
#include "support/scratch_folder.h"
#include "support/screen_watch.h"
#include "support/test_backend.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---- the page reader ----

Bytes message_file(const std::vector<std::string>& records, uint16_t length) {
  Bytes f{uint8_t(records.size() - 1), uint8_t(length & 0xFF), uint8_t(length >> 8)};
  for (const std::string& r : records) {
    Bytes rec(length, '.');
    std::copy(r.begin(), r.end(), rec.begin());
    f.insert(f.end(), rec.begin(), rec.end());
  }
  return f;
}

std::vector<std::string> page_lines() {
  std::vector<std::string> out;
  for (int i = 0; i <= lib::text_line_last; ++i) out.emplace_back(lib::text_line(i));
  return out;
}

class CompanionPages : public ::testing::Test {
 protected:
  void TearDown() override { lib::message_pages_reset(); }
};

TEST_F(CompanionPages, TheLessThanSignIsTextAndTheOtherMarkersWork) {
  struct Case {
    const char* record;
    std::vector<std::string> lines;
    int more, tilde;
  };
  for (const Case& c : {Case{"A<B#", {"A<B"}, 0, 0}, Case{"<*B|C~#", {"<", "BC"}, 1, 1}}) {
    SCOPED_TRACE(c.record);
    ASSERT_EQ(companions::message_page_from_bytes(0, message_file({c.record}, 20)), 1);
    EXPECT_EQ(page_lines(), c.lines);
    EXPECT_EQ(lib::text_speaker_flag, 0);
    EXPECT_EQ(lib::text_more_pages, c.more);
    EXPECT_EQ(lib::text_tilde_flag, c.tilde);
  }
}

TEST_F(CompanionPages, ARecordLongerThanItsBufferIsRefusedAndARecordEndsAtItsLength) {
  ASSERT_EQ(companions::message_page_from_bytes(0, message_file({"KEEP|#"}, 20)), 1);
  EXPECT_EQ(companions::message_page_from_bytes(0, message_file({"TOO LONG#"}, 403)), 0);
  EXPECT_EQ(page_lines(), std::vector<std::string>{"KEEP"}) << "the last page stays";
  EXPECT_EQ(lib::text_more_pages, 0) << "the flags are cleared";
  EXPECT_EQ(companions::message_page_from_bytes(0, message_file({"FITS#"}, 402)), 1);
  EXPECT_EQ(page_lines(), std::vector<std::string>{"FITS"});
  // A record without "#" ends where its length does, not in the next record.
  Bytes f{1, 3, 0};
  for (char ch : std::string("ABCDE#")) f.push_back(uint8_t(ch));
  ASSERT_EQ(companions::message_page_from_bytes(0, f), 1);
  EXPECT_EQ(page_lines(), std::vector<std::string>{"ABC"});
}

TEST_F(CompanionPages, PagesAreReadByName) {
  test_support::ScratchFolder folder("companion_pages");
  folder.put("N1.MES", message_file({"R0#", "R<1#"}, 8));
  EXPECT_EQ(companions::load_message_page(5, "N1.MES"), 1);
  EXPECT_EQ(page_lines(), std::vector<std::string>{"R<1"});
  EXPECT_EQ(companions::load_message_page(0, "NONE.MES"), 0);
}

// ---- the input line and the dialog ----

constexpr uint8_t background = 7, pointer_colour = 99;

// The dialog's background: one colour, and the pointer picture, a block with a transparent corner.
Bytes file_mcp() {
  Bytes f(128, 0);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool pointer = x >= 300 && x < 309 && y >= 42 && y < 51;
      f.push_back(pointer ? (x == 300 && y == 42 ? 0 : pointer_colour) : background);
    }
  f.insert(f.end(), 768, 0);
  return f;
}

// A click, and a moment for the dialog to see the button up again.
std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n"; }
std::string row(int r) { return click(100, 33 + 11 * r); }
const std::string accept = click(30, 130), new_name = click(80, 130), cancel = click(200, 130);
const std::string up_one = click(210, 24), page_down = click(210, 90), last = click(210, 79);

using test_support::pixel_of;
using test_support::ScreenPicture;

// The headless backend of a script, which also keeps the screen at the first
// poll of a kind at or after a time.
class ScreenAtPolls : public platform::Backend {
 public:
  struct When {
    platform::PollKind kind;
    uint64_t at_ms;
  };
  ScreenAtPolls(std::unique_ptr<platform::Backend> inner, std::vector<When> when)
      : inner_(std::move(inner)), when_(std::move(when)) {}
  std::vector<ScreenPicture> pictures;

  uint64_t now_ns() override { return inner_->now_ns(); }
  void pass_time_to(uint64_t t) override { inner_->pass_time_to(t); }
  void charge(uint64_t ns) override { inner_->charge(ns); }
  uint64_t next_due_ns() override { return inner_->next_due_ns(); }
  void service(platform::PollKind kind) override {
    inner_->service(kind);
    if (pictures.size() < when_.size() && kind == when_[pictures.size()].kind &&
        inner_->now_ns() >= when_[pictures.size()].at_ms * 1000000) {
      const uint8_t* screen = lib::surface_base(lib::surface_segment(lib::BUFFER_SCREEN));
      pictures.emplace_back(screen, screen + 64000);
    }
  }
  void frame_shown() override { inner_->frame_shown(); }
  void mode_changed(int mode) override { inner_->mode_changed(mode); }
  void program_ending(int status) override { inner_->program_ending(status); }

 private:
  std::unique_ptr<platform::Backend> inner_;
  std::vector<When> when_;
};

class CompanionText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The script lies beside the current folder, where the dialog cannot list it.
    folder_ = std::make_unique<test_support::ScratchFolder>("companion_text", "run");
    folder_->put("FILE.MCP", file_mcp());
    companions::dialog_file_name.fill(0);
  }
  void TearDown() override {
    stop();
    lib::message_pages_reset();
    folder_.reset();
  }

  void files(int n) {
    for (int i = 0; i < n; ++i) folder_->put("F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".NNG", {'x'});
  }

  void start(const std::string& script) {
    stop();
    script_ = script;
    test_support::power_on_machine_with(
        test_support::scripted_backend(script, (folder_->root() / "script.txt").string(), folder_->root().string()));
    started_ = true;
    // Every glyph a full 5 x 8 block: a text shows as solid runs of its colour.
    lib::font_glyphs.fill(0x1F);
    lib::pointer_shown = lib::pointer_hidden = 0;
    lib::pointer_reset();
    lib::input_prompt.fill(0);
    lib::fill_buffer(background, lib::BUFFER_SCREEN);
  }
  // Runs the script of the last start with a backend that keeps the screen when asked to.
  ScreenAtPolls* look_at_screen(std::vector<ScreenAtPolls::When> when) {
    auto backend = std::make_unique<ScreenAtPolls>(
        test_support::scripted_backend(script_, (folder_->root() / "script.txt").string(), folder_->root().string()),
        std::move(when));
    ScreenAtPolls* seen = backend.get();
    platform::machine::install_backend(std::move(backend));
    return seen;
  }
  void stop() {
    if (!started_) return;
    platform::power_off_devices();
    platform::machine::remove_backend();
    platform::machine::reset_for_tests();
    started_ = false;
  }

  std::string typed(const std::string& start_text, int max_len, const std::string& script) {
    start(script);
    lib::set_text_line(0, start_text);
    companions::input_line(100, 50, max_len, 0, 0);
    return lib::text_line(0);
  }

  // The dialog polls from the end of its opening on; the clicks come after it.
  int dialog(int mode, const std::string& script, const char* pattern = "*.NNG") {
    start("wait 300\n" + script);
    return companions::run_file_dialog(mode, pattern);
  }

  static uint8_t pixel(lib::ScreenBufferId id, int x, int y) {
    return lib::read_pixel(lib::surface_segment(id), lib::pixel_offset(x, y));
  }
  static std::string name() { return companions::dialog_file_name.data(); }

  std::unique_ptr<test_support::ScratchFolder> folder_;
  std::string script_;
  bool started_ = false;
};

TEST_F(CompanionText, TheInputLineStartsFromLineZeroWhenItFitsAndKeepsTheGamesKeys) {
  struct Case {
    const char* label;
    std::string start_text;
    int max_len;
    std::string script;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"the start text is kept", "ABC", 12, "key enter\n", "ABC"},
      {"typing goes on after it", "ABC", 12, "type \"d\"\nkey enter\n", "ABCD"},
      {"a start text longer than max_len is not taken", "ABC", 2, "type \"xyz\"\nkey enter\n", "XY"},
      {"a full start text takes no more", "ABC", 3, "type \"d\"\nkey enter\n", "ABC"},
      {"Backspace takes from the start text", "ABC", 12, "key backspace\nkey enter\n", "AB"},
      {"Del starts from nothing", "ABC", 12, "key del\ntype \"x\"\nkey enter\n", "X"},
      {"Esc leaves nothing", "ABC", 12, "key esc\n", ""},
      {"refused keys", "", 8, "type \"?.:/a b\"\nkey enter\n", "A_B"},
      {"23 characters fit whatever max_len says", std::string(23, 'K'), 40, "type \"z\"\nkey enter\n",
       std::string(23, 'K')},
      {"a longer start text does not", std::string(30, 'K'), 40, "type \"" + std::string(30, 'q') + "\"\nkey enter\n",
       std::string(23, 'Q')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(typed(c.start_text, c.max_len, c.script), c.result);
  }
}

TEST_F(CompanionText, TheInputLineDrawsStraightOnTheScreenOverTheScreenKeptInBufferFive) {
  start("key enter\n");
  lib::set_text_line(0, "AB");
  std::snprintf(lib::input_prompt.data(), lib::input_prompt.size(), "NAME");
  lib::fill_buffer(3, 5);
  companions::input_line(100, 50, 8, 10, 20);
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 87, 50), background);
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 88, 50), 255) << "two characters end at x = 100, in colour 255";
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 98, 57), 255);
  EXPECT_NE(pixel(lib::BUFFER_SCREEN, 102, 50), background) << "the marker, in its blink colour by now";
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 10, 20), 0) << "the prompt";
  for (auto [x, y] : std::vector<std::pair<int, int>>{{88, 50}, {102, 50}, {10, 20}})
    EXPECT_EQ(pixel(5, x, y), background) << "buffer 5 keeps the screen as it was";
}

TEST_F(CompanionText, TheDialogDrawsItsTitleAndCountLineIntoBufferFour) {
  files(2);
  EXPECT_EQ(dialog(companions::FILE_DIALOG_LOAD, cancel), companions::FILE_DIALOG_CANCEL);
  EXPECT_EQ(std::string(lib::text_line(1)), "2   *.NNG Files gefunden");
  EXPECT_EQ(pixel(4, 236, 44), 255) << "LADEN";
  EXPECT_EQ(pixel(4, 235, 44), background);
  // 24 characters centred as 144 pixels: from x 88.
  EXPECT_EQ(pixel(4, 87, 185), background);
  EXPECT_EQ(pixel(4, 88, 185), 0);
  EXPECT_EQ(dialog(companions::FILE_DIALOG_SAVE, cancel), companions::FILE_DIALOG_CANCEL);
  EXPECT_EQ(pixel(4, 236 + 6 * 8, 44), 255) << "SPEICHERN";
}

TEST_F(CompanionText, TheDialogOpensAtTheNameItSettledOnLastTimeOnTheFirstPage) {
  files(19);
  struct Case {
    const char* label;
    std::string last_name;
    std::string selected, top;
  };
  const std::vector<Case> cases = {
      {"slot 3", "F03.NNG", "F03.NNG", "F02.NNG"}, {"slot 0", "F00.NNG", "F00.NNG", "F00.NNG"},
      {"slot 5", "F05.NNG", "F05.NNG", "F04.NNG"}, {"slot 6 is on the next page", "F06.NNG", "F00.NNG", "F00.NNG"},
      {"slot 7", "F07.NNG", "F00.NNG", "F00.NNG"}, {"a name not listed", "OTHER.NNG", "F00.NNG", "F00.NNG"},
      {"a name in another case", "f03.nng", "F00.NNG", "F00.NNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::snprintf(companions::dialog_file_name.data(), companions::dialog_file_name.size(), "%s", c.last_name.c_str());
    EXPECT_EQ(dialog(companions::FILE_DIALOG_LOAD, accept), companions::FILE_DIALOG_NAME);
    EXPECT_EQ(std::string(lib::text_line(0)), c.selected);
    EXPECT_EQ(name(), c.selected);
    std::snprintf(companions::dialog_file_name.data(), companions::dialog_file_name.size(), "%s", c.last_name.c_str());
    dialog(companions::FILE_DIALOG_LOAD, row(0) + accept);
    EXPECT_EQ(std::string(lib::text_line(0)), c.top) << "the first visible slot";
  }
}

TEST_F(CompanionText, TheDialogsZonesAndScrollRulesAreTheGames) {
  files(19);
  struct Case {
    const char* label;
    std::string clicks;
    std::string chosen;
  };
  const std::vector<Case> cases = {
      {"a row selects its slot", row(4), "F04.NNG"},
      {"page down from top 11 gives 12", last + up_one + page_down + row(5), "F17.NNG"},
      {"page down from 0 gives 6", page_down + row(0), "F06.NNG"},
      {"a click beside the zones changes nothing", row(2) + click(150, 130) + click(100, 100), "F02.NNG"},
      {"new does nothing in load mode", row(1) + new_name, "F01.NNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    companions::dialog_file_name.fill(0);
    EXPECT_EQ(dialog(companions::FILE_DIALOG_LOAD, c.clicks + accept), companions::FILE_DIALOG_NAME);
    EXPECT_EQ(std::string(lib::text_line(0)), c.chosen);
  }
}

TEST_F(CompanionText, CancelWipesTheScreenAndKeepsTheLastName) {
  files(3);
  std::snprintf(companions::dialog_file_name.data(), companions::dialog_file_name.size(), "F01.NNG");
  EXPECT_EQ(dialog(companions::FILE_DIALOG_SAVE, row(2) + cancel), companions::FILE_DIALOG_CANCEL);
  EXPECT_EQ(name(), "F01.NNG");
  for (int y = 0; y < 200; y += 7)
    for (int x = 0; x < 320; x += 3) ASSERT_EQ(pixel(lib::BUFFER_SCREEN, x, y), 0) << x << ", " << y;
}

TEST_F(CompanionText, ASecondClickOnTheSelectedRowActs) {
  files(3);
  struct Case {
    const char* label;
    int mode;
    std::string script;
    int result;
    std::string line0, last_name;
  };
  const std::vector<Case> cases = {
      {"load mode: the slot's name", companions::FILE_DIALOG_LOAD, row(1) + row(1), companions::FILE_DIALOG_NAME,
       "F01.NNG", "F01.NNG"},
      {"an empty slot does not act", companions::FILE_DIALOG_LOAD, row(4) + row(4) + row(2) + accept,
       companions::FILE_DIALOG_NAME, "F02.NNG", "F02.NNG"},
      {"save mode: the entry starts from the name without its extension", companions::FILE_DIALOG_SAVE,
       row(1) + row(1) + "key enter\n", companions::FILE_DIALOG_NAME, "F01", "F01.NNG"},
      {"save mode: a typed name gets the pattern's extension", companions::FILE_DIALOG_SAVE,
       row(2) + row(2) + "key del\ntype \"x\"\nkey enter\n", companions::FILE_DIALOG_NAME, "X", "X.NNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    companions::dialog_file_name.fill(0);
    EXPECT_EQ(dialog(c.mode, c.script), c.result);
    EXPECT_EQ(std::string(lib::text_line(0)), c.line0);
    EXPECT_EQ(name(), c.last_name);
  }
}

TEST_F(CompanionText, SaveModeOverwritesOrAsksForANewName) {
  files(2);
  struct Case {
    const char* label;
    std::string script;
    int result;
    std::string last_name;
  };
  const std::vector<Case> cases = {
      {"accept on a listed file overwrites it", row(1) + accept, companions::FILE_DIALOG_OVERWRITE, "F01.NNG"},
      {"accept on an empty slot asks for a name", row(3) + accept + "type \"neu\"\nkey enter\n",
       companions::FILE_DIALOG_NAME, "NEU.NNG"},
      {"new asks for a name from nothing", row(1) + new_name + "type \"b\"\nkey enter\n", companions::FILE_DIALOG_NAME,
       "B.NNG"},
      {"Esc in the name goes back to the list", new_name + "key esc\n" + row(1) + accept,
       companions::FILE_DIALOG_OVERWRITE, "F01.NNG"},
      {"a click on the selected first row opens the entry", row(0) + "key enter\n", companions::FILE_DIALOG_NAME,
       "F00.NNG"},
      {"names stop at 8 characters", new_name + "type \"abcdefghijk\"\nkey enter\n", companions::FILE_DIALOG_NAME,
       "ABCDEFGH.NNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    companions::dialog_file_name.fill(0);
    EXPECT_EQ(dialog(companions::FILE_DIALOG_SAVE, c.script), c.result);
    EXPECT_EQ(name(), c.last_name);
  }
}

TEST_F(CompanionText, TheExtensionTakesAtMostThreeCharactersOfThePattern) {
  struct Case {
    const char* pattern;
    std::string extension;
  };
  for (Case c : {Case{"*.NNG", ".NNG"}, Case{"*.N", ".N"}, Case{"*.", "."}, Case{"*.ABCDEFGH", ".ABC"}}) {
    SCOPED_TRACE(c.pattern);
    companions::dialog_file_name.fill(0);
    EXPECT_EQ(dialog(companions::FILE_DIALOG_SAVE, new_name + "type \"abcdefgh\"\nkey enter\n", c.pattern),
              companions::FILE_DIALOG_NAME);
    EXPECT_EQ(std::string(companions::dialog_extension.data()), c.extension);
    EXPECT_EQ(name(), "ABCDEFGH" + c.extension);
  }
}

TEST_F(CompanionText, AButtonHeldWhenTheDialogOpensDoesNotAct) {
  files(3);
  // Pressed on row 2 while the dialog opens, released later: it selects nothing.
  start("move 100 55\npress left\nwait 400\nrelease left\n" + accept);
  EXPECT_EQ(companions::run_file_dialog(companions::FILE_DIALOG_LOAD, "*.NNG"), companions::FILE_DIALOG_NAME);
  EXPECT_EQ(name(), "F00.NNG");
}

TEST_F(CompanionText, TheSoftwarePointerAndTheNameEntryAreDrawnOnTheScreen) {
  // The pointer far down right is clamped to (310, 191); the entry's message and text come later.
  start("wait 300\nmove 319 199\nwait 50\n" + new_name + "type \"ab\"\nwait 200\nkey enter\n");
  ScreenAtPolls* seen = look_at_screen({{platform::PollKind::mouse, 340}, {platform::PollKind::keyboard, 560}});
  companions::run_file_dialog(companions::FILE_DIALOG_SAVE, "*.NNG");
  ASSERT_EQ(seen->pictures.size(), 2u);
  const ScreenPicture& frame = seen->pictures[0];
  EXPECT_EQ(pixel_of(frame, 310, 191), background) << "the pointer picture's transparent corner";
  EXPECT_EQ(pixel_of(frame, 311, 191), pointer_colour);
  EXPECT_EQ(pixel_of(frame, 318, 199), pointer_colour);
  EXPECT_EQ(pixel_of(frame, 309, 195), background);
  const ScreenPicture& entry = seen->pictures[1];
  EXPECT_EQ(pixel_of(entry, 50, 148), 225) << "the message";
  EXPECT_EQ(pixel_of(entry, 49, 148), background);
  EXPECT_EQ(pixel_of(entry, 208, 164), 255) << "the name ends at x 220";
  EXPECT_EQ(pixel_of(entry, 207, 164), background);
  EXPECT_EQ(pixel_of(entry, 80, 131), background) << "the pointer picture is gone from the screen";
  EXPECT_EQ(name(), "AB.NNG");
}

}  // namespace
