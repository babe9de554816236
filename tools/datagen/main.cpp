// Builds the data set: reads the text sources and writes the binary files
// the programs read, into the build's data folder.
#include <cstdio>
#include <filesystem>

#include "tools/datagen/generator.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: datagen SOURCE_FOLDER DATA_FOLDER\n");
    return 2;
  }
  try {
    fs::create_directories(argv[2]);
    datagen::run_all_generators(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datagen: %s\n", e.what());
    return 1;
  }
  return 0;
}
