// A picture being painted for the data set: width x height palette indices,
// row after row, with the few painting helpers the generators share. Every
// helper clips to the canvas, so a generator may paint past its edges.
#pragma once
#include <cstdint>
#include <vector>

namespace datagen {

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  // Throws std::invalid_argument unless both sides are at least 1.
  Canvas(int w, int h, uint8_t colour = 0);

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Throws std::out_of_range outside the canvas.
  uint8_t at(int x, int y) const;
  // Outside the canvas: nothing.
  void set(int x, int y, uint8_t colour);
};

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Our own generator (xorshift32), so the data set is the same on every
// machine and library; seed 0 is replaced by a fixed nonzero one.
struct NoiseGenerator {
  uint32_t state;
  explicit NoiseGenerator(uint32_t seed);
  uint32_t next();
  // 0 to n - 1; 0 when n < 1.
  int below(int n);
};

void fill_rect(Canvas& c, Rect r, uint8_t colour);

// A raised plate: the face, lit along its top and left edges, shaded along
// its bottom and right ones.
void bevel(Canvas& c, Rect r, uint8_t face, uint8_t light, uint8_t dark);

// Both end points included.
void draw_line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);

enum class Direction { left_to_right, top_to_bottom };
// Palette indices from `from` at the first column (row) to `to` at the last,
// evenly, rounded to the nearest index.
void fill_gradient(Canvas& c, Rect r, uint8_t from, uint8_t to, Direction d);

// Each pixel a random index from low to high (both included).
void fill_noise(Canvas& c, Rect r, uint8_t low, uint8_t high, NoiseGenerator& rng);
// Each pixel moved by a random step of -amount to +amount, kept within low to high.
void jitter(Canvas& c, Rect r, int amount, uint8_t low, uint8_t high, NoiseGenerator& rng);

// src onto dst with its top left corner at (x, y); transparent leaves
// dst's pixel wherever src has colour 0.
void paste(Canvas& dst, const Canvas& src, int x, int y, bool transparent = false);
// The part of src inside r (which must lie inside src and be at least 1 x 1).
Canvas crop(const Canvas& src, Rect r);

}  // namespace datagen
