// Where the setup screen's choices lie: the click zones and the underlines
// that mark the choice in force. The program tests clicks against these and
// draws the lines; the data set paints the picture under them from the same
// table, so that every label sits where its zone and its line are.
#pragma once
#include <array>
#include <cstdint>

namespace companions::intro {

// Both bounds inclusive.
struct Span {
  int from, to;
  constexpr bool holds(int v) const { return v >= from && v <= to; }
};

struct Zone {
  Span x, y;
  constexpr bool holds(int px, int py) const { return x.holds(px) && y.holds(py); }
};

// A choice of a row by x, and the line that marks it: from (x.from, y) to (x.to, y).
struct RowChoice {
  int16_t value;
  Span zone_x;
  Span line_x;
};

constexpr Zone sound_on_zone{{50, 152}, {67, 95}};
constexpr Zone sound_off_zone{{169, 271}, {67, 95}};
constexpr Zone port_row{{59, 265}, {107, 123}};
constexpr Zone irq_row{{59, 265}, {128, 144}};
constexpr Zone ok_zone{{122, 193}, {152, 168}};

constexpr int sound_line_y = 99;
constexpr Span sound_on_line{49, 153};
constexpr Span sound_off_line{168, 272};
constexpr uint8_t sound_line_colour = 255;

constexpr int port_line_y = 122;
constexpr std::array<RowChoice, 6> port_choices = {{
    {210, {59, 100}, {77, 97}},
    {220, {101, 132}, {107, 128}},
    {230, {133, 163}, {138, 159}},
    {240, {164, 194}, {170, 189}},
    {250, {195, 224}, {199, 220}},
    {260, {225, 265}, {230, 251}},
}};

constexpr int irq_line_y = 143;
constexpr std::array<RowChoice, 4> irq_choices = {{
    {2, {59, 106}, {66, 102}},
    {3, {107, 155}, {117, 151}},
    {5, {156, 208}, {167, 203}},
    {7, {209, 265}, {220, 255}},
}};

constexpr uint8_t choice_line_colour = 192;

// Each row's choices cover its zone's x range in order, with no gap.
template <size_t N>
constexpr bool choices_cover(const std::array<RowChoice, N>& row, Span x) {
  int next = x.from;
  for (const RowChoice& c : row) {
    if (c.zone_x.from != next) return false;
    next = c.zone_x.to + 1;
  }
  return next == x.to + 1;
}
static_assert(choices_cover(port_choices, port_row.x));
static_assert(choices_cover(irq_choices, irq_row.x));

}  // namespace companions::intro
