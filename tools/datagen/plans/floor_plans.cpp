#include "tools/datagen/plans/floor_plans.h"

#include <stdexcept>

#include "platform/backend/headless/png_writer.h"
#include "tools/datacheck/event_effects.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/maps/map_source.h"

namespace datagen::plans {
namespace {

using namespace datacheck;


// The decorated face of a wall seen looking in facing f lies on the side the
// party looks from: the side opposite that facing.
void face_bar(PlanPicture& p, int x, int y, int facing, Rgb c) {
  switch (facing) {
    case 1: p.fill(x + plan_cell - 4, y + 2, 3, plan_cell - 4, c); break;  // seen looking west: east face
    case 2: p.fill(x + 2, y + plan_cell - 4, plan_cell - 4, 3, c); break;  // looking north: south face
    case 3: p.fill(x + 1, y + 2, 3, plan_cell - 4, c); break;
    case 4: p.fill(x + 2, y + 1, plan_cell - 4, 3, c); break;
    default: break;
  }
}

bool blocks(uint8_t t) { return !party_may_enter(t) && t != 130 && t != 135 && t != 140 && t != 141; }

void door_bar(PlanPicture& p, const FloorMap& map, int cell, int x, int y, Rgb c, int width) {
  bool walls_east_west = blocks(map[size_t(cell - 1)]) && blocks(map[size_t(cell + 1)]);
  if (walls_east_west) p.fill(x, y + (plan_cell - width) / 2, plan_cell - 1, width, c);
  else p.fill(x + (plan_cell - width) / 2, y, width, plan_cell - 1, c);
}

void cross(PlanPicture& p, int x, int y, Rgb c) {
  p.line(x + 4, y + 4, x + 11, y + 11, c, 2);
  p.line(x + 11, y + 4, x + 4, y + 11, c, 2);
}

// The walls: plain, decorated (with the face their decoration is on),
// levers, switches, fountains, rolling and illusory walls.
bool draw_wall(PlanPicture& p, uint8_t t, int x, int y) {
  if (t == 200) {
    p.fill(x, y, plan_cell, plan_cell, colour::illusory);
    p.frame(x + 3, y + 3, plan_cell - 6, plan_cell - 6, colour::floor);
    return true;
  }
  if (t < 150 || t == 201 || t == 202) return false;
  p.fill(x, y, plan_cell, plan_cell, t == 198 ? colour::rolling : colour::wall);
  if (t == 198) p.triangle(x + 4, y + 4, 8, true, colour::floor);
  if (t >= 165 && t <= 168) face_bar(p, x, y, t - 164, colour::fountain);
  else if (t >= 215 && t <= 230) face_bar(p, x, y, (t - 215) % 4 + 1, colour::lever);
  else if (int f = click_facing(t); f > 0) face_bar(p, x, y, f, colour::face);
  return true;
}

void draw_cell(PlanPicture& p, const FloorMap& map, int cell) {
  const uint8_t t = map[size_t(cell)];
  const int x = cell_x(cell), y = cell_y(cell);
  if (draw_wall(p, t, x, y)) return;
  const int in = plan_cell - 1;
  p.fill(x, y, in, in, t >= 99 && t < 120 ? colour::barrier_floor : colour::floor);
  switch (t) {
    case 7: p.fill(x + 3, y + 5, 9, 7, colour::door); break;
    case 10:
    case 12: p.frame(x + 3, y + 3, 9, 9, colour::square), p.frame(x + 4, y + 4, 7, 7, colour::square); break;
    case 11: cross(p, x, y, colour::poison); break;
    case 13: p.fill(x + 3, y + 3, 9, 9, colour::square); break;
    case 14: cross(p, x, y, colour::illness); break;
    case 101: p.fill(x + 3, y + 3, 9, 9, colour::animated); break;
    case 102: p.disc(x + 7, y + 7, 4, colour::turn), p.disc(x + 7, y + 7, 2, colour::floor); break;
    case 105: p.disc(x + 7, y + 7, 5, colour::hidden_hole), p.disc(x + 7, y + 7, 3, colour::floor); break;
    case 109: p.disc(x + 7, y + 7, 5, colour::hole), p.disc(x + 7, y + 7, 4, colour::floor); break;
    case 110: p.disc(x + 7, y + 7, 5, colour::hole); break;
    case 111: p.fill(x + 2, y + 2, 11, 11, colour::plate); break;
    case 122: p.disc(x + 7, y + 7, 5, colour::figure); break;
    case 123:
    case 124: p.fill(x + 3, y + 3, 9, 9, colour::object); break;
    case 125: cross(p, x, y, colour::blocker); break;
    case 130:
    case 135: door_bar(p, map, cell, x, y, colour::door, 5); break;
    case 134:
    case 139: door_bar(p, map, cell, x, y, colour::open_door, 2); break;
    case 140:
    case 141: door_bar(p, map, cell, x, y, colour::locked, 5); break;
    case 201: p.triangle(x + 2, y + 3, 11, true, colour::stairs); break;
    case 202: p.triangle(x + 2, y + 2, 11, false, colour::stairs); break;
    default:
      if (t >= 120) p.fill(x, y, in, in, colour::blocker);
  }
}

void hatch(PlanPicture& p, int cell) {
  const int x = cell_x(cell), y = cell_y(cell);
  for (int i = 0; i < plan_cell - 1; ++i)
    for (int j = 0; j < plan_cell - 1; ++j)
      if ((i + j) % 4 == 0) p.set(x + i, y + j, colour::unreached);
}

void shadowed_text(PlanPicture& p, const PlanSources& in, const std::string& s, int x, int y, Rgb c) {
  draw_text(p, in.font, s, x + 1, y + 1, colour::ink);
  draw_text(p, in.font, s, x, y, c);
}

void draw_records(PlanPicture& p, const PlanSources& in, int floor) {
  const auto& ev = in.tables.floors[size_t(floor)];
  if (!ev) return;
  std::array<bool, cells> marked{};
  for (const auto& e : ev->records) {
    if (e.floor != floor || e.cell < 0 || e.cell >= cells || marked[size_t(e.cell)]) continue;
    marked[size_t(e.cell)] = true;
    const int x = cell_x(e.cell), y = cell_y(e.cell);
    p.frame(x, y, plan_cell - 1, plan_cell - 1, colour::record);
    const bool ends = e.kind == 16 && e.p[0] == 50;
    if (ends) p.frame(x - 1, y - 1, plan_cell + 1, plan_cell + 1, colour::ending);
    shadowed_text(p, in, std::to_string(e.kind), x + 1, y + 4, ends ? colour::ending : colour::white);
  }
  // A figure with a conversation: framed like a record, without a number.
  for (const auto& c : ev->conversations)
    if (c.floor == floor && c.cell >= 0 && c.cell < cells)
      p.frame(cell_x(c.cell), cell_y(c.cell), plan_cell - 1, plan_cell - 1, colour::record);
}

void draw_things(PlanPicture& p, const PlanSources& in, int floor) {
  for (size_t n = 1; n < in.tables.items.size(); ++n) {
    const Item& it = in.tables.items[n];
    if (it.floor != floor || it.cell <= 0 || it.cell >= cells || it == Item{}) continue;
    p.disc(cell_x(it.cell) + 11, cell_y(it.cell) + 11, 2, colour::item);
  }
  for (size_t n = 1; n < in.tables.monsters.size(); ++n) {
    const Monster& m = in.tables.monsters[n];
    if (m.floor != floor || m.hit_points <= 0 || m.cell < 0 || m.cell >= cells) continue;
    const int x = cell_x(m.cell), y = cell_y(m.cell);
    if (m.shooter == 1) p.triangle(x + 9, y + 1, 5, true, colour::monster);
    else p.disc(x + 11, y + 3, 2, colour::monster);
  }
}

void draw_path(PlanPicture& p, const PlanSources& in, int floor, std::vector<std::string>& notes) {
  const auto& way = in.paths[size_t(floor)];
  auto centre = [](int c) { return std::pair{cell_x(c) + plan_cell / 2 - 1, cell_y(c) + plan_cell / 2 - 1}; };
  for (size_t i = 1; i < way.size(); ++i) {
    auto walk = shortest_walk(in.reach, floor, way[i - 1], way[i]);
    if (walk.empty()) {
      notes.push_back("floors/" + maps::floor_file_name(floor) + ": no walk leads from " + cell_name(way[i - 1]) + " to " +
                      cell_name(way[i]) + "; the path jumps there");
      auto [x0, y0] = centre(way[i - 1]);
      auto [x1, y1] = centre(way[i]);
      p.line(x0, y0, x1, y1, colour::path, 3, true);
      continue;
    }
    for (size_t k = 1; k < walk.size(); ++k) {
      auto [x0, y0] = centre(walk[k - 1]);
      auto [x1, y1] = centre(walk[k]);
      p.line(x0, y0, x1, y1, colour::path, 3);
    }
  }
  for (size_t i = 0; i < way.size(); ++i) {
    auto [x, y] = centre(way[i]);
    p.disc(x, y, i == 0 ? 4 : 3, colour::path);
  }
}

void draw_axes(PlanPicture& p, const PlanSources& in) {
  for (int k = 0; k < 30; k += 5) {
    std::string n = std::to_string(k);
    draw_text(p, in.font, n, plan_left + k * plan_cell + (plan_cell - text_width(n)) / 2, plan_top - 10, colour::ink);
    draw_text(p, in.font, n, plan_left - 2 - text_width(n), plan_top + k * plan_cell + 4, colour::ink);
  }
}

// One line of examples under the grid.
void draw_legend(PlanPicture& p, const PlanSources& in, int y) {
  struct Entry {
    const char* word;
    void (*draw)(PlanPicture&, int, int);
  };
  const Entry entries[] = {
      {"stairs", [](PlanPicture& q, int x, int yy) { q.triangle(x, yy, 9, true, colour::stairs); }},
      {"hole", [](PlanPicture& q, int x, int yy) { q.disc(x + 4, yy + 4, 4, colour::hole); }},
      {"door", [](PlanPicture& q, int x, int yy) { q.fill(x, yy + 3, 9, 4, colour::door); }},
      {"locked", [](PlanPicture& q, int x, int yy) { q.fill(x, yy + 3, 9, 4, colour::locked); }},
      {"square", [](PlanPicture& q, int x, int yy) { q.fill(x, yy, 9, 9, colour::square); }},
      {"record (kind)", [](PlanPicture& q, int x, int yy) { q.frame(x, yy, 9, 9, colour::record); }},
      {"item", [](PlanPicture& q, int x, int yy) { q.disc(x + 4, yy + 4, 2, colour::item); }},
      {"monster", [](PlanPicture& q, int x, int yy) { q.disc(x + 4, yy + 4, 2, colour::monster); }},
      {"path", [](PlanPicture& q, int x, int yy) { q.fill(x, yy + 3, 9, 3, colour::path); }},
      {"never reached", [](PlanPicture& q, int x, int yy) {
         for (int i = 0; i < 9; ++i)
           for (int j = 0; j < 9; ++j)
             if ((i + j) % 4 == 0) q.set(x + i, yy + j, colour::unreached);
       }},
  };
  int x = plan_left;
  for (const auto& e : entries) {
    if (x + 12 + text_width(e.word) > p.width) {
      x = plan_left;
      y += 12;
    }
    e.draw(p, x, y);
    x += 12 + draw_text(p, in.font, e.word, x + 12, y + 1, colour::ink) + 10;
  }
}

}  // namespace

std::string floor_title(int floor) {
  if (floor < 5) return "floor " + std::to_string(floor) + ": cellar " + std::to_string(5 - floor);
  if (floor == 5) return "floor 5: the ground floor";
  return "floor " + std::to_string(floor) + ": upper floor " + std::to_string(floor - 5);
}

PlanPicture draw_floor_plan(const PlanSources& in, int floor, std::vector<std::string>& notes) {
  PlanPicture p(plan_left + 30 * plan_cell + 8, plan_top + 30 * plan_cell + 38, colour::paper);
  draw_text(p, in.font, floor_title(floor), plan_left, 4, colour::ink);
  draw_axes(p, in);
  p.fill(plan_left, plan_top, 30 * plan_cell, 30 * plan_cell, colour::grid);
  if (!in.tables.maps) return p;
  const FloorMap& map = (*in.tables.maps)[size_t(floor)];
  for (int c = 0; c < cells; ++c) {
    draw_cell(p, map, c);
    if (is_interior(c) && party_may_enter(map[size_t(c)]) && !in.reach.stand[size_t(floor)][size_t(c)]) hatch(p, c);
  }
  draw_records(p, in, floor);
  draw_things(p, in, floor);
  if (floor == start_floor)
    shadowed_text(p, in, "S", cell_x(start_cell) + 5, cell_y(start_cell) + 4, colour::white);
  draw_path(p, in, floor, notes);
  draw_legend(p, in, plan_top + 30 * plan_cell + 8);
  return p;
}

std::vector<std::string> write_floor_plans(const std::filesystem::path& source, const std::filesystem::path& data,
                                           const std::filesystem::path& out) {
  const DataFolder folder = DataFolder::read(data);
  const GameTables tables = read_game_tables(folder);
  const Reach reach = search(tables);
  PlanSources in{tables, reach, {}, read_font_source(source / "fonts" / "z66.txt")};
  const maps::MapSet sources = maps::read_map_set(source / "floors");
  for (int f = 0; f < floor_count; ++f) in.paths[size_t(f)] = sources[size_t(f)].path;
  std::filesystem::create_directories(out);
  std::vector<std::string> notes;
  for (int f = 0; f < floor_count; ++f) {
    PlanPicture p = draw_floor_plan(in, f, notes);
    std::filesystem::path file = out / maps::floor_file_name(f);
    file.replace_extension(".png");
    if (!platform::png::write_rgb(file.string(), p.width, p.height, p.pixels.data()))
      throw std::runtime_error(file.string() + ": cannot be written");
  }
  return notes;
}

}  // namespace datagen::plans
