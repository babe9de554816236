// Writes the message screens' pictures.
#include <filesystem>
#include <string>

#include "tools/datagen/font_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/screens/screen_pictures.h"
#include "tools/datagen/text_source.h"

namespace datagen::screens {
namespace {

void generate_screen_pictures(const std::filesystem::path& source, const std::filesystem::path& out) {
  const auto font = read_font_source(source / "fonts" / "z66.txt");
  write_bytes(out / "NSTR1.PIC", raw_picture_file(scroll_background()));
  write_bytes(out / "NSTR2.PIC", raw_picture_file(dialog_panel()));
  write_bytes(out / "NYEAH.PIC", raw_picture_file(yes_no_panel(font)));
  write_bytes(out / "NSTR3.PIC", raw_picture_file(riddle_tablet(font)));
  for (int n : scene_numbers)
    write_bytes(out / ("NC" + std::to_string(n) + ".MCB"), mcb_picture_file(scene_picture(n)));
  for (int n : view_picture_numbers)
    write_bytes(out / ("NE" + std::to_string(n) + ".MCB"), mcb_picture_file(view_picture(n, font)));
  for (int n : portrait_numbers) {
    const Portrait p = portrait_picture(n);
    write_bytes(out / ("NP" + std::to_string(n) + ".MCP"), mcp_picture_file(p.picture, p.palette));
  }
}

const RegisterGenerator screen_pictures_generator("screen pictures", 60, &generate_screen_pictures);

}  // namespace
}  // namespace datagen::screens
