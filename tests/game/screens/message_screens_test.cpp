// The message screens: pages record by record, the lines a screenful holds,
// the face of the hero who speaks, the yes and the no, the scene in the view
// window, pictures and portraits with the floor's colours back afterwards,
// and the click that ends a screen left to nobody.
#include "game/screens/message_screens.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/commands/player_commands.h"
#include "game/screens/picture_screens.h"
#include "game/screens/riddles.h"
#include "lib/random.h"
#include "platform/vga.h"
#include "tests/game/screens/screen_fixture.h"
#include "tools/datagen/canvas.h"
#include "tools/datagen/picture_writers.h"

namespace {

using namespace screen_test;

constexpr int yes_y = 140, no_y = 155;

// --- Pages, record after record ----------------------------------------------

struct ShownScreen {
  const char* name;
  std::function<void(int file, int record)> show;
};

// The screens that follow "|", each shown with its numbers as given.
std::vector<ShownScreen> paging_screens() {
  return {
      {"dialog", [](int f, int r) { game::show_dialog_message(f, r); }},
      {"yes_no", [](int f, int r) { game::ask_yes_no(f, r); }},
      {"scene", [](int f, int r) { game::show_scene_message(f, r, 1, 0); }},
  };
}

std::vector<std::string> records_256(const std::string& first, const std::string& last) {
  std::vector<std::string> r(256, "R#");
  r.front() = first;
  r.back() = last;
  return r;
}

using PagingScreens = ScreenTest;

TEST_F(PagingScreens, FollowTheBarToTheNextRecordButNeverPastTheLast) {
  struct Case {
    const char* what;
    std::vector<std::string> records;
    int file, record;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"a page without the bar is one record", {"A*B#", "C#"}, 12, 0, {"A", "B"}},
      {"the bar goes on to the next record", {"A|#", "B|#", "C#", "D#"}, 12, 0, {"A", "B", "C"}},
      {"the bar on the last record stops there", {"A#", "B|#"}, 12, 1, {"B"}},
      {"a record past the last shows the last once", {"A#", "B|#"}, 12, 9, {"B"}},
      {"the record's low byte counts", {"A#", "B#"}, 12, 257, {"B"}},
      {"the file's low byte counts", {"A#", "B#"}, 256 + 12, 0, {"A"}},
      {"the bar on record 255 does not go round to 0", records_256("A|#", "Z|#"), 12, 255, {"Z"}},
  };
  for (const auto& screen : paging_screens()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(screen.name) + ": " + c.what);
      put("N12.MES", message_file(c.records));
      player->y = yes_y;
      const size_t before = lines().size();
      screen.show(c.file, c.record);
      auto all = lines();
      EXPECT_EQ(std::vector<std::string>(all.begin() + std::ptrdiff_t(before), all.end()), c.lines);
    }
  }
}

TEST_F(PagingScreens, TheScrollAndTheWrittenRiddleShowOneRecord) {
  put("N12.MES", message_file({"A*B|#", "C#"}));
  game::show_scroll_message(12, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"A", "B"}));
  player->type("X");
  game::ask_riddle(12, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"A", "B", "A", "B"}));
}

TEST_F(PagingScreens, AMissingFileShowsThePreviousPageAgain) {
  ASSERT_EQ(lib::message_page_from_bytes(0, message_file({"OLD*PAGE|#"})), 1);
  game::show_dialog_message(77, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"OLD", "PAGE"}));
  EXPECT_EQ(traced("open"), (std::vector<std::string>{"NSTR2.PIC found", "N77.MES missing", "NKITN1.MCP missing"}))
      << "and the bar of the old page is not followed";
}

// --- A screenful of lines ------------------------------------------------------

TEST_F(PagingScreens, ALongPageGoesOnAtTheTopAfterAClick) {
  struct Case {
    const char* what;
    std::function<void()> show;
    int lines, left, right, top, step;
    int shown_last;  // lines on the last screenful
  };
  const std::vector<Case> cases = {
      {"dialog: six lines fill the panel", [] { game::show_dialog_message(12, 0); }, 6, 6, 316, 126, 8, 6},
      {"dialog: the seventh alone", [] { game::show_dialog_message(12, 0); }, 7, 6, 316, 126, 8, 1},
      {"scroll: nine lines", [] { game::show_scroll_message(12, 0); }, 9, 25, 300, 24, 10, 9},
      {"scroll: the tenth alone", [] { game::show_scroll_message(12, 0); }, 10, 25, 300, 24, 10, 1},
      {"written riddle: thirteen lines", [] { game::ask_riddle(12, 0); }, 13, 16, 198, 10, 8, 13},
      {"written riddle: the fourteenth alone", [] { game::ask_riddle(12, 0); }, 14, 16, 198, 10, 8, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put("N12.MES", message_file({numbered_lines(c.lines)}));
    *player = {};
    player->type("X");
    c.show();
    EXPECT_EQ(lines(), line_texts(c.lines));
    for (int k = 0; k < c.shown_last + 1; ++k)
      EXPECT_EQ(text_on_row(c.top + k * c.step, c.left, c.right), k < c.shown_last) << "line slot " << k;
    forget_trace();
  }
}

TEST_F(PagingScreens, TheWrittenRiddleAsksAtOnceAfterItsLastLine) {
  for (int n : {13, 14}) {
    SCOPED_TRACE(n);
    put("N12.MES", message_file({numbered_lines(n)}));
    *player = {};
    player->type("X");
    game::ask_riddle(12, 0);
    if (n == 13) EXPECT_EQ(player->presses_before_first_key, 0) << "no click after the last line";
    else EXPECT_GT(player->presses_before_first_key, 0) << "a click between the two tablets";
  }
}

TEST_F(PagingScreens, TheRiddleTakesItsNumbersWhole) {
  player->type("A");
  game::ask_riddle(256 + 255, 300);
  player->type("A");
  game::ask_riddle(255, 256 + 4);
  EXPECT_EQ(traced("screen"), (std::vector<std::string>{"riddle 511 300", "riddle 255 260"}));
  const auto opened = traced("open");
  EXPECT_NE(std::find(opened.begin(), opened.end(), "N511.MES missing"), opened.end()) << "511 is no portrait riddle";
  EXPECT_NE(std::find(opened.begin(), opened.end(), "NP260.MCP missing"), opened.end());
}

// --- The hero who speaks ----------------------------------------------------------

using Speakers = ScreenTest;

int seed_choosing(int hero) {
  for (uint32_t seed = 1;; ++seed) {
    lib::seed_random(seed);
    if (lib::random_below(3) == hero) {
      lib::seed_random(seed);
      return int(seed);
    }
  }
}

TEST_F(Speakers, TheChosenHeroSpeaksIfHeLivesOtherwiseTheFirstWhoDoes) {
  struct Case {
    const char* what;
    std::array<int16_t, 3> hit_points;
    int chosen, speaks;
  };
  const std::vector<Case> cases = {
      {"the chosen one lives", {20, 20, 20}, 1, 1},
      {"hero 0 chosen and dead: hero 1", {0, 20, 20}, 0, 1},
      {"hero 2 chosen and dead: hero 0", {20, 5, -3}, 2, 0},
      {"two dead: the one alive", {0, 0, 20}, 1, 2},
      {"nobody alive: still the chosen one's face", {0, 0, 0}, 2, 2},
  };
  put("N12.MES", message_file({"<Wer spricht?#"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int h = 0; h < 3; ++h) game::party[size_t(h)].hit_points = c.hit_points[size_t(h)];
    lib::fill_buffer(view_colour, lib::BUFFER_SCREEN);
    seed_choosing(c.chosen);
    game::show_dialog_message(12, 0);
    const uint8_t face = uint8_t(face_colour_of_hero_0 + c.speaks);
    for (int y = 43; y < 43 + 32; ++y)
      for (int x = 252; x < 252 + 31; ++x) ASSERT_EQ(screen_at(x, y), face) << x << "," << y;
    EXPECT_EQ(screen_at(251, 43), view_colour);
    EXPECT_EQ(screen_at(283, 43), view_colour);
  }
}

TEST_F(Speakers, APageWithoutTheMarkShowsNoFace) {
  put("N12.MES", message_file({"Niemand#"}));
  game::show_dialog_message(12, 0);
  EXPECT_EQ(screen_at(260, 50), view_colour);
}

TEST_F(Speakers, AHeroSaysHisNameOverEveryPage) {
  put("N4.MES", message_file({"*Mir ist elend.|#", "Verloren!*Ganz verloren.#"}));
  game::hero_says(4, 0, 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"Bera sagt:", "Mir ist elend.", "Bera sagt:", "Ganz verloren."}));
  EXPECT_EQ(traced("screen"), std::vector<std::string>{"hero_says 4 0 1"});
}

TEST_F(Speakers, ANameThatFillsItsFieldIsCutAtTwenty) {
  put("N4.MES", message_file({"*Hilfe!#"}));
  game::party[2].name.fill('X');
  game::hero_says(4, 0, 2);
  EXPECT_EQ(lines().front(), std::string(20, 'X') + " sagt:");
}

TEST_F(Speakers, NoHeroOutsideTheThree) {
  put("N4.MES", message_file({"*Hilfe!#"}));
  for (int hero : {-1, 3, 255}) game::hero_says(4, 0, hero);
  EXPECT_EQ(traced("screen"), std::vector<std::string>{});
  EXPECT_EQ(player->presses, 0);
}

// --- Yes or no -----------------------------------------------------------------------

using YesNo = ScreenTest;

TEST_F(YesNo, TheClickedFieldAnswersAtAnyX) {
  struct Case {
    int x, y;
    uint8_t answer;
    std::vector<std::string> answers, lines;
  };
  const std::vector<Case> cases = {
      {160, 134, 2, {"yes"}, {"Weiter?"}},
      {2, 146, 2, {"yes"}, {"Weiter?"}},
      {318, 150, 0, {"no"}, {"Weiter?", "SCHADE - ABER ICH HAETTE ES", "MIR JA FAST DENKEN KOENNEN !"}},
      {60, 162, 0, {"no"}, {"Weiter?", "SCHADE - ABER ICH HAETTE ES", "MIR JA FAST DENKEN KOENNEN !"}},
  };
  put("N12.MES", message_file({"Weiter?#"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    forget_trace();
    player->x = c.x;
    player->y = c.y;
    lib::text_tilde_flag = 7;
    game::ask_yes_no(12, 0);
    EXPECT_EQ(lib::text_tilde_flag, c.answer);
    EXPECT_EQ(traced("answer"), c.answers);
    EXPECT_EQ(lines(), c.lines);
  }
}

TEST_F(YesNo, TheFieldsComeOverThePanelAndTheNoTypesOverThePanelAgain) {
  datagen::Canvas panel(320, 58, 61), fields(320, 57, 62);
  put("NSTR2.PIC", datagen::raw_picture_file(panel));
  put("NYEAH.PIC", datagen::raw_picture_file(fields));
  put("N12.MES", message_file({"Weiter?#"}));
  player->y = yes_y;
  game::ask_yes_no(12, 0);
  EXPECT_EQ(screen_at(0, 121), 62) << "a yes leaves the fields over the panel";
  EXPECT_EQ(screen_at(319, 177), 62);
  EXPECT_EQ(screen_at(0, 178), 61) << "the fields are 57 rows, the panel 58";
  EXPECT_EQ(screen_at(0, 179), view_colour);
  player->y = no_y;
  game::ask_yes_no(12, 0);
  EXPECT_EQ(screen_at(0, 121), 61) << "after the no, the panel again";
  EXPECT_EQ(screen_at(319, 178), 61);
  EXPECT_TRUE(text_on_row(130, 0, 319, 255));
  EXPECT_TRUE(text_on_row(140, 0, 319, 255));
}

// --- The scene, the view picture and the portraits ---------------------------------

using PictureScreens = ScreenTest;

// 176 x 120: colour 0 in the left half, 50 in the right.
datagen::Bytes half_empty_picture() {
  datagen::Canvas c(176, 120, 0);
  datagen::fill_rect(c, {88, 0, 88, 120}, 50);
  return datagen::mcb_picture_file(c);
}

TEST_F(PictureScreens, TheSceneDissolvesIntoTheViewWithOrWithoutColourZero) {
  put("NC3.MCB", half_empty_picture());
  put("N12.MES", message_file({"Ein Bild.#"}));
  for (int skip : {0, 1, 256}) {
    SCOPED_TRACE(skip);
    lib::fill_buffer(view_colour, lib::BUFFER_SCREEN);
    game::show_scene_message(12, 0, 256 + 3, skip);
    const bool skipped = (skip & 0xFF) != 0;
    EXPECT_EQ(screen_at(32, 0), skipped ? view_colour : 0);
    EXPECT_EQ(screen_at(119, 119), skipped ? view_colour : 0);
    EXPECT_EQ(screen_at(120, 60), 50);
    EXPECT_EQ(screen_at(207, 119), 50);
    EXPECT_EQ(screen_at(31, 60), view_colour) << "left of the window";
  }
  EXPECT_EQ(traced("screen"), (std::vector<std::string>{"scene 12 0 3 0", "scene 12 0 3 1", "scene 12 0 3 0"}));
}

TEST_F(PictureScreens, TheViewPictureAlwaysLeavesTheViewWhereItIsEmpty) {
  put("NE300.MCB", half_empty_picture());
  uint64_t shown_at = 0;
  player->before_first_input = [&] { shown_at = backend->clock_ns; };
  const uint64_t start = backend->clock_ns;
  game::show_view_picture(300);
  EXPECT_EQ(screen_at(40, 10), view_colour);
  EXPECT_EQ(screen_at(150, 10), 50);
  EXPECT_GE(shown_at - start, 500ull * 1000000ull) << "half a second before a click is taken";
  EXPECT_EQ(traced("screen"), std::vector<std::string>{"view_picture 300"});
}

// A palette whose entry i is (i % 64, a, b) for the given a and b.
lib::Palette marked_palette(uint8_t a, uint8_t b) {
  lib::Palette p{};
  for (int i = 0; i < 256; ++i) {
    p[size_t(3 * i)] = uint8_t(i % 64);
    p[size_t(3 * i + 1)] = a;
    p[size_t(3 * i + 2)] = b;
  }
  return p;
}

class Portraits : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    put("NKITN1.MCP", datagen::mcp_picture_file(datagen::Canvas(320, 200, 33), kit_palette));
    put("NP6.MCP", datagen::mcp_picture_file(datagen::Canvas(320, 200, 70), portrait_palette));
  }
  // What the screen and the colour table show while the portrait waits.
  void look_while_waiting() {
    player->before_first_input = [this] {
      waiting_screen.assign(lib::surface_base(lib::surface_segment(0)), lib::surface_base(lib::surface_segment(0)) + 64000);
      waiting_dac = platform::vga::dac();
    };
  }
  const lib::Palette kit_palette = marked_palette(10, 20);
  const lib::Palette portrait_palette = marked_palette(50, 60);
  std::vector<uint8_t> waiting_screen;
  std::array<uint8_t, 768> waiting_dac{};
};

TEST_F(Portraits, APortraitShowsInItsOwnColoursAndTheFloorsComeBack) {
  look_while_waiting();
  game::show_portrait_picture(6);
  EXPECT_EQ(waiting_screen, std::vector<uint8_t>(64000, 70));
  EXPECT_EQ(waiting_dac, portrait_palette);
  EXPECT_EQ(platform::vga::dac(), kit_palette);
  EXPECT_EQ(lib::palette_loaded, kit_palette);
  EXPECT_EQ(screen_at(0, 0), 0);
  EXPECT_EQ(screen_at(319, 199), 0) << "the screen black until the next frame draws";
  EXPECT_EQ(lib::read_pixel(lib::surface_segment(1), 0), 33) << "the wall kit back in buffer 1";
}

TEST_F(Portraits, APortraitRiddleAsksBelowTheFaceAndTheFloorsComeBack) {
  look_while_waiting();
  player->type("Turm");
  EXPECT_EQ(game::ask_riddle(255, 6), game::riddle_answer_value("TURM"));
  EXPECT_EQ(waiting_dac, portrait_palette);
  EXPECT_EQ(waiting_screen[size_t(155 * 320 + 76)], 255) << "the question at (76, 155)";
  EXPECT_EQ(waiting_screen[size_t(154 * 320 + 76)], 70);
  EXPECT_EQ(lines(), std::vector<std::string>{"SAGE MIR - WAS ICH HOEREN WILL !"});
  EXPECT_EQ(traced("answer"), std::vector<std::string>{"\"TURM\" " + std::to_string(game::riddle_answer_value("TURM"))});
  EXPECT_EQ(platform::vga::dac(), kit_palette);
  EXPECT_EQ(screen_at(100, 100), 0);
}

// --- Every screen leaves no click for the frame after it ---------------------------

using EveryScreen = ScreenTest;

TEST_F(EveryScreen, ReadsThePressesOffAndSetsTheLatch) {
  put("N12.MES", message_file({"A*B#"}));
  const std::vector<ShownScreen> screens = {
      {"scroll", [](int, int) { game::show_scroll_message(12, 0); }},
      {"dialog", [](int, int) { game::show_dialog_message(12, 0); }},
      {"yes_no", [](int, int) { game::ask_yes_no(12, 0); }},
      {"scene", [](int, int) { game::show_scene_message(12, 0, 1, 1); }},
      {"riddle", [](int, int) { game::ask_riddle(12, 0); }},
      {"view_picture", [](int, int) { game::show_view_picture(1); }},
      {"portrait", [](int, int) { game::show_portrait_picture(1); }},
      {"hero_says", [](int, int) { game::hero_says(12, 0, 0); }},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    *player = {};
    player->y = yes_y;
    player->type("A");
    game::click_latch = 0;
    s.show(0, 0);
    EXPECT_EQ(game::click_latch, 1);
    backend->on_service = nullptr;
    EXPECT_EQ(platform::mouse::press_info(0).count, 0) << "no press left for the main screen";
    backend->on_service = [p = player](platform::PollKind k) { p->on_poll(k); };
  }
}

}  // namespace
