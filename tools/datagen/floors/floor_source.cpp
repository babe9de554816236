#include "tools/datagen/floors/floor_source.h"

#include <array>
#include <sstream>
#include <vector>

#include "tools/datagen/text_source.h"

namespace datagen::floors {
namespace {

constexpr int grid_rows = 30;

std::string trimmed(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

bool is_comment(const std::string& line) { return trimmed(line).starts_with(";"); }

// The parts after the grid, by the names that start them.
constexpr std::array<const char*, 4> part_names = {"events", "monsters", "items", "characters"};

std::string* part_named(FloorSource& s, const std::string& name) {
  if (name == "events") return &s.events;
  if (name == "monsters") return &s.monsters;
  if (name == "items") return &s.items;
  if (name == "characters") return &s.characters;
  return nullptr;
}

}  // namespace

std::string floor_source_name(int floor) {
  return std::string("floor") + (floor < 10 ? "0" : "") + std::to_string(floor) + ".txt";
}

FloorSource split_floor_source(const std::string& text, int floor, const std::string& file) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  FloorSource s;
  s.floor = floor;
  s.file = file;
  // The map runs to the thirtieth row after its "map" line; without that
  // line it is the whole file, and the map reader says what is missing.
  size_t map_end = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (trimmed(lines[i]) == "map") {
      map_end = std::min(lines.size(), i + 1 + grid_rows);
      break;
    }
  std::string* part = nullptr;
  std::array<bool, part_names.size()> started{};
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool in_map = i < map_end;
    if (!in_map && !is_comment(line) && !trimmed(line).empty()) {
      const std::string word = trimmed(line);
      for (size_t k = 0; k < part_names.size(); ++k) {
        if (word != part_names[k]) continue;
        if (started[k])
          throw SourceError(file + ":" + std::to_string(i + 1) + ": the part \"" + word + "\" a second time");
        started[k] = true;
        part = part_named(s, word);
      }
      if (part == nullptr)
        throw SourceError(file + ":" + std::to_string(i + 1) +
                          ": after the grid a part starts with a line \"events\", \"monsters\", \"items\" or "
                          "\"characters\"");
    }
    const bool header = !in_map && part != nullptr && part_named(s, trimmed(line)) == part;
    for (std::string* p : {&s.map, &s.events, &s.monsters, &s.items, &s.characters}) {
      const bool mine = in_map ? p == &s.map : (p == part && !header && !is_comment(line));
      if (mine) *p += line;
      *p += '\n';
    }
  }
  return s;
}

FloorSource read_floor_source(const std::filesystem::path& folder, int floor) {
  const std::string file = floor_source_name(floor);
  return split_floor_source(read_text_file(folder / file), floor, file);
}

}  // namespace datagen::floors
