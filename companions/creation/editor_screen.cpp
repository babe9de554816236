#include "companions/creation/editor_screen.h"

#include "companions/common/screen.h"
#include "companions/creation/edited_party.h"
#include "lib/font_text.h"
#include "lib/video.h"

namespace creation {
namespace {

constexpr lib::ScreenBufferId background = 1, strip = 2, frame = 5;
constexpr int transparent = -1;

void draw_portrait(const records::Hero& hero, int x, int y) {
  lib::copy_rect(strip, portrait_pitch * hero.portrait, 0, portrait_width, portrait_height, frame, x, y);
}

void draw_name(const records::Hero& hero, int x, int y, int colour) {
  lib::draw_text(frame, name_to_draw(hero).data(), x, y, colour, transparent);
}

void draw_column(int i) {
  const records::Hero& hero = party[size_t(i)];
  const int dx = column_pitch * i;
  draw_name(hero, 50 + dx, 140, i == selected_hero ? selected_name_colour : other_name_colour);
  draw_portrait(hero, 51 + dx, 100);
  lib::draw_number(frame, hero.hit_points_max, 106 + dx, 104, detail_colour, transparent);
  lib::draw_number(frame, hero.magic_max, 106 + dx, 121, detail_colour, transparent);
}

void draw_selected_details() {
  const records::Hero& hero = selected();
  draw_name(hero, 10, 22, detail_colour);
  lib::draw_number_right(frame, selected_hero + 1, 62, 65, detail_colour, transparent);
  lib::draw_text(frame, hero.sex == 0 ? "WEIBLICH" : "MAENNLICH", 10, 42, detail_colour, transparent);
  draw_portrait(hero, 110, 10);
  lib::draw_number(frame, hero.hit_points_max, 221, 21, detail_colour, transparent);
  lib::draw_number(frame, hero.magic_max, 259, 21, detail_colour, transparent);
}

}  // namespace

void draw_editor_frame() {
  companions::copy_buffer(background, frame);
  for (int i = 0; i < records::party_size; ++i) draw_column(i);
  draw_selected_details();
}

}  // namespace creation
