#include "soak/playground.h"

#include <array>
#include <cstdint>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/run_program.h"
#include "e2e/test_events.h"
#include "e2e/test_maps.h"
#include "game/events/cell_events.h"
#include "game/events/conversations.h"
#include "game/screens/riddles.h"

namespace soak {
namespace {

namespace fs = std::filesystem;
using game::CellEvent;

constexpr int16_t ground = 5;
constexpr uint8_t entering = 13, wall = 150, trader = 124, figure = 122, lock = 212, rune_stone = 161;

CellEvent at(int16_t cell, uint8_t kind, std::array<int16_t, 7> p) { return {ground, cell, kind, p}; }

template <size_t N>
void append(std::vector<uint8_t>& out, const std::array<uint8_t, N>& b) {
  out.insert(out.end(), b.begin(), b.end());
}

std::vector<uint8_t> conversation_file(int16_t cell) {
  game::Conversation c;
  c.portrait = 10;
  c.message_file = 211;
  c.talk_message = 0;
  c.answers_message = 1;
  c.leaves = {0, 1, 0};
  c.reply_message = {2, 2, 2};
  c.answer_event = {0, 1, 2};
  c.floor = ground;
  c.cell = cell;
  std::vector<uint8_t> out;
  append(out, game::encode_conversation(c));
  for (int i = 1; i < game::conversation_records; ++i) append(out, game::encode_conversation(game::unused_conversation()));
  const std::array<CellEvent, 3> answers = {{at(cell, game::EVENT_TOGGLE_CELL, {766, wall, 0}),
                                             at(cell, game::EVENT_SWAP_CELLS, {400, 401}),
                                             at(cell, game::EVENT_NONE, {})}};
  for (int i = 0; i < game::answer_event_records; ++i)
    append(out, game::encode_cell_event(i < 3 ? answers[size_t(i)] : game::unused_cell_event()));
  return out;
}

}  // namespace

// Around the start (825, facing north; a row is 30 cells) in five rows of
// five: screens on the cells to enter, the trader, the figure and the
// puzzles' walls between them, the finishing square and a teleport away in
// the corners.
fs::path dungeon_playground(const std::string& name) {
  const fs::path dir = e2e::fresh_data_dir(name);
  constexpr int16_t lock_cell = 763, lock_wall = 793, wires_cell = 797, wires_wall = 734;
  constexpr int16_t talker = 767, dealer = 853, finish = 733, away = 737;
  const int16_t answer = int16_t(game::riddle_answer_value("TURM"));
  const std::vector<CellEvent> records = {
      at(795, game::EVENT_MESSAGE, {1, 210, 0}),
      at(765, game::EVENT_MESSAGE, {2, 210, 0}),
      at(794, game::EVENT_MESSAGE, {2, 210, 1}),
      at(827, game::EVENT_MESSAGE, {6, 210, 2, 0, 1, 735}),
      at(824, game::EVENT_MESSAGE, {5, 210, 1, 1, 0, 0}),
      at(823, game::EVENT_MESSAGE, {8, 0, 7}),
      at(856, game::EVENT_MESSAGE, {8, 1, 1}),
      at(854, game::EVENT_MESSAGE, {7, 210, 2, 2, 0, 1}),
      at(796, game::EVENT_RIDDLE, {100, wall, 0, answer, 255, 3}),
      at(826, game::EVENT_CHEST, {1, 1}),
      at(857, game::EVENT_CHEST, {2, 0}),
      at(766, game::EVENT_SPECIAL, {8, 0}),
      at(764, game::EVENT_PARTY_EFFECT, {1, 0}),
      at(away, game::EVENT_TELEPORT, {121, 2, 1}),
      at(finish, game::EVENT_SPECIAL, {50, 0}),
      at(lock_cell, game::EVENT_PUZZLE, {1, lock_wall, 2, 4, 5}),
      at(wires_cell, game::EVENT_PUZZLE, {2, wires_wall}),
      at(dealer, game::EVENT_TRADE, {11, 3, 240, 0, 1, 40, 0}),
  };
  auto map = e2e::walled_floors_map();
  auto put = [&](int cell, uint8_t type) { map[size_t(ground * 900 + cell)] = type; };
  for (const CellEvent& e : records) put(e.cell, entering);
  put(lock_cell, lock);
  put(lock_wall, wall);
  put(wires_cell, rune_stone);
  put(wires_wall, wall);
  put(talker, figure);
  put(dealer, trader);
  e2e::write_map_file(dir, map);
  e2e::write_event_tables(dir, {{ground, records}});
  e2e::write_monster_file(dir, ground, {{736, 30}, {530, 30, 1, 2}, {125, 40}});
  e2e::write_file(dir / "N210.MES", e2e::message_file({"ERSTE ZEILE*ZWEITE ZEILE|#",
                                                       "A*B*C*D*E*F*G*H*I*J*K*L*M|#", "WOLLT IHR ?|#"}));
  e2e::write_file(dir / "N240.MES", e2e::message_file({"HABT IHR EINEN HELM?*ZEIGT IHN MIR!|#", "DANKE.#",
                                                       "NEIN.#", "NOCH EINEN.#"}));
  write_conversation(dir, talker);
  e2e::sound_on(dir);
  return dir;
}

void write_conversation(const fs::path& dir, int16_t cell) {
  e2e::write_file(dir / "NSIA5.DAT", conversation_file(cell));
  e2e::write_file(dir / "N211.MES", e2e::message_file({"SEID GEGRUESST.*WAS WOLLT IHR?#", "GEHEN*BLEIBEN*NICHTS#",
                                                       "SO SEI ES.#"}));
}

}  // namespace soak
