// Saving and loading a game: the options box names the file, these write
// and read it (game/saves/save_image holds its bytes) and rebuild what the
// file does not hold: portrait sheets, scenery banks, the floor's events and
// conversations, the monster sheet, the wall kits, faces and bars. Loading
// asks for an arrival on the loaded cell and never changes the floor; the
// caller then loads the floor's background and starts its music.
//
// Writing goes through the platform's checked write: a failed one keeps the
// old file and says why on stderr. A file that is missing, shorter than a
// save or holds an index out of range is not loaded at all (one stderr line
// names it and the reason); the rebuild runs on the game as it was.
//
// Trace: the platform's `write NAME ok|failed`; `load NAME ok`, `load NAME
// refused` or `load NAME missing` once the file is judged, before the rebuild.
#pragma once
#include <cstdint>
#include <span>

namespace game {

void write_save_game(const char* name);
void read_save_game(const char* name);
// The same for a file's bytes, `name` being what the trace and the log call it.
void save_game_from_bytes(const char* name, std::span<const uint8_t> file);

// The scenery banks of EMS slots 1 and 0 again, by the bank numbers the
// slots are known to hold ("NSC" + number + ".PEM"; 0 loads nothing).
void reload_scenery_banks();

}  // namespace game
