// The two puzzles a puzzle event starts: the wire puzzle (five wires to
// plug into the right sockets, a meter showing how many are right) and the
// slider lock (three rows of pieces to set to a combination). Each runs its
// own loop, without the world moving, until it is solved (1) or given up
// (0), and puts back the floor's pictures it borrowed.
//
// Trace: `screen wire_puzzle` or `screen slider_puzzle` when a puzzle
// starts, then `puzzle wire targets` with the five sockets drawn or
// `puzzle slider start` with the three rows' starts, and `puzzle wire
// RESULT` or `puzzle slider RESULT` (1 or 0) when it returns.
#pragma once
#include <cstdint>
#include <functional>

namespace game {

constexpr int puzzle_wires = 5;
constexpr int wire_colours[puzzle_wires] = {10, 42, 74, 90, 112};
constexpr int wire_meter_colour = 8;
constexpr int wire_left_x = 48, wire_right_x = 107, wire_top_y = 76, wire_spacing = 9;

constexpr int slider_rows = 3;
constexpr int slider_pieces = 5;
constexpr int slider_piece_w = 36, slider_piece_h = 32;
constexpr int slider_first_row_y = 51, slider_row_spacing = 36;
constexpr int slider_left_x = 36, slider_right_x = 274, slider_step = 35;

// Where the puzzles draw their random numbers (0 .. n-1): the game's
// generator, unless a test puts its own draws here.
extern std::function<int(int n)> puzzle_random;
void reset_puzzle_random();

// 1 when the wires are all right, 0 when the give-up button was clicked.
uint8_t wire_puzzle();

// The combination is the first three bytes of text line 0, which the
// puzzle event has put there. 1 when the rows stand at it, 0 when the
// right button alone gave up.
uint8_t slider_puzzle();

}  // namespace game
