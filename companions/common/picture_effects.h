// The companion programs' picture effects: the zoom of buffer 1 in and out
// (and two endless scrolls of it that a left press ends), the drip reveal,
// the blind wipe and a starfield. The talking heads, which follow a voice
// on the sound card, are in companions/voice/talking_heads.h, so that a
// program without the card's driver can use these.
#pragma once
#include <array>
#include <cstdint>

#include "lib/video.h"

namespace companions {

enum ZoomKind : int16_t {
  ZOOM_SCROLL_COLUMNS = 0,  // buffer 1 scrolls left column by column
  ZOOM_SCROLL_HALVES = 1,   // every second column of buffer 1 slides left, with dissolves between
  ZOOM_IN = 2,
  ZOOM_OUT = 3,
};

// Every kind starts with the left press query. ZOOM_IN shows the quarter
// and then the half picture of buffer 1 through buffer 5, ZOOM_OUT the half
// and then the quarter, each for a pause of 50 (delay_scaled); the quarter
// is every fourth pixel of every fourth row at (120, 77), 80 x 49, the half
// every second of every second at (79, 52), 160 x 99, over colour 0. Kinds 0
// and 1 scroll on the screen until a left press; other kinds do nothing more.
void show_zoom_effect(int kind);

constexpr int drip_columns = lib::screen_width;
// Rows of each screen column already revealed by the drip (1 to 200).
extern std::array<int16_t, drip_columns> drip_heights;

// Copies src onto the screen in columns that grow downward by 0 to 4 rows a
// pass from a start of 1 to 5, each pass redrawing every column from row 0,
// until every column is 200 rows high; no pause, as fast as the copies go.
void drip_reveal(lib::ScreenBufferId src);

constexpr int blind_strips = 16, blind_strip_width = 20;

// Copies src onto the screen in 16 strips of 20 columns, one column of each
// strip after each vertical retrace, 20 passes: strip k from column 20 k to
// the right (from_right 0), or from column 319 - 20 k to the left. With
// clear_first above 0 as a signed byte, src is filled with colour 0 first,
// so the wipe blanks the screen.
void blind_wipe(lib::ScreenBufferId src, uint8_t from_right, uint8_t clear_first);

struct Star {
  int16_t x = 0;
  int16_t y = 0;
  uint8_t speed = 0;
};
constexpr int star_count = 500;
extern std::array<Star, star_count> stars;

// Stars move right to left over the screen, 1 to 8 pixels a retrace by
// their speed, in colours 0 to 15, behind every pixel of a colour above 140,
// until a mouse button is pressed and released (the song keeps looping).
void run_starfield();

// Sets the screen pixel at y x 320 + x (16 bits) unless it has a colour above 140.
void plot_star(int x, int y, uint8_t colour);

}  // namespace companions
