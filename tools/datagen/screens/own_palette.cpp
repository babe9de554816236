#include "tools/datagen/screens/own_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace datagen::screens {
namespace {

using Colour = std::array<int, 3>;  // six bits each

constexpr int light_grey_entry = 15, white_entry = 255;
constexpr int free_entries = 253;  // all but 0, 15 and 255

Colour six_bit(const portraits::Rgb& c) {
  auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 63.0))); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

// Colours of one box of the cut, with the channel they spread widest in.
struct Box {
  std::vector<Colour> colours;
  int channel = 0, range = 0;

  explicit Box(std::vector<Colour> c) : colours(std::move(c)) {
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 63, hi = 0;
      for (const auto& x : colours) lo = std::min(lo, x[size_t(ch)]), hi = std::max(hi, x[size_t(ch)]);
      if (hi - lo > range) range = hi - lo, channel = ch;
    }
  }
  Colour mean() const {
    Colour sum{0, 0, 0};
    for (const auto& c : colours)
      for (int ch = 0; ch < 3; ++ch) sum[size_t(ch)] += c[size_t(ch)];
    const int n = int(colours.size());
    return {(sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n};
  }
};

// Splits the box whose colours spread widest (weighted by how many pixels it
// holds) at the median of its widest channel, until there are enough.
std::vector<Colour> median_cut(std::vector<Colour> pixels, int wanted) {
  std::vector<Box> boxes{Box(std::move(pixels))};
  while (int(boxes.size()) < wanted) {
    size_t pick = boxes.size();
    double best = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      double score = boxes[i].range * std::sqrt(double(boxes[i].colours.size()));
      if (boxes[i].colours.size() > 1 && score > best) best = score, pick = i;
    }
    if (pick == boxes.size()) break;  // every box holds one colour
    std::vector<Colour> c = std::move(boxes[pick].colours);
    const int ch = boxes[pick].channel;
    auto mid = c.begin() + std::ptrdiff_t(c.size() / 2);
    std::nth_element(c.begin(), mid, c.end(),
                     [ch](const Colour& x, const Colour& y) { return x[size_t(ch)] < y[size_t(ch)]; });
    boxes[pick] = Box(std::vector<Colour>(c.begin(), mid));
    boxes.push_back(Box(std::vector<Colour>(mid, c.end())));
  }
  std::vector<Colour> out;
  for (const auto& b : boxes) out.push_back(b.mean());
  return out;
}

int distance(const Colour& a, const Colour& b) {
  int d = 0;
  for (int ch = 0; ch < 3; ++ch) d += (a[size_t(ch)] - b[size_t(ch)]) * (a[size_t(ch)] - b[size_t(ch)]);
  return d;
}

size_t nearest(const std::vector<Colour>& entries, const Colour& c) {
  size_t best = 0;
  for (size_t i = 1; i < entries.size(); ++i)
    if (distance(entries[i], c) < distance(entries[best], c)) best = i;
  return best;
}

// The palette's entries in index order: black, then the cut's colours with
// light grey and white at their places.
std::vector<Colour> arranged(const std::vector<Colour>& by_frequency) {
  std::vector<Colour> entries{{0, 0, 0}};
  size_t next = 0;
  for (int i = 1; i < 256; ++i) {
    if (i == light_grey_entry) entries.push_back({48, 48, 48});
    else if (i == white_entry) entries.push_back({63, 63, 63});
    else entries.push_back(next < by_frequency.size() ? by_frequency[next++] : Colour{0, 0, 0});
  }
  return entries;
}

}  // namespace

Portrait with_own_palette(const portraits::ColourImage& image) {
  std::vector<Colour> pixels;
  pixels.reserve(image.pixels.size());
  for (const auto& p : image.pixels) pixels.push_back(six_bit(p));
  std::vector<Colour> cut = median_cut(pixels, free_entries);

  // The most frequent colours first.
  std::vector<int> uses(cut.size(), 0);
  for (const auto& p : pixels) ++uses[nearest(cut, p)];
  std::vector<size_t> order(cut.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return uses[a] > uses[b]; });
  std::vector<Colour> by_frequency;
  for (size_t i : order) by_frequency.push_back(cut[i]);
  const std::vector<Colour> entries = arranged(by_frequency);

  Portrait out;
  out.picture = Canvas(image.width, image.height);
  std::vector<int16_t> known(64 * 64 * 64, -1);
  const std::vector<Colour> choices(entries.begin() + 1, entries.end());  // never 0
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Colour& c = pixels[i];
    int16_t& k = known[size_t((c[0] * 64 + c[1]) * 64 + c[2])];
    if (k < 0) k = int16_t(nearest(choices, c) + 1);
    out.picture.pixels[i] = uint8_t(k);
  }
  for (int i = 0; i < 256; ++i)
    for (int ch = 0; ch < 3; ++ch) out.palette[size_t(3 * i + ch)] = uint8_t(entries[size_t(i)][size_t(ch)]);
  return out;
}

}  // namespace datagen::screens
