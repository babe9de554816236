// The expanded-memory driver (int 67h) as the library uses it: a device
// header named "EMMXXXX0" that the vector of 67h points into, pages of 16 KB,
// a page frame of four 16 KB windows in conventional memory, handles from 1.
//
// The windows are real memory at frame:0000 that the programs reach by
// segment and offset. Mapping copies only what it must: a window that
// memory's writing accessor (mem::at) handed out no pointer into holds its
// page as it is, so it is simply left, and the entering page is copied in
// (where it holds anything but zeros) when somebody reaches for that memory
// (mem::at, mem::read_at) or read straight from the page by the library's
// readers (frame_bytes). A window that may have been written is compared with
// its page, which takes back the 64-byte blocks that changed. A page mapped in
// two windows at once is merged back at every driver call after a write, so
// writes through either land in the page. A host pointer into the frame is
// good until the next driver call.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/settings.h"

namespace platform::ems {

constexpr uint32_t page_bytes = 16384;
constexpr int window_count = 4;
constexpr uint16_t frame_segment = 0xD000;
// Where the driver's code and its device header sit (the name at offset 10).
constexpr uint16_t driver_segment = 0x0F00;

// Status codes of the driver (AH after the call).
constexpr uint8_t status_ok = 0x00;
constexpr uint8_t status_failure = 0x80;
constexpr uint8_t status_bad_handle = 0x83;
constexpr uint8_t status_bad_function = 0x84;
constexpr uint8_t status_no_handle = 0x85;
constexpr uint8_t status_map_context = 0x86;
constexpr uint8_t status_more_than_total = 0x87;
constexpr uint8_t status_more_than_free = 0x88;
constexpr uint8_t status_zero_pages = 0x89;
constexpr uint8_t status_bad_logical_page = 0x8A;
constexpr uint8_t status_bad_physical_page = 0x8B;
constexpr uint8_t status_map_already_saved = 0x8D;
constexpr uint8_t status_no_saved_map = 0x8E;

// The bit of a driver function in Config::failing.
constexpr uint16_t fails(uint8_t function) { return uint16_t(1u << ((function - 0x40u) & 15u)); }

// How the emulated driver behaves; the defaults are a healthy EMS 4.0.
struct Config {
  bool present = true;
  char device_name[8] = {'E', 'M', 'M', 'X', 'X', 'X', 'X', '0'};
  uint8_t version = 0x40;  // BCD: 4.0
  uint16_t total_pages = 64;
  uint16_t free_pages = 64;  // the rest belongs to other programs
  uint16_t failing = 0;  // functions 40h-4Fh (see fails) that answer status_failure
  bool map_fails_late = false;
  uint32_t maps_before_failure = 0;  // with map_fails_late: later maps fail
};

// The driver of a run: KAVOST_EMS turned into a configuration.
Config config_for(const Settings& s);

// Puts the driver into the PC (or leaves it out when !present): the device
// header, vector 67h, empty pages, no handles, nothing mapped.
void install(const Config& config);

// The registers the driver functions read and write.
struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint8_t ah() const { return uint8_t(ax >> 8); }
  uint8_t al() const { return uint8_t(ax & 0xFF); }
  void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
  void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
};

// Software interrupt 67h. Without a driver behind the vector the call comes
// back with the registers as they were, as from an IRET.
void int67(Regs& regs);

// DOS function 35h for vector 67h, the segment part (ES): the segment of
// the code the vector points into, 0 when nothing is installed there.
uint16_t vector_segment();

// For reading n bytes of the page frame from linear on (all inside it, as
// the library's readers check): where they lie in one window, its page's bytes
// wherever they are kept; otherwise memory, the windows brought in. Good until
// the next driver call or the next pointer into the frame for writing.
const uint8_t* frame_bytes(uint32_t linear, uint32_t n);

// Writes n bytes into the page frame from linear on (all inside it): into the
// page itself where they lie in one window that keeps its bytes there, into
// memory otherwise (noted as written, as mem::at does).
void write_frame(uint32_t linear, const uint8_t* bytes, uint32_t n);

// For tests: the bytes of a logical page as the windows leave them.
std::vector<uint8_t> page_contents(uint16_t handle, uint16_t logical);
// For tests: the logical page in window k of a handle, or -1.
int mapped_page(int window, uint16_t handle);

}  // namespace platform::ems
