// The ending: a figure that comes near over the master's hall and is gone,
// the hall's door sliding open, narrated pages, a last walk of the party
// through the floor it stands on, seen in the view, and a closing slide
// show with narration. Four clicks carry it on.
//
// The frame plays it once the exit code has become 222 and shuts the game
// down after it; the developer menu plays it and the game goes on. It puts
// back the party's cell, floor and facing and the floor's pictures, and
// leaves the music as it set it. The walk's world ticks move the world on
// (monsters act); no arrival rules run.
//
// Each narration and each sound after the figure's is waited for: while it
// plays, at most the clip's length and a second more, then 100 ms; with
// sound off the wait passes at once.
//
// Trace: `ending start` as it begins, `ending end` as it returns.
#pragma once
#include <array>
#include <cstdint>

#include "game/world/position.h"

namespace game {

struct EndingView {
  Facing facing;
  int16_t cell;
};

// The walk: north on 91 and 61, east along row 2, south at its end, then
// west along row 12.
inline constexpr std::array<EndingView, 18> ending_walk = {{
    {facing_north, 91}, {facing_north, 61}, {facing_east, 61},  {facing_east, 62},   {facing_east, 63},
    {facing_east, 64},  {facing_east, 65},  {facing_east, 66},  {facing_east, 67},   {facing_east, 68},
    {facing_east, 69},  {facing_east, 70},  {facing_east, 71},  {facing_east, 72},   {facing_south, 72},
    {facing_west, 369}, {facing_west, 368}, {facing_west, 367},
}};

void play_ending();

}  // namespace game
