// The settings every program reads from its environment (see docs/running.md).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

enum class BackendKind { sdl, headless };

enum class EmsFault { none, absent, few_pages, alloc_fails, map_fails_after, free_fails };

struct Settings {
  BackendKind backend = BackendKind::sdl;
  std::string script_path;
  std::string trace_path;
  std::string record_path;  // SDL: the input script the window's input is recorded into
  std::string shots_dir = ".";
  uint64_t budget_ms = 600000;
  uint64_t hang_ms = 0;  // headless: no frame for this long while input comes ends the run; 0: no watch
  int cpu_class = 9;
  std::optional<uint32_t> seed;
  int scale = 0;  // 0: the largest integer scale that fits
  bool fullscreen = false;
  std::optional<long> dev_passcode;
  EmsFault ems_fault = EmsFault::none;
  uint32_t ems_map_fails_after = 0;
  bool sb_present = true;
  uint16_t sb_port = 0x220;
  int sb_irq = 5;
};

// A value a program cannot use: names the variable.
struct SettingsError : std::runtime_error {
  std::string variable;
  SettingsError(std::string var, const std::string& what)
      : std::runtime_error(what), variable(std::move(var)) {}
};

using EnvLookup = std::function<const char*(const char*)>;

// Reads every KAVOST_ variable; throws SettingsError on an unusable value.
Settings parse_settings(const EnvLookup& lookup);

// The settings of this run (set once by the program's start).
const Settings& settings();
void set_settings(const Settings& s);

}  // namespace platform
