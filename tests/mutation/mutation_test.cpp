// Every format the programs read, fed the data set's own files and then
// damaged copies of them: the loader and the code that uses what it loaded
// must neither crash nor hang nor break what they promise.
//
//   KAVOST_MUTATION_SCALE=N    N times the inputs (a deeper run; ctest -L mutation)
//   KAVOST_MUTATION_RUN=N      another series of inputs (the seeds of run 1 are the default)
//   KAVOST_MUTATION_REPLAY=S   only the input of seed S, as a finding prints it
//   KAVOST_MUTATION_KEEP=FILE  with REPLAY: also writes that input to FILE
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "mutation/formats.h"
#include "mutation/harness.h"

namespace mutation {
namespace {

constexpr uint64_t inputs_per_format = 10000;
constexpr int findings_reported = 5;

std::optional<uint64_t> env_number(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == 0) return std::nullopt;
  return std::strtoull(v, nullptr, 0);
}

double scale() {
  const char* v = std::getenv("KAVOST_MUTATION_SCALE");
  double s = v ? std::atof(v) : 1.0;
  return s > 0 ? s : 1.0;
}

std::string hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Nothing when the input passed; else what went wrong.
std::optional<std::string> run_one(const Format& f, std::span<const uint8_t> input, uint64_t seed) {
  harness::set_current_input(f.name, seed);
  std::optional<std::string> failed;
  try {
    f.run(input);
  } catch (const Finding& e) {
    failed = e.what();
  } catch (const std::exception& e) {
    failed = std::string("an exception escaped: ") + e.what();
  }
  harness::clear_current_input();
  return failed;
}

class Mutations : public ::testing::TestWithParam<std::string> {};

TEST_P(Mutations, LoadAndUseWithoutFault) {
  const Format& f = *find_format(GetParam());
  harness::power_on();
  harness::quiet_program_messages();
  if (f.set_up) f.set_up();
  const std::vector<Bytes> corpus = corpus_of(f);
  ASSERT_FALSE(corpus.empty()) << "no seeds for " << f.name << " in " << harness::data_set_folder();

  if (auto replay = env_number("KAVOST_MUTATION_REPLAY")) {
    Mutated m = mutate(corpus, f.fields, f.size_limit, *replay);
    if (const char* keep = std::getenv("KAVOST_MUTATION_KEEP"))
      std::ofstream(keep, std::ios::binary).write(reinterpret_cast<const char*>(m.bytes.data()),
                                                 std::streamsize(m.bytes.size()));
    std::printf("replay %s: %zu bytes from %s\n", hex(*replay).c_str(), m.bytes.size(), m.how.c_str());
    auto failed = run_one(f, m.bytes, *replay);
    EXPECT_FALSE(failed) << *failed;
    return;
  }

  // The files as shipped first: a check that fails on them is a wrong check.
  for (size_t i = 0; i < corpus.size(); ++i) {
    auto failed = run_one(f, corpus[i], 0);
    ASSERT_FALSE(failed) << "seed file " << i << " as it is: " << *failed;
  }

  const uint64_t run = env_number("KAVOST_MUTATION_RUN").value_or(1);
  const uint64_t inputs = uint64_t(double(inputs_per_format) * scale());
  int found = 0;
  for (uint64_t i = 0; i < inputs && found < findings_reported; ++i) {
    const uint64_t seed = input_seed(f.name, run, i);
    Mutated m = mutate(corpus, f.fields, f.size_limit, seed);
    if (auto failed = run_one(f, m.bytes, seed)) {
      ++found;
      ADD_FAILURE() << f.name << " input " << i << ", seed " << hex(seed) << " (" << m.bytes.size()
                    << " bytes; " << m.how << "): " << *failed << "\n  replay: KAVOST_MUTATION_REPLAY="
                    << hex(seed) << " bin/mutation_tests --gtest_filter='*/" << f.name << "'";
    }
  }
  RecordProperty("inputs", std::to_string(inputs));
}

std::vector<std::string> format_names() {
  std::vector<std::string> names;
  for (const Format& f : formats()) names.push_back(f.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Formats, Mutations, ::testing::ValuesIn(format_names()),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace mutation
