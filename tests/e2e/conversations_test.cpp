// Conversations, headless, with a character of the tests' own: a figure
// on the cell ahead of the start, its conversation file and message file
// (the portrait is the data set's). The talk with and without a click
// between its screens, each answer with its reply, its click and its
// event, repeating the talk, leaving, a character who goes and whose cell
// the party walks onto, and the music of the scene and of the floor after
// it; the talk, the answer screen with each answer lit and a reply are
// compared with reviewed pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/test_maps.h"
#include "game/events/cell_events.h"
#include "game/events/conversations.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using e2e::find_line;

constexpr int16_t ground = 5;
constexpr int16_t figure = 795;     // ahead of the start, 825 facing north
constexpr int16_t beyond = 765;     // an event square behind the figure
constexpr int16_t opened = 766;     // a wall the first answer opens
constexpr int16_t five_lines = 0, four_lines = 1;

void write_bytes(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Code page 437: \x81 is ü, \xE1 ß.
const std::vector<std::string> records = {
    "Sei gegr\x81\xE1t, Wanderer.*Ich h\x81te diesen Gang.*Er ist alt und still.*Niemand kam seit Jahren.*"
    "Was wollt ihr hier?#",
    "Ihr schon wieder.*Der Gang ist lang.*Die Nacht ist kalt.*Sprecht schnell.#",
    "Oeffne uns die Mauer!*Geh zur Seite, bitte.*Wir gehen schon.#",
    "Gut, die Mauer weicht.*Geht nur weiter.#",
    "Ich gehe heim.#",
    "Dann lebt wohl.#",
};
const std::vector<std::string> five_line_talk = {"Sei gegrüßt, Wanderer.", "Ich hüte diesen Gang.",
                                                  "Er ist alt und still.", "Niemand kam seit Jahren.", "KLICK",
                                                  "Was wollt ihr hier?"};
const std::vector<std::string> four_line_talk = {"Ihr schon wieder.", "Der Gang ist lang.", "Die Nacht ist kalt.",
                                                  "Sprecht schnell."};
const std::vector<std::vector<std::string>> replies = {
    {"Gut, die Mauer weicht.", "Geht nur weiter.", "KLICK"}, {"Ich gehe heim.", "KLICK"}, {"Dann lebt wohl.", "KLICK"}};

Bytes message_file() {
  size_t length = 0;
  for (const auto& r : records) length = std::max(length, r.size());
  Bytes b = {uint8_t(records.size() - 1), uint8_t(length), 0};
  for (const auto& r : records) {
    b.insert(b.end(), r.begin(), r.end());
    b.insert(b.end(), length - r.size(), ' ');
  }
  return b;
}

template <size_t N>
void append(Bytes& out, const std::array<uint8_t, N>& b) {
  out.insert(out.end(), b.begin(), b.end());
}

// The figure's record, its three answer events, and nobody else on the floor.
Bytes conversation_file(int16_t talk) {
  game::Conversation c;
  c.portrait = 10;
  c.message_file = 200;
  c.talk_message = talk;
  c.answers_message = 2;
  c.leaves = {0, 1, 0};
  c.reply_message = {3, 4, 5};
  c.answer_event = {0, 1, 2};
  c.floor = ground;
  c.cell = figure;
  Bytes out;
  append(out, game::encode_conversation(c));
  for (int i = 1; i < game::conversation_records; ++i) append(out, game::encode_conversation(game::unused_conversation()));
  const std::array<game::CellEvent, 3> answers = {{
      {ground, figure, game::EVENT_TOGGLE_CELL, {opened, 150, 0}},
      {ground, figure, game::EVENT_SWAP_CELLS, {400, 401}},
      {ground, figure, game::EVENT_NONE, {}},
  }};
  for (int i = 0; i < game::answer_event_records; ++i)
    append(out, game::encode_cell_event(i < 3 ? answers[size_t(i)] : game::unused_cell_event()));
  return out;
}

fs::path prepare(const std::string& name, int16_t talk) {
  auto dir = e2e::fresh_data_dir(name);
  auto map = e2e::walled_floors_map();
  map[size_t(ground * 900 + figure)] = 122;
  map[size_t(ground * 900 + beyond)] = 13;
  map[size_t(ground * 900 + opened)] = 150;
  e2e::write_map_file(dir, map);
  Bytes events;
  append(events, game::encode_cell_event({ground, beyond, game::EVENT_NONE, {}}));
  for (int i = 1; i < game::event_table_records; ++i) append(events, game::encode_cell_event(game::unused_cell_event()));
  write_bytes(dir / "NSCT5.DUN", events);
  write_bytes(dir / "NSIA5.DAT", conversation_file(talk));
  write_bytes(dir / "N200.MES", message_file());
  write_bytes(dir / "RPGSOU.INF", {1, 0, 7, 0, 220, 0});  // sound on: the songs play
  return dir;
}

// The scene's trace from its start: its screen, lines, answers and events,
// and the songs started (the stops left out).
std::vector<std::string> scene_from(const e2e::RunResult& r, int from) {
  std::vector<std::string> out;
  for (size_t i = size_t(std::max(from, 0)); i < r.trace.size(); ++i) {
    const std::string& l = r.trace[i];
    for (const char* word : {"screen ", "line ", "answer ", "event ", "song NPG"})
      if (l.rfind(word, 0) == 0) out.push_back(l);
  }
  return out;
}

void add_lines(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  for (const auto& l : lines) to.push_back("line \"" + l + "\"");
}

// The figure sits in the view's object zone.
const std::string talk_to_figure = "click 130 60\n";
const std::string klick = "click 150 100\n";

TEST(Conversations, TalkRepeatAnswerAndReplyAsThePlayerSeesThem) {
  auto dir = prepare("conversation-talk", five_lines);
  auto shots = e2e::fresh_dir("conversation-shots");
  const std::string script = "wait 1500\n" + talk_to_figure +
                             "wait 4000\nshot conversation_talk\n" + klick +  // four lines, then a click
                             "wait 2000\n"
                             "move 150 170\nwait 100\nshot conversation_answer_0\n"
                             "move 150 181\nwait 100\nshot conversation_answer_1\n"
                             "move 150 192\nwait 100\nshot conversation_answer_2\n"
                             "click 20 100\nwait 4000\n" + klick +  // the talk again, from its first page
                             "wait 2000\nclick 150 170\n"           // the first answer
                             "wait 2500\nshot conversation_reply\n" + klick + "wait 1000\nquit\n";
  auto r = e2e::run_game_in(dir, script, shots);
  ASSERT_EQ(r.status, 0) << r.stderr_text;

  std::vector<std::string> expected = {"screen conversation 795", "song NPG16.CMF"};
  add_lines(expected, five_line_talk);
  expected.push_back("answer repeat");
  add_lines(expected, five_line_talk);
  expected.push_back("answer 0");
  add_lines(expected, replies[0]);
  expected.push_back("event 5 795 0");
  expected.push_back("song NPG18.CMF");  // the ground floor's
  EXPECT_EQ(scene_from(r, find_line(r, "screen conversation")), expected);
  EXPECT_EQ(find_line(r, "exit 0"), int(r.trace.size()) - 1);

  const std::pair<const char*, const char*> pictures[] = {
      {"conversation_talk", "the portrait dissolved in, four lines typed and the click note"},
      {"conversation_answer_0", "the answer screen, the pointer over the first answer, lit"},
      {"conversation_answer_1", "the second answer lit"},
      {"conversation_answer_2", "the third answer lit"},
      {"conversation_reply", "the reply to the first answer under the portrait, and the click note"},
  };
  for (auto [name, shows] : pictures) {
    SCOPED_TRACE(name);
    const std::string problem = e2e::check_against_reference(shots / (std::string(name) + ".png"), name, shows);
    EXPECT_TRUE(problem.empty()) << problem;
  }
}

TEST(Conversations, ACharacterWhoLeavesFreesItsCell) {
  auto dir = prepare("conversation-leaves", four_lines);
  const std::string script = "wait 1500\nkey up\nwait 300\n" +  // the figure blocks the way
                             talk_to_figure + "wait 4000\n"        // four lines, no click between
                             "click 150 181\nwait 1500\n" +      // the second answer: the character goes
                             klick + "wait 1000\n"
                             "key up\nwait 300\nkey up\nwait 300\nquit\n";  // onto its cell, and beyond
  auto r = e2e::run_game_in(dir, script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const int start = find_line(r, "screen conversation");
  ASSERT_GT(start, find_line(r, "status \"Laufen unmoeglich\"")) << "blocked before the talk";
  std::vector<std::string> expected = {"screen conversation 795", "song NPG16.CMF"};
  add_lines(expected, four_line_talk);
  expected.push_back("answer 1");
  add_lines(expected, replies[1]);
  expected.push_back("event 5 795 24");
  expected.push_back("song NPG18.CMF");
  expected.push_back("event 5 765 20");  // two steps on: the square behind the character's cell
  EXPECT_EQ(scene_from(r, start), expected);
  EXPECT_EQ(find_line(r, "status \"Laufen unmoeglich\"", start), -1) << "nothing blocks the steps";
}

TEST(Conversations, LeavingTheAnswersRunsNoReplyAndTheCharacterTalksAgain) {
  auto dir = prepare("conversation-leave", four_lines);
  const std::string script = "wait 1500\n" + talk_to_figure + "wait 4000\n"
                             "click 300 100\nwait 1000\n" +  // the leave mark
                             talk_to_figure + "wait 4000\n"
                             "click 150 192\nwait 1500\n" +  // the third answer: nothing happens
                             klick + "wait 1000\nkey up\nwait 300\nquit\n";
  auto r = e2e::run_game_in(dir, script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  std::vector<std::string> expected = {"screen conversation 795", "song NPG16.CMF"};
  add_lines(expected, four_line_talk);
  expected.push_back("answer leave");
  expected.push_back("song NPG18.CMF");
  expected.push_back("screen conversation 795");
  expected.push_back("song NPG16.CMF");
  add_lines(expected, four_line_talk);
  expected.push_back("answer 2");
  add_lines(expected, replies[2]);
  expected.push_back("event 5 795 20");
  expected.push_back("song NPG18.CMF");
  EXPECT_EQ(scene_from(r, find_line(r, "screen conversation")), expected);
  EXPECT_NE(find_line(r, "status \"Laufen unmoeglich\"", find_line(r, "answer 2")), -1) << "the character stays";
}

// The shipped gatekeeper in the entrance hall's north-east corner, after
// the welcome scroll on the first step: his talk of two records, then the
// answer that sends him home with a gift, and a step onto his cell.
TEST(Conversations, TheGatekeeperOfTheGroundFloorGoesHomeWithAGift) {
  auto dir = e2e::fresh_data_dir("conversation-gatekeeper");
  std::string script = "wait 1500\nkey up\nwait 9000\n" + klick + "wait 6000\n" + klick;  // the scroll's two pages
  for (int i = 0; i < 4; ++i) script += "key up\nwait 400\n";                                   // north to 22,15
  script += "key right\nwait 300\n";
  for (int i = 0; i < 4; ++i) script += "key up\nwait 400\n";                                   // east to 22,19
  script += "key left\nwait 300\n" + talk_to_figure + "wait 8000\n" + klick + "wait 6000\n" + klick +
            "wait 8000\nclick 150 181\nwait 8000\n" + klick +  // the second answer, and its reply
            "wait 1000\nkey up\nwait 300\nkey up\nwait 300\nquit\n";
  auto r = e2e::run_game_in(dir, script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  constexpr int gatekeeper = 21 * 30 + 19;
  const int start = find_line(r, "screen conversation " + std::to_string(gatekeeper));
  const int answer = find_line(r, "answer 1", start);
  ASSERT_GE(start, 0);
  ASSERT_GT(answer, start);
  int clicks = 0;
  for (int i = start; i < answer; ++i) clicks += r.trace[size_t(i)] == "line \"KLICK\"";
  EXPECT_EQ(clicks, 2) << "after four lines, and before the next record";
  const int gift = find_line(r, "event 5 " + std::to_string(gatekeeper) + " 5", answer);
  EXPECT_GT(gift, answer) << "the gift, at once";
  const int blocked = find_line(r, "status \"Laufen unmoeglich\"", gift);
  EXPECT_GT(blocked, gift) << "a step onto his cell, then the wall";
  EXPECT_EQ(find_line(r, "status \"Laufen unmoeglich\"", blocked + 1), -1);
}

}  // namespace
