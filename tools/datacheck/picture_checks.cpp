// Pictures: raw pictures, palettes, run-length rectangles and full screens,
// sprite banks and the picture archive, each against its format and the
// places the programs draw it.
#include <array>

#include "tools/datacheck/file_formats.h"

namespace datacheck {
namespace {

constexpr size_t screen_bytes = 64000;
constexpr size_t slot_bytes = 16000;
constexpr size_t row_bytes = 320;
constexpr size_t rle_header = 128;
constexpr size_t palette_bytes = 768;

void add(Problems& out, const std::string& name, const std::string& what) { out.push_back({name, what}); }

// How many pixels the packed stream yields before it runs out (at most want).
size_t unpacked_pixels(std::span<const uint8_t> packed, size_t want) {
  size_t written = 0, i = 0;
  while (written < want && i < packed.size()) {
    uint8_t code = packed[i++];
    if (code <= 0xC0) {
      ++written;
      continue;
    }
    if (i == packed.size()) break;
    ++i;
    written += code & 0x3F;
  }
  return written < want ? written : want;
}

void check_packed(const std::string& name, std::span<const uint8_t> packed, size_t pixels, Problems& out) {
  if (packed.size() > screen_bytes)
    add(out, name, "the packed pixels take " + std::to_string(packed.size()) + " bytes, more than the 64000 a buffer holds");
  size_t got = unpacked_pixels(packed.first(std::min(packed.size(), screen_bytes)), pixels);
  if (got < pixels)
    add(out, name, "the packed pixels end after " + std::to_string(got) + " of the picture's " + std::to_string(pixels));
}

// Whether a rule of a table names the file: its stem and the extension, or
// the stem, a number and the extension.
template <class Rule>
bool names(const Rule& r, const std::string& name, std::string_view ext) {
  return r.numbered ? numbered_name(name, r.stem, ext) : name == std::string(r.stem) + "." + std::string(ext);
}

// The first rule that names the file; the last rule (with no stem) for any other.
template <class Rule, size_t N>
const Rule& rule_for(const std::array<Rule, N>& rules, const std::string& name, std::string_view ext) {
  for (const auto& r : rules)
    if (r.stem.empty() || names(r, name, ext)) return r;
  return rules.back();
}

bool six_bit(std::span<const uint8_t> palette) {
  for (uint8_t v : palette)
    if (v > 63) return false;
  return true;
}

// Where the programs put a rectangle, and the largest (or the exact) size it may have.
struct Placement {
  std::string_view stem;
  bool numbered;
  int x, y;
  int max_w, max_h;
  bool exact;
};
constexpr std::array<Placement, 12> placements = {{
    {"NBOX3", false, 0, 0, 320, 200, false},   {"NBOX4", false, 0, 0, 320, 200, false},
    {"NBOX5", false, 0, 0, 320, 200, false},   {"NBOX6", false, 244, 0, 76, 200, false},
    {"NBOX7", false, 0, 0, 320, 200, false},   {"NBOX8", false, 10, 10, 310, 190, false},
    {"NBOX9", false, 32, 0, 176, 120, false},  {"NBOX10", false, 32, 0, 176, 120, false},
    {"NG", true, 32, 0, 176, 120, false},      {"NC", true, 32, 0, 176, 120, true},
    {"NE", true, 32, 0, 176, 120, true},       {"", false, 0, 0, 320, 200, false},
}};

void check_mcb(const std::string& name, const Bytes& b, Problems& out) {
  if (b.size() <= rle_header) return add(out, name, "shorter than its 128-byte header and any pixel");
  int xmin = unsigned_word_at(b, 4), ymin = unsigned_word_at(b, 6), xmax = unsigned_word_at(b, 8),
      ymax = unsigned_word_at(b, 10);
  if (xmax < xmin || ymax < ymin) return add(out, name, "the header's corners give no rectangle");
  int w = xmax - xmin + 1, h = ymax - ymin + 1;
  const Placement& p = rule_for(placements, name, "MCB");
  std::string size = std::to_string(w) + " x " + std::to_string(h);
  if (p.exact && (w != p.max_w || h != p.max_h))
    add(out, name, "is " + size + ", the screen that shows it needs " + std::to_string(p.max_w) + " x " +
                       std::to_string(p.max_h));
  else if (w > p.max_w || h > p.max_h)
    add(out, name, "is " + size + ", more than the " + std::to_string(p.max_w) + " x " + std::to_string(p.max_h) +
                       " it is shown in at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
  check_packed(name, std::span(b).subspan(rle_header), size_t(w) * size_t(h), out);
}

void check_mcp(const std::string& name, const Bytes& b, Problems& out) {
  if (b.size() <= rle_header + palette_bytes) return add(out, name, "too short for its header, pixels and palette");
  check_packed(name, std::span(b).subspan(rle_header, b.size() - rle_header - palette_bytes), screen_bytes, out);
}

// Rows a raw picture must hold: exactly (a full screen, a quarter-screen
// slot) or at least (a strip the program cuts pieces from).
struct RawRule {
  std::string_view stem;
  bool numbered;
  size_t rows;
  bool exact;
  size_t max_bytes;
};
constexpr std::array<RawRule, 20> raw_rules = {{
    {"NMON", true, 200, true, screen_bytes},   {"MONN", true, 200, true, screen_bytes},
    {"NE", true, 200, true, screen_bytes},     {"NSTR1", false, 200, true, screen_bytes},
    {"NSTR3", false, 200, true, screen_bytes}, {"NKARTE", false, 200, true, screen_bytes},
    {"FILKIT1", false, 200, true, screen_bytes}, {"CHARA", true, 50, true, slot_bytes},
    {"NF", true, 50, true, slot_bytes},        {"NSACK", false, 50, true, slot_bytes},
    {"NGEG", true, 40, false, slot_bytes},     {"EMS19", false, 48, false, slot_bytes},
    {"NEX1", false, 34, false, slot_bytes},    {"NEX2", false, 48, false, slot_bytes},
    {"NEX4", false, 48, false, slot_bytes},    {"NSTR2", false, 58, false, screen_bytes},
    {"NYEAH", false, 57, false, screen_bytes}, {"NK001", false, 120, false, screen_bytes},
    {"NEXPLO1", false, 136, false, screen_bytes}, {"", false, 1, false, screen_bytes},
}};

void check_raw(const std::string& name, const Bytes& b, Problems& out) {
  const RawRule& r = rule_for(raw_rules, name, "PIC");
  if (b.empty() || b.size() % row_bytes != 0)
    return add(out, name, "holds " + std::to_string(b.size()) + " bytes, not whole rows of 320 pixels");
  size_t rows = b.size() / row_bytes;
  if (b.size() > r.max_bytes)
    add(out, name, "holds " + std::to_string(b.size()) + " bytes, more than the " + std::to_string(r.max_bytes) +
                       " that are read");
  if (r.exact ? rows != r.rows : rows < r.rows)
    add(out, name, "holds " + std::to_string(rows) + " rows, the program reads " + (r.exact ? "" : "at least ") +
                       std::to_string(r.rows));
}

// Sprites each bank must hold, by its use.
struct BankRule {
  std::string_view stem;
  bool numbered;
  int sprites;
};
constexpr std::array<BankRule, 9> bank_rules = {{
    {"NSC50", false, 3}, {"NSC4", false, 18}, {"NKISTE", false, 3}, {"NTELE", false, 6}, {"NKNALL", false, 4},
    {"NF", false, 5},    {"NEX3", false, 3},  {"NSC", true, 3},     {"", false, 1},
}};

void check_bank(const std::string& name, const Bytes& b, Problems& out) {
  if (b.size() > slot_bytes)
    add(out, name, "holds " + std::to_string(b.size()) + " bytes, more than the 16000 of a slot");
  if (numbered_name(name, "NPGB", "PEM")) {
    if (b.size() < 102 + 176 * 60) add(out, name, "too short for the 176 x 60 floor picture from byte 102");
    return;
  }
  auto count = sprite_count(b);
  if (!count) return add(out, name, "the sprite offset table points outside the bank or at a sprite that does not fit");
  const BankRule& r = rule_for(bank_rules, name, "PEM");
  if (*count < r.sprites)
    add(out, name, "holds " + std::to_string(*count) + " sprites, the game draws " + std::to_string(r.sprites));
}

void check_archive(const std::string& name, const Bytes& b, Problems& out) {
  constexpr size_t record = palette_bytes + screen_bytes;
  if (b.empty()) return add(out, name, "is empty");
  size_t highest = b[0];
  if (b.size() != 1 + (highest + 1) * record)
    return add(out, name, "holds " + std::to_string(b.size()) + " bytes, not 1 + " + std::to_string(highest + 1) +
                              " records of 64768");
  for (size_t i = 0; i <= highest; ++i)
    if (!six_bit(std::span(b).subspan(1 + i * record, palette_bytes)))
      add(out, name, "the palette of picture " + std::to_string(i) + " holds values above 63");
}

}  // namespace

std::optional<int> sprite_count(const Bytes& b) {
  const size_t size = std::min(b.size(), slot_bytes);
  size_t table = unsigned_word_at(b, 0);
  if (table < 2 || table % 2 != 0 || table + 2 > size) return std::nullopt;
  int count = int(table / 2);
  for (int k = 0; k < count; ++k) {
    size_t at = unsigned_word_at(b, size_t(2 * k));
    if (at < table || at + 2 > size) return std::nullopt;
    size_t w = b[at], h = b[at + 1];
    if (w == 0 || h == 0 || at + 2 + w * h > size) return std::nullopt;
  }
  return count;
}

void check_picture_file(const std::string& name, const Bytes& b, Problems& out) {
  std::string_view ext = extension_of(name);
  if (ext == "MCB") check_mcb(name, b, out);
  else if (ext == "MCP") check_mcp(name, b, out);
  else if (ext == "PIC") check_raw(name, b, out);
  else if (ext == "PEM") check_bank(name, b, out);
  else if (ext == "PAL") {
    if (b.size() != palette_bytes) add(out, name, "holds " + std::to_string(b.size()) + " bytes, a palette 768");
    else if (!six_bit(b)) add(out, name, "holds values above 63");
  } else if (name == "NPGS.000") {
    check_archive(name, b, out);
    if (!b.empty() && b[0] < 6) add(out, name, "holds pictures 0 to " + std::to_string(b[0]) + ", the wire puzzle shows 0 to 6");
  }
}

}  // namespace datacheck
