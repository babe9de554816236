// The rectangles the first-person view cuts from the floor's two wall kits
// (screen buffers 1 and 2) and pastes into the back buffer. The table is
// constant data shared by the game and the data-set painter, which paints
// each rectangle of the kits for the place it is pasted to.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

struct ViewSprite {
  uint8_t source_buffer = 0;   // 1 or 2: the wall kit it is cut from
  uint16_t source_offset = 0;  // y x 320 + x of the top-left source pixel
  uint16_t dest_offset = 0;    // y x 320 + x of the top-left pixel in buffer 5
  uint16_t width = 0;
  uint16_t height = 0;
};

constexpr int view_sprite_count = 251;

// The view window of the back buffer that every destination lies in.
constexpr int view_window_left = 32;
constexpr int view_window_right = 207;
constexpr int view_window_top = 0;
constexpr int view_window_bottom = 119;

namespace view_sprite_detail {
constexpr ViewSprite at(int buffer, int sx, int sy, int dx, int dy, int w, int h) {
  return {uint8_t(buffer), uint16_t(sy * 320 + sx), uint16_t(dy * 320 + dx), uint16_t(w), uint16_t(h)};
}
}  // namespace view_sprite_detail

// Entries never drawn are zero: width 0 pastes nothing.
inline constexpr std::array<ViewSprite, view_sprite_count> view_sprites = [] {
  using view_sprite_detail::at;
  return std::array<ViewSprite, view_sprite_count>{{
    {},  // 0: never drawn
    at(1, 0, 0, 56, 8, 128, 96),  // 1: wall, slot 17
    at(1, 0, 0, 184, 8, 24, 96),  // 2: wall, slot 18 (second)
    at(1, 104, 0, 32, 8, 24, 96),  // 3: wall, slot 16 (second)
    at(1, 176, 0, 32, 0, 24, 120),  // 4: wall, slot 21
    at(1, 296, 0, 184, 0, 24, 120),  // 5: wall, slot 23
    at(1, 0, 97, 79, 20, 82, 59),  // 6: wall, slot 12
    at(1, 32, 97, 32, 20, 48, 59),  // 7: wall, slot 11 (first)
    at(1, 0, 97, 160, 20, 48, 59),  // 8: wall, slot 13 (second)
    at(1, 200, 0, 56, 0, 24, 103),  // 9: wall, slot 16 (first)
    at(1, 272, 0, 160, 0, 24, 103),  // 10: wall, slot 18 (first)
    at(1, 83, 97, 96, 27, 48, 37),  // 11: wall, slot 7
    at(1, 83, 97, 48, 27, 48, 37),  // 12: wall, slot 6 (second)
    at(1, 83, 97, 144, 27, 48, 37),  // 13: wall, slot 8 (second)
    at(1, 114, 97, 32, 27, 16, 37),  // 14: wall, slot 5 (second)
    at(1, 83, 97, 192, 27, 16, 37),  // 15: wall, slot 9 (second)
    at(1, 224, 0, 80, 0, 16, 79),  // 16: wall, slot 11 (second)
    at(1, 256, 0, 144, 0, 16, 79),  // 17: wall, slot 13 (first)
    at(1, 240, 0, 96, 0, 7, 63),  // 18: wall, slot 6 (first)
    at(1, 249, 0, 137, 0, 8, 63),  // 19: wall, slot 8 (first)
    at(1, 1, 157, 32, 26, 16, 42),  // 20: wall, slot 10
    at(1, 18, 157, 192, 26, 16, 42),  // 21: wall, slot 14
    at(1, 35, 157, 48, 28, 25, 36),  // 22: wall, slot 5 (first)
    at(1, 59, 157, 167, 28, 25, 36),  // 23: wall, slot 9 (first)
    at(1, 277, 121, 66, 14, 21, 78),  // 24: door frame, slot 17 (first)
    at(1, 299, 121, 153, 14, 21, 78),  // 25: door frame, slot 17 (second)
    at(1, 255, 121, 87, 24, 10, 48),  // 26: door frame, slot 12 (first)
    at(1, 266, 121, 143, 24, 10, 48),  // 27: door frame, slot 12 (second)
    at(1, 129, 0, 99, 30, 6, 29),  // 28: door frame, slot 7 (first)
    at(1, 136, 0, 135, 30, 6, 29),  // 29: door frame, slot 7 (second)
    at(2, 0, 0, 82, 14, 76, 72),  // 30: door leaf style 1 closed, slot 17
    at(2, 0, 18, 82, 14, 76, 54),  // 31: door leaf style 1 1 step open, slot 17
    at(2, 0, 36, 82, 14, 76, 36),  // 32: door leaf style 1 2 steps open, slot 17
    at(2, 0, 54, 82, 14, 76, 18),  // 33: door leaf style 1 3 steps open, slot 17
    at(2, 154, 0, 94, 24, 52, 46),  // 34: door leaf style 1 closed, slot 12
    at(2, 154, 10, 94, 24, 52, 36),  // 35: door leaf style 1 1 step open, slot 12
    at(2, 154, 22, 94, 24, 52, 24),  // 36: door leaf style 1 2 steps open, slot 12
    at(2, 154, 38, 94, 24, 52, 8),  // 37: door leaf style 1 3 steps open, slot 12
    at(2, 260, 0, 104, 30, 32, 28),  // 38: door leaf style 1 closed, slot 7
    at(2, 260, 7, 104, 30, 32, 21),  // 39: door leaf style 1 1 step open, slot 7
    at(2, 260, 14, 104, 30, 32, 14),  // 40: door leaf style 1 2 steps open, slot 7
    at(2, 260, 21, 104, 30, 32, 7),  // 41: door leaf style 1 3 steps open, slot 7
    at(1, 255, 121, 32, 24, 10, 48),  // 42: door frame, slot 11
    at(1, 266, 121, 198, 24, 10, 48),  // 43: door frame, slot 13
    at(2, 154, 0, 39, 24, 40, 46),  // 44: door leaf style 1 closed, slot 11
    at(2, 154, 10, 39, 24, 40, 36),  // 45: door leaf style 1 1 step open, slot 11
    at(2, 154, 22, 39, 24, 40, 24),  // 46: door leaf style 1 2 steps open, slot 11
    at(2, 154, 38, 39, 24, 40, 8),  // 47: door leaf style 1 3 steps open, slot 11
    at(2, 166, 0, 161, 24, 40, 46),  // 48: door leaf style 1 closed, slot 13
    at(2, 166, 10, 161, 24, 40, 36),  // 49: door leaf style 1 1 step open, slot 13
    at(2, 166, 22, 161, 24, 40, 24),  // 50: door leaf style 1 2 steps open, slot 13
    at(2, 166, 38, 161, 24, 40, 8),  // 51: door leaf style 1 3 steps open, slot 13
    {},  // 52: never drawn
    {},  // 53: never drawn
    {},  // 54: never drawn
    {},  // 55: never drawn
    {},  // 56: never drawn
    {},  // 57: never drawn
    {},  // 58: never drawn
    {},  // 59: never drawn
    at(2, 188, 47, 104, 32, 32, 28),  // 60: decoration 180 front, slot 17
    at(2, 260, 29, 104, 32, 32, 28),  // 61: decoration 160 front, slot 17
    at(2, 221, 47, 113, 36, 16, 14),  // 62: decoration 180 front, slot 12
    at(2, 293, 29, 113, 37, 16, 14),  // 63: decoration 160 front, slot 12
    at(2, 221, 62, 115, 38, 8, 7),  // 64: decoration 180 front, slot 7
    at(2, 293, 44, 115, 38, 8, 7),  // 65: decoration 160 front, slot 7
    at(2, 221, 47, 33, 36, 16, 14),  // 66: decoration 180 front, slot 11
    at(2, 293, 29, 34, 37, 16, 14),  // 67: decoration 160 front, slot 11
    at(2, 221, 47, 191, 36, 16, 14),  // 68: decoration 180 front, slot 13
    at(2, 293, 29, 191, 37, 16, 14),  // 69: decoration 160 front, slot 13
    at(2, 221, 62, 67, 38, 8, 7),  // 70: decoration 180 front, slot 6
    at(2, 293, 44, 67, 38, 8, 7),  // 71: decoration 160 front, slot 6
    at(2, 221, 62, 163, 38, 8, 7),  // 72: decoration 180 front, slot 8
    at(2, 293, 44, 163, 38, 8, 7),  // 73: decoration 160 front, slot 8
    at(2, 238, 47, 61, 35, 6, 22),  // 74: decoration 180 side, slot 16
    at(2, 245, 47, 173, 35, 6, 22),  // 75: decoration 180 side, slot 18
    at(2, 293, 6, 61, 35, 6, 22),  // 76: decoration 160 side, slot 16
    at(2, 300, 6, 173, 35, 6, 22),  // 77: decoration 160 side, slot 18
    at(2, 252, 47, 84, 38, 3, 12),  // 78: decoration 180 side, slot 11
    at(2, 256, 47, 153, 38, 3, 12),  // 79: decoration 180 side, slot 13
    at(2, 311, 29, 84, 38, 3, 12),  // 80: decoration 160 and 210 side, slot 11
    at(2, 315, 29, 153, 38, 3, 12),  // 81: decoration 160 and 210 side, slot 13
    at(2, 231, 63, 95, 40, 2, 6),  // 82: decoration 180 side, slot 6
    at(2, 234, 63, 142, 40, 2, 6),  // 83: decoration 180 side, slot 8
    at(2, 302, 44, 95, 40, 2, 6),  // 84: decoration 160 and 210 side, slot 6
    at(2, 305, 44, 142, 40, 2, 6),  // 85: decoration 160 and 210 side, slot 8
    at(2, 221, 70, 114, 43, 15, 8),  // 86: decoration 150 front, slot 17
    at(2, 237, 70, 114, 43, 15, 8),  // 87: decoration 154 front, slot 17
    at(2, 293, 1, 117, 42, 7, 4),  // 88: decoration 150 front, slot 12
    at(2, 301, 1, 117, 42, 7, 4),  // 89: decoration 154 front, slot 12
    at(2, 293, 1, 39, 42, 7, 4),  // 90: decoration 150 front, slot 11
    at(2, 301, 1, 39, 42, 7, 4),  // 91: decoration 154 front, slot 11
    at(2, 293, 1, 193, 42, 7, 4),  // 92: decoration 150 front, slot 13
    at(2, 301, 1, 193, 42, 7, 4),  // 93: decoration 154 front, slot 13
    at(2, 313, 1, 117, 42, 3, 2),  // 94: decoration 150 and 154 front, slot 7
    at(2, 313, 1, 69, 42, 3, 2),  // 95: decoration 150 and 154 front, slot 6
    at(2, 313, 1, 165, 42, 3, 2),  // 96: decoration 150 and 154 front, slot 8
    at(2, 309, 4, 67, 46, 6, 2),  // 97: decoration 150 and 154 side, slot 16
    at(2, 309, 7, 167, 46, 6, 2),  // 98: decoration 150 and 154 side, slot 18
    at(2, 313, 1, 89, 43, 2, 2),  // 99: decoration 150 and 154 side, slot 11
    at(2, 313, 1, 149, 44, 2, 2),  // 100: decoration 150 and 154 side, slot 13
    at(1, 132, 121, 84, 81, 72, 18),  // 101: hole (109, 110), slot 17
    {},  // 102: never drawn
    at(1, 205, 121, 96, 66, 46, 10),  // 103: hole (109, 110), slot 12
    {},  // 104: never drawn
    at(1, 100, 135, 104, 57, 31, 5),  // 105: hole (109, 110), slot 7
    {},  // 106: never drawn
    at(1, 188, 121, 32, 81, 16, 18),  // 107: hole (109, 110), slot 16
    at(1, 132, 121, 192, 81, 16, 18),  // 108: hole (109, 110), slot 18
    at(1, 216, 121, 32, 66, 34, 10),  // 109: hole (109, 110), slot 11
    at(1, 205, 121, 174, 66, 34, 10),  // 110: hole (109, 110), slot 13
    at(1, 100, 135, 65, 57, 31, 5),  // 111: hole (109, 110), slot 6
    at(1, 100, 135, 144, 57, 31, 5),  // 112: hole (109, 110), slot 8
    at(2, 260, 0, 68, 30, 28, 28),  // 113: door leaf style 1 closed, slot 6
    at(2, 260, 7, 68, 30, 28, 21),  // 114: door leaf style 1 1 step open, slot 6
    at(2, 260, 14, 68, 30, 28, 14),  // 115: door leaf style 1 2 steps open, slot 6
    at(2, 260, 21, 68, 30, 28, 7),  // 116: door leaf style 1 3 steps open, slot 6
    at(2, 264, 0, 144, 30, 28, 28),  // 117: door leaf style 1 closed, slot 8
    at(2, 264, 7, 144, 30, 28, 21),  // 118: door leaf style 1 1 step open, slot 8
    at(2, 264, 14, 144, 30, 28, 14),  // 119: door leaf style 1 2 steps open, slot 8
    at(2, 264, 21, 144, 30, 28, 7),  // 120: door leaf style 1 3 steps open, slot 8
    at(1, 129, 0, 63, 30, 6, 29),  // 121: door frame, slot 6
    at(1, 136, 0, 172, 30, 6, 29),  // 122: door frame, slot 8
    at(2, 16, 0, 32, 14, 24, 72),  // 123: door leaf style 1 closed, slot 16
    at(2, 16, 18, 32, 14, 24, 54),  // 124: door leaf style 1 1 step open, slot 16
    at(2, 16, 36, 32, 14, 24, 36),  // 125: door leaf style 1 2 steps open, slot 16
    at(2, 16, 54, 32, 14, 24, 18),  // 126: door leaf style 1 3 steps open, slot 16
    at(2, 16, 0, 184, 14, 24, 72),  // 127: door leaf style 1 closed, slot 18
    at(2, 16, 18, 184, 14, 24, 54),  // 128: door leaf style 1 1 step open, slot 18
    at(2, 16, 36, 184, 14, 24, 36),  // 129: door leaf style 1 2 steps open, slot 18
    at(2, 16, 54, 184, 14, 24, 18),  // 130: door leaf style 1 3 steps open, slot 18
    at(2, 0, 73, 80, 8, 80, 96),  // 131: stairs up (201), slot 17
    at(2, 81, 76, 80, 8, 80, 96),  // 132: stairs down (202), slot 17
    at(2, 162, 76, 96, 20, 48, 59),  // 133: stairs up (201), slot 12
    at(2, 212, 79, 96, 20, 48, 59),  // 134: stairs down (202), slot 12
    at(2, 178, 76, 32, 20, 32, 59),  // 135: stairs up (201), slot 11
    at(2, 229, 79, 32, 20, 32, 59),  // 136: stairs down (202), slot 11
    at(2, 162, 76, 176, 20, 32, 59),  // 137: stairs up (201), slot 13
    at(2, 212, 79, 176, 20, 32, 59),  // 138: stairs down (202), slot 13
    at(2, 252, 60, 113, 90, 4, 8),  // 139: decoration 168 front, slot 17
    at(2, 257, 60, 113, 90, 4, 8),  // 140: decoration 172 front, slot 17
    at(1, 132, 192, 81, 113, 77, 7),  // 141: pressure plate (111), slot 22
    at(1, 85, 185, 98, 82, 45, 14),  // 142: pressure plate (111), slot 17
    at(1, 120, 185, 32, 82, 10, 14),  // 143: pressure plate (111), slot 16
    at(1, 85, 185, 198, 82, 10, 14),  // 144: pressure plate (111), slot 18
    at(1, 105, 147, 107, 64, 26, 11),  // 145: pressure plate (111), slot 12
    at(1, 105, 147, 32, 64, 26, 11),  // 146: pressure plate (111), slot 11
    at(1, 105, 147, 182, 64, 26, 11),  // 147: pressure plate (111), slot 13
    at(1, 67, 194, 111, 56, 17, 6),  // 148: pressure plate (111), slot 7
    at(1, 67, 194, 72, 56, 17, 6),  // 149: pressure plate (111), slot 6
    at(1, 67, 194, 152, 56, 17, 6),  // 150: pressure plate (111), slot 8
    at(1, 143, 0, 104, 0, 32, 111),  // 151: open doorway with a wall ahead, slot 22
    at(2, 81, 173, 111, 100, 20, 20),  // 152: items lying, slot 22
    at(2, 102, 173, 113, 65, 18, 21),  // 153: items lying, slot 17
    at(2, 111, 173, 32, 65, 9, 21),  // 154: items lying, slot 16
    at(2, 102, 173, 201, 65, 7, 21),  // 155: items lying, slot 18
    at(2, 121, 173, 114, 57, 14, 13),  // 156: items lying, slot 12
    at(2, 121, 173, 53, 57, 14, 13),  // 157: items lying, slot 11
    at(2, 121, 173, 175, 57, 14, 13),  // 158: items lying, slot 13
    at(2, 136, 173, 116, 51, 9, 10),  // 159: items lying, slot 7
    at(2, 136, 173, 76, 51, 9, 10),  // 160: items lying, slot 6
    at(2, 136, 173, 157, 51, 9, 10),  // 161: items lying, slot 8
    at(2, 262, 58, 104, 32, 32, 28),  // 162: decoration 210 front, slot 17
    at(2, 262, 87, 113, 37, 16, 14),  // 163: decoration 210 front, slot 12
    at(2, 262, 102, 115, 38, 8, 7),  // 164: decoration 210 front, slot 7
    at(2, 262, 87, 34, 37, 16, 14),  // 165: decoration 210 front, slot 11
    at(2, 262, 87, 191, 37, 16, 14),  // 166: decoration 210 front, slot 13
    at(2, 262, 102, 67, 38, 8, 7),  // 167: decoration 210 front, slot 6
    at(2, 262, 102, 163, 38, 8, 7),  // 168: decoration 210 front, slot 8
    at(2, 279, 87, 61, 35, 6, 22),  // 169: decoration 210 side, slot 16
    at(2, 286, 87, 173, 35, 6, 22),  // 170: decoration 210 side, slot 18
    at(2, 162, 139, 108, 38, 28, 18),  // 171: one-sided d 0 front, slot 17
    at(2, 191, 139, 108, 38, 28, 18),  // 172: one-sided d 1 front, slot 17
    at(2, 220, 139, 108, 38, 28, 18),  // 173: one-sided d 2 front, slot 17
    at(2, 249, 139, 108, 38, 28, 18),  // 174: one-sided d 3 front, slot 17
    at(2, 162, 158, 111, 39, 18, 11),  // 175: one-sided d 0 front, slot 12
    at(2, 181, 158, 111, 39, 18, 11),  // 176: one-sided d 1 front, slot 12
    at(2, 200, 158, 111, 39, 18, 11),  // 177: one-sided d 2 front, slot 12
    at(2, 219, 158, 111, 39, 18, 11),  // 178: one-sided d 3 front, slot 12
    at(2, 238, 158, 114, 38, 9, 7),  // 179: one-sided d 0 front, slot 7
    at(2, 248, 158, 114, 38, 9, 7),  // 180: one-sided d 1 front, slot 7
    at(2, 258, 158, 114, 38, 9, 7),  // 181: one-sided d 2 front, slot 7
    at(2, 268, 158, 114, 38, 9, 7),  // 182: one-sided d 3 front, slot 7
    at(2, 162, 158, 33, 39, 18, 11),  // 183: one-sided d 0 front, slot 11
    at(2, 181, 158, 33, 39, 18, 11),  // 184: one-sided d 1 front, slot 11
    at(2, 200, 158, 33, 39, 18, 11),  // 185: one-sided d 2 front, slot 11
    at(2, 219, 158, 33, 39, 18, 11),  // 186: one-sided d 3 front, slot 11
    at(2, 162, 158, 190, 39, 18, 11),  // 187: one-sided d 0 front, slot 13
    at(2, 181, 158, 190, 39, 18, 11),  // 188: one-sided d 1 front, slot 13
    at(2, 200, 158, 190, 39, 18, 11),  // 189: one-sided d 2 front, slot 13
    at(2, 219, 158, 190, 39, 18, 11),  // 190: one-sided d 3 front, slot 13
    at(2, 238, 158, 66, 38, 9, 7),  // 191: one-sided d 0 front, slot 6
    at(2, 248, 158, 66, 38, 9, 7),  // 192: one-sided d 1 front, slot 6
    at(2, 258, 158, 66, 38, 9, 7),  // 193: one-sided d 2 front, slot 6
    at(2, 268, 158, 66, 38, 9, 7),  // 194: one-sided d 3 front, slot 6
    at(2, 238, 158, 162, 38, 9, 7),  // 195: one-sided d 0 front, slot 8
    at(2, 248, 158, 162, 38, 9, 7),  // 196: one-sided d 1 front, slot 8
    at(2, 258, 158, 162, 38, 9, 7),  // 197: one-sided d 2 front, slot 8
    at(2, 268, 158, 162, 38, 9, 7),  // 198: one-sided d 3 front, slot 8
    at(2, 262, 110, 66, 35, 6, 20),  // 199: one-sided side, slot 16 (d = 3)
    at(2, 269, 110, 168, 35, 6, 20),  // 200: one-sided side, slot 18 (d = 3)
    at(2, 276, 110, 66, 35, 6, 20),  // 201: one-sided side, slot 16 (d = 0 and 2)
    at(2, 283, 110, 168, 35, 6, 20),  // 202: one-sided side, slot 18 (d = 0 and 2)
    at(2, 293, 87, 66, 35, 6, 20),  // 203: one-sided side, slot 16 (d = 1)
    at(2, 293, 108, 168, 35, 6, 20),  // 204: one-sided side, slot 18 (d = 1)
    at(2, 295, 74, 88, 37, 3, 12),  // 205: one-sided side, slot 11 (any d)
    at(2, 295, 61, 149, 37, 3, 12),  // 206: one-sided side, slot 13 (any d)
    at(1, 132, 159, 108, 44, 25, 32),  // 207: decoration 164 front, slot 17
    at(1, 158, 159, 111, 41, 14, 18),  // 208: decoration 164 front, slot 12
    at(2, 77, 0, 82, 14, 76, 72),  // 209: door leaf style 2 closed, slot 17
    at(2, 77, 18, 82, 14, 76, 54),  // 210: door leaf style 2 1 step open, slot 17
    at(2, 77, 36, 82, 14, 76, 36),  // 211: door leaf style 2 2 steps open, slot 17
    at(2, 77, 54, 82, 14, 76, 18),  // 212: door leaf style 2 3 steps open, slot 17
    at(2, 207, 0, 94, 24, 52, 46),  // 213: door leaf style 2 closed, slot 12
    at(2, 207, 10, 94, 24, 52, 36),  // 214: door leaf style 2 1 step open, slot 12
    at(2, 207, 22, 94, 24, 52, 24),  // 215: door leaf style 2 2 steps open, slot 12
    at(2, 207, 38, 94, 24, 52, 8),  // 216: door leaf style 2 3 steps open, slot 12
    at(2, 154, 47, 104, 30, 32, 28),  // 217: door leaf style 2 closed, slot 7
    at(2, 154, 54, 104, 30, 32, 21),  // 218: door leaf style 2 1 step open, slot 7
    at(2, 154, 61, 104, 30, 32, 14),  // 219: door leaf style 2 2 steps open, slot 7
    at(2, 154, 68, 104, 30, 32, 7),  // 220: door leaf style 2 3 steps open, slot 7
    at(2, 207, 0, 39, 24, 40, 46),  // 221: door leaf style 2 closed, slot 11
    at(2, 207, 10, 39, 24, 40, 36),  // 222: door leaf style 2 1 step open, slot 11
    at(2, 207, 22, 39, 24, 40, 24),  // 223: door leaf style 2 2 steps open, slot 11
    at(2, 207, 38, 39, 24, 40, 8),  // 224: door leaf style 2 3 steps open, slot 11
    at(2, 219, 0, 161, 24, 40, 46),  // 225: door leaf style 2 closed, slot 13
    at(2, 219, 10, 161, 24, 40, 36),  // 226: door leaf style 2 1 step open, slot 13
    at(2, 219, 22, 161, 24, 40, 24),  // 227: door leaf style 2 2 steps open, slot 13
    at(2, 219, 38, 161, 24, 40, 8),  // 228: door leaf style 2 3 steps open, slot 13
    {},  // 229: never drawn
    {},  // 230: never drawn
    {},  // 231: never drawn
    {},  // 232: never drawn
    at(2, 154, 47, 68, 30, 28, 28),  // 233: door leaf style 2 closed, slot 6
    at(2, 154, 54, 68, 30, 28, 21),  // 234: door leaf style 2 1 step open, slot 6
    at(2, 154, 61, 68, 30, 28, 14),  // 235: door leaf style 2 2 steps open, slot 6
    at(2, 154, 68, 68, 30, 28, 7),  // 236: door leaf style 2 3 steps open, slot 6
    at(2, 158, 47, 144, 30, 28, 28),  // 237: door leaf style 2 closed, slot 8
    at(2, 158, 54, 144, 30, 28, 21),  // 238: door leaf style 2 1 step open, slot 8
    at(2, 158, 61, 144, 30, 28, 14),  // 239: door leaf style 2 2 steps open, slot 8
    at(2, 154, 68, 144, 30, 28, 7),  // 240: door leaf style 2 3 steps open, slot 8
    {},  // 241: never drawn
    {},  // 242: never drawn
    at(2, 94, 0, 32, 14, 24, 72),  // 243: door leaf style 2 closed, slot 16
    at(2, 94, 18, 32, 14, 24, 54),  // 244: door leaf style 2 1 step open, slot 16
    at(2, 94, 36, 32, 14, 24, 36),  // 245: door leaf style 2 2 steps open, slot 16
    at(2, 94, 54, 32, 14, 24, 18),  // 246: door leaf style 2 3 steps open, slot 16
    at(2, 94, 0, 184, 14, 24, 72),  // 247: door leaf style 2 closed, slot 18
    at(2, 94, 18, 184, 14, 24, 54),  // 248: door leaf style 2 1 step open, slot 18
    at(2, 94, 36, 184, 14, 24, 36),  // 249: door leaf style 2 2 steps open, slot 18
    at(2, 94, 54, 184, 14, 24, 18),  // 250: door leaf style 2 3 steps open, slot 18
  }};
}();

constexpr int sprite_x(uint16_t offset) { return offset % 320; }
constexpr int sprite_y(uint16_t offset) { return offset / 320; }

// True for the entries the view draws (every other entry is zero).
constexpr bool is_drawn_view_sprite(int n) {
  return n >= 0 && n < view_sprite_count && view_sprites[std::size_t(n)].source_buffer != 0;
}

}  // namespace game
