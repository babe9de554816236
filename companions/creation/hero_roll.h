// The roll of a hero's maximum hit points and magic: a strong body gets less
// magic and a weak one more, so that no hero is good at everything.
#pragma once
#include <cstdint>

namespace creation {

struct RolledValues {
  int16_t hit_points_max;
  int16_t magic_max;
};

// From the draws a (0 to 19) and b (0 to 59): 30 + a and 30 + b, then 10 more
// magic below 40 hit points, then 10 hit points less above 80 magic, then 15
// hit points more below 50 magic. Hit points end in 20..64, magic in 30..99.
RolledValues rolled_values(int a, int b);

// Draws a, then b, from the one random generator and gives the selected hero
// the rolled maxima; its current hit points and magic stay as they are.
void roll_hero_values();

}  // namespace creation
