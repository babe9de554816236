#include "companions/creation/hero_roll.h"

#include "companions/creation/edited_party.h"
#include "lib/random.h"

namespace creation {

RolledValues rolled_values(int a, int b) {
  int hit_points = 30 + a, magic = 30 + b;
  if (hit_points < 40) magic += 10;
  if (magic > 80) hit_points -= 10;
  if (magic < 50) hit_points += 15;
  return {int16_t(hit_points), int16_t(magic)};
}

void roll_hero_values() {
  const int a = lib::random_below(20);
  const int b = lib::random_below(60);
  const RolledValues v = rolled_values(a, b);
  selected().hit_points_max = v.hit_points_max;
  selected().magic_max = v.magic_max;
}

}  // namespace creation
