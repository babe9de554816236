// Pictures of the floors for reviewing the campaign: each floor's cells by
// type, the records (with their kind's number), items, monsters, stairs and
// holes, the places the party can never reach hatched, and the floor's
// critical path when its map source names one ("path" lines). They are drawn
// from the built data set, so they show what the game reads.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datacheck/game_tables.h"
#include "tools/datacheck/reachability.h"
#include "tools/datagen/plans/plan_picture.h"

namespace datagen::plans {

// What the plans draw in which colour.
namespace colour {
constexpr Rgb paper = 0xFFF4F0E6, grid = 0xFF9A9080, ink = 0xFF202020;
constexpr Rgb floor = 0xFFE8DCC4, barrier_floor = 0xFFD2C4A6, wall = 0xFF4A4A52, blocker = 0xFF75706A;
constexpr Rgb illusory = 0xFF8C8C98, rolling = 0xFF6E6258, face = 0xFF9FD3FF, lever = 0xFFFFA040;
constexpr Rgb fountain = 0xFF3080FF, door = 0xFF8B5A2B, open_door = 0xFFC8A070, locked = 0xFFD03030;
constexpr Rgb stairs = 0xFF2E9E4E, hole = 0xFF101010, hidden_hole = 0xFF606060, turn = 0xFF8040C0;
constexpr Rgb square = 0xFFF09030, animated = 0xFFD040C0, plate = 0xFFA08868, poison = 0xFF20A020;
constexpr Rgb illness = 0xFF9040B0, figure = 0xFF2060D0, object = 0xFF20A0A0, record = 0xFF00B8F0;
constexpr Rgb item = 0xFFF0D000, monster = 0xFFE02020, path = 0xFFE0209A, unreached = 0xFF807868;
constexpr Rgb ending = 0xFFFFC000, white = 0xFFFFFFFF;
}  // namespace colour

struct PlanSources {
  const datacheck::GameTables& tables;
  const datacheck::Reach& reach;
  std::array<std::vector<int>, datacheck::floor_count> paths;  // waypoints by floor
  std::vector<uint8_t> font;                                    // 2048 bytes
};

// Where cell (row, column) starts in a plan, and its size.
constexpr int plan_cell = 16;
constexpr int plan_left = 22;
constexpr int plan_top = 30;
inline int cell_x(int cell) { return plan_left + (cell % 30) * plan_cell; }
inline int cell_y(int cell) { return plan_top + (cell / 30) * plan_cell; }

// `notes` gets a line for each leg of the path that has no walk (drawn as
// a jump).
PlanPicture draw_floor_plan(const PlanSources& in, int floor, std::vector<std::string>& notes);

// floor00.png to floor15.png into `out`, from the data set in `data` and the
// paths of the map sources in `source`/maps. Returns the notes.
std::vector<std::string> write_floor_plans(const std::filesystem::path& source, const std::filesystem::path& data,
                                           const std::filesystem::path& out);

std::string floor_title(int floor);

}  // namespace datagen::plans
