// The DMA controller's four 8-bit channels: address and count registers
// reached through the byte flip-flop (ports 00h-07h), status (08h), single
// mask (0Ah), mode (0Bh), flip-flop clear (0Ch), master clear (0Dh), clear
// of all masks (0Eh), all masks (0Fh) and the page registers (87h, 83h, 81h,
// 82h).
//
// A channel moves bytes between a device and the conventional-memory arena:
// the physical address is page x 64 KB + address, and the address wraps
// inside its 64 KB page as on the chip, which is why drivers split their
// transfers at page boundaries.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform::dma {

constexpr int channel_count = 4;

// Bits of the mode register.
constexpr uint8_t mode_channel_bits = 0x03;
constexpr uint8_t mode_transfer_bits = 0x0C;
constexpr uint8_t mode_read_from_memory = 0x08;  // memory to device
constexpr uint8_t mode_auto_init = 0x10;
constexpr uint8_t mode_decrement = 0x20;

struct Channel {
  uint16_t base_address = 0, address = 0;
  uint16_t base_count = 0, count = 0;  // bytes still to move, minus 1
  uint8_t page = 0;
  uint8_t mode = 0;
  bool masked = true;
  bool terminal = false;  // the count has run out (status bit, cleared by reading 08h)
};

void install();  // attaches the ports; every channel masked
void uninstall();

Channel channel(int n);

// Physical address of the next byte the channel moves.
uint32_t next_physical(int n);

// A device asks for up to n bytes of memory: the channel gives them while it
// is unmasked, set to read from memory and has count left, advancing address
// and count (and reloading after the last byte in auto-initialise mode).
// Returns how many bytes it gave. Memory beyond the arena reads as 80h.
size_t read_for_device(int n, uint8_t* out, size_t wanted);

}  // namespace platform::dma
