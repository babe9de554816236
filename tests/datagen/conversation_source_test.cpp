// The characters' text source: a block becomes the floor's conversation
// record and its three answer events, and every character that could not
// work in the game is refused with the reason, against a small world of
// the test's own (one figure on floor 3, its message file, a portrait).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/events/conversations.h"
#include "tools/datagen/conversations/conversation_source.h"
#include "tools/datagen/text_source.h"

namespace {

namespace conv = datagen::conversations;
using game::CellEvent;

constexpr int floor_number = 3;
constexpr int16_t figure_cell = 5 * 30 + 7;  // 5,7

const std::string block =
    "# a comment\n"
    "character Die Wirtin\n"
    "cell 5,7\n"
    "portrait 14\n"
    "messages 60\n"
    "talk 0\n"
    "answers 2\n"
    "answer 0 reply 3 stays  5,7 toggle_cell cell=5,9 first=0 second=0\n"
    "answer 2 reply 4 stays  5,7 nothing\n"
    "answer 1 reply 3 leaves 5,7 teleport to=8,8 facing=south\n";

datagen::MessageFile messages(const std::vector<std::string>& records) {
  std::string text;
  for (size_t i = 0; i < records.size(); ++i) text += "@ " + std::to_string(i) + "\n" + records[i] + "\n";
  return datagen::parse_message_source(text, "n60.txt");
}

struct Fixture {
  conv::World world;
  Fixture() {
    for (auto& grid : world.maps)
      for (int c = 0; c < 900; ++c) {
        const int row = c / 30, col = c % 30;
        grid.types[size_t(c)] = row == 0 || row == 29 || col == 0 || col == 29 ? 150 : 0;
      }
    world.maps[floor_number].types[figure_cell] = game::cell_type::figure;
    world.maps[floor_number].types[5 * 30 + 9] = 150;
    world.events[floor_number] = {CellEvent{floor_number, 100, game::EVENT_NONE, {}}};
    world.messages[60] = messages({"Erste Seite|#", "Zweite Seite#", "Ja*Nein*Vielleicht#", "Antwort#", "Adieu#"});
    world.portraits = {14, 15};
  }
};

TEST(ConversationSource, ABlockBecomesTheRecordAndItsAnswerEvents) {
  const auto characters = conv::parse_characters(block, "floor03.txt", floor_number);
  ASSERT_EQ(characters.size(), 1u);
  Fixture f;
  EXPECT_NO_THROW(conv::check_characters(characters, f.world));

  // A second character on floor 3: the floor's file holds both.
  std::string two = block + "character Der Koch\ncell 6,7\nportrait 15\nmessages 60\ntalk 1\nanswers 2\n"
                            "answer 0 reply 4 stays 6,7 nothing\nanswer 1 reply 4 stays 6,7 nothing\n"
                            "answer 2 reply 3 leaves 6,7 nothing\n";
  auto all = conv::parse_characters(two, "floor03.txt", floor_number);
  const auto file = conv::encode_conversation_file(all, floor_number);
  ASSERT_EQ(file.size(), size_t(game::conversation_file_bytes));
  auto record = [&](int i) {
    return game::decode_conversation(
        std::span<const uint8_t, game::conversation_record_bytes>(file.data() + i * game::conversation_record_bytes,
                                                                   game::conversation_record_bytes));
  };
  auto event = [&](int i) {
    return game::decode_cell_event(std::span<const uint8_t, game::event_record_bytes>(
        file.data() + game::conversation_block_bytes + i * game::event_record_bytes, game::event_record_bytes));
  };
  const game::Conversation first = record(0);
  EXPECT_EQ(first.portrait, 14);
  EXPECT_EQ(first.message_file, 60);
  EXPECT_EQ(first.talk_message, 0);
  EXPECT_EQ(first.answers_message, 2);
  EXPECT_EQ(first.floor, floor_number);
  EXPECT_EQ(first.cell, figure_cell);
  EXPECT_EQ(first.leaves, (std::array<int16_t, 3>{0, 1, 0}));
  EXPECT_EQ(first.reply_message, (std::array<int16_t, 3>{3, 3, 4}));
  EXPECT_EQ(first.answer_event, (std::array<int16_t, 3>{0, 1, 2}));
  EXPECT_EQ(record(1).cell, 6 * 30 + 7);
  EXPECT_EQ(record(1).answer_event, (std::array<int16_t, 3>{3, 4, 5}));
  EXPECT_EQ(record(2).floor, game::no_floor) << "unused records match no floor";
  EXPECT_EQ(record(9).floor, game::no_floor);

  const CellEvent toggle = event(0);
  EXPECT_EQ(toggle.floor, floor_number);
  EXPECT_EQ(toggle.cell, figure_cell);
  EXPECT_EQ(toggle.kind, game::EVENT_TOGGLE_CELL);
  EXPECT_EQ(toggle.p[0], 5 * 30 + 9);
  const CellEvent teleport = event(1);
  EXPECT_EQ(teleport.kind, game::EVENT_TELEPORT);
  EXPECT_EQ(teleport.p[0], 8 * 30 + 8);
  EXPECT_EQ(teleport.p[1], 4);
  EXPECT_EQ(event(2).kind, game::EVENT_NONE);
  EXPECT_EQ(event(6).floor, game::no_floor);
  EXPECT_EQ(event(29).floor, game::no_floor);

  const auto other = conv::encode_conversation_file(all, 4);
  EXPECT_EQ(game::decode_conversation(std::span<const uint8_t, 36>(other.data(), 36)).floor, game::no_floor)
      << "a floor without characters";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ConversationSource, RefusesWhatCannotBeRead) {
  struct Case {
    const char* label;
    std::string text;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a line before the first block", "cell 5,7\n" + block, "must start each block"},
      {"a block without a name", replaced(block, "character Die Wirtin", "character"), "name is missing"},
      {"an answer left out", replaced(block, "answer 2 reply 4 stays  5,7 nothing\n", ""), "has no answer 2"},
      {"an answer twice", block + "answer 2 reply 4 stays 5,7 nothing\n", "answer 2 a second time"},
      {"a fourth answer", replaced(block, "answer 2 reply", "answer 3 reply"), "0 to 2"},
      {"neither stays nor leaves", replaced(block, "reply 4 stays", "reply 4 goes"), "stays|leaves"},
      {"a floor of its own", replaced(block, "cell 5,7", "floor 4\ncell 5,7"), "on the floor of its file"},
      {"a cell off the map", replaced(block, "cell 5,7", "cell 5,30"), "ROW,COLUMN"},
      {"an unknown line", block + "mood grumpy\n", "unknown line"},
      {"an event of an unknown kind", replaced(block, "5,7 nothing", "5,7 dance"), "unknown kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      conv::parse_characters(c.text, "floor03.txt", floor_number);
      ADD_FAILURE() << "accepted";
    } catch (const datagen::SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("floor03.txt:"), std::string::npos) << e.what();
    }
  }
}

TEST(ConversationSource, RefusesACharacterThatCannotWork) {
  struct Case {
    const char* label;
    std::string text;
    std::function<void(conv::World&)> change;
    const char* reason;
  };
  auto same = [](conv::World&) {};
  auto with_messages = [](std::vector<std::string> records) {
    return [records](conv::World& w) { w.messages[60] = messages(records); };
  };
  std::string eleven;
  for (int i = 0; i < 11; ++i) {
    const std::string cell = "7," + std::to_string(2 + 2 * i);
    eleven += "character C" + std::to_string(i) + "\ncell " + cell +
              "\nportrait 14\nmessages 60\ntalk 1\nanswers 2\n";
    for (int k = 0; k < 3; ++k) eleven += "answer " + std::to_string(k) + " reply 3 stays " + cell + " nothing\n";
  }
  auto figures_in_row_7 = [](conv::World& w) {
    for (int i = 0; i < 11; ++i) w.maps[floor_number].types[size_t(7 * 30 + 2 + 2 * i)] = game::cell_type::figure;
  };
  const std::vector<Case> cases = {
      {"no figure on the cell", block, [](conv::World& w) { w.maps[floor_number].types[figure_cell] = 123; },
       "holds no figure"},
      {"two characters on one cell", block + replaced(block, "Die Wirtin", "Ihr Mann"), same, "would never talk"},
      {"an answer event on another cell", replaced(block, "5,7 nothing", "5,8 nothing"), same, "not the character's cell"},
      {"an event record on the character's cell", block,
       [](conv::World& w) { w.events[floor_number].push_back(CellEvent{floor_number, figure_cell, 7, {}}); },
       "in place of the answers"},
      {"an event table reaching record 199", block,
       [](conv::World& w) { w.events[floor_number].resize(200, CellEvent{floor_number, 100, 20, {}}); },
       "record 199"},
      {"more than ten characters on a floor", eleven, figures_in_row_7, "more than 10 characters"},
      {"a teleport into a wall", replaced(block, "to=8,8", "to=5,9"), same, "cannot stand"},
      {"the slider lock's portrait", replaced(block, "portrait 14", "portrait 37"), same, "portrait NP37"},
      {"a portrait nobody paints", replaced(block, "portrait 14", "portrait 16"), same, "portrait NP16"},
      {"a message file without a source", replaced(block, "messages 60", "messages 61"), same, "n61.txt"},
      {"a talk past the last record", replaced(block, "talk 0", "talk 9"), same, "past the last"},
      {"a reply on an empty record", block, with_messages({"A#", "B#", "Ja*Nein*Vielleicht#", "#", "Adieu#"}),
       "empty"},
      {"a reply that goes on past the file", block, with_messages({"A#", "B#", "Ja*Nein*Vielleicht#", "C#", "D|#"}),
       "past the last"},
      {"a page line wider than the screen", block,
       with_messages({std::string(52, 'x') + "#", "B#", "Ja*Nein*Vielleicht#", "C#", "D#"}), "wider than 51"},
      {"two answers", block, with_messages({"A#", "B#", "Ja*Nein#", "C#", "D#"}), "three lines"},
      {"four answers", block, with_messages({"A#", "B#", "Ja*Nein*Doch*Nie#", "C#", "D#"}), "three lines"},
      {"answers that go on", block, with_messages({"A#", "B#", "Ja*Nein*Doch|#", "C#", "D#"}), "three lines"},
      {"a blank answer", block, with_messages({"A#", "B#", "Ja* *Doch#", "C#", "D#"}), "1 to 53"},
      {"an answer too wide", block, with_messages({"A#", "B#", "Ja*" + std::string(54, 'x') + "*Doch#", "C#", "D#"}),
       "1 to 53"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture f;
    c.change(f.world);
    try {
      conv::check_characters(conv::parse_characters(c.text, "floor03.txt", floor_number), f.world);
      ADD_FAILURE() << "accepted";
    } catch (const datagen::SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
