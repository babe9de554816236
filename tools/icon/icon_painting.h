// The desktop icon, painted by code: a torch-lit arched gateway in a stone
// wall, drawn from shapes at any size, each pixel the mean of a few samples.
#pragma once
#include <cstdint>
#include <vector>

namespace icon {

constexpr int master_size = 256;

// size x size pixels, 0xFFRRGGBB, row by row.
std::vector<uint32_t> paint_icon(int size);

}  // namespace icon
