#include "lib/message_pages.h"

#include <algorithm>
#include <cstring>

#include "platform/dos.h"

namespace lib {

std::array<uint8_t, message_record_bytes> message_record{};
std::array<TextLine, text_line_count> text_lines{};
uint8_t text_line_last = 0;
uint8_t text_speaker_flag = 0;
uint8_t text_more_pages = 0;
uint8_t text_tilde_flag = 0;
uint8_t text_record_clamped = 0;

namespace {

bool g_speaker_marker = true;

void clear_marks() { text_more_pages = text_tilde_flag = text_speaker_flag = text_record_clamped = 0; }

void clear_lines() {
  for (auto& line : text_lines) {
    line.fill(0);
    std::fill_n(line.begin(), text_line_chars, ' ');
  }
}

// Splits the bytes that were read; their end closes the page as a "#" would,
// so nothing left over from an earlier, longer record is ever shown.
void split_record(std::span<const uint8_t> record, bool speaker_marker) {
  clear_lines();
  int line = 0, column = 0;
  size_t i = 0;
  for (;;) {
    bool page_end = i >= record.size();
    bool line_end = page_end;
    if (!page_end) {
      uint8_t c = record[i++];
      if (c == marker_page_end) {
        line_end = page_end = true;
      } else if (c == marker_line_end) {
        line_end = true;
      } else if (c == marker_speaker && speaker_marker) {
        text_speaker_flag = 1;
      } else if (c == marker_more_pages) {
        text_more_pages = 1;
      } else if (c == marker_tilde) {
        text_tilde_flag = 1;
      } else {
        text_lines[size_t(line)][size_t(column++)] = char(c);
      }
      if (column == text_line_chars) line_end = true;
    }
    if (!line_end) continue;
    text_lines[size_t(line)][size_t(column)] = 0;
    if (page_end || line == text_page_lines - 1) break;
    ++line;
    column = 0;
  }
  text_line_last = uint8_t(line);
}

}  // namespace

void set_speaker_marker(bool on) { g_speaker_marker = on; }

int message_page_from_bytes(int index, std::span<const uint8_t> file) {
  return message_page_from_bytes(index, file, g_speaker_marker);
}

int message_page_from_bytes(int index, std::span<const uint8_t> file, bool speaker_marker) {
  clear_marks();
  // Without a whole header there is no record length to go by.
  if (file.size() < message_header_bytes) return 0;
  int highest = file[0];
  uint32_t length = uint32_t(file[1] | file[2] << 8);
  if (index > highest) {
    index = highest;
    text_record_clamped = 1;
  }
  int64_t position = int64_t(message_header_bytes) + int64_t(index) * int64_t(length);
  if (position < 0) return 0;  // the seek fails
  // A record past the end, or cut short by it, gives only what is there.
  size_t start = size_t(std::min<int64_t>(position, int64_t(file.size())));
  size_t got = std::min({size_t(length), size_t(message_record_bytes), file.size() - start});
  std::copy_n(file.begin() + std::ptrdiff_t(start), got, message_record.begin());
  split_record(std::span<const uint8_t>(message_record.data(), got), speaker_marker);
  return 1;
}

int load_message_page(int index, const char* file) {
  auto bytes = platform::dos::read_file(file);
  if (!bytes) {
    clear_marks();
    return 0;
  }
  return message_page_from_bytes(index, *bytes);
}

void set_text_line(int line, std::string_view s) {
  TextLine& t = text_lines[size_t(line)];
  size_t n = std::min(s.size(), t.size() - 1);
  std::memcpy(t.data(), s.data(), n);
  t[n] = 0;
}

void message_pages_reset() {
  message_record.fill(0);
  for (auto& line : text_lines) line.fill(0);
  text_line_last = text_speaker_flag = text_more_pages = text_tilde_flag = text_record_clamped = 0;
  g_speaker_marker = true;
}

}  // namespace lib
