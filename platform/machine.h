// The emulated PC's one clock and one pump. Every wait, poll and port access
// goes through here, so that interrupts are delivered in time order and the
// backend gets to hand over input and present the screen.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace platform {

// Why a run ends from inside a wait: it unwinds to the program's top, which
// runs its normal shut-down.
enum class StopReason { window_closed, script_exhausted, budget_exhausted, no_frames };

struct Stop : std::exception {
  StopReason reason;
  explicit Stop(StopReason r) : reason(r) {}
  const char* what() const noexcept override;
};

// What the program was doing when it gave the backend a chance to act.
enum class PollKind { keyboard, mouse, port, wait };

// The narrow interface between the emulated PC and the world outside it.
class Backend {
 public:
  virtual ~Backend() = default;
  // Time of the emulated PC in nanoseconds since start.
  virtual uint64_t now_ns() = 0;
  // Let time pass until t_ns (headless: jump; SDL: sleep while handling window events).
  virtual void pass_time_to(uint64_t t_ns) = 0;
  // Cost of one poll or port access: the headless clock moves on by it.
  virtual void charge(uint64_t ns) = 0;
  // Earliest time the backend has something due of its own (scripted input).
  virtual uint64_t next_due_ns() = 0;
  // Hand over due input, present when a picture is due. May throw Stop.
  virtual void service(PollKind kind) = 0;
  // A whole buffer has been copied onto the screen.
  virtual void frame_shown() = 0;
  // The video mode changed.
  virtual void mode_changed(int mode) = 0;
  // The program is about to return its exit status.
  virtual void program_ending(int status) = 0;
  // Whether a transition drawn straight onto the screen without a pause of
  // its own (a dissolve) should be shown to a person stage by stage.
  virtual bool shows_stages() { return false; }
  // Whether time follows a wall clock, whose waits may end late through no
  // doing of the program (a sleep's slack, another thread's turn).
  virtual bool wall_clock() { return false; }
};

// A device with events of its own in time (the timer, later the sound card).
class TimedDevice {
 public:
  virtual ~TimedDevice() = default;
  virtual uint64_t next_event_ns() = 0;  // UINT64_MAX when none
  virtual void fire(uint64_t now_ns) = 0;
};

namespace machine {

void install_backend(std::unique_ptr<Backend> backend);
Backend& backend();
bool has_backend();
void remove_backend();

void add_timed_device(TimedDevice* dev);
void remove_timed_device(TimedDevice* dev);

uint64_t now_ns();
inline uint64_t now_ms() { return now_ns() / 1000000; }

// One poll of a device by the program: costs a little time, delivers due
// interrupts and lets the backend act.
void poll(PollKind kind);

// A plain wait of the given time, delivering interrupts at their times.
void wait_ns(uint64_t ns);
inline void wait_ms(uint32_t ms) { wait_ns(uint64_t(ms) * 1000000); }

// Waits until t_ns (or at once when it has passed).
void wait_until(uint64_t t_ns);

// A transition has reached a stage worth seeing: a window lets one refresh
// pass so that it is presented; elsewhere (headless) nothing happens, so
// runs stay as they were.
void show_stage();

// Blocks until something may have changed (an interrupt, due input), for
// loops that wait on input without polling a port themselves.
void idle();

// The next event of any timed device (UINT64_MAX when none).
uint64_t next_event_ns();

// The sound output's side of delivery (SDL with an audio device): while it
// delivers, the main thread's polls and waits leave the timed devices alone.
void set_sound_delivers(bool on);
bool sound_delivers();

// Fires every device event due by t_ns in time order, as the sound output
// reaches it; now_ns() gives each event's own time to its handlers.
void deliver_until(uint64_t t_ns);

// Marks the current thread as the sound output's for the scope: its polls
// only cost time and it never waits (the window belongs to the main thread).
class SoundSide {
 public:
  SoundSide();
  ~SoundSide();
  SoundSide(const SoundSide&) = delete;
  SoundSide& operator=(const SoundSide&) = delete;

 private:
  bool was_;
};

// After the run was stopped, waits and input polls must end at once so that
// the shut-down cannot block.
bool stopping();
void set_stopping(StopReason reason);
// Marks the run as stopping and unwinds with Stop.
[[noreturn]] void stop(StopReason reason);
StopReason stop_reason();
// For tests: forgets that a run was stopped.
void reset_for_tests();

// The process exit status that a stopped run ends with (3, 4, or the program's own).
int exit_status_for(int program_code);

// Cost of one poll and one port access on the virtual clock.
constexpr uint64_t poll_cost_ns = 10000;
constexpr uint64_t port_cost_ns = 1000;

}  // namespace machine
}  // namespace platform
