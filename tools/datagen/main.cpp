// Builds the data set: reads the text sources and writes the binary files
// the programs read, into the build's data folder. With --floor-plans it
// draws the floors of a built data set as pictures for reviewing instead.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/datagen/generator.h"
#include "tools/datagen/plans/floor_plans.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const bool plans = argc == 5 && std::strcmp(argv[1], "--floor-plans") == 0;
  if (argc != 3 && !plans) {
    std::fprintf(stderr,
                 "usage: datagen SOURCE_FOLDER DATA_FOLDER\n"
                 "       datagen --floor-plans SOURCE_FOLDER DATA_FOLDER PICTURE_FOLDER\n");
    return 2;
  }
  try {
    if (plans) {
      for (const auto& note : datagen::plans::write_floor_plans(argv[2], argv[3], argv[4]))
        std::fprintf(stderr, "datagen: %s\n", note.c_str());
      return 0;
    }
    fs::create_directories(argv[2]);
    datagen::run_all_generators(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datagen: %s\n", e.what());
    return 1;
  }
  return 0;
}
