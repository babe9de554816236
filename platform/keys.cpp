#include "platform/keys.h"

#include <array>
#include <string>

namespace platform::keys {
namespace {

struct Named {
  std::string_view name;
  keyboard::Key key;
};

constexpr std::array<Named, 25> named_keys = {{
    {"up", {0, 72}},       {"down", {0, 80}},     {"left", {0, 75}},    {"right", {0, 77}},
    {"home", {0, 71}},     {"end", {0, 79}},      {"pgup", {0, 73}},    {"pgdn", {0, 81}},
    {"ins", {0, 82}},      {"del", {0, 83}},      {"enter", {13, 28}},  {"esc", {27, 1}},
    {"backspace", {8, 14}}, {"tab", {9, 15}},     {"space", {32, 57}},  {"f1", {0, 59}},
    {"f2", {0, 60}},       {"f3", {0, 61}},       {"f4", {0, 62}},      {"f5", {0, 63}},
    {"f6", {0, 64}},       {"f7", {0, 65}},       {"f8", {0, 66}},      {"f9", {0, 67}},
    {"f10", {0, 68}},
}};

// Scan codes of the letter keys a to z on the standard set.
constexpr std::array<uint8_t, 26> letter_scans = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

// The match is exact and case-sensitive: "up" is found, while "Up" gives nullopt.
std::optional<keyboard::Key> named(std::string_view name) {
  for (const auto& n : named_keys)
    if (n.name == name) return n.key;
  return std::nullopt;
}

std::optional<std::string_view> name_of(keyboard::Key key) {
  for (const auto& n : named_keys)
    if (n.key.ch == key.ch && n.key.scan == key.scan) return n.name;
  return std::nullopt;
}

keyboard::Key for_char(unsigned char c) {
  // Tested before the Ctrl range below, which also covers 8, 9 and 13: Backspace would otherwise
  // get the scan code of H.
  if (c == 13) return {13, 28};
  if (c == 27) return {27, 1};
  if (c == 8) return {8, 14};
  if (c == 9) return {9, 15};
  if (c >= 'a' && c <= 'z') return {c, letter_scans[size_t(c - 'a')]};
  if (c >= 'A' && c <= 'Z') return {c, letter_scans[size_t(c - 'A')]};
  // Ctrl+C arrives as 3, so index 2 gives scan code 46, the C key.
  if (c >= 1 && c <= 26) return {c, letter_scans[size_t(c - 1)]};
  if (c >= '1' && c <= '9') return {c, uint8_t(c - '1' + 2)};
  if (c == '0') return {c, 11};
  if (c == ' ') return {c, 57};
  // Other characters, punctuation included, keep their code but carry scan code 0.
  return {c, 0};
}

}  // namespace platform::keys
