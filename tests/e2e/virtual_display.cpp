#include "e2e/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The tool's full path on PATH, or empty.
std::string find_tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t at = 0;
  while (at <= dirs.size()) {
    size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(at, end - at)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return "";
}

int spawn(const std::string& tool, std::vector<std::string> args, posix_spawn_file_actions_t* actions) {
  args.insert(args.begin(), tool);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, tool.c_str(), actions, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

uint32_t be32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

// The bits of a channel mask as an 8-bit value.
uint8_t channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t max = mask >> shift;
  return uint8_t(((pixel & mask) >> shift) * 255 / max);
}

// A window dump of 32 bits a pixel (what a 24-bit Xvfb screen gives) as RGB.
std::optional<Picture> parse_window_dump(const std::vector<uint8_t>& d) {
  if (d.size() < 100) return std::nullopt;
  uint32_t header = be32(d, 0), format = be32(d, 8), width = be32(d, 16), height = be32(d, 20);
  uint32_t byte_order = be32(d, 28), bits = be32(d, 44), line = be32(d, 48);
  uint32_t masks[3] = {be32(d, 56), be32(d, 60), be32(d, 64)};
  uint32_t colours = be32(d, 76);
  constexpr uint32_t z_pixmap = 2;
  size_t pixels = size_t(header) + size_t(colours) * 12;
  if (format != z_pixmap || bits != 32 || pixels + size_t(line) * height > d.size()) return std::nullopt;
  Picture p{int(width), int(height), std::vector<uint8_t>(size_t(width) * height * 3)};
  for (size_t y = 0; y < height; ++y)
    for (size_t x = 0; x < width; ++x) {
      const uint8_t* b = &d[pixels + y * line + x * 4];
      uint32_t v = byte_order == 0 ? uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24
                                   : be32(d, pixels + y * line + x * 4);
      for (int c = 0; c < 3; ++c) p.rgb[(y * width + x) * 3 + size_t(c)] = channel(v, masks[c]);
    }
  return p;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  std::string server = find_tool("Xvfb");
  if (server.empty()) {
    why_not_ = "Xvfb is not installed (scripts/install-deps installs it)";
    return;
  }
  if (find_tool("xwd").empty()) {
    why_not_ = "xwd is not installed (scripts/install-deps installs it)";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why_not_ = "no pipe for the display number";
    return;
  }
  // The server picks a free display and writes its number once it takes connections.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  pid_ = spawn(server, {"-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (pid_ > 0 && poll(&p, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    why_not_ = "Xvfb did not start a display";
    return;
  }
  name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::optional<Picture> VirtualDisplay::capture(const std::string& title) const {
  if (!ready()) return std::nullopt;
  static int shots = 0;
  fs::path file = fs::temp_directory_path() / ("kavost-window-" + std::to_string(getpid()) + "-" +
                                               std::to_string(++shots) + ".xwd");
  std::string tool = find_tool("xwd");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int pid = spawn(tool, {"-silent", "-display", name_, "-name", title, "-out", file.string()}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  int status = -1;
  if (pid > 0) waitpid(pid, &status, 0);
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  fs::remove(file);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return parse_window_dump(bytes);
}

}  // namespace e2e
