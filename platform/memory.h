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

uint8_t* arena();

inline uint32_t linear(uint16_t seg, uint16_t off) { return uint32_t(seg) * 16u + off; }
inline uint8_t* at(uint16_t seg, uint16_t off) { return arena() + linear(seg, off); }
inline uint8_t peek(uint16_t seg, uint16_t off) { return *at(seg, off); }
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

void reset();  // for tests: a zeroed arena and an empty pool

}  // namespace platform::mem
