#include "tools/datagen/floor_pictures/floor_pictures.h"

#include "game/view/floor_graphics.h"
#include "tools/datagen/floor_pictures/backgrounds.h"
#include "tools/datagen/floor_pictures/wall_kits.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/text_source.h"

namespace datagen::floor_pictures {
namespace {

std::string where(const std::string& file, const SourceLine& line) {
  return file + ":" + std::to_string(line.number);
}

// n counts the keyword too, so the message reports n - 1: a floor line needs 6 words and "takes 5
// values". The readers index words by fixed position, so they call this first.
void require_words(const SourceLine& line, size_t n, const std::string& file) {
  if (line.words.size() != n)
    throw SourceError(where(file, line) + ": " + line.words[0] + " takes " + std::to_string(n - 1) + " values");
}

// Uses three words from first on: pattern, ramp and a level from 0 to 15. The seed stands
// elsewhere on each kind of line, so the callers set it afterwards.
Material material(const SourceLine& line, size_t first, const std::string& file) {
  Material m;
  m.pattern = pattern_named(line.words[first], where(file, line));
  m.ramp = ramp_named(line.words[first + 1], where(file, line));
  m.level = int(number_word(line, first + 2, 0, 15, file));
  return m;
}

void read_kit(FloorThemes& t, const SourceLine& line, const std::string& file) {
  require_words(line, 11, file);
  const std::string& letter = line.words[1];
  if (letter.size() != 1 || !(letter == "-" || (letter[0] >= 'A' && letter[0] <= 'Z')))
    throw SourceError(where(file, line) + ": a kit letter is A to Z or -");
  KitTheme k;
  // The dash becomes 0, the key under which the check and the painting look for the kit without a
  // letter.
  k.letter = letter == "-" ? 0 : letter[0];
  k.wall = material(line, 2, file);
  k.wall.accent = ramp_named(line.words[5], where(file, line));
  k.wall.accent_percent = int(number_word(line, 6, 0, 100, file));
  k.door = ramp_named(line.words[7], where(file, line));
  k.metal = ramp_named(line.words[8], where(file, line));
  k.trim = ramp_named(line.words[9], where(file, line));
  k.wall.seed = uint32_t(number_word(line, 10, 0, 1000000, file));
  // emplace keeps the entry already there, so without this test a second line for the same letter
  // would be dropped silently.
  if (!t.kits.emplace(k.letter, k).second) throw SourceError(where(file, line) + ": kit " + letter + " twice");
}

void read_floor(FloorThemes& t, const SourceLine& line, const std::string& file) {
  require_words(line, 6, file);
  // The key, word 1, is the overlay bank's name and later serves unchanged as the output file's
  // name.
  FloorTheme f{material(line, 2, file)};
  f.floor.seed = uint32_t(number_word(line, 5, 0, 1000000, file));
  if (!t.floors.emplace(line.words[1], f).second)
    throw SourceError(where(file, line) + ": floor " + line.words[1] + " twice");
}

// The overlay bank is only stored here, not looked up, so a background line may come before the
// floor line it refers to.
void read_background(FloorThemes& t, const SourceLine& line, const std::string& file) {
  require_words(line, 8, file);
  BackgroundEntry b;
  b.overlay_bank = line.words[2];
  b.theme.ceiling = material(line, 3, file);
  b.theme.panel = ramp_named(line.words[6], where(file, line));
  b.theme.ceiling.seed = uint32_t(number_word(line, 7, 0, 1000000, file));
  if (!t.backgrounds.emplace(line.words[1], b).second)
    throw SourceError(where(file, line) + ": background " + line.words[1] + " twice");
}

Bytes mcp(const Canvas& picture) { return mcp_picture_file(picture, palette::game_palette()); }

// Letter 0 adds nothing: kit 1 gives NKITN1.MCP, while kit 2 with letter C gives NKITN2C.MCP.
std::string kit_name(int kit, char letter) {
  std::string name = kit == 1 ? "NKITN1" : "NKITN2";
  if (letter) name += letter;
  return name + ".MCP";
}

void generate_floor_pictures(const std::filesystem::path& source, const std::filesystem::path& out) {
  FloorThemes themes = read_floor_themes(source / "pictures" / "floor_themes.txt");
  check_floor_themes(themes);
  for (const auto& f : floor_picture_files(themes)) write_bytes(out / f.name, f.bytes);
}

const RegisterGenerator floor_pictures_generator("floor pictures", 20, &generate_floor_pictures);

}  // namespace

FloorThemes read_floor_themes(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  FloorThemes themes;
  for (const auto& line : read_source(path)) {
    const std::string& kind = line.words[0];
    if (kind == "kit") read_kit(themes, line, file);
    else if (kind == "floor") read_floor(themes, line, file);
    else if (kind == "background") read_background(themes, line, file);
    else throw SourceError(where(file, line) + ": unknown line " + kind);
  }
  return themes;
}

// Stops at the first problem found. Themes that no floor uses are allowed.
void check_floor_themes(const FloorThemes& themes) {
  for (int floor = 0; floor < int(game::floor_picture_sets.size()); ++floor) {
    const auto& set = game::floor_picture_sets[size_t(floor)];
    const std::string label = "floor " + std::to_string(floor) + ": ";
    if (!themes.kits.count(set.kit_letter))
      throw SourceError(label + "no kit theme for its letter " + (set.kit_letter ? std::string(1, set.kit_letter) : "-"));
    if (!themes.floors.count(set.overlay_bank)) throw SourceError(label + "no floor theme for " + set.overlay_bank);
    auto b = themes.backgrounds.find(set.background);
    if (b == themes.backgrounds.end()) throw SourceError(label + "no background theme for " + set.background);
    // The overlay is drawn over the background's floor: they must be the same floor.
    if (b->second.overlay_bank != set.overlay_bank)
      throw SourceError(label + set.background + " is painted for " + b->second.overlay_bank + ", shown with " +
                        set.overlay_bank);
  }
  // Tested apart from the loop because the start-up kit is needed even if no floor in the table
  // uses letter 0.
  if (!themes.kits.count(0)) throw SourceError("no kit theme without a letter (the start-up kit)");
  // Backgrounds that no floor shows are painted as well, so their banks must exist too, or the
  // at() in floor_picture_files would throw.
  for (const auto& [stem, b] : themes.backgrounds)
    if (!themes.floors.count(b.overlay_bank)) throw SourceError(stem + ": no floor theme " + b.overlay_bank);
}

std::vector<PictureFile> floor_picture_files(const FloorThemes& themes) {
  std::vector<PictureFile> files;
  for (const auto& [letter, kit] : themes.kits) {
    Bytes first = mcp(paint_wall_kit_1(kit));
    // The game shows a kit before the first floor is entered: the plain one.
    if (letter == 0) files.push_back({"NKIT1a.MCP", first});
    // Moves the bytes away, so the copy for the start-up kit has to be taken before this line.
    files.push_back({kit_name(1, letter), std::move(first)});
    files.push_back({kit_name(2, letter), mcp(paint_wall_kit_2(kit))});
  }
  for (const auto& [stem, b] : themes.backgrounds)
    files.push_back({stem + ".MCP", mcp(paint_background(b.theme, themes.floors.at(b.overlay_bank)))});
  // Bank names are used as they are, whereas background stems get ".MCP" added.
  for (const auto& [bank, floor] : themes.floors) files.push_back({bank, overlay_bank_file(paint_overlay(floor))});
  return files;
}

}  // namespace datagen::floor_pictures
