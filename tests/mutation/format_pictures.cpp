// Pictures: raw pictures, palettes, run-length rectangles and full screens
// (the game's and the companions' loaders), picture archives and sprite
// banks. Each is loaded as the programs load it and then shown, copied or
// drawn as they use it; only the surfaces it was given may change.
#include <algorithm>

#include "companions/common/pictures.h"
#include "lib/dissolve.h"
#include "lib/ems_store.h"
#include "lib/pictures.h"
#include "lib/video.h"
#include "mutation/formats.h"
#include "mutation/harness.h"
#include "platform/vga.h"

namespace mutation {
namespace {

using harness::SurfaceGuard;

// A place to draw at: mostly on the screen, sometimes at its edges or past them.
int coordinate(Random& r, int extent) {
  switch (r.below(4)) {
    case 0: return extent - 1 - int(r.below(8));
    case 1: return -int(r.below(400));
    default: return int(r.below(uint64_t(extent)));
  }
}

void check_dac() {
  for (uint8_t v : platform::vga::dac()) check(v <= 63, "a colour of the DAC holds more than six bits");
}

void copy_out_of(lib::ScreenBufferId src, Random& r) {
  for (int i = 0; i < 4; ++i) {
    int w = int(r.below(330)), h = int(r.below(210));
    if (r.one_in(2))
      lib::copy_rect(src, coordinate(r, 320), coordinate(r, 200), w, h, 5, coordinate(r, 320), coordinate(r, 200));
    else
      lib::copy_rect_transparent(src, coordinate(r, 320), coordinate(r, 200), w, h, 5, coordinate(r, 320),
                                 coordinate(r, 200));
  }
}

void run_raw_picture(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  SurfaceGuard guard({2, 5, 0});
  lib::raw_picture_from_bytes(2, file);
  lib::raw_picture_from_bytes(lib::BUFFER_SCREEN, file);  // the screen takes nothing
  lib::show_buffer(2);
  copy_out_of(2, r);
  guard.check("a raw picture");
}

void run_palette(std::span<const uint8_t> file) {
  SurfaceGuard guard({});
  lib::palette_loaded.fill(0x2A);
  lib::palette_from_bytes(file);
  lib::apply_palette();
  check_dac();
  lib::copy_palette(0);
  lib::copy_palette(1);
  harness::bounded(2000, [] { lib::fade_out(); });
  check_dac();
  guard.check("a palette");
}

// As the game shows a scene: the rectangle unpacked at the top left, then
// dissolved onto the screen; and once more somewhere else.
void run_mcb_picture(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  SurfaceGuard guard({3, 4, 0});
  lib::mcb_picture_from_bytes(4, file);
  lib::decode_rle_rect(4, 3, lib::picture_pixels, lib::picture_width, 0, 0);
  lib::dissolve_rect(3, 0, 0, 176, 120, 32, 0, int(r.below(2)));
  lib::decode_rle_rect(4, 3, lib::picture_pixels, lib::picture_width, coordinate(r, 320), coordinate(r, 200));
  guard.check("a run-length rectangle");
}

struct Pair {
  lib::ScreenBufferId scratch, dst;
};
constexpr Pair mcp_pairs[] = {{5, 1}, {5, lib::BUFFER_SCREEN}, {lib::BUFFER_SCREEN, 1}, {4, 4}};

void run_mcp_picture(std::span<const uint8_t> file, bool companion) {
  Random r(seed_of(file));
  const Pair p = mcp_pairs[r.below(std::size(mcp_pairs))];
  SurfaceGuard guard({p.scratch, p.dst});
  const int with_palette = r.one_in(4) ? 0 : 1;
  if (companion)
    companions::mcp_picture_from_bytes(p.scratch, p.dst, file, with_palette);
  else
    lib::mcp_picture_from_bytes(p.scratch, p.dst, file, with_palette);
  lib::apply_palette();
  check_dac();
  guard.check(companion ? "a companion's full screen" : "a full screen");
  lib::show_buffer(p.dst);
}

void run_archive(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  SurfaceGuard guard({2, 0});
  const int highest = file.empty() ? 0 : file[0];
  for (int index : {0, 1, highest, highest + 1, 255, int(r.below(512))}) {
    const lib::ScreenBufferId dst = r.one_in(2) ? lib::BUFFER_SCREEN : 2;
    int16_t read = lib::archive_picture_from_bytes(index, dst, file, int(r.below(3)));
    check(read == (file.empty() ? 0 : 1), "an archive is read exactly when it has a first byte");
  }
  lib::apply_palette();
  check_dac();
  const int count = companions::archive_count_from_bytes(file);
  check(count == (file.empty() ? -1 : file[0]), "the archive count is its first byte");
  guard.check("a picture archive");
}

// A bank in a free slot and in the slot of the one big picture, then its
// sprites drawn: the first, the last, one past it and some between.
void run_sprite_bank(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  SurfaceGuard guard({5});
  for (int slot : {14, 23}) {
    lib::ems_load_bytes(slot, 0, file);
    for (int sprite : {0, 127, 128, int(r.below(128)), int(r.below(128)), int(r.below(256))})
      lib::ems_draw_sprite(slot, 0, sprite, 5, coordinate(r, 320), coordinate(r, 200));
  }
  guard.check("a sprite bank");
}

}  // namespace

void add_picture_formats(std::vector<Format>& out) {
  out.push_back({.name = "raw_pictures", .masks = {"*.PIC"}, .size_limit = lib::surface_bytes, .run = run_raw_picture});
  out.push_back({.name = "palettes",
                 .masks = {"*.PAL"},
                 .size_limit = lib::palette_bytes,
                 .run = run_palette});
  // The header's picture window: x min, y min, x max, y max.
  out.push_back({.name = "rle_rectangles",
                 .masks = {"*.MCB"},
                 .fields = {{4, 2, 319}, {6, 2, 199}, {8, 2, 319}, {10, 2, 199}},
                 .size_limit = lib::mcb_header_bytes + lib::surface_bytes,
                 .run = run_mcb_picture});
  out.push_back({.name = "rle_screens",
                 .masks = {"*.MCP"},
                 .fields = {{4, 2, 319}, {6, 2, 199}, {8, 2, 319}, {10, 2, 199}},
                 .size_limit = lib::mcp_header_bytes + lib::surface_bytes + lib::palette_bytes,
                 .run = [](std::span<const uint8_t> f) { run_mcp_picture(f, false); }});
  out.push_back({.name = "companion_rle_screens",
                 .masks = {"*.MCP"},
                 .fields = {{4, 2, 319}, {6, 2, 199}, {8, 2, 319}, {10, 2, 199}},
                 .size_limit = lib::mcp_header_bytes + lib::surface_bytes + lib::palette_bytes,
                 .run = [](std::span<const uint8_t> f) { run_mcp_picture(f, true); }});
  // The highest index, then records of a palette and a picture.
  out.push_back({.name = "picture_archives",
                 .masks = {"*.000"},
                 .fields = {{0, 1, 6}},
                 .size_limit = 1 + 7 * lib::archive_record_bytes,
                 .run = run_archive});
  // The table of sprite start offsets, two bytes a sprite.
  out.push_back({.name = "sprite_banks",
                 .masks = {"*.PEM"},
                 .fields = {{0, 2, lib::EMS_SLOT_BYTES, 2, 64}},
                 .size_limit = lib::EMS_SLOT_BYTES,
                 .run = run_sprite_bank});
}

}  // namespace mutation
