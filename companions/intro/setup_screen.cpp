#include "companions/intro/setup_screen.h"

#include "companions/common/pointer.h"
#include "companions/intro/setup_layout.h"
#include "lib/pointer.h"

namespace companions::intro {

namespace {

constexpr lib::ScreenBufferId picture = 1, frame = 5;

template <size_t N>
const RowChoice* choice_for_value(const std::array<RowChoice, N>& row, int16_t value) {
  for (const RowChoice& c : row)
    if (c.value == value) return &c;
  return nullptr;
}

template <size_t N>
const RowChoice* choice_at_x(const std::array<RowChoice, N>& row, int x) {
  for (const RowChoice& c : row)
    if (c.zone_x.holds(x)) return &c;
  return nullptr;
}

void draw_row_line(Span x, int y, uint8_t colour, uint16_t seg) { lib::draw_line(x.from, y, x.to, y, colour, seg); }

}  // namespace

void draw_underlines(const records::SoundSettings& s, lib::ScreenBufferId into) {
  const uint16_t seg = lib::surface_segment(into);
  draw_row_line(records::sound_wanted(s) ? sound_on_line : sound_off_line, sound_line_y, sound_line_colour, seg);
  if (const RowChoice* port = choice_for_value(port_choices, s.port_code))
    draw_row_line(port->line_x, port_line_y, choice_line_colour, seg);
  if (const RowChoice* irq = choice_for_value(irq_choices, s.irq))
    draw_row_line(irq->line_x, irq_line_y, choice_line_colour, seg);
}

SetupClick apply_setup_click(records::SoundSettings& s, int x, int y) {
  if (sound_on_zone.holds(x, y)) {
    s.sound_on = 1;
  } else if (sound_off_zone.holds(x, y)) {
    s.sound_on = 0;
  } else if (port_row.holds(x, y)) {
    // The row's x range is covered by its choices without a gap.
    s.port_code = choice_at_x(port_choices, x)->value;
  } else if (irq_row.holds(x, y)) {
    s.irq = choice_at_x(irq_choices, x)->value;
  } else if (ok_zone.holds(x, y)) {
    return SetupClick::ok;
  } else {
    return SetupClick::nothing;
  }
  return SetupClick::changed;
}

void run_setup_screen(records::SoundSettings& s) {
  for (;;) {
    lib::copy_buffer(picture, frame);
    draw_underlines(s, frame);
    lib::copy_buffer(frame, lib::BUFFER_SCREEN);
    lib::pointer_show();
    wait_for_click();
    lib::pointer_hide();
    if (apply_setup_click(s, lib::pointer_x, lib::pointer_y) == SetupClick::ok) return;
  }
}

}  // namespace companions::intro
