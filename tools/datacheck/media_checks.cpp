// Texts, songs, sounds and fonts against their formats.
#include "tools/datacheck/file_formats.h"

namespace datacheck {
namespace {

void add(Problems& out, const std::string& name, const std::string& what) { out.push_back({name, what}); }

constexpr int max_record_length = 402;
constexpr size_t stored_line = 74;
constexpr size_t page_lines = 38;

// The page reader's split of one record.
MessageRecord split_record(std::span<const uint8_t> record) {
  MessageRecord r;
  r.lines.emplace_back();
  for (uint8_t c : record) {
    bool line_ends = false;
    if (c == '#') {
      r.ended = true;
      break;
    }
    if (c == '|') r.more = true;
    if (c == '*') line_ends = true;
    else if (c != '<' && c != '|' && c != '~') r.lines.back() += char(c);
    if (r.lines.back().size() == stored_line) line_ends = true;
    if (line_ends) {
      if (r.lines.size() == page_lines) break;
      r.lines.emplace_back();
    }
  }
  return r;
}

void check_messages(const std::string& name, const Bytes& b, Problems& out) {
  if (b.size() < 3) return add(out, name, "shorter than its 3-byte header");
  auto file = read_message_file(b);
  size_t highest = b[0], length = unsigned_word_at(b, 1);
  if (length == 0 || length > size_t(max_record_length))
    return add(out, name, "records of " + std::to_string(length) + " bytes; the page reader holds 1 to 402");
  size_t want = 3 + (highest + 1) * length;
  if (b.size() != want)
    add(out, name, "holds " + std::to_string(b.size()) + " bytes; records 0 to " + std::to_string(highest) + " of " +
                       std::to_string(length) + " take " + std::to_string(want));
  for (size_t i = 0; i < file->records.size(); ++i) {
    const auto& r = file->records[i];
    if (!r.ended && r.lines.size() < page_lines)
      add(out, name, "record " + std::to_string(i) + " has no \"#\" to end its page");
    else if (r.lines.size() == page_lines && !r.ended)
      add(out, name, "record " + std::to_string(i) + " runs past the 38 lines of a page");
  }
}

// The variable-length delta of the song stream.
bool skip_delta(const Bytes& b, size_t& i) {
  for (int n = 0; n < 5; ++n) {
    if (i >= b.size()) return false;
    if ((b[i++] & 0x80) == 0) return true;
  }
  return false;
}

void check_song(const std::string& name, const Bytes& b, Problems& out) {
  const size_t limit = name == "DARK0.CMF" || name == "DARK1.CMF" ? 22000 : 12000;
  if (b.size() > limit)
    add(out, name, "holds " + std::to_string(b.size()) + " bytes, the song buffer " + std::to_string(limit));
  if (b.size() < 38) return add(out, name, "shorter than the song header");
  size_t instruments = unsigned_word_at(b, 6), music = unsigned_word_at(b, 8), count = unsigned_word_at(b, 36);
  if (unsigned_word_at(b, 12) == 0) add(out, name, "plays at 0 ticks a second");
  if (instruments + 16 * count > b.size()) add(out, name, "the instrument block runs past the end of the file");
  if (music >= b.size()) return add(out, name, "the music data starts past the end of the file");
  uint8_t status = 0;
  for (size_t i = music;;) {
    if (!skip_delta(b, i)) return add(out, name, "the music data ends before the song's end event");
    if (i >= b.size()) return add(out, name, "the music data ends before the song's end event");
    if (b[i] & 0x80) status = b[i++];
    if (status == 0) return add(out, name, "the music data starts without a status byte");
    int high = status >> 4;
    size_t data = high == 0xC || high == 0xD ? 1 : 2;
    if (i + data > b.size()) return add(out, name, "the music data ends inside an event");
    if (high == 0xC && b[i] >= count)
      add(out, name, "a program change names instrument " + std::to_string(b[i]) + " of " + std::to_string(count));
    if (high == 0xF && b[i] == 0x2F) return;
    i += data;
  }
}

size_t sound_limit(const std::string& name) {
  if (extension_of(name) == "REV") return 16000;
  if (numbered_name(name, "NA", "VOC")) return 32000;
  return 32500;  // the start program's voices
}

void check_sound(const std::string& name, const Bytes& b, Problems& out) {
  if (b.size() < 29) add(out, name, "holds no sample behind its 26 header bytes and 2 tail bytes");
  size_t limit = sound_limit(name);
  if (b.size() > limit)
    add(out, name, "holds " + std::to_string(b.size()) + " bytes, of which only " + std::to_string(limit) + " are played");
}

}  // namespace

std::optional<MessageFile> read_message_file(const Bytes& b) {
  if (b.size() < 3) return std::nullopt;
  MessageFile f;
  f.record_length = unsigned_word_at(b, 1);
  if (f.record_length == 0 || f.record_length > max_record_length) return f;
  for (size_t i = 0; i <= b[0]; ++i) {
    size_t at = 3 + i * size_t(f.record_length);
    if (at >= b.size()) break;
    size_t n = std::min(size_t(f.record_length), b.size() - at);
    f.records.push_back(split_record(std::span(b).subspan(at, n)));
  }
  return f;
}

void check_media_file(const std::string& name, const Bytes& b, Problems& out) {
  std::string_view ext = extension_of(name);
  if (ext == "MES") check_messages(name, b, out);
  else if (ext == "CMF") check_song(name, b, out);
  else if (ext == "REV" || ext == "VOC") check_sound(name, b, out);
  else if (ext == "FNT" && b.size() != 2048) add(out, name, "holds " + std::to_string(b.size()) + " bytes, a font 2048");
  else if (name == "RPGSOU.INF" && b.size() != 6) add(out, name, "holds " + std::to_string(b.size()) + " bytes, the settings 6");
}

}  // namespace datacheck
