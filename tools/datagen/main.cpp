// Builds the data set: reads the text sources and writes the binary files
// the programs read, into the build's data folder.
#include <cstdio>
#include <filesystem>

#include "records/hero_codec.h"
#include "tools/datagen/party_source.h"
#include "tools/datagen/text_source.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: datagen SOURCE_FOLDER DATA_FOLDER\n");
    return 2;
  }
  fs::path source = argv[1], out = argv[2];
  try {
    fs::create_directories(out);
    datagen::write_bytes(out / records::party_file_name,
                         records::encode_party(datagen::read_party_source(source / "party.txt")));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datagen: %s\n", e.what());
    return 1;
  }
  return 0;
}
