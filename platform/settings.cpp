#include "platform/settings.h"

#include <charconv>
#include <string_view>

namespace platform {
namespace {

Settings g_settings;
constexpr size_t passcode_digits_max = 7;

template <typename T>
std::optional<T> parse_number(std::string_view text, int base = 10) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops at the first character it cannot use, so the end check rejects "12x" as well
  // as a leading space or plus sign; overflow arrives through ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Both bounds are inclusive, and the error carries the variable's name and the rejected text.
template <typename T>
T number_or_throw(const char* var, std::string_view text, T lo, T hi) {
  auto v = parse_number<T>(text);
  if (!v || *v < lo || *v > hi)
    throw SettingsError(var, std::string(var) + ": not a usable number: \"" + std::string(text) + "\"");
  return *v;
}

void parse_ems(Settings& s, std::string_view v) {
  constexpr std::string_view after = "map-fails-after=";
  if (v == "ok") s.ems_fault = EmsFault::none;
  else if (v == "absent") s.ems_fault = EmsFault::absent;
  else if (v == "few-pages") s.ems_fault = EmsFault::few_pages;
  else if (v == "alloc-fails") s.ems_fault = EmsFault::alloc_fails;
  else if (v == "free-fails") s.ems_fault = EmsFault::free_fails;
  else if (v.substr(0, after.size()) == after) {
    s.ems_fault = EmsFault::map_fails_after;
    s.ems_map_fails_after =
        number_or_throw<uint32_t>("KAVOST_EMS", v.substr(after.size()), 0, 1000000000u);
  } else {
    throw SettingsError("KAVOST_EMS", "KAVOST_EMS: unknown value \"" + std::string(v) + "\"");
  }
}

void parse_sb(Settings& s, std::string_view v) {
  if (v == "none") {
    s.sb_present = false;
    return;
  }
  auto colon = v.find(':');
  auto bad = [&] {
    return SettingsError("KAVOST_SB", "KAVOST_SB: expected none or PORT:LINE such as 220:5, not \"" +
                                          std::string(v) + "\"");
  };
  if (colon == std::string_view::npos) throw bad();
  // The port is read as hexadecimal without a prefix: "220" gives 0x220, but "0x220" stops at the
  // x and is refused.
  auto port = parse_number<uint16_t>(v.substr(0, colon), 16);
  auto line = parse_number<int>(v.substr(colon + 1));
  // The range and the zero low digit together leave 0x210, 0x220 and so on up to 0x260.
  if (!port || !line || *port < 0x210 || *port > 0x260 || (*port & 0xF) != 0) throw bad();
  if (*line != 2 && *line != 3 && *line != 5 && *line != 7) throw bad();
  s.sb_present = true;
  s.sb_port = *port;
  s.sb_irq = *line;
}

}  // namespace

Settings parse_settings(const EnvLookup& lookup) {
  Settings s;
  auto get = [&](const char* name) -> std::optional<std::string_view> {
    const char* v = lookup(name);
    if (!v) return std::nullopt;
    return std::string_view(v);
  };
  if (auto v = get("KAVOST_BACKEND")) {
    if (*v == "sdl") s.backend = BackendKind::sdl;
    else if (*v == "headless") s.backend = BackendKind::headless;
    else throw SettingsError("KAVOST_BACKEND", "KAVOST_BACKEND: expected sdl or headless, not \"" + std::string(*v) + "\"");
  }
  if (auto v = get("KAVOST_SCRIPT")) s.script_path = *v;
  if (auto v = get("KAVOST_TRACE")) s.trace_path = *v;
  if (auto v = get("KAVOST_SHOTS")) s.shots_dir = *v;
  if (auto v = get("KAVOST_RECORD")) s.record_path = *v;
  if (auto v = get("KAVOST_BUDGET_MS"))
    s.budget_ms = number_or_throw<uint64_t>("KAVOST_BUDGET_MS", *v, 1, 100000000000ull);
  if (auto v = get("KAVOST_HANG_MS"))
    s.hang_ms = number_or_throw<uint64_t>("KAVOST_HANG_MS", *v, 1, 100000000000ull);
  if (auto v = get("KAVOST_CPU_CLASS")) s.cpu_class = number_or_throw<int>("KAVOST_CPU_CLASS", *v, 6, 9);
  if (auto v = get("KAVOST_SEED")) s.seed = number_or_throw<uint32_t>("KAVOST_SEED", *v, 0, UINT32_MAX);
  if (auto v = get("KAVOST_SCALE")) s.scale = number_or_throw<int>("KAVOST_SCALE", *v, 1, 16);
  if (auto v = get("KAVOST_FULLSCREEN")) s.fullscreen = number_or_throw<int>("KAVOST_FULLSCREEN", *v, 0, 1) == 1;
  if (auto v = get("KAVOST_DEV_PASSCODE")) {
    // A secret: the message never repeats it. The menu's line takes 8
    // characters, so a code of up to 7 digits fits.
    auto code = parse_number<long>(*v);
    if (v->size() > passcode_digits_max || !code || *code < 0)
      throw SettingsError("KAVOST_DEV_PASSCODE", "KAVOST_DEV_PASSCODE: not a number of at most 7 digits");
    s.dev_passcode = *code;
  }
  if (auto v = get("KAVOST_EMS")) parse_ems(s, *v);
  if (auto v = get("KAVOST_SB")) parse_sb(s, *v);
  return s;
}

const Settings& settings() { return g_settings; }
// Copies over the same object, so references obtained earlier from settings() see the new values.
void set_settings(const Settings& s) { g_settings = s; }

}  // namespace platform
