/*
 * Keeps the data-set letter and patches it into fixed positions of the file names.
 */
#include "game/data_set.h"

#include <cstdlib>

namespace game {

char data_set_letter = 'N';
DataSetNames data_names;

void reset_data_set() {
  data_set_letter = 'N';
  data_names = DataSetNames{};
}

int letter_code_from_argument(const char* text) {
  // Null text counts as empty and gives 0; 334 keeps its low byte 78, the letter N.
  long v = std::strtol(text ? text : "", nullptr, 10);
  return int(static_cast<unsigned long>(v) & 0xFF);
}

char file_safe_letter(int code) {
  code &= 0xFF;
  if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return char(code);
  return 0;
}

void apply_data_set_letter(char letter) {
  data_set_letter = letter;
  data_names.item_file[0] = letter;
  data_names.monster_file[0] = letter;
  data_names.map_file[0] = letter;
  data_names.event_prefix[0] = letter;
  // Index 2 skips the star and the dot: B gives *.BNG.
  data_names.save_mask[2] = letter;
  data_names.save_extension[1] = letter;
}

}  // namespace game
