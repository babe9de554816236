// The libFuzzer target of the formats the programs read: the same loader and
// use of what it loaded as the mutation test runs.
//
//   KAVOST_FUZZ_FORMAT=NAME  the format (any other value lists them and ends)
//   KAVOST_FUZZ_SEEDS=DIR    writes the format's seeds (the data set's files) into DIR first
#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "mutation/formats.h"
#include "mutation/harness.h"

namespace {

const mutation::Format* g_format = nullptr;

void write_seeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::vector<mutation::Bytes> corpus = mutation::corpus_of(*g_format);
  for (size_t i = 0; i < corpus.size(); ++i)
    std::ofstream(dir / ("seed" + std::to_string(i)), std::ios::binary)
        .write(reinterpret_cast<const char*>(corpus[i].data()), std::streamsize(corpus[i].size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("KAVOST_FUZZ_FORMAT");
  g_format = mutation::find_format(name ? name : "");
  if (g_format == nullptr) {
    for (const mutation::Format& f : mutation::formats()) std::printf("%s\n", f.name.c_str());
    std::exit(2);
  }
  mutation::harness::power_on();
  if (g_format->set_up) g_format->set_up();
  if (const char* dir = std::getenv("KAVOST_FUZZ_SEEDS")) write_seeds(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    g_format->run(std::span<const uint8_t>(data, size));
  } catch (const mutation::Finding& e) {
    // Where the fuzzer leaves its own report, stderr being closed under -close_fd_mask.
    const std::string what = "fuzz: " + g_format->name + ": " + e.what();
    __sanitizer_report_error_summary(what.c_str());
    std::abort();
  }
  return 0;
}
