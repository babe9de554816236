// Text: the font, and message files read by the game's page reader and by
// the companions'. A page read is then drawn, line by line and typed.
#include <cstring>

#include "companions/common/message_pages.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "mutation/formats.h"
#include "mutation/harness.h"

namespace mutation {
namespace {

using harness::SurfaceGuard;

void run_font(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  SurfaceGuard guard({5, 0});
  lib::font_glyphs.fill(0x55);
  lib::font_from_bytes(file);
  char all[256];
  for (int i = 0; i < 255; ++i) all[i] = char(i + 1);
  all[255] = 0;
  const int x = int(r.below(330)) - 5, y = int(r.below(210)) - 5;
  lib::draw_text(5, all, x, y, int(r.below(256)), int(r.below(257)) - 1);
  lib::draw_text(5, all + 200, -1, 199, 15, -1);  // centred, on the last row
  lib::draw_number(5, int32_t(r.next()), x, y, 1, 2);
  lib::draw_number_right(5, INT32_MIN, 319, 192, 3, -1);
  harness::bounded(2000, [&] { lib::draw_text_slow_shadow(all + 230, 0, 319, 190, 7, -1); });
  guard.check("a font");
}

void check_lines() {
  check(lib::text_line_last < lib::text_page_lines, "a page filled more lines than a page holds");
  for (const lib::TextLine& line : lib::text_lines)
    check(std::memchr(line.data(), 0, line.size()) != nullptr, "a text line lost its terminator");
  for (uint8_t flag : {lib::text_speaker_flag, lib::text_more_pages, lib::text_tilde_flag, lib::text_record_clamped})
    check(flag <= 1, "a page flag holds more than yes or no");
}

// Pages from a record on, following "|" as the screens do, each drawn.
void run_messages(std::span<const uint8_t> file, bool companion) {
  Random r(seed_of(file));
  SurfaceGuard guard({5, 0});
  lib::message_pages_reset();
  const int highest = file.empty() ? 0 : file[0];
  int index = r.one_in(3) ? highest + int(r.below(3)) : int(r.below(uint64_t(highest) + 1));
  for (int page = 0; page < 4; ++page, ++index) {
    int read = companion ? companions::message_page_from_bytes(index, file) : lib::message_page_from_bytes(index, file);
    check_lines();
    if (read == 0) break;
    for (int line = 0; line <= lib::text_line_last; ++line) lib::draw_text(5, lib::text_line(line), 6, 4 + 5 * line, 15, -1);
    if (page == 0)
      harness::bounded(2000, [] { lib::draw_text_slow(lib::text_line(0), 8, 180, 15, 0); });
    if (lib::text_more_pages == 0 || lib::text_record_clamped == 1) break;
  }
  guard.check("a message page");
}

}  // namespace

void add_text_formats(std::vector<Format>& out) {
  out.push_back({.name = "fonts", .masks = {"*.FNT"}, .size_limit = lib::font_bytes, .run = run_font});
  // The highest record and the record length.
  const std::vector<Field> header = {{0, 1, 40}, {1, 2, lib::message_record_bytes}};
  out.push_back({.name = "messages",
                 .masks = {"*.MES"},
                 .fields = header,
                 .size_limit = 64 * lib::message_record_bytes,
                 .run = [](std::span<const uint8_t> f) { run_messages(f, false); }});
  out.push_back({.name = "companion_messages",
                 .masks = {"*.MES"},
                 .fields = header,
                 .size_limit = 64 * lib::message_record_bytes,
                 .run = [](std::span<const uint8_t> f) { run_messages(f, true); }});
}

}  // namespace mutation
