#include "game/party/level_up.h"

#include <array>

#include "game/party/conditions.h"
#include "game/party/party.h"
#include "game/state.h"
#include "game/timings.h"
#include "game/world/world_tick.h"
#include "lib/ems_store.h"
#include "lib/random.h"
#include "lib/video.h"

namespace game {
namespace {

constexpr std::array<int32_t, 18> thresholds = {2000000, 4000,   8000,   16000,  28000,  44000,
                                                64000,   88000,  116000, 146000, 180000, 220000,
                                                270000,  330000, 400000, 480000, 570000, 670000};
constexpr int32_t top_threshold = 2000000;
constexpr int hit_points_per_level = 15;
constexpr int magic_per_level = 20;
constexpr int level_roll = 10;

constexpr int cloud_slot = 19;
constexpr int cloud_width = 32, cloud_height = 48;
constexpr lib::ScreenBufferId back_buffer = 5;

struct CloudPiece {
  int8_t frame;  // -1: none
  int16_t x, y;
};

// Per frame: the growing cloud in the middle and up to two copies of it,
// then the previous frame drifting apart to the left and right.
struct CloudFrame {
  std::array<CloudPiece, 5> pieces;
};
constexpr CloudPiece none{-1, 0, 0};
constexpr std::array<CloudFrame, 7> cloud_frames = {{
    {{{{0, 100, 40}, none, none, none, none}}},
    {{{{1, 100, 40}, none, none, {0, 90, 40}, {0, 110, 40}}}},
    {{{{2, 100, 40}, {2, 95, 36}, {2, 105, 44}, {1, 82, 39}, {1, 118, 41}}}},
    {{{{3, 100, 40}, {3, 93, 32}, {3, 107, 48}, {2, 70, 38}, {2, 130, 42}}}},
    {{{{4, 100, 40}, {4, 91, 25}, {4, 109, 55}, {3, 53, 37}, {3, 147, 43}}}},
    {{{{5, 100, 40}, {5, 89, 20}, {5, 111, 60}, {4, 30, 36}, {4, 170, 44}}}},
    {{{{6, 100, 40}, none, none, {5, 0, 35}, {5, 200, 45}}}},
}};

void draw_cloud_frame(const CloudFrame& f) {
  lib::ems_map_or_exit(cloud_slot, 0);
  for (const CloudPiece& p : f.pieces)
    if (p.frame >= 0)
      lib::ems_copy_rect_transparent(0, p.frame * cloud_width, 0, cloud_width, cloud_height, back_buffer, p.x, p.y);
}

}  // namespace

int32_t level_threshold(int level) {
  return level >= 0 && level < int(thresholds.size()) ? thresholds[size_t(level)] : top_threshold;
}

bool check_level_up(int hero) {
  records::Hero& h = party[size_t(hero)];
  if (h.experience <= level_threshold(h.level)) return false;
  // The level is a byte: past the last one there is nowhere to rise to.
  if (h.level == UINT8_MAX) return false;
  ++h.level;
  int64_t hit_points_max = int64_t(h.hit_points_max) + hit_points_per_level;
  int64_t magic_max = int64_t(h.magic_max) + magic_per_level;
  magic_max += lib::random_below(level_roll);
  hit_points_max += lib::random_below(level_roll);
  h.hit_points_max = clamp_to_int16(hit_points_max);
  h.magic_max = clamp_to_int16(magic_max);
  update_hero_values(hero);
  return true;
}

void check_party_level_ups() {
  bool any = false;
  for (int hero = 0; hero < records::party_size; ++hero)
    if (check_level_up(hero)) any = true;
  if (any) set_status_message("LEVELAUFSTIEG !", level_up_message_frames);
}

void kill_cloud() {
  monster_killed = 0;
  for (const CloudFrame& f : cloud_frames) {
    world_tick();
    draw_cloud_frame(f);
    if (waits_for_retrace()) lib::wait_retrace();
    lib::show_buffer(back_buffer);
  }
  check_party_level_ups();
}

}  // namespace game
