#include "platform/dma.h"

#include <array>

#include "platform/cpu.h"
#include "platform/memory.h"

namespace platform::dma {
namespace {

constexpr uint16_t status_port = 0x08;
constexpr uint16_t single_mask_port = 0x0A;
constexpr uint16_t mode_port = 0x0B;
constexpr uint16_t flip_flop_port = 0x0C;
constexpr uint16_t master_clear_port = 0x0D;
constexpr uint16_t clear_masks_port = 0x0E;
constexpr uint16_t all_masks_port = 0x0F;
constexpr std::array<uint16_t, channel_count> page_ports = {0x87, 0x83, 0x81, 0x82};
constexpr uint8_t silence = 0x80;

class Controller final : public PortDevice {
 public:
  std::array<Channel, channel_count> channels{};
  // Shared by the address and count ports of all channels, for reads and writes alike, so one odd
  // access swaps the halves of the next pair until the flip-flop is cleared.
  bool high_next = false;  // the byte flip-flop

  void clear() {
    channels = {};
    high_next = false;
  }

  uint8_t in(uint16_t port) override {
    if (port < 0x08) return read_register(port);
    if (port == status_port) return read_status();
    if (int n = page_channel(port); n >= 0) return channels[size_t(n)].page;
    return 0xFF;
  }

  void out(uint16_t port, uint8_t value) override {
    if (port < 0x08) return write_register(port, value);
    if (int n = page_channel(port); n >= 0) {
      channels[size_t(n)].page = value;
      return;
    }
    switch (port) {
      // Bits 0-1 pick the channel and bit 2 is its mask: 5 masks channel 1, 1 opens it.
      case single_mask_port: channels[value & 3].masked = (value & 0x04) != 0; return;
      case mode_port: channels[value & mode_channel_bits].mode = value; return;
      case flip_flop_port: high_next = false; return;
      case master_clear_port:
        for (auto& c : channels) c.masked = true;
        high_next = false;
        return;
      case clear_masks_port:
        for (auto& c : channels) c.masked = false;
        return;
      case all_masks_port:
        // Bit n masks channel n, so 0x0D leaves only channel 1 open.
        for (int n = 0; n < channel_count; ++n) channels[size_t(n)].masked = (value >> n & 1) != 0;
        return;
      default: return;
    }
  }

  static int page_channel(uint16_t port) {
    for (int n = 0; n < channel_count; ++n)
      if (page_ports[size_t(n)] == port) return n;
    return -1;
  }

  // Even ports are a channel's address, odd ports its count, low byte first.
  uint16_t& current_of(uint16_t port) {
    // Port 3 is channel 1's count; ports from 8 up would index past the array.
    Channel& c = channels[port >> 1];
    return (port & 1) ? c.count : c.address;
  }

  uint8_t read_register(uint16_t port) {
    uint16_t v = current_of(port);
    bool high = high_next;
    high_next = !high_next;
    return uint8_t(high ? v >> 8 : v & 0xFF);
  }

  void write_register(uint16_t port, uint8_t value) {
    Channel& c = channels[port >> 1];
    uint16_t& base = (port & 1) ? c.base_count : c.base_address;
    uint16_t& current = current_of(port);
    // Writing 0x34, then 0x12 gives 0x1234. The current value follows after each byte, so it is
    // half new in between.
    base = high_next ? uint16_t((base & 0x00FF) | value << 8) : uint16_t((base & 0xFF00) | value);
    current = base;
    high_next = !high_next;
  }

  uint8_t read_status() {
    uint8_t s = 0;
    for (int n = 0; n < channel_count; ++n) {
      if (channels[size_t(n)].terminal) s = uint8_t(s | 1 << n);
      // Reading the status clears the flags, so each end of transfer is reported once.
      channels[size_t(n)].terminal = false;
    }
    return s;
  }
};

Controller g_controller;

uint8_t memory_byte(uint32_t physical) {
  return physical < mem::arena_size ? mem::read_physical(physical) : silence;
}

}  // namespace

void install() {
  g_controller.clear();
  cpu::attach_ports(0x00, 0x0F, &g_controller);
  // Ports in this range without a page register read 0xFF and ignore writes.
  cpu::attach_ports(0x81, 0x87, &g_controller);
}

void uninstall() { cpu::detach_ports(&g_controller); }

Channel channel(int n) { return g_controller.channels[size_t(n & 3)]; }

uint32_t next_physical(int n) {
  const Channel& c = g_controller.channels[size_t(n & 3)];
  // Page 0x12 and address 0x3456 give 0x123456.
  return uint32_t(c.page) << 16 | c.address;
}

size_t read_for_device(int n, uint8_t* out, size_t wanted) {
  Channel& c = g_controller.channels[size_t(n & 3)];
  size_t given = 0;
  // Checked again for each byte, as the channel may mask itself midway; the caller then gets fewer
  // bytes than wanted, or none.
  while (given < wanted && !c.masked && (c.mode & mode_transfer_bits) == mode_read_from_memory) {
    out[given++] = memory_byte(next_physical(n));
    // The address stays inside its page: the page register is not counted.
    c.address = uint16_t((c.mode & mode_decrement) ? c.address - 1 : c.address + 1);
    // The count is one less than the bytes to move: 3 moves four, and the last step wraps it to
    // 0xFFFF.
    if (c.count-- != 0) continue;
    c.terminal = true;
    if (c.mode & mode_auto_init) {
      // Reloaded and left unmasked, so the same call can run on into the next round.
      c.address = c.base_address;
      c.count = c.base_count;
    } else {
      c.masked = true;
    }
  }
  return given;
}

}  // namespace platform::dma
