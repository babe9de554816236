#include "platform/backend/sdl/sdl_recorder.h"

#include <fstream>
#include <iterator>

#include "platform/keys.h"
#include "platform/settings.h"
#include "platform/trace.h"

namespace platform::sdl {
namespace {

constexpr uint64_t ns_per_ms = 1000000;

std::string last_line(const std::string& text) {
  size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return "";
  size_t start = text.find_last_of('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

}  // namespace

std::string key_command(keyboard::Key k) {
  if (auto name = keys::name_of(k)) return "key " + std::string(*name);
  // Printable characters as the backend types them, in quotes.
  if (k.ch >= 0x20 && k.ch != 0x7F) {
    keyboard::Key typed = keys::for_char(k.ch);
    if (typed.ch != k.ch || typed.scan != k.scan) return "";
    std::string text = trace::cp437_to_utf8(k.ch);
    if (text == "\"" || text == "\\") text = "\\" + text;
    return "key \"" + text + "\"";
  }
  return "";
}

void InputRecorder::line(uint64_t t_ms, const std::string& command) {
  std::string out;
  if (t_ms > written_ms_) {
    out = "wait " + std::to_string(t_ms - written_ms_) + "\n";
    written_ms_ = t_ms;
  }
  sink_(out + command + "\n");
}

void InputRecorder::flush_move() {
  if (!move_pending_) return;
  move_pending_ = false;
  if (pending_x_ == shown_x_ && pending_y_ == shown_y_) return;
  shown_x_ = pending_x_;
  shown_y_ = pending_y_;
  shown_ms_ = pending_ms_;
  line(pending_ms_, "move " + std::to_string(pending_x_) + " " + std::to_string(pending_y_));
}

void InputRecorder::move(uint64_t t_ns, int driver_x, int driver_y) {
  move_pending_ = true;
  pending_ms_ = std::max(t_ns / ns_per_ms, written_ms_);
  pending_x_ = driver_x / 2;
  pending_y_ = driver_y;
  if (pending_ms_ >= shown_ms_ + move_gap_ms || shown_x_ < 0) flush_move();
}

void InputRecorder::key(uint64_t t_ns, keyboard::Key k) {
  flush_move();
  std::string command = key_command(k);
  if (command.empty()) {
    if (!warned_) std::fprintf(stderr, "KAVOST_RECORD: a key the input script cannot name is left out\n");
    warned_ = true;
    command = "# left out: a key of code " + std::to_string(k.ch) + ", scan " + std::to_string(k.scan);
  }
  line(t_ns / ns_per_ms, command);
}

void InputRecorder::button(uint64_t t_ns, int button, bool down) {
  flush_move();
  line(t_ns / ns_per_ms, std::string(down ? "press " : "release ") + (button == 0 ? "left" : "right"));
}

void InputRecorder::quit(uint64_t t_ns) {
  flush_move();
  line(t_ns / ns_per_ms, "quit");
}

std::unique_ptr<InputRecorder> open_recording(const std::string& path, std::string_view program) {
  std::string before;
  if (std::ifstream in(path, std::ios::binary); in)
    before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const bool announced = last_line(before) == "program " + std::string(program);
  std::shared_ptr<std::FILE> file(std::fopen(path.c_str(), announced ? "ab" : "wb"), FileCloser{});
  if (!file) throw SettingsError("KAVOST_RECORD", "KAVOST_RECORD: cannot write \"" + path + "\"");
  if (announced && !before.empty() && before.back() != '\n') std::fputc('\n', file.get());
  std::fprintf(file.get(), "# %s, recorded in the window\n", std::string(program).c_str());
  std::fflush(file.get());
  // Each line goes out at once, so that a run that ends badly keeps what it had.
  return std::make_unique<InputRecorder>([file](std::string_view lines) {
    std::fwrite(lines.data(), 1, lines.size(), file.get());
    std::fflush(file.get());
  });
}

}  // namespace platform::sdl
