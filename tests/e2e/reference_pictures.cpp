#include "e2e/reference_pictures.h"

#include <png.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

std::optional<Picture> read_png(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Must be set before the buffer is sized: PNG_IMAGE_SIZE depends on the format, and libpng
  // converts the pixels to it, three bytes each.
  image.format = PNG_FORMAT_RGB;
  Picture p{int(image.width), int(image.height), std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return p;
}

namespace {

fs::path reference_dir() { return fs::path(KAVOST_SOURCE_DIR) / "tests" / "e2e" / "reference"; }
fs::path actual_dir() { return fs::path(KAVOST_BIN_DIR).parent_path() / "reference-actual"; }

bool updating() {
  const char* v = std::getenv("KAVOST_UPDATE_REFERENCES");
  return v && std::string(v) == "1";
}

}  // namespace

std::string check_against_reference(const fs::path& fresh, const std::string& name, const std::string& shows) {
  auto actual = read_png(fresh);
  if (!actual) return "the run wrote no picture " + fresh.string();
  const fs::path reference = reference_dir() / (name + ".png");
  if (updating() || !fs::exists(reference)) {
    // Taken before the copy, which creates the file and would make every reference look present.
    const bool missing = !fs::exists(reference);
    fs::create_directories(reference_dir());
    fs::copy_file(fresh, reference, fs::copy_options::overwrite_existing);
    if (missing && !updating())
      return "no reference yet: wrote " + reference.string() + " (it should show " + shows +
             "); look at it before keeping it";
    return "";
  }
  auto expected = read_png(reference);
  if (!expected) return "the reference cannot be read: " + reference.string();
  int differing = 0;
  std::string first;
  const bool same_size = expected->width == actual->width && expected->height == actual->height;
  // Both buffers are read with the same index, so the loop needs equal dimensions.
  if (same_size)
    for (size_t i = 0; i + 2 < actual->rgb.size(); i += 3) {
      if (actual->rgb[i] == expected->rgb[i] && actual->rgb[i + 1] == expected->rgb[i + 1] &&
          actual->rgb[i + 2] == expected->rgb[i + 2])
        continue;
      if (++differing == 1) {
        // Three bytes make a pixel: in a picture 320 wide, i = 963 is pixel 321, reported as "1,
        // 1".
        const size_t px = i / 3;
        first = std::to_string(px % size_t(actual->width)) + ", " + std::to_string(px / size_t(actual->width));
      }
    }
  if (same_size && differing == 0) return "";
  fs::create_directories(actual_dir());
  const fs::path written = actual_dir() / (name + ".actual.png");
  fs::copy_file(fresh, written, fs::copy_options::overwrite_existing);
  if (!same_size) return name + ": not the reference's size; the run's picture is " + written.string();
  return name + ": " + std::to_string(differing) + " pixels differ, the first at " + first +
         "; the run's picture is " + written.string() + " (it should show " + shows + ")";
}

}  // namespace e2e
