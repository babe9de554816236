// Data files of the tests' own for runs of the game, written byte by byte as
// the game reads them: monsters, items, the sound settings, and changes to
// the party file of the data set; and a script builder that keeps count of
// the virtual time its commands reach, so that a second run can take a
// picture at a moment the first run's trace gave.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace e2e {

inline void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A message file: H, L and the records, each padded after its end to L bytes.
inline std::vector<uint8_t> message_file(const std::vector<std::string>& records) {
  size_t length = 1;
  for (const auto& r : records) length = std::max(length, r.size());
  std::vector<uint8_t> out{uint8_t(records.size() - 1), uint8_t(length & 0xFF), uint8_t(length >> 8)};
  for (const auto& r : records) {
    out.insert(out.end(), r.begin(), r.end());
    out.insert(out.end(), length - r.size(), ' ');
  }
  return out;
}

inline void put_le16(std::vector<uint8_t>& bytes, size_t at, int v) {
  bytes[at] = uint8_t(uint16_t(v) & 0xFF);
  bytes[at + 1] = uint8_t(uint16_t(v) >> 8);
}

// Sound on, so that the sounds show in the trace.
inline void sound_on(const std::filesystem::path& dir) { write_file(dir / "RPGSOU.INF", {1, 0, 7, 0, 220, 0}); }

struct PlacedMonster {
  int cell;
  int16_t hit_points;
  int16_t shooter = 0;
  int16_t missile_class = 1;
  int16_t variant = 0;
};

// "NSMO.DAT": the monsters as records 1, 2, ... on one floor.
inline void write_monster_file(const std::filesystem::path& dir, int floor, const std::vector<PlacedMonster>& placed) {
  std::vector<uint8_t> bytes(8000, 0);
  for (size_t i = 0; i < placed.size(); ++i) {
    const size_t at = (i + 1) * 16;
    const PlacedMonster& p = placed[i];
    put_le16(bytes, at, floor);
    put_le16(bytes, at + 2, p.cell);
    put_le16(bytes, at + 6, p.hit_points);
    put_le16(bytes, at + 8, p.missile_class);
    put_le16(bytes, at + 10, p.variant);
    put_le16(bytes, at + 12, p.shooter);
  }
  write_file(dir / "NSMO.DAT", bytes);
}

struct PlacedItem {
  int number;
  int16_t kind, icon, value;
  int16_t floor, cell;
  int16_t name_index;
};

// "NSEG.DAT": the item records, then the hundred names.
inline void write_item_file(const std::filesystem::path& dir, const std::vector<PlacedItem>& items,
                            const std::vector<std::pair<int, std::string>>& names) {
  std::vector<uint8_t> bytes(3600 + 2100, 0);
  for (const PlacedItem& it : items) {
    const size_t at = size_t(it.number) * 12;
    put_le16(bytes, at, it.floor);
    put_le16(bytes, at + 2, it.cell);
    put_le16(bytes, at + 4, it.icon);
    put_le16(bytes, at + 6, it.name_index);
    put_le16(bytes, at + 8, it.kind);
    put_le16(bytes, at + 10, it.value);
  }
  for (const auto& [index, name] : names)
    std::copy_n(name.begin(), std::min<size_t>(name.size(), 20), bytes.begin() + 3600 + index * 21);
  write_file(dir / "NSEG.DAT", bytes);
}

struct EventRecord {
  int cell;
  uint8_t kind;
  std::array<int16_t, 7> p;
};

// "NSCT<floor>.DUN": the records on that floor, then records no floor matches.
inline void write_event_table(const std::filesystem::path& dir, int floor, const std::vector<EventRecord>& records) {
  std::vector<uint8_t> table(4000, 0);
  for (size_t i = 0; i < 200; ++i) {
    const size_t at = i * 20;
    if (i >= records.size()) {
      put_le16(table, at, -1);
      put_le16(table, at + 2, -1);
      table[at + 4] = 20;
      continue;
    }
    put_le16(table, at, floor);
    put_le16(table, at + 2, records[i].cell);
    table[at + 4] = records[i].kind;
    for (size_t k = 0; k < 7; ++k) put_le16(table, at + 6 + 2 * k, records[i].p[k]);
  }
  write_file(dir / ("NSCT" + std::to_string(floor) + ".DUN"), table);
}

// The hero record's 16-bit fields, by their offset in the 87 bytes.
constexpr size_t hero_bytes = 87;
constexpr size_t hero_hit_points = 40, hero_hit_points_max = 42, hero_magic = 44, hero_magic_max = 46;

// Changes 16-bit fields of heroes in the folder's "NPARTY.DAT".
struct HeroField {
  int hero;
  size_t offset;
  int value;
};
inline void change_party_file(const std::filesystem::path& dir, const std::vector<HeroField>& fields) {
  std::ifstream in(dir / "NPARTY.DAT", std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  for (const HeroField& f : fields) put_le16(bytes, size_t(f.hero) * hero_bytes + f.offset, f.value);
  write_file(dir / "NPARTY.DAT", bytes);
}

// An input script with the virtual time each command reaches: waits and
// clicks move it on.
class Script {
 public:
  Script& line(const std::string& text) {
    text_ += text + "\n";
    return *this;
  }
  Script& wait(long long ms) {
    if (shot_at_ >= 0 && ms_ <= shot_at_ && shot_at_ < ms_ + ms) {
      // The picture falls inside this wait: split it there.
      const long long before = shot_at_ - ms_;
      if (before > 0) line("wait " + std::to_string(before));
      line("shot " + shot_name_);
      ms_ += before;
      ms -= before;
      shot_at_ = -1;
    }
    if (ms > 0) line("wait " + std::to_string(ms));
    ms_ += ms;
    return *this;
  }
  Script& key(const std::string& name, long long then_ms = 250) {
    line("key " + name);
    return wait(then_ms);
  }
  // A click moves there, lets 50 ms pass for the game to read the place,
  // and holds the button 30 ms.
  Script& click(int x, int y, bool right = false, long long then_ms = 250) {
    if (shot_at_ >= 0 && ms_ <= shot_at_ && shot_at_ < ms_ + 50 + 30) {
      // A picture due while the click is given is taken as it starts.
      line("shot " + shot_name_);
      shot_at_ = -1;
    }
    line("click " + std::to_string(x) + " " + std::to_string(y) + (right ? " right" : ""));
    ms_ += 50 + 30;
    return wait(then_ms);
  }
  // A picture taken at that virtual time, wherever the commands then stand.
  Script& shot_at(long long ms, const std::string& name) {
    shot_at_ = ms;
    shot_name_ = name;
    return *this;
  }
  long long ms() const { return ms_; }
  std::string text() const { return text_ + "quit\n"; }

 private:
  std::string text_;
  long long ms_ = 0;
  long long shot_at_ = -1;
  std::string shot_name_;
};

}  // namespace e2e
