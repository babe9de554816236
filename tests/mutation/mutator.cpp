#include "mutation/mutator.h"

#include <algorithm>

namespace mutation {

uint64_t Random::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Random::below(uint64_t n) { return n == 0 ? 0 : next() % n; }

uint64_t seed_of(std::span<const uint8_t> bytes) {
  // FNV-1a over the size, both ends and samples between (big files are
  // hashed at every input), then one mixing round.
  constexpr size_t end_bytes = 1024, samples = 256;
  uint64_t h = 0xCBF29CE484222325ull ^ bytes.size();
  auto take = [&h](uint8_t b) { h = (h ^ b) * 0x100000001B3ull; };
  if (bytes.size() <= 2 * end_bytes + samples) {
    for (uint8_t b : bytes) take(b);
  } else {
    for (size_t i = 0; i < end_bytes; ++i) take(bytes[i]);
    for (size_t i = 0; i < samples; ++i) take(bytes[end_bytes + i * (bytes.size() - 2 * end_bytes) / samples]);
    for (size_t i = bytes.size() - end_bytes; i < bytes.size(); ++i) take(bytes[i]);
  }
  return Random(h).next();
}

uint64_t input_seed(std::string_view format, uint64_t run, uint64_t index) {
  std::span<const uint8_t> name(reinterpret_cast<const uint8_t*>(format.data()), format.size());
  return Random(seed_of(name) ^ (run * 0xD6E8FEB86659FD93ull) ^ index).next();
}

namespace {

constexpr size_t growth_room = 0x10000;

uint8_t odd_byte(Random& r) {
  static constexpr uint8_t values[] = {0x00, 0x01, 0x02, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
  return r.one_in(3) ? uint8_t(r.next()) : values[r.below(std::size(values))];
}

struct Context {
  Random& r;
  std::span<const Bytes> corpus;
  std::span<const Field> fields;
  size_t size_limit;
  Bytes& b;
  std::string& how;

  void note(const std::string& s) { how += (how.empty() ? "" : ", ") + s; }

  void flip_bits() {
    if (b.empty()) return;
    size_t n = 1 + r.below(8);
    for (size_t i = 0; i < n; ++i) {
      size_t at = r.below(b.size());
      b[at] = uint8_t(b[at] ^ (1u << r.below(8)));
    }
    note(std::to_string(n) + " bits flipped");
  }

  void overwrite() {
    if (b.empty()) return;
    size_t n = 1 + r.below(r.one_in(4) ? 64 : 4);
    for (size_t i = 0; i < n; ++i) b[r.below(b.size())] = odd_byte(r);
    note(std::to_string(n) + " bytes overwritten");
  }

  // One field of one record: its value, written little-endian.
  void set_field() {
    if (fields.empty()) return overwrite();
    const Field& f = fields[r.below(fields.size())];
    size_t at = f.offset + f.stride * r.below(f.count);
    if (at + f.width > b.size()) return;
    const uint64_t type_max = f.width >= 4 ? 0xFFFFFFFFull : (1ull << (8 * f.width)) - 1;
    const uint64_t values[] = {0,           1,
                               f.largest,   uint64_t(f.largest) + 1,
                               f.largest == 0 ? 0 : uint64_t(f.largest) - 1,
                               type_max,    type_max >> 1,
                               (type_max >> 1) + 1,
                               uint64_t(f.largest) * 2 + 1,
                               r.next()};
    uint64_t v = values[r.below(std::size(values))] & type_max;
    for (size_t i = 0; i < f.width; ++i) b[at + i] = uint8_t(v >> (8 * i));
    note("field at " + std::to_string(at) + " = " + std::to_string(v));
  }

  // A shorter file: one of the size classes a cut can fall on.
  void cut() {
    if (b.empty()) return;
    size_t size = b.size();
    size_t length = 0;
    switch (r.below(9)) {
      case 0: length = r.below(4); break;           // nothing, or a byte or three
      case 1: length = r.below(16); break;          // inside a header
      case 2:                                       // inside a field
        if (!fields.empty()) {
          const Field& f = fields[r.below(fields.size())];
          length = f.offset + f.stride * r.below(f.count) + r.below(f.width);
        }
        break;
      case 3:                                       // just before, at or after a record's end
        if (!fields.empty() && fields[0].stride > 0) {
          const Field& f = fields[r.below(fields.size())];
          length = f.offset + f.stride * r.below(f.count + 1);
          length = length + r.below(3) - std::min<size_t>(length, 1);
        }
        break;
      case 4: length = size / 2; break;
      case 5: length = size - 1; break;
      case 6: {                                     // around a power of two
        size_t p = 1;
        while (p * 2 < size) p *= 2;
        length = p - 1 + r.below(3);
        break;
      }
      default: length = r.below(size); break;
    }
    if (length >= size) length = size - 1;
    b.resize(length);
    note("cut to " + std::to_string(length));
  }

  // A longer file, to around its limit or past it.
  void grow() {
    const size_t size = b.size();
    size_t length = size + 1;
    switch (r.below(6)) {
      case 0: length = size + 1 + r.below(256); break;
      case 1: length = size_limit > 0 ? size_limit - 1 : 1; break;
      case 2: length = size_limit; break;
      case 3: length = size_limit + 1; break;
      case 4: length = size_limit + r.below(growth_room); break;
      default: length = size * 2 + 1; break;
    }
    length = std::clamp<size_t>(length, size + 1, size_limit + growth_room);
    if (length <= size) return;
    const int fill = int(r.below(4));
    b.resize(length);
    for (size_t i = size; i < length; ++i) {
      if (fill == 0) b[i] = 0;
      if (fill == 1) b[i] = 0xFF;
      if (fill == 2) b[i] = uint8_t(r.next());
      if (fill == 3) b[i] = size > 0 ? b[i % size] : 0;
    }
    note("grown to " + std::to_string(length));
  }

  void run_of(uint8_t value) {
    if (b.empty()) return;
    static constexpr size_t lengths[] = {2, 16, 256, 4096};
    size_t at = r.below(b.size());
    size_t n = std::min(b.size() - at, 1 + r.below(r.one_in(8) ? b.size() : lengths[r.below(4)]));
    std::fill_n(b.begin() + std::ptrdiff_t(at), n, value);
    note(std::to_string(n) + " bytes of " + std::to_string(value) + " from " + std::to_string(at));
  }

  // A piece of another file of the same format, over this one.
  void splice() {
    const Bytes& other = corpus[r.below(corpus.size())];
    if (other.empty()) return;
    size_t from = r.below(other.size());
    size_t n = 1 + r.below(std::min<size_t>(other.size() - from, 4096));
    size_t to = r.below(b.size() + 1);
    if (to + n > b.size()) b.resize(to + n);
    std::copy_n(other.begin() + std::ptrdiff_t(from), n, b.begin() + std::ptrdiff_t(to));
    note(std::to_string(n) + " bytes spliced at " + std::to_string(to));
  }
};

}  // namespace

Mutated mutate(std::span<const Bytes> corpus, std::span<const Field> fields, size_t size_limit, uint64_t seed) {
  Random r(seed);
  Mutated m;
  if (corpus.empty()) return m;
  size_t pick = r.below(corpus.size());
  m.bytes = corpus[pick];
  m.how = "file " + std::to_string(pick);
  Context c{r, corpus, fields, size_limit, m.bytes, m.how};
  const size_t steps = 1 + r.below(r.one_in(3) ? 4 : 2);
  for (size_t i = 0; i < steps; ++i) {
    switch (r.below(16)) {
      case 0: case 1: case 2: c.flip_bits(); break;
      case 3: case 4: case 5: c.overwrite(); break;
      case 6: case 7: case 8: c.set_field(); break;
      case 9: case 10: c.cut(); break;
      case 11: c.grow(); break;
      case 12: c.run_of(0x00); break;
      case 13: c.run_of(0xFF); break;
      default: c.splice(); break;
    }
  }
  return m;
}

}  // namespace mutation
