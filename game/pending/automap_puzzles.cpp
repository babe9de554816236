#include "game/pending/automap_puzzles.h"

#include "game/pending/handovers.h"

namespace game::pending {

void show_automap() {}
uint8_t slider_puzzle() {
  note_handover("slider_puzzle", {});
  return stub_answers.puzzle_solved;
}
uint8_t wire_puzzle() {
  note_handover("wire_puzzle", {});
  return stub_answers.puzzle_solved;
}

}  // namespace game::pending
