// Painting the monsters of the data set: each look is a figure of a few
// shaded shapes (a walker, a blob, a floating eye, a spider, a bat), drawn
// in any frame size from the same proportions, in three walking poses and
// an attack pose, and laid out in a monster sheet as the view cuts it: three
// bands by depth, four poses a band, the second look beside the first.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/palette.h"

namespace datagen::monsters {

enum class Kind { walker, blob, floater, spider, bat };
enum class Holds { nothing, club, staff, blade };

struct Look {
  Kind kind = Kind::walker;
  palette::Ramp body{};
  palette::Ramp accent{};
  palette::Ramp eyes{};
  Holds holds = Holds::nothing;
};

constexpr int pose_count = 4;  // 0 to 2 walking, 3 attacking
constexpr int attack_pose = 3;

// One frame of a look, w x h, colour 0 around it, a dark outline at its edge.
Canvas paint_monster(const Look& look, int pose, int w, int h);

// A 320 x 200 sheet: every frame of both looks where the view cuts it
// (game/monster_view.h), 0 elsewhere.
Canvas paint_monster_sheet(const Look& first, const Look& second);

}  // namespace datagen::monsters
