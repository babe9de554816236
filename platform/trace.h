// The trace: one event a line, "<ms> <word> <details>". Written when
// KAVOST_TRACE names a file, in both backends.
#pragma once
#include <string>
#include <string_view>

namespace platform::trace {

enum class Mode { truncate, append };
void open(const std::string& path, Mode mode = Mode::truncate);  // an empty path: no trace
void close();
bool enabled();

void event(std::string_view word, std::string_view details);

// Code page 437 text as a quoted UTF-8 string, with " and \ escaped.
std::string quote(std::string_view cp437);

// One code page 437 byte as UTF-8.
std::string cp437_to_utf8(unsigned char c);

}  // namespace platform::trace
