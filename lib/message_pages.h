// Message pages: one fixed-length record of a ".MES" file split into the
// program-wide text lines at its markers. Line 0 of the text lines is also
// the program's name buffer (typed names, built file names), so every page
// read overwrites it.
//
// A ".MES" file is H (the highest record index, a byte), L (the record
// length, a little-endian word) and records 0 to H of L bytes each.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace lib {

constexpr int message_record_bytes = 402;
constexpr int text_line_count = 39;
constexpr int text_line_bytes = 76;
constexpr int text_line_chars = 74;  // characters a line holds before it ends by itself
constexpr int text_page_lines = 38;  // lines 0 to 37 can be filled; line 38 never is
constexpr size_t message_header_bytes = 3;

// The record markers; none of them is stored as text.
constexpr uint8_t marker_line_end = '*';
constexpr uint8_t marker_page_end = '#';
constexpr uint8_t marker_speaker = '<';
constexpr uint8_t marker_more_pages = '|';
constexpr uint8_t marker_tilde = '~';

using TextLine = std::array<char, text_line_bytes>;

extern std::array<uint8_t, message_record_bytes> message_record;
extern std::array<TextLine, text_line_count> text_lines;
extern uint8_t text_line_last;     // the last line the last page filled
extern uint8_t text_speaker_flag;  // the page held "<"
extern uint8_t text_more_pages;    // the page held "|": the next record follows
extern uint8_t text_tilde_flag;    // the page held "~"; also the yes/no answer (2 yes)
// 1 when the last read asked for a record above the file's highest and got
// the highest instead: a loop that follows "|" from the last record would
// show it again and again, so it stops there.
extern uint8_t text_record_clamped;

// 1 when a page was read; 0 when the file is missing or too short to hold
// its header, or the record's position is negative. The three flags and the
// clamp mark are cleared either way; on 0 the lines and text_line_last are
// left as they were.
int load_message_page(int index, const char* file);
int message_page_from_bytes(int index, std::span<const uint8_t> file);
// The same with "<" as the speaker marker (true) or as plain text (false),
// whatever set_speaker_marker says.
int message_page_from_bytes(int index, std::span<const uint8_t> file, bool speaker_marker);

// Whether "<" is the speaker marker (the game) or plain text (the companion
// programs). On unless switched off.
void set_speaker_marker(bool on);

// Writes s into a line, cut to what the line holds, with its terminating zero.
void set_text_line(int line, std::string_view s);
inline const char* text_line(int line) { return text_lines[size_t(line)].data(); }

// For tests: the state at program start.
void message_pages_reset();

}  // namespace lib
