// The pictures of each floor: two wall kits (screen buffers 1 and 2) that the
// view cuts its walls from, a background with the empty view and the party
// panel (buffer 4), a floor overlay drawn over the lower half of the view on
// every other move (EMS slot 23) and the monster sheet (buffer 3).
//
// The name tables are constant data, shared with the data-set painter, so
// the files it makes are the files the game asks for.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

constexpr int wall_kit_1_buffer = 1;
constexpr int wall_kit_2_buffer = 2;
constexpr int monster_sheet_buffer = 3;
constexpr int background_buffer = 4;
constexpr int picture_scratch_buffer = 5;
constexpr int floor_overlay_slot = 23;

struct FloorPictureSet {
  char kit_letter;           // 0: the kits without a letter
  const char* background;    // a stem: the loader adds ".MCP"
  const char* overlay_bank;  // the sprite bank for the overlay slot
};

inline constexpr FloorPictureSet common_picture_set{0, "NKIT0", "NPGB0.PEM"};

inline constexpr std::array<FloorPictureSet, 16> floor_picture_sets{{
    {0, "NKIT0", "NPGB0.PEM"},      // 0
    {'C', "NKIT0", "NPGB0.PEM"},    // 1
    {'F', "NKIT0", "NPGB0.PEM"},    // 2
    {'E', "NKIT0A", "NPGB1.PEM"},   // 3
    {'A', "NKIT0K", "NPGB2.PEM"},   // 4
    {0, "NKIT0", "NPGB0.PEM"},      // 5
    {0, "NKITN0", "NPGB3.PEM"},     // 6
    {'C', "NKIT0", "NPGB0.PEM"},    // 7
    {'B', "NKITN0A", "NPGB5.PEM"},  // 8
    {'D', "NKIT0", "NPGB0.PEM"},    // 9
    {'D', "NKITN0A", "NPGB5.PEM"},  // 10
    {'E', "NKIT0", "NPGB0.PEM"},    // 11
    {'E', "NKIT0", "NPGB0.PEM"},    // 12
    {'G', "NKIT0I", "NPGB1.PEM"},   // 13
    {'H', "NKIT0I", "NPGB1.PEM"},   // 14
    {'I', "NKIT0B", "NPGB0.PEM"},   // 15
}};

inline constexpr std::array<const char*, 16> monster_sheet_files{
    "NMON3.PIC", "MONN3.PIC", "MONN2.PIC", "MONN1.PIC", "NMON9.PIC", "NMON9.PIC",
    "NMON6.PIC", "NMON5.PIC", "NMON2.PIC", "NMON6.PIC", "NMON5.PIC", "NMON2.PIC",
    "NMON7.PIC", "NMON7.PIC", "NMON7.PIC", "NMON8.PIC"};

// A floor outside 0 to 15 takes the common set.
constexpr const FloorPictureSet& floor_picture_set(int floor) {
  return floor >= 0 && floor < int(floor_picture_sets.size()) ? floor_picture_sets[std::size_t(floor)]
                                                               : common_picture_set;
}

constexpr const char* monster_sheet_file(int floor) {
  return floor >= 0 && floor < int(monster_sheet_files.size()) ? monster_sheet_files[std::size_t(floor)]
                                                                : monster_sheet_files[0];
}

// "NKITN1" or "NKITN2" (kit 1 or 2) followed by the floor's letter, if any.
inline std::string wall_kit_stem(int kit, int floor) {
  std::string stem = kit == 1 ? "NKITN1" : "NKITN2";
  if (char letter = floor_picture_set(floor).kit_letter) stem += letter;
  return stem;
}

// The current floor's wall kits. Mode 1: kit 1 into buffer 1 and its palette
// into palette_loaded (the screen keeps its colours); mode 2: kit 2 into
// buffer 2; mode 3 and above: both, then the palette is applied; mode 0:
// nothing. Buffer 5 holds the packed data meanwhile.
void load_floor_kit(uint8_t mode);

// The current floor's background into buffer 4, its overlay bank into the
// overlay slot, then the faces, spell icons and bars drawn anew on it.
void load_floor_background();

// The current floor's monster sheet into buffer 3.
void load_monster_sheet();

}  // namespace game
