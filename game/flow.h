// Where the game goes after a frame or a command: the top of the program
// turns these into a loop instead of calls that never return.
#pragma once

namespace game {

enum class Flow { keep_playing, new_game, game_over, ending, quit };

}  // namespace game
