// The message screens in play, headless, each reached from an event square
// on a ground floor of the tests' own with message files of their own: the
// lines page by page with a click between pages, "|" followed or not, the
// yes and the no, the riddles answered right and wrong, the face of a hero
// who speaks, a missing file, and a click that ends a screen over a door's
// handle acted on by nobody. Each screen waiting is compared with its
// reviewed picture.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/one_run.h"
#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/test_maps.h"
#include "game/events/cell_events.h"
#include "game/screens/riddles.h"

namespace {

namespace fs = std::filesystem;
using e2e::check_reference;
using e2e::find_line;
using e2e::OneRun;
using e2e::message_file;

constexpr uint8_t entering_square = 13, wall = 150, closed_door = 130;
constexpr int ground_floor = 5;

void write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// n lines named prefix + 0 ... prefix + (n - 1), then the marks and the page's end.
std::string numbered(const std::string& prefix, int n, const std::string& marks = "") {
  std::string s;
  for (int i = 0; i < n; ++i) s += prefix + std::to_string(i) + (i + 1 < n ? "*" : marks + "#");
  return s;
}

struct Event {
  int cell;
  uint8_t kind;
  std::array<int16_t, 7> p;
};

// The ground floor's event table.
void write_events(const fs::path& dir, const std::vector<Event>& events) {
  std::vector<uint8_t> table;
  for (int i = 0; i < 200; ++i) {
    game::CellEvent e = game::unused_cell_event();
    if (size_t(i) < events.size()) e = {ground_floor, int16_t(events[size_t(i)].cell), events[size_t(i)].kind, events[size_t(i)].p};
    auto b = game::encode_cell_event(e);
    table.insert(table.end(), b.begin(), b.end());
  }
  write_file(dir / "NSCT5.DUN", table);
}

// The ground floor: open inside its walls, with the cells given their types,
// and its event table.
void write_floor(const fs::path& dir, const std::vector<std::pair<int, uint8_t>>& cells, const std::vector<Event>& events) {
  auto map = e2e::walled_floors_map();
  for (auto [cell, type] : cells) map[size_t(ground_floor * 900 + cell)] = type;
  e2e::write_map_file(dir, map);
  write_events(dir, events);
}

// A script, and the virtual time each of its steps happens at.
class Script {
 public:
  Script& wait(int ms) {
    text_ += "wait " + std::to_string(ms) + "\n";
    now_ += ms;
    return *this;
  }
  Script& key(const std::string& name, int then_ms) {
    text_ += "key " + name + "\n";
    return wait(then_ms);
  }
  Script& type(const std::string& text, int then_ms) {
    text_ += "type \"" + text + "\"\n";
    now_ += 20 * (static_cast<long long>(text.size()) - 1);
    return wait(then_ms);
  }
  Script& shot(const std::string& name) {
    text_ += "shot " + name + "\n";
    return *this;
  }
  // The time of the press: a scripted click moves, lets 50 ms pass, presses.
  long long click(int x, int y, int then_ms) {
    text_ += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    const long long press = now_ + 50;
    now_ += 80;
    wait(then_ms);
    return press;
  }
  std::string text() const { return text_ + "quit\n"; }

 private:
  std::string text_;
  long long now_ = 0;
};

e2e::RunResult run_in(const fs::path& dir, const Script& script, const fs::path& shots) {
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script.text()};
  req.cwd = dir;
  req.env = {{"KAVOST_SEED", "1"}, {"KAVOST_SB", "none"}, {"KAVOST_SHOTS", shots.string()}};
  return e2e::run(req);
}

// The trace's lines of text after line `from` up to the next screen, unquoted.
std::vector<std::string> screen_lines(const e2e::RunResult& r, int from) {
  std::vector<std::string> out;
  for (size_t i = size_t(from) + 1; i < r.trace.size() && r.trace[i].rfind("screen ", 0) != 0; ++i)
    if (r.trace[i].rfind("line \"", 0) == 0) out.push_back(r.trace[i].substr(6, r.trace[i].size() - 7));
  return out;
}

// The time of the trace line `line "TEXT"` after line `from`.
long long time_of_line(const e2e::RunResult& r, const std::string& text, int from) {
  int at = find_line(r, "line \"" + text + "\"", from);
  return at < 0 ? -1 : r.trace_ms[size_t(at)];
}

std::vector<std::string> names(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i < to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// --- Pages, the scroll, the riddles ----------------------------------------------

// Squares one after the other north of the start, each a screen.
constexpr int scroll_square = 795, dialog_square = 765, last_record_square = 735, missing_square = 705,
              tablet_square = 675, oracle_square = 645;
constexpr int16_t riddle_door = 100;  // off the way: the riddles' answers show in their status text

class PagesInPlay : public OneRun<PagesInPlay> {
 protected:
  static void SetUpTestSuite() {
    const fs::path dir = e2e::fresh_data_dir("screens-pages");
    shots_ = e2e::fresh_dir("screens-pages-shots");
    write_file(dir / "N200.MES", message_file({numbered("S", 10, "|"), numbered("D", 7, "|"), "E0*E1#",
                                                numbered("T", 14, "|")}));
    write_file(dir / "N201.MES", message_file({"A|#", "B|#"}));
    const int16_t tablet_answer = int16_t(game::riddle_answer_value("ORLAN"));
    const int16_t oracle_answer = int16_t(game::riddle_answer_value("TURM"));
    write_floor(dir,
                {{scroll_square, entering_square}, {dialog_square, entering_square},
                 {last_record_square, entering_square}, {missing_square, entering_square},
                 {tablet_square, entering_square}, {oracle_square, entering_square}, {riddle_door, wall}},
                {{scroll_square, game::EVENT_MESSAGE, {1, 200, 0}},
                 {dialog_square, game::EVENT_MESSAGE, {2, 200, 1}},
                 {last_record_square, game::EVENT_MESSAGE, {2, 201, 0}},
                 {missing_square, game::EVENT_MESSAGE, {2, 209, 0}},
                 {tablet_square, game::EVENT_RIDDLE, {riddle_door, wall, 0, tablet_answer, 200, 3}},
                 {oracle_square, game::EVENT_RIDDLE, {riddle_door, wall, 0, oracle_answer, 255, 3}}});
    Script s;
    s.wait(1500).key("up", 1500).shot("screen_scroll");
    scroll_page_ = s.click(160, 100, 1000);
    scroll_end_ = s.click(160, 100, 300);
    s.key("up", 1500);
    dialog_page_ = s.click(160, 100, 800);
    dialog_record_ = s.click(160, 100, 800);
    dialog_end_ = s.click(160, 100, 300);
    s.key("up", 1200);
    s.click(160, 100, 600);
    s.click(160, 100, 300);
    s.key("up", 1200);
    s.click(160, 100, 300);
    s.key("up", 1500);
    tablet_page_ = s.click(160, 100, 800);
    s.type("orlan", 300).shot("screen_riddle_typed").key("enter", 300);
    s.key("up", 3000).type("falsch", 300).shot("screen_portrait_riddle_typed").key("enter", 500);
    result_ = new e2e::RunResult(run_in(dir, s, shots_));
  }
  int screen(const std::string& details) const { return find_line(r(), "screen " + details); }

  inline static long long scroll_page_, scroll_end_, dialog_page_, dialog_record_, dialog_end_, tablet_page_;
};

TEST_F(PagesInPlay, RunsToItsEnd) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  EXPECT_EQ(r().stderr_text, "");
  EXPECT_EQ(r().trace.back(), "exit 0");
}

TEST_F(PagesInPlay, TheScrollShowsNineLinesThenTheTenthAfterAClickAndNoMore) {
  const int at = screen("scroll 200 0");
  ASSERT_GE(at, 0);
  EXPECT_EQ(screen_lines(r(), at), names("S", 0, 10)) << "the bar of the scroll's page is not followed";
  EXPECT_LT(time_of_line(r(), "S8", at), scroll_page_);
  EXPECT_GE(time_of_line(r(), "S9", at), scroll_page_);
  EXPECT_GT(r().trace_ms[size_t(screen("dialog 200 1"))], scroll_end_) << "a click after the last line";
}

TEST_F(PagesInPlay, TheDialogShowsSixLinesAPageAndFollowsTheBar) {
  const int at = screen("dialog 200 1");
  ASSERT_GE(at, 0);
  std::vector<std::string> expected = names("D", 0, 7);
  expected.insert(expected.end(), {"E0", "E1"});
  EXPECT_EQ(screen_lines(r(), at), expected);
  EXPECT_LT(time_of_line(r(), "D5", at), dialog_page_);
  EXPECT_GE(time_of_line(r(), "D6", at), dialog_page_) << "the seventh line on a page of its own";
  EXPECT_LT(time_of_line(r(), "D6", at), dialog_record_);
  EXPECT_GE(time_of_line(r(), "E0", at), dialog_record_) << "the next record after a click";
  EXPECT_GT(r().trace_ms[size_t(screen("dialog 201 0"))], dialog_end_);
}

TEST_F(PagesInPlay, TheBarOnTheLastRecordEndsTheScreen) {
  const int at = screen("dialog 201 0");
  ASSERT_GE(at, 0);
  EXPECT_EQ(screen_lines(r(), at), (std::vector<std::string>{"A", "B"}));
  EXPECT_GT(screen("dialog 209 0"), at) << "the next square's screen comes: this one ended";
}

TEST_F(PagesInPlay, AMissingFileShowsThePreviousPageAgain) {
  const int at = screen("dialog 209 0");
  ASSERT_GE(at, 0);
  EXPECT_GT(find_line(r(), "open N209.MES missing", at), at);
  EXPECT_EQ(screen_lines(r(), at), std::vector<std::string>{"B"});
}

TEST_F(PagesInPlay, TheTabletShowsThirteenLinesAndAsksAfterTheLastWithoutAClick) {
  const int at = screen("riddle 200 3");
  ASSERT_GE(at, 0);
  EXPECT_EQ(screen_lines(r(), at), names("T", 0, 14)) << "one record only";
  EXPECT_LT(time_of_line(r(), "T12", at), tablet_page_);
  EXPECT_GE(time_of_line(r(), "T13", at), tablet_page_);
  const int answer = find_line(r(), "answer \"ORLAN\" " + std::to_string(game::riddle_answer_value("ORLAN")), at);
  ASSERT_GT(answer, at) << "typed right after the fourteenth line, with no click";
  const int status = find_line(r(), "status ", answer);
  ASSERT_GT(status, answer);
  EXPECT_EQ(r().trace[size_t(status)], "status \"DAS WAR RICHTIG !\" 30");
}

TEST_F(PagesInPlay, TheOracleAsksAndAWrongAnswerIsWrong) {
  const int at = screen("riddle 255 3");
  ASSERT_GE(at, 0);
  EXPECT_GT(find_line(r(), "open NP3.MCP found", at), at);
  EXPECT_EQ(screen_lines(r(), at), std::vector<std::string>{"SAGE MIR - WAS ICH HOEREN WILL !"});
  const int answer = find_line(r(), "answer \"FALSCH\" " + std::to_string(game::riddle_answer_value("FALSCH")), at);
  ASSERT_GT(answer, at);
  const int status = find_line(r(), "status ", answer);
  ASSERT_GT(status, answer);
  EXPECT_EQ(r().trace[size_t(status)], "status \"DAS WAR FALSCH  !\" 30");
}

TEST_F(PagesInPlay, ScreensMatchTheirReviewedPictures) {
  check_reference(shots_, "screen_scroll", "the scroll with its first nine lines S0 to S8");
  check_reference(shots_, "screen_riddle_typed", "the tablet with line T13 and ORLAN typed on the answer line");
  check_reference(shots_, "screen_portrait_riddle_typed",
                  "the oracle's portrait, its question and FALSCH typed below it");
}

// --- Questions and pictures ---------------------------------------------------------

constexpr int yes_square = 795, no_square = 705;
constexpr int scene_square = 706, ghost_square = 707, view_square = 708, portrait_square = 709;

class QuestionsInPlay : public OneRun<QuestionsInPlay> {
 protected:
  static void SetUpTestSuite() {
    const fs::path dir = e2e::fresh_data_dir("screens-questions");
    shots_ = e2e::fresh_dir("screens-questions-shots");
    write_file(dir / "N210.MES", message_file({"Wollt Ihr weiter?#", "Ein Bild.#", "Ein Geist.#"}));
    // A yes opens the wall ahead and the one after it; the no leaves the
    // wall ahead of the second question standing.
    write_floor(dir,
                {{yes_square, entering_square}, {765, wall}, {735, wall}, {no_square, entering_square}, {675, wall},
                 {scene_square, entering_square}, {ghost_square, entering_square}, {view_square, entering_square},
                 {portrait_square, entering_square}},
                {{yes_square, game::EVENT_MESSAGE, {6, 210, 0, 0, 1, 735}},
                 {no_square, game::EVENT_MESSAGE, {6, 210, 0, 0, 1, 645}},
                 {scene_square, game::EVENT_MESSAGE, {5, 210, 1, 1, 0, 0}},
                 {ghost_square, game::EVENT_MESSAGE, {7, 210, 2, 2, 0, 1}},
                 {view_square, game::EVENT_MESSAGE, {8, 0, 7}},
                 {portrait_square, game::EVENT_MESSAGE, {8, 1, 1}}});
    Script s;
    s.wait(1500).key("up", 1200);
    s.click(160, 100, 300);
    s.shot("screen_yes_no");
    between_ = s.click(160, 148, 300);
    yes_ = s.click(20, 140, 300);
    s.key("up", 300).key("up", 300).key("up", 1200);
    s.click(160, 100, 300);
    no_ = s.click(300, 155, 2500);
    s.shot("screen_after_no");
    s.click(160, 100, 300);
    s.key("up", 400).key("right", 300).key("up", 1500).shot("screen_scene");
    s.click(160, 100, 300);
    s.key("up", 1500).shot("screen_scene_skip");
    s.click(160, 100, 300);
    s.key("up", 1500).shot("screen_view_picture");
    s.click(160, 100, 300);
    s.key("up", 2000).shot("screen_portrait");
    s.click(160, 100, 1500);
    result_ = new e2e::RunResult(run_in(dir, s, shots_));
  }

  inline static long long between_, yes_, no_;
};

TEST_F(QuestionsInPlay, AClickBetweenTheFieldsWaitsAndAYesOpensTheWay) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  const int asked = find_line(r(), "screen yes_no 210 0");
  const int yes = find_line(r(), "answer ", asked);
  ASSERT_GT(yes, asked);
  EXPECT_EQ(r().trace[size_t(yes)], "answer yes");
  EXPECT_GE(r().trace_ms[size_t(yes)], yes_) << "the click at y 148 of " << between_ << " ms was not taken";
  const int second = find_line(r(), "screen yes_no 210 0", yes);
  ASSERT_GT(second, yes);
  EXPECT_EQ(find_line(r(), "status \"Laufen unmoeglich\"", yes), find_line(r(), "status \"Laufen unmoeglich\"", second))
      << "the party walked through both opened walls to the second question";
}

TEST_F(QuestionsInPlay, ANoRegretsItAndLeavesTheWallStanding) {
  const int asked = find_line(r(), "screen yes_no 210 0", find_line(r(), "answer yes"));
  const int no = find_line(r(), "answer no", asked);
  ASSERT_GT(no, asked);
  EXPECT_GE(r().trace_ms[size_t(no)], no_);
  EXPECT_EQ(screen_lines(r(), asked),
            (std::vector<std::string>{"Wollt Ihr weiter?", "SCHADE - ABER ICH HAETTE ES", "MIR JA FAST DENKEN KOENNEN !"}));
  EXPECT_GT(find_line(r(), "status \"Laufen unmoeglich\"", no), no) << "the wall ahead stands";
}

TEST_F(QuestionsInPlay, ScenesAndPicturesShowTheirFiles) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"screen scene 210 1 1 0", "open NC1.MCB found"},
      {"screen scene 210 2 2 1", "open NC2.MCB found"},
      {"screen view_picture 7", "open NE7.MCB found"},
      {"screen portrait 1", "open NP1.MCP found"},
  };
  int from = 0;
  for (const auto& [screen, file] : expected) {
    const int at = find_line(r(), screen, from);
    ASSERT_GT(at, from) << screen;
    const int next = find_line(r(), "screen ", at + 1);
    const int opened = find_line(r(), file, at);
    EXPECT_GT(opened, at) << screen;
    if (next >= 0) {
      EXPECT_LT(opened, next) << screen;
    }
    from = at;
  }
  EXPECT_EQ(r().trace.back(), "exit 0");
}

TEST_F(QuestionsInPlay, ScreensMatchTheirReviewedPictures) {
  check_reference(shots_, "screen_yes_no", "the yes and no fields over the panel, the view above");
  check_reference(shots_, "screen_after_no", "the panel with the two lines typed after a no");
  check_reference(shots_, "screen_scene", "the castle at night in the view window, its black sky shown");
  check_reference(shots_, "screen_scene_skip", "the ghost in the view window, the corridor around and through it");
  check_reference(shots_, "screen_view_picture", "ORLAN WAR HIER painted over the corridor ahead");
  check_reference(shots_, "screen_portrait", "the painter's portrait in its frame, in its own colours");
}

// --- The hero who speaks, and the click that ends the dialog --------------------------

constexpr int speaker_square = 795, door_ahead = 765;
constexpr int handle_x = 165, handle_y = 40;

class SpeakerInPlay : public OneRun<SpeakerInPlay> {
 protected:
  static void SetUpTestSuite() {
    const fs::path dir = e2e::fresh_data_dir("screens-speaker");
    shots_ = e2e::fresh_dir("screens-speaker-shots");
    // Heroes 0 and 1 are dead: whoever is chosen, hero 2 speaks.
    std::ifstream in(dir / "NPARTY.DAT", std::ios::binary);
    std::vector<uint8_t> party{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    constexpr size_t hero_bytes = 87, hit_points_at = 40;
    for (size_t h : {size_t(0), size_t(1)}) party[h * hero_bytes + hit_points_at] = party[h * hero_bytes + hit_points_at + 1] = 0;
    write_file(dir / "NPARTY.DAT", party);
    write_file(dir / "N220.MES", message_file({"<Erste Seite|#", "<Zweite Seite|#", "<Dritte Seite#"}));
    write_floor(dir, {{speaker_square, entering_square}, {door_ahead, closed_door}},
                {{speaker_square, game::EVENT_MESSAGE, {2, 220, 0}}});
    Script s;
    s.wait(1500).key("up", 1200).shot("screen_dialog_face");
    s.click(handle_x, handle_y, 600);
    s.click(handle_x, handle_y, 600);
    ended_ = s.click(handle_x, handle_y, 1500);
    opened_ = s.click(handle_x, handle_y, 1500);
    result_ = new e2e::RunResult(run_in(dir, s, shots_));
  }

  inline static long long ended_, opened_;
};

TEST_F(SpeakerInPlay, TheClickThatEndsTheDialogIsNotTakenByTheDoorBehindIt) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  const int at = find_line(r(), "screen dialog 220 0");
  ASSERT_GE(at, 0);
  EXPECT_EQ(screen_lines(r(), at), (std::vector<std::string>{"Erste Seite", "Zweite Seite", "Dritte Seite"}));
  const int door = find_line(r(), "door " + std::to_string(door_ahead) + " ", at);
  ASSERT_GT(door, at) << "a click on the handle after the dialog opens the door";
  EXPECT_GT(r().trace_ms[size_t(door)], opened_) << "the dialog's last click, at " << ended_ << " ms, opened nothing";
}

TEST_F(SpeakerInPlay, TheLivingHeroSpeaks) {
  check_reference(shots_, "screen_dialog_face", "the dialog's first page with hero 2's face beside the view");
}

}  // namespace

// --- The campaign's gallery -----------------------------------------------------------

// Orlan's gallery as the data set has it on floor 7, moved onto the ground
// floor of a copy of the data set with a quiet teleport to its door, so the
// tour does not have to climb there first.
TEST(OrlansGallery, EveryScreenOnTheWayAndBothRiddlesOpenTheirWalls) {
  const fs::path dir = e2e::fresh_data_dir("screens-gallery");
  std::ifstream in(dir / "NSUN.DAT", std::ios::binary);
  std::vector<uint8_t> maps{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  ASSERT_EQ(maps.size(), 16u * 900u);
  constexpr int gallery_floor = 7, door = 3 * 30 + 19, start_square = 795;
  std::copy_n(maps.begin() + gallery_floor * 900, 900, maps.begin() + ground_floor * 900);
  maps[size_t(ground_floor * 900 + start_square)] = entering_square;
  e2e::write_map_file(dir, maps);
  std::ifstream table_in(dir / "NSCT7.DUN", std::ios::binary);
  std::vector<uint8_t> table{std::istreambuf_iterator<char>(table_in), std::istreambuf_iterator<char>()};
  std::vector<Event> events = {{start_square, game::EVENT_TELEPORT, {door, 1, 1}}};
  for (size_t at = 0; at + 20 <= table.size(); at += 20) {
    std::array<uint8_t, 20> b{};
    std::copy_n(table.begin() + std::ptrdiff_t(at), 20, b.begin());
    const game::CellEvent e = game::decode_cell_event(b);
    if (e.floor == gallery_floor) events.push_back({e.cell, e.kind, e.p});
  }
  write_events(dir, events);

  Script s;
  s.wait(1500).key("up", 1500);                                       // teleported to the gallery's door, facing west
  s.key("up", 12000);
  s.click(160, 100, 8000);                                            // the scroll of welcome, two pages
  s.click(160, 100, 300);
  s.key("up", 300).key("up", 2500).click(160, 100, 300);              // the painter's words
  s.key("up", 300).key("up", 300).key("up", 7000).click(160, 100, 300);  // the painting that leaves its frame
  s.key("up", 300).key("up", 300).key("up", 3000).click(160, 100, 1500);  // the portrait
  s.key("up", 300).key("up", 300).key("up", 4000).click(160, 100, 300);   // the ghost
  s.key("up", 300).key("up", 8000);
  s.click(160, 100, 7000);                                            // its speech, then its second record
  s.click(160, 100, 300);
  s.key("up", 300).key("up", 300).key("up", 1500);                   // past the ghost's gift to the statue
  s.click(130, 60, 3000);                                             // the statue asks
  s.type("orlan", 300).key("enter", 500);
  s.key("left", 300).key("up", 300).key("up", 9000).type("pinsel", 300).key("enter", 500);  // the tablet
  s.key("up", 300).key("up", 300);                                    // through the opened wall into the studio
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, s.text()};
  req.cwd = dir;
  req.env = {{"KAVOST_SEED", "1"}, {"KAVOST_SB", "none"}};
  const auto r = e2e::run(req);
  ASSERT_EQ(r.status, 0) << r.stderr_text;

  const std::vector<std::string> screens = {"scroll 132 0",     "view_picture 7", "scene 132 1 1 0",
                                             "portrait 1",       "scene 132 2 2 1", "dialog 132 3",
                                             "riddle 255 3",     "riddle 132 5"};
  std::vector<std::string> shown;
  for (const auto& l : r.trace)
    if (l.rfind("screen ", 0) == 0) shown.push_back(l.substr(7));
  EXPECT_EQ(shown, screens);
  EXPECT_EQ(r.trace[size_t(find_line(r, "line ", find_line(r, "screen scroll")))],
            "line \"WILLKOMMEN IM HAUS DES MALERS ORLAN\"");
  const int statue = find_line(r, "answer \"ORLAN\" ");
  const int tablet = find_line(r, "answer \"PINSEL\" ");
  ASSERT_GT(statue, 0);
  ASSERT_GT(tablet, statue);
  EXPECT_EQ(r.trace[size_t(find_line(r, "status ", statue))], "status \"DAS WAR RICHTIG !\" 30");
  EXPECT_EQ(r.trace[size_t(find_line(r, "status ", tablet))], "status \"DAS WAR RICHTIG !\" 30");
  EXPECT_EQ(find_line(r, "status \"Laufen unmoeglich\""), -1) << "every wall on the way was opened";
}
