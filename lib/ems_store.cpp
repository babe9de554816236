#include "lib/ems_store.h"

#include <algorithm>
#include <cstdio>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/ems.h"
#include "platform/memory.h"

namespace lib {

int16_t ems_status = 0;
int16_t ems_handle = 0;
FarPtr ems_window_start;
FarPtr ems_window_pos;

namespace {

using platform::ems::Regs;

constexpr char driver_name[] = "EMMXXXX0";
// A DOS device driver carries its name at offset 10 of its header, and the header starts at offset
// 0 of the driver's segment.
constexpr uint16_t driver_name_offset = 10;
// 400h paragraphs of 16 bytes are 16384 bytes, the distance between two windows; a slot uses the
// first 16000 of them.
constexpr uint32_t window_paragraphs = 0x400;
constexpr uint32_t frame_bytes = 0x10000;
constexpr int special_image_slot = 23;
constexpr int special_image_width = 176;
constexpr int special_image_height = 60;
constexpr uint16_t special_image_start = 102;

// The frame segment of the last query: window reads stay inside its 64 KB.
uint16_t g_frame = 0;

// The driver returns its status in AH. The other returned registers count only while ems_status is
// 0, and the next call overwrites it, so it has to be tested at once.
Regs call(uint8_t function, Regs r = {}) {
  r.set_ah(function);
  platform::ems::int67(r);
  ems_status = r.ah();
  return r;
}

// A number a 16-bit register cannot hold becomes one the driver refuses,
// instead of wrapping onto a page that exists.
uint16_t register_word(int v) { return v < 0 || v > 0xFFFF ? 0xFFFF : uint16_t(v); }
uint8_t register_byte(int v) { return v < 0 || v > 0xFF ? 0xFF : uint8_t(v); }

// Returns 0 so that ems_init can pass the refusal on as its own result.
int16_t refuse_start(int row, const char* text) {
  platform::console::gotoxy(1, row);
  platform::console::cputs(text);
  platform::console::getch();
  return 0;
}

// Does not return, so code after ems_map_or_exit can rely on the page being mapped.
[[noreturn]] void stop_after_map_failure() {
  platform::console::gotoxy(1, 1);
  platform::console::cputs("EMS-MAP-FEHLER");
  platform::console::getch();
  throw EmsMapFailure{};
}

// Compares linear addresses, because a window's segment differs from the frame's. The test linear
// >= start must come before the subtraction, which would wrap for an address below the frame. A
// frame segment of 0, left by a failed query, contains nothing.
bool in_frame(FarPtr p, uint32_t& linear) {
  linear = platform::mem::linear(p.seg, p.off);
  uint32_t start = platform::mem::linear(g_frame, 0);
  return g_frame != 0 && linear >= start && linear - start < frame_bytes;
}

// Reads of a window that run past the end of the page frame give 0, so a
// transparent copy draws nothing there.
uint8_t frame_byte(FarPtr p) {
  uint32_t linear = 0;
  return in_frame(p, linear) ? *platform::ems::frame_bytes(linear, 1) : 0;
}

// Only the offset moves and it wraps at 16 bits, so a long read from a higher window runs past the
// frame, where it yields 0.
uint8_t next_window_byte() {
  uint8_t v = frame_byte(ems_window_pos);
  ems_window_pos.off = uint16_t(ems_window_pos.off + 1);
  return v;
}

void skip_window_bytes(int n) { ems_window_pos.off = uint16_t(ems_window_pos.off + n); }

// Whether the n bytes from p lie in the page frame without wrapping in their
// segment; linear is where p points.
bool span_in_frame(FarPtr p, uint32_t n, uint32_t& linear) {
  return platform::mem::stays_inside(p.off, n) && in_frame(p, linear) &&
         linear - platform::mem::linear(g_frame, 0) + n <= frame_bytes;
}

// The n bytes from p for reading when they lie in the page frame without
// wrapping in their segment; nothing otherwise.
const uint8_t* frame_span(FarPtr p, uint32_t n) {
  uint32_t linear = 0;
  return span_in_frame(p, n, linear) ? platform::ems::frame_bytes(linear, n) : nullptr;
}

// n window bytes to dst at pos, which wraps in 16 bits; with skip_zero bytes
// of 0 leave the destination alone. Moves the window position on.
void put_window_bytes(uint8_t* dst, uint16_t& pos, uint32_t n, bool skip_zero) {
  const uint8_t* src = frame_span(ems_window_pos, n);
  if (src && platform::mem::stays_inside(pos, n) && platform::mem::apart(src, dst + pos, n)) {
    platform::mem::put_span(dst + pos, src, n, skip_zero);
    pos = uint16_t(pos + n);
    skip_window_bytes(int(n));
    return;
  }
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t v = next_window_byte();
    if (!skip_zero || v != 0) dst[pos] = v;
    pos = uint16_t(pos + 1);
  }
}

// The source rows follow each other after source_gap bytes; the destination
// rows are 320 apart. Offsets wrap in 16 bits on both sides.
void draw_rows(int w, int h, int source_gap, ScreenBufferId dst, int x, int y, bool transparent) {
  if (w <= 0 || h <= 0) return;
  uint8_t* surface = surface_base(surface_segment(dst));
  uint16_t pos = pixel_offset(x, y);
  // The whole rectangle at once when neither side wraps.
  namespace mem = platform::mem;
  const uint32_t pitch = uint32_t(w + source_gap), width = uint32_t(w), rows = uint32_t(h);
  const uint32_t extent = (rows - 1) * std::max(pitch, uint32_t(screen_width)) + width;
  const uint8_t* src = source_gap >= 0 ? frame_span(ems_window_pos, (rows - 1) * pitch + width) : nullptr;
  if (src && mem::rows_stay_inside(pos, screen_width, width, rows) && mem::apart(src, surface + pos, extent)) {
    mem::put_rows(surface + pos, screen_width, src, pitch, width, rows, transparent);
    skip_window_bytes(int(rows * pitch));
    return;
  }
  for (int row = 0; row < h; ++row) {
    put_window_bytes(surface, pos, uint32_t(w), transparent);
    pos = uint16_t(pos + screen_width - w);
    skip_window_bytes(source_gap);
  }
}

void copy_rect_from_window(int physical, int sx, int sy, int w, int h, ScreenBufferId dst, int dx, int dy,
                           bool transparent) {
  // Sets the read position back to the window's start, so a copy does not continue where the last
  // one stopped.
  ems_set_pointers(physical);
  skip_window_bytes(pixel_offset(sx, sy));
  // The counts are 16-bit words in the interface.
  int width = int16_t(w), height = int16_t(h);
  draw_rows(width, height, screen_width - width, dst, dx, dy, transparent);
}

}  // namespace

int16_t ems_driver_present() {
  uint16_t seg = platform::ems::vector_segment();
  for (uint16_t i = 0; i < 8; ++i)
    if (platform::mem::peek(seg, uint16_t(driver_name_offset + i)) != uint8_t(driver_name[i])) return 0;
  return 1;
}

int16_t ems_version() {
  Regs r = call(0x46);
  if (ems_status != 0) return -1;
  // The version comes as two decimal digits in one byte: 32h gives 3 * 10 + 2 = 32.
  return int16_t((r.al() >> 4) * 10 + (r.al() & 0x0F));
}

int16_t ems_total_pages() {
  Regs r = call(0x42);
  return ems_status != 0 ? int16_t(-1) : int16_t(r.dx);
}

int16_t ems_free_pages() {
  Regs r = call(0x42);
  return ems_status != 0 ? int16_t(-1) : int16_t(r.bx);
}

uint16_t ems_frame_segment() {
  Regs r = call(0x41);
  return ems_status != 0 ? uint16_t(0) : r.bx;
}

// The -1 for failure ends up in ems_handle when ems_init calls this, which is how ems_init
// recognises it.
int16_t ems_alloc(int pages) {
  Regs r;
  r.bx = register_word(pages);
  r = call(0x43, r);
  return ems_status != 0 ? int16_t(-1) : int16_t(r.dx);
}

int16_t ems_init() {
  // The name test comes first because the steps after it call interrupt 67h, which needs a driver
  // behind its vector.
  if (ems_driver_present() != 1) return refuse_start(2, "EMS-TREIBER NICHT GEFUNDEN");
  // A failed version call (-1) passes on; only a version that reads 0 stops.
  if (ems_version() == 0) return refuse_start(3, "EMS-VERSION FEHLER AUFGETRETEN");
  char text[96];
  int total = ems_total_pages();
  // A failed call gives -1, which is below 40 as well, so it is refused here too.
  if (total < EMS_PAGE_COUNT) {
    std::snprintf(text, sizeof text, "EMS-SEITEN zuwenig %5d BENOETIGT WERDEN %5d", total, EMS_PAGE_COUNT);
    return refuse_start(4, text);
  }
  int unallocated = ems_free_pages();
  if (unallocated < EMS_PAGE_COUNT) {
    std::snprintf(text, sizeof text, "EMS-SEITEN zuwenig FREI oder FEHLER %5d", unallocated);
    return refuse_start(4, text);
  }
  if (ems_frame_segment() == 0) return refuse_start(5, "EMS-PAGEFRAME FEHLER");
  ems_handle = ems_alloc(EMS_PAGE_COUNT);
  if (ems_handle == -1) return refuse_start(5, "EMS-ALLOC-FEHLER");
  return 1;
}

// Callers may pass the slot numbers unchecked, but ems_handle must come from ems_init.
int16_t ems_map_page(int logical, int physical) {
  Regs r;
  r.set_al(register_byte(physical));
  r.bx = register_word(logical);
  r.dx = uint16_t(ems_handle);
  call(0x44, r);
  return ems_status;
}

int16_t ems_map_or_exit(int logical, int physical) {
  if (ems_map_page(logical, physical) != 0) stop_after_map_failure();
  return 0;
}

// ems_handle keeps its old value, so no page may be mapped afterwards until a new allocation.
int16_t ems_free() {
  Regs r;
  r.dx = uint16_t(ems_handle);
  call(0x45, r);
  return ems_status;
}

int16_t ems_save_map() {
  Regs r;
  r.dx = uint16_t(ems_handle);
  call(0x47, r);
  return ems_status;
}

// Brings back the mapping that ems_save_map stored under the same handle, so a save must have come
// before.
int16_t ems_restore_map() {
  Regs r;
  r.dx = uint16_t(ems_handle);
  call(0x48, r);
  return ems_status;
}

// With the frame at E000h, physical page 2 gives segment E000h + 2 * 400h = E800h. The query
// replaces ems_status, so a mapping status must be read before this call.
void ems_set_pointers(int physical) {
  g_frame = ems_frame_segment();
  ems_window_start = {uint16_t(uint32_t(g_frame) + uint32_t(physical) * window_paragraphs), 0};
  ems_window_pos = ems_window_start;
}

namespace {

// Into the window the slot was just mapped to; bytes past the frame are dropped.
void copy_into_window(int physical, std::span<const uint8_t> bytes) {
  g_frame = ems_frame_segment();
  FarPtr pos{uint16_t(uint32_t(g_frame) + uint32_t(register_byte(physical)) * window_paragraphs), 0};
  size_t n = std::min<size_t>(bytes.size(), EMS_SLOT_BYTES);
  if (uint32_t linear = 0; span_in_frame(pos, uint32_t(n), linear)) {
    platform::ems::write_frame(linear, bytes.data(), uint32_t(n));
    return;
  }
  for (size_t i = 0; i < n; ++i, pos.off = uint16_t(pos.off + 1)) {
    uint32_t linear = 0;
    if (in_frame(pos, linear)) *platform::mem::at(pos.seg, pos.off) = bytes[i];
  }
}

}  // namespace

void ems_load_file(int logical, int physical, const char* name) {
  ems_map_or_exit(logical, physical);
  if (name == nullptr) return;
  if (auto bytes = platform::dos::read_file(name)) copy_into_window(physical, *bytes);
}

void ems_load_bytes(int logical, int physical, std::span<const uint8_t> bytes) {
  ems_map_or_exit(logical, physical);
  copy_into_window(physical, bytes);
}

void ems_copy_slot(int logical, int physical, FarPtr dst) {
  ems_map_or_exit(logical, physical);
  ems_set_pointers(physical);
  uint16_t pos = dst.off;
  put_window_bytes(platform::mem::at(dst.seg, 0), pos, EMS_SLOT_BYTES, false);
}

void ems_copy_to_buffer(int logical, int physical, ScreenBufferId dst, int quarter) {
  ems_map_or_exit(logical, physical);
  uint8_t n = uint8_t(dst & 0xFF);
  if (n < 1 || n > screen_buffer_count) return;
  ems_set_pointers(physical);
  uint16_t at = quarter >= 1 && quarter <= 3 ? uint16_t(EMS_SLOT_BYTES * quarter) : uint16_t(0);
  put_window_bytes(surface_base(surface_segment(dst)), at, EMS_SLOT_BYTES, false);
}

void ems_copy_rect(int physical, int sx, int sy, int w, int h, ScreenBufferId dst, int dx, int dy) {
  copy_rect_from_window(physical, sx, sy, w, h, dst, dx, dy, false);
}

void ems_copy_rect_transparent(int physical, int sx, int sy, int w, int h, ScreenBufferId dst, int dx, int dy) {
  copy_rect_from_window(physical, sx, sy, w, h, dst, dx, dy, true);
}

void ems_draw_sprite(int logical, int physical, int sprite, ScreenBufferId dst, int x, int y) {
  uint8_t slot = uint8_t(logical & 0xFF);
  ems_map_or_exit(slot, physical);
  ems_set_pointers(physical);
  int w = special_image_width, h = special_image_height;
  if (slot == special_image_slot) {
    // This slot has no sprite table and no size bytes, so the size comes from the constants above.
    skip_window_bytes(special_image_start);
  } else {
    // The table index is computed in 8 bits: sprites 128 and up wrap onto 0 to 127.
    skip_window_bytes(uint8_t(uint32_t(sprite) * 2u));
    // The table holds 16-bit offsets, low byte first. The two reads stay in separate statements
    // because each moves the read position and their order matters.
    uint16_t low = next_window_byte();
    uint16_t start = uint16_t(low | (next_window_byte() << 8));
    // The offset counts from the start of the window. Width and height stand there as one byte
    // each, and the pixels follow without gaps between the rows.
    ems_window_pos = {ems_window_start.seg, uint16_t(ems_window_start.off + start)};
    w = next_window_byte();
    h = next_window_byte();
  }
  draw_rows(w, h, 0, dst, x, y, true);
}

}  // namespace lib
