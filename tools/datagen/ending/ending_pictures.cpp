#include "tools/datagen/ending/ending_pictures.h"

#include <filesystem>
#include <string>

#include "tools/datagen/ending/ending_parts.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen::ending {

EndingPicture paint_picture(int n, const std::vector<uint8_t>& font) {
  return n <= 6 ? paint_fall_of_the_hall(n) : paint_way_home(n, font);
}

namespace {

void generate_ending_pictures(const std::filesystem::path& source, const std::filesystem::path& out) {
  const std::vector<uint8_t> font = read_font_source(source / "fonts" / "z66.txt");
  for (int n = 1; n <= picture_count; ++n) {
    const EndingPicture p = paint_picture(n, font);
    write_bytes(out / ("NPE" + std::to_string(n) + ".MCP"), mcp_picture_file(p.picture, p.palette));
  }
}

const RegisterGenerator ending_pictures_generator("ending pictures", 60, &generate_ending_pictures);

}  // namespace
}  // namespace datagen::ending
