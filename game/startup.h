// The game program's entry and its one common way out.
#pragma once
#include <array>
#include <cstdint>

namespace game {

// Reads the data-set letter when exactly three arguments are given.
void take_data_set_letter(int argc, char** argv);

// What the whole run keeps, after the store is up: the sound settings, the
// font, mode 13h, the panel picture and the resident slots of the store.
void start_up();

// Plays new games until the player quits or the ending has played.
void play_games();

int shut_down_game();

int dungeon_main(int argc, char** argv);

}  // namespace game
