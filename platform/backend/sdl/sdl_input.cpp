/*
 * Translates SDL input into terms of the emulated PC, keeping no state but a code page table built
 * on first use. A key press is tried against the fixed-place table, then the keypad table, then as
 * Ctrl+letter; otherwise it yields nothing and its character is expected through text_to_cp437.
 * Mouse positions are measured by to_driver against the rectangle that picture_area places in the
 * output.
 */
#include "platform/backend/sdl/sdl_input.h"

#include <algorithm>
#include <array>

#include "platform/keys.h"
#include "platform/trace.h"

namespace platform::sdl {
namespace {

struct ScanKey {
  SDL_Scancode scancode;
  keyboard::Key key;
};

// Keys found by their place on the keyboard, whatever the layout.
constexpr std::array<ScanKey, 25> place_keys = {{
    {SDL_SCANCODE_UP, {0, 72}},       {SDL_SCANCODE_DOWN, {0, 80}},     {SDL_SCANCODE_LEFT, {0, 75}},
    {SDL_SCANCODE_RIGHT, {0, 77}},    {SDL_SCANCODE_HOME, {0, 71}},     {SDL_SCANCODE_END, {0, 79}},
    {SDL_SCANCODE_PAGEUP, {0, 73}},   {SDL_SCANCODE_PAGEDOWN, {0, 81}}, {SDL_SCANCODE_INSERT, {0, 82}},
    {SDL_SCANCODE_DELETE, {0, 83}},   {SDL_SCANCODE_RETURN, {13, 28}},  {SDL_SCANCODE_KP_ENTER, {13, 28}},
    {SDL_SCANCODE_ESCAPE, {27, 1}},   {SDL_SCANCODE_BACKSPACE, {8, 14}}, {SDL_SCANCODE_TAB, {9, 15}},
    {SDL_SCANCODE_F1, {0, 59}},       {SDL_SCANCODE_F2, {0, 60}},       {SDL_SCANCODE_F3, {0, 61}},
    {SDL_SCANCODE_F4, {0, 62}},       {SDL_SCANCODE_F5, {0, 63}},       {SDL_SCANCODE_F6, {0, 64}},
    {SDL_SCANCODE_F7, {0, 65}},       {SDL_SCANCODE_F8, {0, 66}},       {SDL_SCANCODE_F9, {0, 67}},
    {SDL_SCANCODE_F10, {0, 68}},
}};

// The keypad's cursor block, which types digits instead while Num Lock is on.
constexpr std::array<ScanKey, 10> keypad_keys = {{
    {SDL_SCANCODE_KP_8, {0, 72}},
    {SDL_SCANCODE_KP_2, {0, 80}},
    {SDL_SCANCODE_KP_4, {0, 75}},
    {SDL_SCANCODE_KP_6, {0, 77}},
    {SDL_SCANCODE_KP_7, {0, 71}},
    {SDL_SCANCODE_KP_1, {0, 79}},
    {SDL_SCANCODE_KP_9, {0, 73}},
    {SDL_SCANCODE_KP_3, {0, 81}},
    {SDL_SCANCODE_KP_0, {0, 82}},
    {SDL_SCANCODE_KP_PERIOD, {0, 83}},
}};

std::optional<keyboard::Key> find(const auto& table, SDL_Scancode scancode) {
  for (const auto& k : table)
    if (k.scancode == scancode) return k.key;
  return std::nullopt;
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t sequence_length(unsigned char lead) {
  // Tested from the highest lead byte down: 0xE2 fails the first test and passes the second,
  // giving 3.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The upper half of the code page, by the UTF-8 of each byte.
std::optional<uint8_t> cp437_for(std::string_view sequence) {
  // Built once, on the first call; the index found plus 0x80 is the code, so index 2 gives 0x82.
  static const std::array<std::string, 128> upper = [] {
    std::array<std::string, 128> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = trace::cp437_to_utf8(static_cast<unsigned char>(0x80 + i));
    return t;
  }();
  for (size_t i = 0; i < upper.size(); ++i)
    if (upper[i] == sequence) return uint8_t(0x80 + i);
  return std::nullopt;
}

}  // namespace

std::optional<keyboard::Key> key_for_press(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mods) {
  if (auto k = find(place_keys, scancode)) return k;
  // Skipped with Num Lock on, because the same press then arrives as text too and would give two
  // keys.
  if (!(mods & KMOD_NUM))
    if (auto k = find(keypad_keys, scancode)) return k;
  // AltGr reports Ctrl and Alt on some systems; its characters come as text.
  bool ctrl_alone = (mods & KMOD_CTRL) && !(mods & (KMOD_ALT | KMOD_MODE));
  // Ctrl+C gives 'c' - 'a' + 1 = 3.
  if (ctrl_alone && sym >= SDLK_a && sym <= SDLK_z) return keys::for_char(uint8_t(sym - SDLK_a + 1));
  return std::nullopt;
}

bool is_fullscreen_toggle(SDL_Keycode sym, uint16_t mods) {
  return (mods & KMOD_ALT) && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER);
}

std::string text_to_cp437(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    // A sequence cut off by the end of the text is shortened to what is left, so the index cannot
    // pass the end.
    size_t n = std::min(sequence_length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    std::string_view seq = utf8.substr(i, n);
    i += n;
    if (n == 1) {
      auto c = static_cast<unsigned char>(seq[0]);
      if (c >= 0x20 && c < 0x7F) out += char(c);
    } else if (auto c = cp437_for(seq)) {
      out += char(*c);
    }
  }
  return out;
}

Rect picture_area(int out_w, int out_h) {
  int w = out_w, h = out_h;
  // Compares the shapes by cross-multiplying, without rounding: 1920 x 1080 gives 5760 > 4320, so
  // the height decides, w is 1440 and 240 pixels stay free on each side.
  if (int64_t(out_w) * 3 > int64_t(out_h) * 4) w = out_h * 4 / 3;
  else h = out_w * 3 / 4;
  // At least 1 x 1, because to_driver divides by both sizes.
  return {(out_w - w) / 2, (out_h - h) / 2, std::max(w, 1), std::max(h, 1)};
}

DriverPoint to_driver(const Rect& picture, int out_x, int out_y) {
  // With the picture at x 240 and 1440 wide, out_x 960 gives 720 * 640 / 1440 = 320.
  int64_t x = int64_t(out_x - picture.x) * 640 / picture.w;
  int64_t y = int64_t(out_y - picture.y) * 200 / picture.h;
  return {int(std::clamp<int64_t>(x, 0, 639)), int(std::clamp<int64_t>(y, 0, 199))};
}

}  // namespace platform::sdl
