#include "datacheck/mini_data_set.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/datacheck/file_checks.h"

namespace test_support {
namespace {

using datacheck::Bytes;

void put16(Bytes& b, size_t at, int v) {
  b[at] = uint8_t(uint16_t(v) & 0xFF);
  b[at + 1] = uint8_t(uint16_t(v) >> 8);
}

void put_event(Bytes& b, size_t at, const datacheck::EventRecord& e) {
  put16(b, at, e.floor);
  put16(b, at + 2, e.cell);
  b[at + 4] = e.kind;
  for (size_t i = 0; i < 7; ++i) put16(b, at + 6 + 2 * i, e.p[i]);
}

}  // namespace

MiniDataSet::MiniDataSet() {
  for (auto& map : maps_)
    for (int c = 0; c < 900; ++c) {
      int row = c / 30, col = c % 30;
      map[size_t(c)] = row == 0 || row == 29 || col == 0 || col == 29 ? 150 : 0;
    }
  for (auto& names : {7, 11, 13, 14}) names_[size_t(names)] = "FIXED";
  const char* hero_names[] = {"ANNA", "BERT", "CARLA"};
  for (int h = 0; h < 3; ++h) {
    party_[size_t(h)].name = hero_names[h];
    party_[size_t(h)].portrait = uint8_t(h);
    party_[size_t(h)].portrait_slot = uint8_t(14 + h);
    party_[size_t(h)].hit_points = party_[size_t(h)].hit_points_max = 20;
    party_[size_t(h)].magic = party_[size_t(h)].magic_max = 30;
    party_[size_t(h)].mark_floor = 5;
    party_[size_t(h)].mark_cell = 825;
    party_[size_t(h)].mark_bank0 = 50;
    party_[size_t(h)].mark_bank1 = 4;
  }
  for (auto& floor : talks_)
    for (auto& c : floor) c.floor = c.cell = -1;
}

void MiniDataSet::wall_row(int floor, int row, uint8_t type) {
  for (int col = 1; col < 29; ++col) set(floor, row, col, type);
}

void MiniDataSet::event(int floor, int row, int col, uint8_t kind, std::array<int16_t, 7> p) {
  datacheck::EventRecord e{int16_t(floor), int16_t(row * 30 + col), kind, p};
  events_[size_t(floor)][size_t(next_event_[size_t(floor)]++)] = e;
}

void MiniDataSet::messages(int file, const std::vector<std::string>& records) {
  size_t length = 1;
  for (const auto& r : records) length = std::max(length, r.size() + 1);
  Bytes b(3 + records.size() * length, ' ');
  b[0] = uint8_t(records.size() - 1);
  put16(b, 1, int(length));
  for (size_t i = 0; i < records.size(); ++i) std::copy(records[i].begin(), records[i].end(), b.begin() + long(3 + i * length));
  extra_["N" + std::to_string(file) + ".MES"] = b;
}

datacheck::DataFolder MiniDataSet::folder() const {
  datacheck::DataFolder d;
  Bytes maps;
  for (const auto& m : maps_) maps.insert(maps.end(), m.begin(), m.end());
  d.add("NSUN.DAT", maps);
  Bytes items(5700, 0);
  for (size_t i = 0; i < items_.size(); ++i) {
    const auto& it = items_[i];
    for (int k = 0; const int v : {it.floor, it.cell, it.icon, it.name_index, it.kind, it.value}) put16(items, i * 12 + 2 * size_t(k++), v);
  }
  for (size_t k = 0; k < names_.size(); ++k) std::copy(names_[k].begin(), names_[k].end(), items.begin() + long(3600 + k * 21));
  d.add("NSEG.DAT", items);
  Bytes monsters(8000, 0);
  for (size_t i = 0; i < monsters_.size(); ++i) {
    const auto& m = monsters_[i];
    for (int k = 0; const int v : {m.floor, m.cell, m.spawned, m.hit_points, m.missile_class, m.variant, m.shooter, m.pose})
      put16(monsters, i * 16 + 2 * size_t(k++), v);
  }
  d.add("NSMO.DAT", monsters);
  Bytes party(261, 0);
  for (size_t h = 0; h < 3; ++h) {
    const auto& hero = party_[h];
    size_t at = h * 87;
    std::copy(hero.name.begin(), hero.name.end(), party.begin() + long(at + 1));
    party[at + 22] = hero.portrait;
    party[at + 23] = hero.portrait_slot;
    put16(party, at + 26, hero.face_timer);
    put16(party, at + 40, hero.hit_points);
    put16(party, at + 42, hero.hit_points_max);
    put16(party, at + 44, hero.magic);
    put16(party, at + 46, hero.magic_max);
    party[at + 82] = hero.mark_floor;
    put16(party, at + 83, hero.mark_cell);
    party[at + 85] = hero.mark_bank0;
    party[at + 86] = hero.mark_bank1;
  }
  d.add("NPARTY.DAT", party);
  for (int f = 0; f < 16; ++f) {
    Bytes events(4000, 0);
    for (size_t r = 0; r < 200; ++r) put_event(events, r * 20, events_[size_t(f)][r]);
    d.add(datacheck::event_file(f), events);
    Bytes talks(960, 0);
    for (size_t r = 0; r < 10; ++r) {
      const auto& c = talks_[size_t(f)][r];
      size_t at = r * 36;
      put16(talks, at, c.portrait);
      put16(talks, at + 2, c.message_file);
      put16(talks, at + 4, c.talk);
      put16(talks, at + 6, c.answers);
      for (size_t k = 0; k < 3; ++k) {
        put16(talks, at + 8 + 2 * k, c.leaves[k]);
        put16(talks, at + 14 + 2 * k, c.reply[k]);
        put16(talks, at + 20 + 2 * k, c.answer_event[k]);
      }
      put16(talks, at + 26, c.floor);
      put16(talks, at + 28, c.cell);
    }
    for (size_t r = 0; r < 30; ++r) put_event(talks, 360 + r * 20, answers_[size_t(f)][r]);
    d.add(datacheck::conversation_file(f), talks);
  }
  for (int p = 0; p < 6; ++p) d.add("CHARA" + std::to_string(p) + ".PIC", Bytes(16000, 0));
  Bytes bank(16000, 0);  // eighteen sprites of 1 x 1
  for (int k = 0; k < 18; ++k) {
    put16(bank, size_t(2 * k), 36 + 3 * k);
    bank[size_t(36 + 3 * k)] = 1;
    bank[size_t(37 + 3 * k)] = 1;
  }
  d.add("NSC50.PEM", bank);
  d.add("NSC4.PEM", bank);
  for (const auto& [name, bytes] : extra_) d.add(name, bytes);
  for (const auto& name : dropped_) d.remove(name);
  return d;
}

std::string problems_text(const datacheck::Problems& problems) {
  return problems.empty() ? std::string("no problems") : datacheck::report(problems);
}

void expect_each_fault(const std::vector<FaultCase>& cases, const std::function<void(MiniDataSet&)>& base) {
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.fault);
    MiniDataSet set;
    if (base) base(set);
    c.make(set);
    const datacheck::DataFolder data = set.folder();
    datacheck::Problems p = datacheck::check_tables(data, datacheck::read_game_tables(data));
    EXPECT_TRUE(has_problem(p, c.file, c.problem)) << problems_text(p);
  }
}

bool has_problem(const datacheck::Problems& problems, const std::string& file, const std::string& words) {
  for (const auto& p : problems)
    if (p.file == file && p.what.find(words) != std::string::npos) return true;
  return false;
}

}  // namespace test_support
