// Pictures as PNG files: 8-bit RGB, no scaling.
#pragma once
#include <cstdint>
#include <string>

namespace platform::png {

// pixels: width * height values 0xFFRRGGBB, row by row. False when the file
// cannot be written.
bool write_rgb(const std::string& path, int width, int height, const uint32_t* pixels);

}  // namespace platform::png
