// The floor pictures of the data set: for every floor the wall kits, the
// background and the floor overlay that the game's floor table names, all
// in the game palette, painted from the themes of
// data/pictures/floor_themes.txt.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/datagen/floor_pictures/kit_painting.h"
#include "tools/datagen/picture_writers.h"

namespace datagen::floor_pictures {

struct BackgroundEntry {
  std::string overlay_bank;  // the bank shown with it, whose floor it has
  BackgroundTheme theme;
};

struct FloorThemes {
  std::map<char, KitTheme> kits;  // by letter, 0 for the kits without one
  std::map<std::string, FloorTheme> floors;  // by overlay bank name
  std::map<std::string, BackgroundEntry> backgrounds;  // by stem
};

// Throws SourceError for a line it cannot read.
FloorThemes read_floor_themes(const std::filesystem::path& path);

// Throws SourceError unless every floor's kits, background and overlay have
// a theme, and every floor's background was made for its overlay's floor.
void check_floor_themes(const FloorThemes& themes);

struct PictureFile {
  std::string name;
  Bytes bytes;
};

// Every kit pair ("NKITN1" / "NKITN2" + letter, ".MCP"), the start-up kit
// "NKIT1a.MCP", every background (".MCP") and every overlay bank.
std::vector<PictureFile> floor_picture_files(const FloorThemes& themes);

}  // namespace datagen::floor_pictures
