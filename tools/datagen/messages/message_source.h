// Message files (".MES") from the readable sources in data/messages/.
//
// A source is UTF-8 text. Lines starting with ";" are comments; blank lines
// are ignored. Before the first record, "width W" sets the longest page
// line (in characters, at most 73, the default) and "length L" the record length (at
// most 402; without it, the longest record's). "@ N" starts record N (0 to
// 255, rising), "@ N width W" with a width of its own. The record's text
// follows on the next lines with the markers as the game reads them:
// "*" ends a line, "#" ends the page (and the record), "<" asks for the
// speaker's face, "|" lets the next record follow, "~" sets the third flag.
// The text lines of a record are joined as they are, without their trailing
// blanks: a page line ends only where a marker ends it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

struct MessageFile {
  uint16_t record_length = 0;
  std::vector<std::vector<uint8_t>> records;  // code page 437, each ending in "#"; index = number
};

// Throws SourceError naming file and line on anything the game could not show as written.
MessageFile parse_message_source(std::string_view text, const std::string& file);

// H, L, then every record padded with blanks to L bytes.
std::vector<uint8_t> encode_message_file(const MessageFile& messages);

// "n4.txt" gives "N4.MES".
std::string message_file_name(const std::filesystem::path& source);

}  // namespace datagen
