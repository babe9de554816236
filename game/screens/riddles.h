// Riddles: a written one on a stone tablet from a message file, or a
// portrait that asks; the answer typed on the input line, and its value.
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// File 255 asks through portrait "NP" + record + ".MCP"; any other file
// shows its record (whole 16-bit numbers both). Returns the typed answer's
// value, 0 for an empty answer.
uint16_t ask_riddle(int file, int record);

// The value of a typed riddle answer: the 16-bit sum of the low bytes of
// each character code times its position, counted from 1.
constexpr uint16_t riddle_answer_value(std::string_view answer) {
  uint16_t sum = 0;
  for (size_t i = 0; i < answer.size(); ++i)
    sum = uint16_t(sum + ((uint8_t(answer[i]) * (i + 1)) & 0xFF));
  return sum;
}

}  // namespace game
