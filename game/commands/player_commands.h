// The player's one command a frame: a key or a click on the arrow pad moves
// or turns the party; clicks on the panel and into the view act on heroes,
// items and the things ahead; the options box switches, quits, loads, saves.
#pragma once
#include <cstdint>

#include "game/flow.h"

namespace game {

enum MoveCommand : int {
  MOVE_TURN_LEFT = 1,
  MOVE_FORWARD = 2,
  MOVE_TURN_RIGHT = 3,
  MOVE_LEFT = 4,
  MOVE_BACK = 5,
  MOVE_RIGHT = 6,
};

extern int16_t key_latch;
extern uint8_t click_latch;
extern uint8_t developer_mode;

// The move a key stands for (0 for none); extended keys come as 0 and then their code.
int move_for_key(int first, int second);

// The arrow pad's move for a click there, or 0 outside it.
int move_for_arrow_pad(int x, int y);

Flow take_command();
void step_party(int move);
Flow run_options_box();
void show_nothing_happens();

// A screen that waited for clicks hands the frame after it no click: the
// press count is read off and the latch set, so the main screen acts only
// on a new press after a release.
void settle_clicks_after_screen();

void reset_player_commands();

}  // namespace game
