#include "companions/creation/editor_zones.h"

#include "companions/creation/edited_party.h"
#include "companions/creation/hero_roll.h"
#include "companions/creation/rename.h"

namespace creation {
namespace {

constexpr int last_hero = 2, last_portrait = 5;

bool within(int v, int low, int high) { return v >= low && v <= high; }

struct Span {
  int low, high;
  EditorZone zone;
};

constexpr Span hero_columns[] = {
    {51, 80, EditorZone::hero_0},
    {149, 178, EditorZone::hero_1},
    {247, 276, EditorZone::hero_2},
};

// Left to right; a click between two of them goes on to the later tests.
constexpr Span button_row[] = {
    {3, 25, EditorZone::previous_hero},       {27, 51, EditorZone::next_hero},
    {100, 124, EditorZone::previous_portrait}, {126, 148, EditorZone::next_portrait},
    {190, 214, EditorZone::female},           {216, 238, EditorZone::male},
};

EditorZone zone_in(const auto& spans, int x) {
  for (const Span& s : spans)
    if (within(x, s.low, s.high)) return s.zone;
  return EditorZone::none;
}

}  // namespace

EditorZone zone_at(int x, int y) {
  if (x >= 293 && y >= 175) return EditorZone::leave;
  if (within(y, 81, 129)) return zone_in(hero_columns, x);
  if (within(y, 61, 80)) {
    EditorZone z = zone_in(button_row, x);
    if (z != EditorZone::none) return z;
  }
  if (within(x, 150, 194) && within(y, 14, 34)) return EditorZone::roll;
  if (within(x, 5, 98) && within(y, 14, 33)) return EditorZone::rename;
  return EditorZone::none;
}

bool act_on_zone(EditorZone zone) {
  records::Hero& hero = selected();
  switch (zone) {
    case EditorZone::leave: return true;
    case EditorZone::hero_0: selected_hero = 0; break;
    case EditorZone::hero_1: selected_hero = 1; break;
    case EditorZone::hero_2: selected_hero = 2; break;
    case EditorZone::previous_hero:
      if (selected_hero != 0) --selected_hero;
      break;
    case EditorZone::next_hero:
      if (selected_hero != last_hero) ++selected_hero;
      break;
    case EditorZone::previous_portrait:
      if (hero.portrait != 0) --hero.portrait;
      break;
    case EditorZone::next_portrait:
      // A portrait above 5 from the file can only be lowered.
      if (hero.portrait < last_portrait) ++hero.portrait;
      break;
    case EditorZone::female: hero.sex = 0; break;
    case EditorZone::male: hero.sex = 1; break;
    case EditorZone::roll: roll_hero_values(); break;
    case EditorZone::rename: rename_selected_hero(); break;
    case EditorZone::none: break;
  }
  return false;
}

}  // namespace creation
