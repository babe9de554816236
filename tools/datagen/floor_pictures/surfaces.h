// The materials of walls, floors and ceilings, and the light of the view.
//
// A pattern divides a surface into cells (bricks, stones, planks, slabs);
// where two neighbouring pixels fall into different cells the painter draws
// a joint, so the joints stay one pixel wide at every depth. The light fades
// with depth, so the far end of a corridor sinks into darkness.
#pragma once
#include <cstdint>
#include <string>

#include "tools/datagen/palette.h"

namespace datagen::floor_pictures {

enum class Pattern {
  // walls
  bricks,
  blocks,
  rough,
  planks,
  panels,
  // floors
  flagstones,
  tiles,
  boards,
  cobbles,
  // ceilings
  vault,
  beams,
};

// Throws datagen::SourceError for an unknown name.
Pattern pattern_named(const std::string& name, const std::string& where);
palette::Ramp ramp_named(const std::string& name, const std::string& where);

struct Material {
  Pattern pattern = Pattern::bricks;
  palette::Ramp ramp = palette::stone;
  int level = 10;                        // brightness of the nearest surface, 0 to 15
  palette::Ramp accent = palette::moss;  // moss, stains
  int accent_percent = 0;                // share of cells that carry it
  uint32_t seed = 1;
};

// Which cell of the pattern a point of a surface falls in, and where inside
// it (u across, v down, both 0 to 1).
struct PatternCell {
  int64_t id;
  double u;
  double v;
};
PatternCell pattern_cell(Pattern p, double s, double t);

// How much darker a surface is at depth z, in ramp levels.
double depth_fade(double z);

// A reproducible value 0 to 1 for a few numbers.
double hash01(uint32_t seed, int64_t a, int64_t b = 0, int64_t c = 0);

// A level with a fraction becomes a ramp index, dithered by the pixel's
// place so that slow gradients stay smooth.
uint8_t dithered(palette::Ramp ramp, double level, int x, int y);

// The colour of a material at a point of its surface: `cell` is the point's
// pattern cell, `joint` whether it lies on a joint, `light` the surface's
// own shift (side faces are a little darker than front faces).
uint8_t material_colour(const Material& m, const PatternCell& cell, bool joint, double z, double light, int x,
                        int y);

}  // namespace datagen::floor_pictures
