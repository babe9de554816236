/*
 * Collects the generators that RegisterGenerator objects add, then calls them by rising order
 * number, handing each the same source and output folders.
 */
#include "tools/datagen/generator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace datagen {
namespace {

struct Entry {
  std::string name;
  int order;
  GeneratorFn fn;
};

std::vector<Entry>& registry() {
  // Built on first use, so a static object in another file can register before this file's own
  // statics are set up.
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

RegisterGenerator::RegisterGenerator(const char* name, int order, GeneratorFn fn) {
  registry().push_back({name, order, fn});
}

void run_all_generators(const std::filesystem::path& source, const std::filesystem::path& out) {
  auto entries = registry();
  // Stable, so generators with equal orders run as registered.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (const auto& e : entries) e.fn(source, out);
}

}  // namespace datagen
