#include "tools/datagen/monsters/monster_source.h"

#include <array>
#include <set>
#include <sstream>

#include "game/world/cell_types.h"
#include "game/view/floor_graphics.h"
#include "tools/datagen/text_source.h"

namespace datagen::monsters {
namespace {

constexpr int last_floor = 15;
constexpr int last_class = 6;
// The largest value an int16_t holds, so the cast of the hit points in parse_placements loses
// nothing.
constexpr long most_hit_points = 32767;

const std::array<std::pair<const char*, palette::Ramp>, 16> ramp_names = {{
    {"grey", palette::grey},   {"stone", palette::stone}, {"sand", palette::sand},     {"wood", palette::wood},
    {"red", palette::red},     {"moss", palette::moss},   {"blue", palette::blue},     {"gold", palette::gold},
    {"crimson", palette::crimson}, {"skin", palette::skin}, {"purple", palette::purple}, {"teal", palette::teal},
    {"fire", palette::fire},   {"ice", palette::ice},     {"bone", palette::bone},     {"grass", palette::grass},
}};
const std::array<std::pair<const char*, Kind>, 5> kind_names = {
    {{"walker", Kind::walker}, {"blob", Kind::blob}, {"floater", Kind::floater}, {"spider", Kind::spider}, {"bat", Kind::bat}}};
const std::array<std::pair<const char*, Holds>, 4> holds_names = {
    {{"nothing", Holds::nothing}, {"club", Holds::club}, {"staff", Holds::staff}, {"blade", Holds::blade}}};

// Lines of words without the comments after "#".
std::vector<SourceLine> lines_of(const std::string& text) {
  std::vector<SourceLine> lines;
  std::istringstream in(text);
  std::string row;
  for (int number = 1; std::getline(in, row); ++number) {
    if (auto hash = row.find('#'); hash != std::string::npos) row.erase(hash);
    std::istringstream words(row);
    SourceLine line{number, {}};
    for (std::string w; words >> w;) line.words.push_back(w);
    // Dropping empty lines lets the parsers read words[0] without a check.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

[[noreturn]] void fail(const std::string& file, const SourceLine& line, const std::string& what) {
  throw SourceError(file + ":" + std::to_string(line.number) + ": " + what);
}

// Looks up the word at index in a fixed name table. The comparison is exact, case included, and an
// index beyond the line's end is reported as missing before the word is read.
template <typename T, size_t N>
T named(const std::array<std::pair<const char*, T>, N>& names, const SourceLine& line, size_t index,
        const char* what, const std::string& file) {
  if (index >= line.words.size()) fail(file, line, std::string(what) + " is missing");
  for (const auto& [name, value] : names)
    if (line.words[index] == name) return value;
  fail(file, line, "unknown " + std::string(what) + ": " + line.words[index]);
}

bool second_look(const SourceLine& line, size_t index, const std::string& file) {
  if (index < line.words.size() && line.words[index] == "first") return false;
  if (index < line.words.size() && line.words[index] == "second") return true;
  fail(file, line, "the look must be first or second");
}

}  // namespace

SheetLooks parse_looks(const std::string& text, const std::string& file) {
  // The reference for both checks: an unknown sheet fails at its line, a missing one after the
  // last line.
  std::set<std::string> sheets(game::monster_sheet_files.begin(), game::monster_sheet_files.end());
  std::map<std::string, std::array<bool, 2>> seen;
  SheetLooks looks;
  for (const SourceLine& line : lines_of(text)) {
    const std::string& sheet = line.words[0];
    if (!sheets.count(sheet)) fail(file, line, "no floor shows the sheet " + sheet);
    if (line.words.size() > 7) fail(file, line, "too many words");
    const bool second = second_look(line, 1, file);
    Look look;
    look.kind = named(kind_names, line, 2, "kind", file);
    look.body = named(ramp_names, line, 3, "body colour", file);
    look.accent = named(ramp_names, line, 4, "accent colour", file);
    look.eyes = named(ramp_names, line, 5, "eye colour", file);
    look.holds = line.words.size() > 6 ? named(holds_names, line, 6, "thing held", file) : Holds::nothing;
    auto& got = seen[sheet];
    if (got[second]) fail(file, line, "the " + std::string(second ? "second" : "first") + " look of " + sheet + " again");
    got[second] = true;
    (second ? looks[sheet].second : looks[sheet].first) = look;
  }
  // Looking up a sheet that no line named creates an entry of two false flags, so it fails just
  // like a sheet with one look.
  for (const std::string& sheet : sheets)
    if (!seen[sheet][0] || !seen[sheet][1]) throw SourceError(file + ": the sheet " + sheet + " needs both looks");
  return looks;
}

std::vector<Placement> parse_placements(const std::string& text, int floor, const std::string& file) {
  std::vector<Placement> placed;
  for (const SourceLine& line : lines_of(text)) {
    const std::string where = file + ":" + std::to_string(line.number);
    if (floor < 1 || floor > last_floor)
      fail(file, line, "no monster may stand on floor " + std::to_string(floor) +
                           " (its records would count as free for the monsters that events create)");
    const std::string& at = line.words[0];
    const size_t comma = at.find(',');
    if (comma == std::string::npos) fail(file, line, "a line starts with the monster's cell, ROW,COLUMN");
    const SourceLine cell{line.number, {at.substr(0, comma), at.substr(comma + 1)}};
    game::Monster m;
    m.floor = int16_t(floor);
    const long row = number_word(cell, 0, 1, maps::side - 2, file);
    const long column = number_word(cell, 1, 1, maps::side - 2, file);
    m.cell = int16_t(row * maps::side + column);
    m.hit_points = int16_t(number_word(line, 1, 1, most_hit_points, file));
    m.picture_variant = second_look(line, 2, file) ? 1 : 0;
    if (line.words.size() == 4 && line.words[3] == "melee") {
      m.shooter = 0;
      m.missile_class = 1;
    } else if (line.words.size() == 5 && line.words[3] == "shoots") {
      m.shooter = 1;
      m.missile_class = int16_t(number_word(line, 4, 1, last_class, file));
    } else {
      fail(file, line, "the attack must be \"melee\" or \"shoots CLASS\"");
    }
    placed.push_back({m, where});
  }
  return placed;
}

void check_placements(const std::vector<Placement>& placed, const maps::MapSet& maps) {
  std::set<std::pair<int, int>> taken;
  if (int(placed.size()) + 1 > game::monster_count)
    throw SourceError(placed.back().where + ": more monsters than the table's " +
                      std::to_string(game::monster_count - 1));
  for (const Placement& p : placed) {
    const game::Monster& m = p.monster;
    const uint8_t type = maps[size_t(m.floor)].types[size_t(m.cell)];
    if (!game::monster_may_enter(type))
      throw SourceError(p.where + ": the monster stands on type " + std::to_string(type) + ", where monsters cannot go");
    if (!taken.insert({m.floor, m.cell}).second) throw SourceError(p.where + ": the monster shares its cell with another");
  }
}

game::MonsterTable monster_table_of(const std::vector<Placement>& placed) {
  game::MonsterTable table{};
  for (size_t i = 0; i < placed.size() && i + 1 < table.size(); ++i) table[i + 1] = placed[i].monster;
  return table;
}

std::vector<uint8_t> monster_file_bytes(const game::MonsterTable& table) {
  std::vector<uint8_t> bytes;
  bytes.reserve(game::monster_file_bytes);
  // The order of the fields in this list is their order in the file, whatever the struct's own
  // layout.
  for (const game::Monster& m : table)
    for (int16_t v : {m.floor, m.cell, m.spawned, m.hit_points, m.missile_class, m.picture_variant, m.shooter, m.pose}) {
      // Going through uint16_t keeps sign extension out of the shift: 300 (012Ch) becomes 2Ch,
      // 01h, and -1 becomes FFh, FFh.
      bytes.push_back(uint8_t(uint16_t(v) & 0xFF));
      bytes.push_back(uint8_t(uint16_t(v) >> 8));
    }
  return bytes;
}

}  // namespace datagen::monsters
