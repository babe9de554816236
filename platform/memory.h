// Conventional memory: one arena addressed by segment and 16-bit offset. The
// VGA window lies at A0000h, the text screen at B8000h; every block the
// programs allocate comes from the DOS pool below A0000h, so a physical
// address is an offset into the arena and 64 KB page splits are exact.
#pragma once
#include <cstdint>

namespace platform::mem {

// 1 MiB and one segment more, so that any segment below F000h plus any
// 16-bit offset stays inside.
constexpr uint32_t arena_size = 0x110000;
constexpr uint16_t vga_segment = 0xA000;
constexpr uint16_t text_segment = 0xB800;
constexpr uint16_t bios_data_segment = 0x0040;

namespace detail {
// On a host page boundary, as the expanded memory's store is.
alignas(4096) inline uint8_t arena_bytes[arena_size];
}
// Inline, so that loops over memory pay no call a byte.
inline uint8_t* arena() { return detail::arena_bytes; }

inline uint32_t linear(uint16_t seg, uint16_t off) { return uint32_t(seg) * 16u + off; }

// The expanded memory's page frame: four 16 KB windows from D0000h. The
// driver may keep a window's bytes in its page alone until somebody reaches
// for them: a pointer handed out here may be used 64 KB on, as a segment
// reaches, so one that reaches into the frame first has the driver bring
// those windows into memory, and a pointer for writing notes them as written
// (a window nobody wrote holds exactly its page, and mapping another page over
// it needs no comparison). A pointer into the frame is good until the next
// driver call.
constexpr uint32_t frame_linear = 0xD0000;
constexpr uint32_t frame_window_bytes = 0x4000;
constexpr int frame_windows = 4;
constexpr uint32_t segment_reach = 0x10000;
namespace detail {
inline uint8_t windows_written = 0;  // bit k: window k
inline void (*bring_windows_in)(uint8_t windows) = nullptr;
inline bool reaches_frame(uint32_t l) {
  return l - (frame_linear - (segment_reach - 1)) < frame_window_bytes * frame_windows + segment_reach - 1;
}
void reach_frame(uint32_t linear, bool writing);
}
// Takes the windows noted as written since the last call (bit k: window k).
uint8_t take_windows_written();
// The driver's: brings the windows of the bits into memory (bit k: window k).
void set_window_loader(void (*bring_in)(uint8_t windows));

// For writing (or reading and writing).
inline uint8_t* at(uint16_t seg, uint16_t off) {
  uint32_t l = linear(seg, off);
  if (detail::reaches_frame(l)) detail::reach_frame(l, true);
  return arena() + l;
}
// For reading only: notes nothing.
inline const uint8_t* read_at(uint16_t seg, uint16_t off) {
  uint32_t l = linear(seg, off);
  if (detail::reaches_frame(l)) detail::reach_frame(l, false);
  return arena() + l;
}
// A byte by physical address, as a device reads it.
inline uint8_t read_physical(uint32_t l) {
  if (detail::reaches_frame(l)) detail::reach_frame(l, false);
  return arena()[l];
}
inline uint8_t peek(uint16_t seg, uint16_t off) { return *read_at(seg, off); }
inline void poke(uint16_t seg, uint16_t off, uint8_t v) { *at(seg, off) = v; }

// DOS allocate / free of paragraphs (int 21h functions 48h and 49h).
// Returns the segment, or 0 when the pool cannot serve it.
uint16_t dos_allocate(uint32_t paragraphs);
void dos_free(uint16_t segment);
uint32_t dos_largest_free();

// movedata: copies n bytes between far addresses, offsets wrapping inside
// their segments. A whole picture copied onto the screen counts as a frame.
void copy(uint16_t dst_seg, uint16_t dst_off, uint16_t src_seg, uint16_t src_off, uint32_t n);

// Sets n bytes, the offset wrapping inside the segment.
void fill(uint16_t seg, uint16_t off, uint8_t value, uint32_t n);

// The plain case of the copy loops: n bytes that neither cross their
// segment's end nor overlap, copied at memory speed. With skip_zero (a
// transparent copy) source bytes of 0 leave the destination alone.
void put_span(uint8_t* dst, const uint8_t* src, uint32_t n, bool skip_zero);
// The same for a rectangle of rows that lie pitch bytes apart on each side.
void put_rows(uint8_t* dst, uint32_t dst_pitch, const uint8_t* src, uint32_t src_pitch, uint32_t n, uint32_t rows,
              bool skip_zero);

// Whether n bytes from off stay inside the segment.
inline bool stays_inside(uint16_t off, uint32_t n) { return uint32_t(off) + n <= 0x10000; }
// Whether a rectangle of rows, pitch apart, from off stays inside the segment.
inline bool rows_stay_inside(uint16_t off, uint32_t pitch, uint32_t n, uint32_t rows) {
  return rows == 0 || uint64_t(off) + uint64_t(rows - 1) * pitch + n <= 0x10000;
}
// Whether two spans of n bytes share no byte.
inline bool apart(const uint8_t* a, const uint8_t* b, uint32_t n) { return a + n <= b || b + n <= a; }

void reset();  // for tests: a zeroed arena and an empty pool

}  // namespace platform::mem
