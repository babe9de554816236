// The data-set letter of the command line and the six file names it changes.
#pragma once
#include <array>
#include <string_view>

namespace game {

// Writable names that keep the letter for the whole run.
struct DataSetNames {
  std::array<char, 9> item_file{"NSEG.DAT"};
  std::array<char, 9> monster_file{"NSMO.DAT"};
  std::array<char, 9> map_file{"NSUN.DAT"};
  std::array<char, 5> event_prefix{"NSCT"};
  std::array<char, 6> save_mask{"*.NNG"};
  std::array<char, 5> save_extension{".NNG"};
};

extern char data_set_letter;
extern DataSetNames data_names;

void reset_data_set();

// The letter's character code from the third argument: the low 8 bits of
// the standard decimal conversion.
int letter_code_from_argument(const char* text);

// Only A-Z and 0-9 reach a file name (a-z folded to upper case); any other
// code becomes 0, which ends the names at the letter and so finds no file.
char file_safe_letter(int code);

// Writes the letter into the six names.
void apply_data_set_letter(char letter);

inline std::string_view name_of(const auto& chars) { return std::string_view(chars.data()); }

}  // namespace game
