// The input line: the player types one short upper-case word (a save name,
// a riddle's answer, a number) while a marker blinks after it. The result
// goes to text line 0, the program-wide name buffer.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace lib {

constexpr int input_prompt_bytes = 76;
constexpr int input_text_max = 23;  // the typed text's buffer holds 23 characters and a zero
constexpr uint8_t blink_colour_max = 200;  // the marker's colour runs 1 to 200, then 0
constexpr int input_poll_ms = 5;
constexpr uint8_t scan_delete = 83;

// Drawn above the line when the caller gives a prompt row.
extern std::array<char, input_prompt_bytes> input_prompt;

// What a typed character becomes, or nothing when it is refused: 0-9 and
// A-Z (a-z folded up), the space bar as "_" and the backquote pass; the "_"
// key, the dot, path separators and everything else never reach a name.
std::optional<char> filter_name_key(uint8_t c);

// Up to max_len characters (at most 23), right-aligned so that the text ends
// at x on row y. Enter leaves the text in text line 0, Esc the empty string.
// The driver's pointer is hidden and stays so; buffer 1 keeps the screen as
// it was and buffer 5 the last redraw.
void input_line(int x, int y, int max_len, int prompt_x, int prompt_y);

// Where a version of the input line keeps the screen and draws; the keys,
// the blink and the limits are the same in every version.
struct InputLineLook {
  // false: the screen is saved in buffer 1 and each redraw is composed in
  // buffer 5 and shown; true: the screen is saved in buffer 5 and each
  // redraw goes straight onto the screen.
  bool on_screen;
  uint8_t text_colour;
  // Editing starts from text line 0 when it holds 1 to max_len characters.
  bool starts_from_line_0;
  // Every typed character drawn as input_mask_glyph, with the same advance:
  // a secret never reaches a surface.
  bool masked;
};
constexpr char input_mask_glyph = '*';
constexpr InputLineLook game_input_line_look{false, 15, false, false};
constexpr InputLineLook game_masked_line_look{false, 15, false, true};

void input_line_as(const InputLineLook& look, int x, int y, int max_len, int prompt_x, int prompt_y);

}  // namespace lib
