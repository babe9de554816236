// Stubs of the automap and the two puzzles (non-zero when solved).
#pragma once
#include <cstdint>

namespace game::pending {

void show_automap();
uint8_t slider_puzzle();
uint8_t wire_puzzle();

}  // namespace game::pending
