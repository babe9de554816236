#include "platform/backend/headless/png_writer.h"

#include <png.h>

#include <vector>

namespace platform::png {

bool write_rgb(const std::string& path, int width, int height, const uint32_t* pixels) {
  if (width <= 0 || height <= 0) return false;
  size_t count = size_t(width) * size_t(height);
  std::vector<uint8_t> rgb(count * 3);
  for (size_t i = 0; i < count; ++i) {
    rgb[i * 3 + 0] = uint8_t(pixels[i] >> 16);
    rgb[i * 3 + 1] = uint8_t(pixels[i] >> 8);
    rgb[i * 3 + 2] = uint8_t(pixels[i]);
  }
  // The simplified interface reports errors by its return value, so no
  // longjmp crosses our frames.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), png_int_32(width * 3), nullptr);
  png_image_free(&image);
  return ok != 0;
}

}  // namespace platform::png
