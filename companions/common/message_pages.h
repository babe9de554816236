// The companion programs' page reader: the game's reader of ".MES" records
// into text_lines, in which "<" is plain text stored in its line (there is
// no speaker marker), and which refuses a record length above the 402 bytes
// of message_record instead of reading the part that fits.
#pragma once
#include <cstdint>
#include <span>

#include "lib/message_pages.h"

namespace companions {

// 1 when the page was read; 0 when the file is missing, too short to hold
// its header, its record length is above 402 or the record's position is
// negative (the three flags cleared, the lines left as they were).
int load_message_page(int index, const char* file);
int message_page_from_bytes(int index, std::span<const uint8_t> file);

}  // namespace companions
