// Damaged copies of a format's files, each made from one 64-bit seed so that
// the seed alone makes the same input again: flipped bits, overwritten
// bytes, files cut at every size class or grown past their limit, runs of 00
// and FF, pieces of another file, and the format's sizes, counts and indices
// set to 0, 1, the largest value the format means, one past it and the
// extremes of their type.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mutation {

using Bytes = std::vector<uint8_t>;

// A value a format reads as a size, a count, an index or a position:
// `width` bytes (1, 2 or 4) little-endian at `offset`, repeated `count`
// times `stride` bytes apart (the same field of every record). `largest` is
// the largest value the format means there.
struct Field {
  size_t offset;
  uint8_t width;
  uint32_t largest;
  size_t stride = 0;
  size_t count = 1;
};

// splitmix64: small, and the same numbers on every machine.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next();
  uint64_t below(uint64_t n);  // 0 to n - 1; 0 when n is 0
  bool one_in(uint64_t n) { return below(n) == 0; }

 private:
  uint64_t state_;
};

// A seed from the bytes of an input, for the choices a format's use of it
// makes (which record to run, where to draw), so that the input alone
// decides them, also under the fuzzer.
uint64_t seed_of(std::span<const uint8_t> bytes);

// The seed of input `index` of a format in the run `run`.
uint64_t input_seed(std::string_view format, uint64_t run, uint64_t index);

struct Mutated {
  Bytes bytes;
  std::string how;  // the mutations, for the report of a finding
};

// One damaged input: a file of the corpus, changed one to four times. Grown
// files stay below size_limit plus 64 KB.
Mutated mutate(std::span<const Bytes> corpus, std::span<const Field> fields, size_t size_limit, uint64_t seed);

}  // namespace mutation
