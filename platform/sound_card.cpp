#include "platform/sound_card.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/audio.h"
#include "platform/cpu.h"
#include "platform/dma.h"
#include "platform/machine.h"
#include "platform/pic.h"

namespace platform::sound_card {
namespace {

constexpr uint16_t reset_port = 0x06;
constexpr uint16_t read_data_port = 0x0A;
constexpr uint16_t write_port = 0x0C;
constexpr uint16_t read_status_port = 0x0E;
constexpr uint8_t reset_answer = 0xAA;
constexpr uint64_t ns_per_us = 1000;
constexpr size_t backlog_ms = 30;
constexpr int sample_shift = 7;  // half of full scale: room for the FM chip beside it

namespace command {
constexpr uint8_t direct_output = 0x10;
constexpr uint8_t dma_output = 0x14;
constexpr uint8_t time_constant = 0x40;
constexpr uint8_t halt = 0xD0;
constexpr uint8_t speaker_on = 0xD1;
constexpr uint8_t speaker_off = 0xD3;
constexpr uint8_t resume = 0xD4;
constexpr uint8_t speaker_status = 0xD8;
constexpr uint8_t identify = 0xE0;
constexpr uint8_t version = 0xE1;
constexpr uint8_t raise_interrupt = 0xF2;
}  // namespace command

int argument_count(uint8_t cmd) {
  switch (cmd) {
    case command::direct_output:
    case command::time_constant:
    case command::identify: return 1;
    case command::dma_output: return 2;
    default: return 0;
  }
}

// Answers waiting at the read data port; the last one read is read again
// when nothing is waiting, as on the card.
class OutputQueue {
 public:
  void clear() { size_ = 0; head_ = 0; }
  void push(uint8_t v) {
    if (size_ == slots_.size()) return;
    slots_[(head_ + size_) % slots_.size()] = v;
    ++size_;
  }
  bool empty() const { return size_ == 0; }
  uint8_t pop() {
    if (size_ > 0) {
      last_ = slots_[head_];
      head_ = (head_ + 1) % slots_.size();
      --size_;
    }
    return last_;
  }

 private:
  std::array<uint8_t, 16> slots_{};
  size_t head_ = 0, size_ = 0;
  uint8_t last_ = 0;
};

class Card final : public PortDevice, public TimedDevice, public audio::Source {
 public:
  Config config;
  std::function<void(uint8_t)> write_hook;
  std::function<void(const Block&)> block_hook;

  void power_on(const Config& c) {
    config = c;
    in_reset = false;
    reset_dsp();
    time_constant = 0;
    latched = 0xFF;
    interrupts = 0;
    irq_raised = false;
  }

  // --- ports ---------------------------------------------------------------

  uint8_t in(uint16_t port) override {
    uint16_t reg = uint16_t(port - config.port);
    if (config.kind == Kind::latch) return latched;
    switch (reg) {
      case read_data_port: return answers.pop();
      case write_port: return write_status();
      case read_status_port:
        irq_raised = false;  // the 8-bit interrupt is acknowledged
        return answers.empty() ? 0x7F : 0xFF;
      default: return 0xFF;
    }
  }

  void out(uint16_t port, uint8_t value) override {
    uint16_t reg = uint16_t(port - config.port);
    if (config.kind == Kind::latch) {
      if (reg == reset_port) latched = value;
      return;
    }
    if (reg == reset_port) return write_reset(value);
    if (reg == write_port) {
      if (write_hook) write_hook(value);
      take_byte(value);
    }
  }

  // While a block is under way the card polls its input only now and then:
  // the busy bit comes and goes between reads.
  uint8_t write_status() {
    if (!transfer.active) return 0x7F;
    busy_phase = !busy_phase;
    return busy_phase ? 0xFF : 0x7F;
  }

  void write_reset(uint8_t value) {
    bool was_in_reset = in_reset;
    in_reset = (value & 1) != 0;
    if (was_in_reset && !in_reset) {
      reset_dsp();
      answers.push(reset_answer);
    }
  }

  void reset_dsp() {
    audio::sync_to(now());
    answers.clear();
    pending_command = 0;
    arguments_left = 0;
    speaker = false;
    transfer = Transfer{};
    pcm.clear();
    pcm_pos = 0;
  }

  // --- commands ------------------------------------------------------------

  void take_byte(uint8_t value) {
    if (arguments_left > 0) {
      arguments[size_t(argument_count(pending_command) - arguments_left)] = value;
      if (--arguments_left == 0) run(pending_command);
      return;
    }
    pending_command = value;
    arguments_left = argument_count(value);
    if (arguments_left == 0) run(value);
  }

  void run(uint8_t cmd) {
    switch (cmd) {
      case command::dma_output: return start_block(uint32_t(arguments[0] | arguments[1] << 8) + 1);
      case command::time_constant: time_constant = arguments[0]; return;
      case command::halt: return halt();
      case command::resume: return resume();
      case command::speaker_on: return set_speaker(true);
      case command::speaker_off: return set_speaker(false);
      case command::speaker_status: answers.push(speaker ? 0xFF : 0x00); return;
      case command::identify: answers.push(uint8_t(~arguments[0])); return;
      case command::version:
        answers.push(config.version_major);
        answers.push(config.version_minor);
        return;
      case command::raise_interrupt: return raise_line();
      default: return;  // direct output and the rest: nothing to hear or answer
    }
  }

  void set_speaker(bool on) {
    audio::sync_to(now());
    speaker = on;
  }

  int current_rate_hz() const { return int(1000000 / (256 - time_constant)); }
  uint64_t sample_ns() const { return uint64_t(256 - time_constant) * ns_per_us; }

  // The block's bytes are taken from memory as it starts, so a program that
  // rewrites its buffer after the block has begun changes nothing heard.
  void start_block(uint32_t length) {
    uint64_t t = now();
    audio::sync_to(t);
    // A block after a halted or stalled one does not play the rest of it.
    if (transfer.active) drop_queued_samples();
    keep_backlog_short();
    uint32_t physical = dma::next_physical(dma_channel);
    std::vector<uint8_t> bytes(length);
    size_t given = dma::read_for_device(dma_channel, bytes.data(), length);
    pcm.insert(pcm.end(), bytes.begin(), bytes.begin() + long(given));
    transfer.active = true;
    transfer.halted = false;
    transfer.stalled = given < length;
    transfer.end_ns = t + uint64_t(length) * sample_ns();
    if (block_hook)
      block_hook(Block{physical, length, uint32_t(given), current_rate_hz(), t, transfer.end_ns});
  }

  void drop_queued_samples() {
    pcm.clear();
    pcm_pos = 0;
  }

  // Samples nobody fetched (no sound output, or one that lags behind) are
  // history by now: only a tail as long as a sound device's buffer is kept
  // to follow on from.
  void keep_backlog_short() {
    size_t keep = size_t(current_rate_hz()) * backlog_ms / 1000;
    size_t from = pcm.size() - pcm_pos > keep ? pcm.size() - keep : pcm_pos;
    pcm.erase(pcm.begin(), pcm.begin() + long(from));
    pcm_pos = 0;
  }

  void halt() {
    if (!transfer.active || transfer.halted) return;
    uint64_t t = now();
    audio::sync_to(t);
    transfer.halted = true;
    transfer.left_ns = transfer.end_ns > t ? transfer.end_ns - t : 0;
  }

  void resume() {
    if (!transfer.active || !transfer.halted) return;
    uint64_t t = now();
    audio::sync_to(t);
    transfer.halted = false;
    transfer.end_ns = t + transfer.left_ns;
  }

  void raise_line() {
    ++interrupts;
    if (irq_raised) return;  // the line is still up: no new edge
    irq_raised = true;
    if (config.line >= 0 && config.line <= 7) pic::request(config.line);
  }

  // --- timed device --------------------------------------------------------

  uint64_t next_event_ns() override {
    if (!transfer.active || transfer.halted || transfer.stalled) return UINT64_MAX;
    return transfer.end_ns;
  }

  void fire(uint64_t t) override {
    firing = true;
    firing_at = t;
    transfer.active = false;
    raise_line();  // the handler may start the next block right here, at t
    firing = false;
  }

  // Inside an event a block chained by the handler starts at the event's own
  // time, however late the main thread delivers it.
  uint64_t now() const { return firing ? firing_at : machine::now_ns(); }

  // --- mixer source --------------------------------------------------------

  int native_rate_hz() override { return current_rate_hz(); }

  void generate(int16_t* out, size_t n) override {
    bool paused = transfer.active && transfer.halted;
    for (size_t i = 0; i < n; ++i) {
      int16_t v = 0;
      if (!paused && pcm_pos < pcm.size()) {
        int s = int(pcm[pcm_pos++]) - 128;
        if (speaker) v = int16_t(s * (1 << sample_shift));
      }
      out[i] = v;
    }
    if (pcm_pos == pcm.size()) drop_queued_samples();
  }

  struct Transfer {
    bool active = false;
    bool halted = false;
    bool stalled = false;
    uint64_t end_ns = 0;
    uint64_t left_ns = 0;
  };

  OutputQueue answers;
  bool in_reset = false;
  uint8_t pending_command = 0;
  int arguments_left = 0;
  std::array<uint8_t, 2> arguments{};
  uint8_t time_constant = 0;
  bool speaker = false;
  bool busy_phase = false;
  bool irq_raised = false;
  uint64_t interrupts = 0;
  uint8_t latched = 0xFF;
  Transfer transfer;
  bool firing = false;
  uint64_t firing_at = 0;
  std::vector<uint8_t> pcm;  // samples handed over and not yet heard
  size_t pcm_pos = 0;
};

Card g_card;
bool g_installed = false;

}  // namespace

Config config_for(const Settings& s) {
  Config c;
  c.present = s.sb_present;
  c.port = s.sb_port;
  c.line = s.sb_irq;
  return c;
}

void install(const Config& config) {
  uninstall();
  g_card.power_on(config);
  if (!config.present) return;
  // base + 08h and 09h are the FM chip's.
  cpu::attach_ports(config.port, uint16_t(config.port + 0x07), &g_card);
  cpu::attach_ports(uint16_t(config.port + 0x0A), uint16_t(config.port + 0x0F), &g_card);
  machine::add_timed_device(&g_card);
  audio::add_source(&g_card);
  g_installed = true;
}

void uninstall() {
  if (!g_installed) return;
  cpu::detach_ports(&g_card);
  machine::remove_timed_device(&g_card);
  audio::remove_source(&g_card);
  g_installed = false;
}

void set_write_hook(std::function<void(uint8_t)> hook) { g_card.write_hook = std::move(hook); }
void set_block_hook(std::function<void(const Block&)> hook) { g_card.block_hook = std::move(hook); }

bool speaker_on() { return g_card.speaker; }
bool playing() { return g_card.transfer.active; }
bool halted() { return g_card.transfer.active && g_card.transfer.halted; }
int rate_hz() { return g_card.current_rate_hz(); }
uint64_t interrupts_raised() { return g_card.interrupts; }

}  // namespace platform::sound_card
