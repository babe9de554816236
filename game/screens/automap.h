// The automap: a full-screen map of one floor at a time, every cell the
// party has seen as a 6 x 6 symbol from wall kit 2, the party by its
// facing. It opens on the party's floor; a click on the arrows at the right
// edge pages down or up, the right button alone leaves.
//
// The symbol table is constant data, shared with the data-set painter, so
// that the symbols it paints are the ones the map looks up.
//
// Trace: `screen automap FLOOR` as a page starts, then `line "TEXT"` for
// each caption as it is drawn (floor, room, facing).
#pragma once
#include <cstdint>
#include <string>

#include "game/world/cell_types.h"

namespace game {

constexpr int automap_symbol_row_y = 194;
constexpr int automap_symbol_size = 6;
constexpr int automap_grid_x = 12;
constexpr int automap_grid_y = 14;

// The x of a cell type's symbol in the row at y 194 of wall kit 2.
constexpr int automap_symbol_x(CellType t) {
  switch (t) {
    case 161: case 181: return 35;
    case 150: case 165: case 166: case 167: case 168: return 47;
    case 130: case 135: return 59;
    case 122: case 123: case 124: return 71;
    case 8: case 9: return 77;
    case 110: return 83;
    case 111: return 89;
    case 7: return 101;
    case 103: case 201: return 107;
    case 104: case 202: return 113;
    case 162: case 182: return 119;
    case 101: return 131;
    case 151: case 155: case 215: case 219: case 223: case 227: return 137;
    case 152: case 156: case 216: case 220: case 224: case 228: return 143;
    case 153: case 157: case 217: case 221: case 225: case 229: return 149;
    case 154: case 158: case 218: case 222: case 226: case 230: return 155;
    case 163: case 183: return 161;
    case 164: case 184: return 167;
    case 200: return 185;
    case 140: case 141: return 203;
    case 198: case 199: return 209;
    default: break;
  }
  if (t >= 169 && t <= 176) return 53;
  if ((t >= 211 && t <= 214) || (t >= 241 && t <= 248)) return 125;
  if ((t >= 131 && t <= 134) || (t >= 136 && t <= 139)) return 197;
  return 41;  // floor, and everything that looks like it
}

// The party's own cell: by facing west, north, east, south; any other
// facing shows south.
constexpr int automap_party_symbol_x(int facing) {
  switch (facing) {
    case 1: return 11;
    case 2: return 17;
    case 3: return 23;
    default: return 29;
  }
}

// "ERDGESCHOSS ", "KELLER EBENE 5" .. "KELLER EBENE 1", "STOCKWERK  1" ..
std::string automap_floor_caption(int floor);
// "BLICKRICHTUNG  WEST" / "NORD" / "OST", "SUED" for any other facing.
std::string automap_facing_caption(int facing);

// Runs the map until the right button alone is pressed. Copies the party's
// floor into the all-floor arrays first; writes nothing else.
void show_automap();

}  // namespace game
