// Writes the desktop icon at the sizes asked for: OUT/kavost-N.png.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/headless/png_writer.h"
#include "tools/icon/icon_painting.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kavost_icon OUTPUT_FOLDER SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 4 * icon::master_size) {
      std::fprintf(stderr, "kavost_icon: no icon of size \"%s\"\n", argv[i]);
      return 2;
    }
    const std::string path = std::string(argv[1]) + "/kavost-" + std::to_string(size) + ".png";
    if (!platform::png::write_rgb(path, size, size, icon::paint_icon(size).data())) {
      std::fprintf(stderr, "kavost_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
