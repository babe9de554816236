// The EMS store of the game: 40 logical pages of one handle used as slots of
// at most 16000 bytes (quarter-screen pictures, sprite banks, sounds, tables),
// mapped into the four windows of the page frame, loaded from files and
// copied out into screen buffers or any far buffer.
//
// A page that cannot be mapped ends the program: after the message and the
// key wait the store throws EmsMapFailure, and the program's top catches it,
// removes the interrupt handlers that are installed and returns exit code 1
// without its normal shut-down. Unwinding instead of exiting lets the
// program's runner write the trace and end the devices as for any other end.
#pragma once
#include <cstdint>
#include <exception>
#include <span>

#include "lib/video.h"

namespace lib {

constexpr int EMS_PAGE_COUNT = 40;
constexpr int EMS_SLOT_BYTES = 16000;

// The driver's status byte of the last call, widened; 0 = success.
extern int16_t ems_status;
// The handle of the 40 pages; -1 when the allocation failed, 0 before it.
extern int16_t ems_handle;
// The window last used by a copy, and the read position inside it.
extern FarPtr ems_window_start, ems_window_pos;

struct EmsMapFailure : std::exception {
  const char* what() const noexcept override { return "EMS page could not be mapped"; }
};

// Finds the driver and allocates the 40 pages: 1, or 0 after a message and a key wait.
int16_t ems_init();

int16_t ems_driver_present();
int16_t ems_version();      // 40 for 4.0; -1 when the call fails
int16_t ems_total_pages();  // -1 when the call fails
int16_t ems_free_pages();   // -1 when the call fails
uint16_t ems_frame_segment();  // 0 when the call fails
int16_t ems_alloc(int pages);  // the handle, or -1

// The driver's status: 0 = mapped. Slot numbers outside what a 16-bit
// register holds are handed on as an invalid page, so the driver refuses them.
int16_t ems_map_page(int logical, int physical);
// Maps, or ends the program (see above). Returns 0.
int16_t ems_map_or_exit(int logical, int physical);
int16_t ems_free();
int16_t ems_save_map();
int16_t ems_restore_map();

// Maps, then reads up to 16000 bytes of the file to the start of the window;
// a missing file leaves the page as it was.
void ems_load_file(int logical, int physical, const char* name);
// The same for a file's bytes.
void ems_load_bytes(int logical, int physical, std::span<const uint8_t> bytes);
// Maps and copies the first 16000 bytes of the window to dst.
void ems_copy_slot(int logical, int physical, FarPtr dst);
// Maps and copies 16000 bytes into buffer dst (1 to 5 only) at 16000 x quarter (1 to 3, else 0).
void ems_copy_to_buffer(int logical, int physical, ScreenBufferId dst, int quarter);
void ems_set_pointers(int physical);

// Rectangles of the window mapped at a physical page, read as a 320-wide
// picture; nothing is mapped. Bytes beyond the page frame read as 0.
void ems_copy_rect(int physical, int sx, int sy, int w, int h, ScreenBufferId dst, int dx, int dy);
void ems_copy_rect_transparent(int physical, int sx, int sy, int w, int h, ScreenBufferId dst, int dx, int dy);

// Maps the slot (its number taken as a byte) and draws sprite (sprite AND 7Fh)
// of its bank transparently; slot 23 is one 176 x 60 image from byte 102.
void ems_draw_sprite(int logical, int physical, int sprite, ScreenBufferId dst, int x, int y);

}  // namespace lib
