// The value of a riddle's answer.
#include "game/screens/riddles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RiddleAnswers, EachCharacterCountsItsLowByteTimesItsPosition) {
  struct Case {
    std::string answer;
    uint16_t value;
  };
  const Case cases[] = {
      {"", 0},
      {"A", 65},
      {"AB", 65 + 132},
      {"BA", 66 + 130},
      {"ZZZZZZZZ", 90 + 180 + 14 + 104 + 194 + 28 + 118 + 208},  // 936: each product cut to its low byte
      {"A_B", 65 + 190 + 198},
      {"`", 96},
      {"99999999", 57 + 114 + 171 + 228 + 29 + 86 + 143 + 200},
  };
  for (const auto& c : cases) EXPECT_EQ(game::riddle_answer_value(c.answer), c.value) << c.answer;
}

}  // namespace
