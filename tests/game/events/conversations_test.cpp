// Conversations on the small event floor: the answer screen's highlight,
// zones and press latch, the talk's and the replies' pages, the answer's
// event through record 199, the character who leaves, and a scene that
// lets the world stand still. The mouse is scripted poll by poll, so each
// pass of the answer screen sees the position and buttons the test gives.
#include "game/events/conversations.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/commands/player_commands.h"
#include "game/world/world_tick.h"
#include "lib/font_text.h"
#include "lib/pointer.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "tests/game/events/event_test_floor.h"

namespace {

using namespace event_test;
using game::AnswerAction;
using game::AnswerChoice;

constexpr int16_t P = party_start;  // facing north
constexpr int16_t A = P - 30;       // the character's cell, ahead
constexpr int16_t file_number = 77;
const std::string file_name = "N77.MES";

// The mouse as the program reads it, one step after another, each for a
// number of the program's mouse polls. One pass of the answer screen takes
// two polls (position, then buttons); on_start runs at a step's first poll.
struct MouseStep {
  int x = 150, y = 100;
  int buttons = 0;
  int polls = 2;
  std::function<void()> on_start{};
  bool started = false;
};

class MouseScript {
 public:
  std::deque<MouseStep> steps;

  void poll() {
    if (steps.empty()) {
      // The program waits for more than the test gave: end the run.
      if (++dry_polls_ > 20000) platform::machine::stop(platform::StopReason::script_exhausted);
      set_buttons(0);
      return;
    }
    MouseStep& s = steps.front();
    if (!s.started) {
      s.started = true;
      if (s.on_start) s.on_start();
    }
    platform::mouse::move_to(2 * s.x, s.y);
    set_buttons(s.buttons);
    if (--s.polls <= 0) steps.pop_front();
  }
  void hold(int x, int y, int buttons, int passes = 1, std::function<void()> on_start = {}) {
    steps.push_back({x, y, buttons, 2 * passes, std::move(on_start)});
  }
  // A release and a press, each long enough for a click wait or a pass.
  void click(int x = 150, int y = 100, std::function<void()> on_start = {}) {
    hold(x, y, 0, 2, std::move(on_start));
    hold(x, y, 1, 2);
  }

 private:
  int dry_polls_ = 0;
  static void set_buttons(int b) {
    for (int i = 0; i < 2; ++i) {
      const int bit = 1 << i;
      if ((platform::mouse::current().buttons & bit) != (b & bit)) platform::mouse::button(i, (b & bit) != 0);
    }
  }
};

// A message file: record i is records[i], padded to the longest.
std::vector<uint8_t> message_file(const std::vector<std::string>& records) {
  size_t length = 0;
  for (const auto& r : records) length = std::max(length, r.size());
  std::vector<uint8_t> bytes = {uint8_t(records.size() - 1), uint8_t(length & 0xFF), uint8_t(length >> 8)};
  for (const auto& r : records) {
    bytes.insert(bytes.end(), r.begin(), r.end());
    bytes.insert(bytes.end(), length - r.size(), ' ');
  }
  return bytes;
}

uint8_t screen_pixel(int x, int y) { return *platform::mem::at(platform::mem::vga_segment, uint16_t(y * 320 + x)); }

void fill_rect(lib::ScreenBufferId id, int x0, int y0, int w, int h, uint8_t colour) {
  uint8_t* base = lib::surface_base(lib::surface_segment(id));
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) base[y * 320 + x] = colour;
}

std::string quoted(const std::string& text) { return "line \"" + text + "\""; }

class Conversations : public EventFloor {
 protected:
  void SetUp() override {
    EventFloor::SetUp();
    platform::mouse::clear();
    backend->on_service = [this](platform::PollKind k) {
      if (k == platform::PollKind::mouse) script.poll();
    };
    for (auto& r : game::conversation_table) r = game::encode_conversation(game::unused_conversation());
    for (auto& r : game::answer_events) r = game::encode_cell_event(game::unused_cell_event());
    // Every glyph a full block, so that a drawn answer shows its colour.
    saved_font = lib::font_glyphs;
    lib::font_glyphs.fill(0x1F);
    game::floor_map[size_t(A)] = game::cell_type::figure;
    game::compute_view_slots();
    put_messages({"Z1*Z2*Z3*Z4#", "Ja*Nein*Vielleicht#", "R0#", "R1#", "R2#"});
  }
  void TearDown() override {
    backend->on_service = nullptr;
    lib::font_glyphs = saved_font;
    platform::mouse::clear();
    for (auto& r : game::conversation_table) r = {};
    for (auto& r : game::answer_events) r = {};
    EventFloor::TearDown();
  }

  void put_messages(const std::vector<std::string>& records) { folder->put(file_name, message_file(records)); }

  // The character ahead: talk 0, answers 1, replies 2 to 4, events 3 to 5.
  static game::Conversation character() {
    game::Conversation c;
    c.portrait = 5;
    c.message_file = file_number;
    c.talk_message = 0;
    c.answers_message = 1;
    c.reply_message = {2, 3, 4};
    c.answer_event = {3, 4, 5};
    c.floor = floor_number;
    c.cell = A;
    return c;
  }
  static void put_character(const game::Conversation& c, int index = 0) {
    game::conversation_table[size_t(index)] = game::encode_conversation(c);
  }

  // Runs the scene; a scene that waits for more clicks than the script gives fails.
  void talk(int cell = A) {
    try {
      game::run_conversation(cell);
    } catch (const platform::Stop&) {
      ADD_FAILURE() << "the scene waited for more input than the script gave";
    }
    // The last press may still be held when the scene ends.
    const bool all_taken = script.steps.empty() || (script.steps.size() == 1 && script.steps.front().started);
    EXPECT_TRUE(all_taken) << script.steps.size() << " steps of the script were not taken";
    script.steps.clear();
  }
  AnswerChoice answer_screen(const game::AnswerTexts& answers) {
    try {
      return game::run_answer_screen(answers);
    } catch (const platform::Stop&) {
      ADD_FAILURE() << "no click acted";
    }
    return {};
  }

  // The scene's own trace lines, as written.
  std::vector<std::string> scene() const {
    std::vector<std::string> out;
    for (const auto& l : trace())
      for (const char* word : {"screen ", "line ", "answer ", "event "})
        if (l.rfind(word, 0) == 0) out.push_back(l);
    return out;
  }

  MouseScript script;
  std::array<uint8_t, lib::font_bytes> saved_font{};
};

game::AnswerTexts three_answers() {
  game::AnswerTexts answers{};
  for (auto& a : answers) std::copy_n("A", 2, a.begin());
  return answers;
}

// --- The answer screen ------------------------------------------------------------

TEST_F(Conversations, TheHighlightFollowsTheClampedYAtAnyX) {
  struct Row {
    int y;
    int lit;  // the answer drawn in colour 255, or -1
  };
  const std::vector<Row> rows = {{120, -1}, {166, -1}, {167, 0}, {176, 0}, {177, 1},
                                 {186, 1},  {187, 2},  {190, 2}, {199, 2}};
  lib::fill_buffer(7, 1);  // the portrait: neither colour of the answers
  lib::fill_buffer(0, 2);  // no pointer piece to cover them
  for (int x : {0, 150, 303, 319}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << "x " << x << " y " << r.y);
      std::array<int, 3> colours{-1, -1, -1};
      script.hold(x, r.y, 0);
      // At the next pass's first poll the screen still shows the pass at (x, y).
      script.hold(300, 100, 1, 1, [&] {
        for (int i = 0; i < 3; ++i) colours[size_t(i)] = screen_pixel(158, 173 + 11 * i);
      });
      EXPECT_EQ(answer_screen(three_answers()).action, AnswerAction::leave);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(colours[size_t(i)], i == r.lit ? 255 : 0) << "answer " << i;
    }
  }
}

TEST_F(Conversations, ThePointerIsTheSecondKitsPieceAtTheClampedPosition) {
  lib::fill_buffer(7, 1);
  lib::fill_buffer(0, 2);
  fill_rect(2, 136, 184, 11, 10, 9);
  fill_rect(2, 147, 184, 1, 10, 12);  // beside the piece: never drawn
  std::vector<uint8_t> shown;
  script.hold(319, 199, 0);
  script.hold(300, 100, 1, 1, [&] {
    const uint8_t* s = platform::mem::at(platform::mem::vga_segment, 0);
    shown.assign(s, s + 64000);
  });
  EXPECT_EQ(answer_screen(three_answers()).action, AnswerAction::leave);
  ASSERT_EQ(shown.size(), 64000u);
  auto at = [&](int x, int y) { return int(shown[size_t(y * 320 + x)]); };
  EXPECT_EQ(at(303, 190), 9) << "the top left corner at the clamped position";
  EXPECT_EQ(at(313, 199), 9) << "11 x 10";
  EXPECT_EQ(at(314, 195), 7);
  EXPECT_EQ(at(302, 195), 7);
  EXPECT_EQ(at(158, 195), 255) << "y 199 reads 190: answer 2";
}

TEST(AnswerZones, TheEdgesComeBeforeTheAnswers) {
  struct Row {
    int x, y;
    AnswerChoice choice;
  };
  using enum AnswerAction;
  const std::vector<Row> rows = {
      {277, 82, {leave, 99}},  {303, 126, {leave, 99}}, {276, 100, {wait, 99}}, {290, 81, {wait, 99}},
      {290, 127, {wait, 99}},  {0, 82, {repeat, 99}},   {42, 126, {repeat, 99}}, {43, 100, {wait, 99}},
      {20, 167, {answer, 0}},  {290, 177, {answer, 1}}, {150, 190, {answer, 2}}, {150, 166, {wait, 99}},
  };
  for (const Row& r : rows) {
    uint8_t latch = 0;
    EXPECT_EQ(game::answer_pass(latch, r.x, r.y, 1), r.choice) << r.x << ", " << r.y;
    EXPECT_EQ(latch, 1) << "the press is used up";
    EXPECT_EQ(game::answer_pass(latch, r.x, r.y, 2), AnswerChoice{}) << "a held button acts once";
  }
}

TEST_F(Conversations, APressCountsOnceAndNotWhileHeldFromBefore) {
  struct Pass {
    int y, buttons;
  };
  struct Case {
    const char* label;
    std::vector<Pass> passes;
    size_t acts_at;  // the pass that acts
    int answer;
  };
  const std::vector<Case> cases = {
      {"held when the answers appear", {{170, 1}, {170, 1}, {180, 1}, {180, 0}, {190, 1}}, 5, 2},
      {"a new press acts at once", {{170, 0}, {180, 1}}, 2, 1},
      {"either button", {{170, 0}, {170, 2}}, 2, 0},
      {"a press over no answer is used up", {{100, 0}, {100, 1}, {180, 1}, {180, 1}, {180, 0}, {180, 1}}, 6, 1},
  };
  lib::fill_buffer(7, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const Pass& p : c.passes) script.hold(150, p.y, p.buttons);
    const AnswerChoice choice = answer_screen(three_answers());
    EXPECT_EQ(choice, (AnswerChoice{AnswerAction::answer, c.answer}));
    EXPECT_EQ(script.steps.size(), c.passes.size() - c.acts_at);
    script.steps.clear();
  }
}

// --- The scene -------------------------------------------------------------------

TEST_F(Conversations, NobodyToTalkToMeansNoSongAndNoScreen) {
  game::Conversation elsewhere = character();
  elsewhere.floor = 5;
  put_character(elsewhere, 0);
  game::Conversation beside = character();
  beside.cell = A + 1;
  put_character(beside, 1);
  forget_trace();
  talk(A);
  EXPECT_TRUE(trace().empty()) << trace().front();
}

TEST_F(Conversations, TheFirstRecordOfTheFloorAndCellTalks) {
  game::Conversation other_floor = character();
  other_floor.floor = 5;
  other_floor.message_file = 90;
  game::Conversation second = character();
  second.message_file = 91;
  put_character(other_floor, 0);
  put_character(character(), 2);
  put_character(second, 5);
  script.click(300, 100);
  forget_trace();
  talk(A);
  const auto t = trace();
  EXPECT_NE(std::find(t.begin(), t.end(), "open N77.MES found"), t.end());
  for (const auto& l : t) EXPECT_EQ(l.find("N9"), std::string::npos) << l;
}

TEST_F(Conversations, AClickOnTheFigureAheadTalksWithTheCharacterThere) {
  put_character(character());
  game::event_table[199] = game::encode_cell_event(record(A, game::EVENT_TOGGLE_CELL, {400, 150, 0}));
  const auto record_199 = game::event_table[199];
  script.click(300, 100);  // leave at once
  EXPECT_TRUE(game::click_view_at(130, 60));
  EXPECT_EQ(scene(), (std::vector<std::string>{"screen conversation 280", quoted("Z1"), quoted("Z2"), quoted("Z3"),
                                               quoted("Z4"), "answer leave"}));
  EXPECT_EQ(int(game::floor_map[size_t(A)]), game::cell_type::figure) << "the character stays";
  EXPECT_EQ(game::event_table[199], record_199) << "leaving runs no event";
}

struct PageCase {
  const char* label;
  std::vector<std::string> records;  // talk from 0, answers at 4, reply of answer 0 at 5
  int talk = 0;
  std::vector<std::string> talk_lines;   // as traced, "KLICK" among them
  std::vector<std::string> reply_lines;
};

std::vector<PageCase> page_cases() {
  const std::string answers = "A*B*C#";
  auto file = [&](std::vector<std::string> talk, std::vector<std::string> reply) {
    talk.resize(4, "#");
    talk.push_back(answers);
    talk.insert(talk.end(), reply.begin(), reply.end());
    return talk;
  };
  return {
      {"four lines without a click", file({"1*2*3*4#"}, {"R#"}), 0, {"1", "2", "3", "4"}, {"R", "KLICK"}},
      {"the fifth after a click", file({"1*2*3*4*5#"}, {"R#"}), 0, {"1", "2", "3", "4", "KLICK", "5"},
       {"R", "KLICK"}},
      {"nine lines: three screens", file({"1*2*3*4*5*6*7*8*9#"}, {"R#"}), 0,
       {"1", "2", "3", "4", "KLICK", "5", "6", "7", "8", "KLICK", "9"}, {"R", "KLICK"}},
      {"a talk that goes on", file({"1|#", "2|#", "3#"}, {"R#"}), 0, {"1", "KLICK", "2", "KLICK", "3"},
       {"R", "KLICK"}},
      {"a reply of five lines", file({"1#"}, {"R1*R2*R3*R4*R5#"}), 0, {"1"},
       {"R1", "R2", "R3", "R4", "KLICK", "R5", "KLICK"}},
      {"a reply that goes on", file({"1#"}, {"R1|#", "R2#"}), 0, {"1"}, {"R1", "KLICK", "R2", "KLICK"}},
      {"a reply that goes on from the last record", file({"1#"}, {"R1|#"}), 0, {"1"}, {"R1", "KLICK"}},
      {"a talk that goes on from the last record", {"#", "A*B*C#", "R#", "T|#"}, 3, {"T", "KLICK"}, {"R", "KLICK"}},
  };
}

TEST_F(Conversations, TalkAndReplyPages) {
  for (const PageCase& c : page_cases()) {
    SCOPED_TRACE(c.label);
    put_messages(c.records);
    game::Conversation who = character();
    who.talk_message = int16_t(c.talk);
    const bool short_file = c.records.size() < 6;
    who.answers_message = short_file ? 1 : 4;
    who.reply_message = {int16_t(short_file ? 2 : 5), 0, 0};
    put_character(who);
    std::vector<std::string> expected = {"screen conversation 280"};
    for (const auto& l : c.talk_lines) {
      expected.push_back(quoted(l));
      if (l == "KLICK") script.click();
    }
    expected.push_back("answer 0");
    script.click(150, 170);
    for (const auto& l : c.reply_lines) {
      expected.push_back(quoted(l));
      if (l == "KLICK") script.click();
    }
    forget_trace();
    talk(A);
    EXPECT_EQ(scene(), expected);
    script.steps.clear();
  }
}

TEST_F(Conversations, RepeatingStartsTheTalkAgainAndWaitsForANewPress) {
  put_character(character());
  script.click(20, 100);               // repeat
  script.hold(150, 170, 1, 4);         // still held over answer 0 when the answers are back
  script.click(150, 180);              // released and pressed again: answer 1
  script.click();                      // the reply's click
  forget_trace();
  talk(A);
  const std::vector<std::string> talk_lines = {quoted("Z1"), quoted("Z2"), quoted("Z3"), quoted("Z4")};
  std::vector<std::string> expected = {"screen conversation 280"};
  expected.insert(expected.end(), talk_lines.begin(), talk_lines.end());
  expected.push_back("answer repeat");
  expected.insert(expected.end(), talk_lines.begin(), talk_lines.end());
  for (const char* l : {"answer 1", "line \"R1\"", "line \"KLICK\""}) expected.push_back(l);
  EXPECT_EQ(scene(), expected);
}

TEST_F(Conversations, TheAnswersAreTheFirstThreeLinesOfTheirRecord) {
  put_messages({"Ja*Nein*Vielleicht*Nie#", "Nur eine#"});
  auto text = [](const game::AnswerTexts& a, int k) { return std::string(a[size_t(k)].data()); };
  auto answers = game::answer_texts(0, file_name);
  EXPECT_EQ(text(answers, 0), "Ja");
  EXPECT_EQ(text(answers, 1), "Nein");
  EXPECT_EQ(text(answers, 2), "Vielleicht");
  answers = game::answer_texts(1, file_name);
  EXPECT_EQ(text(answers, 0), "Nur eine");
  EXPECT_EQ(text(answers, 1), std::string(74, ' ')) << "a line the record does not fill is blank";
  EXPECT_EQ(answers[2].back(), 0);
}

// --- The answer's consequences ---------------------------------------------------

TEST_F(Conversations, TheAnswerEventIsCopiedByteForByteIntoRecord199) {
  const game::CellEventBytes before = game::encode_cell_event(record(999, game::EVENT_NONE, {1, 2, 3}));
  game::CellEventBytes event = game::encode_cell_event(record(A, game::EVENT_TOGGLE_CELL, {400, 150, 0, 7, 8, 9, -3}));
  event[5] = 0xAB;  // a byte the game never reads is copied too
  struct Case {
    int16_t index;
    bool copied;
  };
  for (Case c : {Case{0, true}, Case{17, true}, Case{29, true}, Case{30, false}, Case{-1, false}, Case{99, false}}) {
    SCOPED_TRACE(c.index);
    for (auto& r : game::answer_events) r = game::encode_cell_event(game::unused_cell_event());
    if (c.copied) game::answer_events[size_t(c.index)] = event;
    game::event_table[199] = before;
    game::Conversation who = character();
    who.answer_event = {0, c.index, 0};
    EXPECT_EQ(game::copy_answer_event(who, 1), c.copied);
    EXPECT_EQ(game::event_table[199], c.copied ? event : before);
  }
}

TEST_F(Conversations, TheAnswerRunsItsEventOnTheCharactersCell) {
  struct Case {
    const char* label;
    int16_t event_index;
    game::CellEvent answer_event;
    std::optional<game::CellEvent> table_record{};  // in record 0
    std::vector<std::string> events;
    int wall_after;  // cell 400, a wall before
  };
  const auto open_400 = record(A, game::EVENT_TOGGLE_CELL, {400, 150, 0});
  const std::vector<Case> cases = {
      {"the answer event", 4, open_400, {}, {"event 6 280 0"}, 0},
      {"an index past the answer events", 30, open_400, {}, {}, 150},
      {"an answer event of another cell", 4, record(A + 1, game::EVENT_TOGGLE_CELL, {400, 150, 0}), {}, {}, 150},
      {"a record of the table on the cell runs first", 4, open_400,
       record(A, game::EVENT_TOGGLE_CELL, {401, 150, 0}), {"event 6 280 0"}, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (auto& r : game::event_table) r = game::encode_cell_event(game::unused_cell_event());
    if (c.table_record) put_record(0, *c.table_record);
    game::floor_map[400] = game::floor_map[401] = 150;
    game::answer_events[4] = game::encode_cell_event(c.answer_event);
    game::Conversation who = character();
    who.answer_event = {0, 0, c.event_index};
    put_character(who);
    script.click(150, 190);
    script.click();
    forget_trace();
    talk(A);
    std::vector<std::string> expected = {"answer 2", quoted("R2"), quoted("KLICK")};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    auto s = scene();
    EXPECT_EQ(std::vector<std::string>(s.end() - long(std::min(s.size(), expected.size())), s.end()), expected);
    EXPECT_EQ(int(game::floor_map[400]), c.wall_after);
  }
}

TEST_F(Conversations, ACharacterWhoLeavesIsGoneBeforeTheReply) {
  for (int16_t flag : {int16_t(1), int16_t(0), int16_t(2)}) {
    SCOPED_TRACE(flag);
    game::floor_map[size_t(A)] = game::cell_type::figure;
    game::Conversation who = character();
    who.leaves = {0, flag, 0};
    put_character(who);
    int during_reply = -1;
    script.click(150, 180);
    script.click(150, 100, [&] { during_reply = game::floor_map[size_t(A)]; });
    talk(A);
    const int expected = flag == 1 ? game::cell_type::plain_floor : game::cell_type::figure;
    EXPECT_EQ(during_reply, expected);
    EXPECT_EQ(int(game::floor_map[size_t(A)]), expected);
  }
}

TEST_F(Conversations, TheWorldStandsStillUntilTheSceneEnds) {
  put_character(character());
  game::schedule_tick = 3;
  game::click_latch = 0;
  script.click(20, 100);
  script.click(150, 170);
  script.click();
  talk(A);
  EXPECT_EQ(game::schedule_tick, 4) << "one world tick, at the end";
  EXPECT_EQ(game::click_latch, 1) << "the frame after the scene takes no click";
  EXPECT_EQ(platform::mouse::press_info(0).count, 0) << "the presses were read off";
}

}  // namespace
