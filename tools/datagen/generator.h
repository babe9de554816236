// Each part of the data set is one generator: it reads its sources from the
// source folder and writes its files into the data folder. Generators
// register themselves, so adding one touches no shared list.
#pragma once
#include <filesystem>

namespace datagen {

using GeneratorFn = void (*)(const std::filesystem::path& source, const std::filesystem::path& out);

struct RegisterGenerator {
  // Lower order runs first (files that others read, like palettes, first).
  RegisterGenerator(const char* name, int order, GeneratorFn fn);
};

// Runs every generator in order; throws on the first error.
void run_all_generators(const std::filesystem::path& source, const std::filesystem::path& out);

}  // namespace datagen
