#include "platform/backend/headless/headless_backend.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/headless/input_script.h"
#include "platform/backend/headless/png_writer.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/render.h"

namespace platform {
namespace {

constexpr uint64_t ns_per_ms = 1000000;

std::string read_file(const std::string& path) {
  auto cannot_read = [&] {
    return SettingsError("KAVOST_SCRIPT", "KAVOST_SCRIPT: cannot read \"" + path + "\"");
  };
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw cannot_read();
  std::string text;
  char buf[4096];
  size_t got = 0;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw cannot_read();
  return text;
}

std::vector<script::Command> read_script(const std::string& path, std::string_view program) {
  if (path.empty()) return {};
  std::string text = read_file(path);
  try {
    return script::parse(script::program_part(text, program));
  } catch (const script::ParseError& e) {
    throw SettingsError("KAVOST_SCRIPT", "KAVOST_SCRIPT: \"" + path + "\", " + e.what());
  }
}

// SIGTERM and SIGINT end a headless run as closing the window ends one in
// the SDL backend: the next poll or wait stops it, and the program's own
// shut-down runs.
volatile std::sig_atomic_t g_signalled = 0;
extern "C" void on_end_signal(int) { g_signalled = 1; }

class EndSignals {
 public:
  EndSignals() {
    g_signalled = 0;
    struct sigaction sa = {};
    sa.sa_handler = &on_end_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, &old_term_);
    sigaction(SIGINT, &sa, &old_int_);
  }
  ~EndSignals() {
    sigaction(SIGTERM, &old_term_, nullptr);
    sigaction(SIGINT, &old_int_, nullptr);
  }
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  struct sigaction old_term_ = {}, old_int_ = {};
};

// Virtual time only: nothing here looks at the wall clock, so a run repeats
// to the byte.
class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(std::vector<script::Command> commands, const Settings& s)
      : commands_(std::move(commands)),
        budget_ns_(s.budget_ms > UINT64_MAX / ns_per_ms ? UINT64_MAX : s.budget_ms * ns_per_ms),
        hang_ns_(s.hang_ms > UINT64_MAX / ns_per_ms ? UINT64_MAX : s.hang_ms * ns_per_ms),
        shots_dir_(s.shots_dir.empty() ? "." : s.shots_dir) {}

  uint64_t now_ns() override { return now_; }

  void pass_time_to(uint64_t t_ns) override {
    if (t_ns > now_) now_ = t_ns;
  }

  void charge(uint64_t ns) override { now_ += ns; }

  uint64_t next_due_ns() override {
    // The budget's end is due too, so that a long wait stops exactly there.
    // A trailing wait still counts: the script is not over before it ends.
    if (waiting_for_frames_ || (next_ == commands_.size() && now_ >= due_ns_)) return budget_ns_;
    return std::min(due_ns_, budget_ns_);
  }

  void service(PollKind kind) override {
    if (machine::stopping()) return;
    if (g_signalled) machine::stop(StopReason::window_closed);
    if (now_ >= budget_ns_) machine::stop(StopReason::budget_exhausted);
    run_due_commands();
    // A keyboard wait is over once no key and no click is left; a release
    // that nobody reads is no input it waits for.
    bool input_left = kind == PollKind::mouse ? mouse::has_queued_changes() : mouse::has_queued_presses();
    if ((kind == PollKind::keyboard || kind == PollKind::mouse) && script_done() && keyboard::empty() &&
        !input_left)
      machine::stop(StopReason::script_exhausted);
  }

  void frame_shown() override {
    ++frames_;
    last_frame_ns_ = now_;
  }
  // A new mode shows a new picture too.
  void mode_changed(int) override { last_frame_ns_ = now_; }
  void program_ending(int) override {}

 private:
  bool script_done() const {
    return next_ == commands_.size() && !waiting_for_frames_ && now_ >= due_ns_;
  }

  bool next_is_due() {
    if (waiting_for_frames_) {
      if (frames_ < frames_target_) return false;
      waiting_for_frames_ = false;
    }
    return now_ >= due_ns_;
  }

  void run_due_commands() {
    // A trailing frames command ends here too, once its frames have been shown.
    while (next_is_due() && next_ < commands_.size()) run(commands_[next_++]);
  }

  // Input that keeps coming while the picture stands still for the watch's
  // time is a hang. Beside the frames, any change of what the screen shows
  // counts, as the picture is seen at each input (the driver's pointer does
  // not: it moves whatever the program does). Input that pauses for more
  // than a sixth of the watch's time did not keep coming: the watch starts
  // anew, so that a wait of the script, or a screen left alone, is no hang.
  void watch_for_hang(int line) {
    if (hang_ns_ == 0) return;
    const uint64_t seen = picture_hash();
    if (seen_hash_ && seen != *seen_hash_) last_frame_ns_ = now_;
    if (now_ - last_input_ns_ > hang_ns_ / 6) last_frame_ns_ = now_;
    seen_hash_ = seen;
    last_input_ns_ = now_;
    if (now_ - last_frame_ns_ < hang_ns_) return;
    std::fprintf(stderr, "no frame shown for %llu ms of virtual time while input came (script line %d)\n",
                 static_cast<unsigned long long>((now_ - last_frame_ns_) / ns_per_ms), line);
    machine::stop(StopReason::no_frames);
  }

  static uint64_t picture_hash() {
    const render::Picture p = render::current_screen();
    uint64_t h = 1469598103934665603ull ^ uint64_t(p.width);
    for (uint32_t px : p.pixels) h = (h ^ px) * 1099511628211ull;
    return h;
  }

  void run(const script::Command& c) {
    if (c.op == script::Op::key || c.op == script::Op::move || c.op == script::Op::press) watch_for_hang(c.line);
    switch (c.op) {
      case script::Op::wait: due_ns_ = now_ + uint64_t(c.amount) * ns_per_ms; break;
      case script::Op::frames:
        frames_target_ = frames_ + c.amount;
        waiting_for_frames_ = true;
        break;
      case script::Op::key: keyboard::push(c.key); break;
      case script::Op::move: mouse::move_to(c.x, c.y); break;
      case script::Op::press: mouse::button(c.button, true); break;
      case script::Op::release: mouse::button(c.button, false); break;
      case script::Op::shot: write_shot(c); break;
      case script::Op::quit: machine::stop(StopReason::window_closed);
    }
  }

  void write_shot(const script::Command& c) {
    render::Picture p = render::current_screen();
    std::string path = shots_dir_ + "/" + c.name + ".png";
    // A lost picture fails the test that looks for it; the run itself goes on.
    if (!png::write_rgb(path, p.width, p.height, p.pixels.data()))
      std::fprintf(stderr, "KAVOST_SHOTS: cannot write \"%s\" (script line %d)\n", path.c_str(), c.line);
  }

  std::vector<script::Command> commands_;
  size_t next_ = 0;
  uint64_t now_ = 0;
  uint64_t due_ns_ = 0;  // the next command may not run before this
  uint64_t frames_ = 0;
  uint64_t frames_target_ = 0;
  bool waiting_for_frames_ = false;
  uint64_t budget_ns_;
  uint64_t hang_ns_;  // 0: no watch
  uint64_t last_frame_ns_ = 0;
  uint64_t last_input_ns_ = 0;
  std::optional<uint64_t> seen_hash_;  // the picture at the last input
  std::string shots_dir_;
  EndSignals end_signals_;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(const Settings& s, std::string_view program) {
  return std::make_unique<HeadlessBackend>(read_script(s.script_path, program), s);
}

}  // namespace platform
