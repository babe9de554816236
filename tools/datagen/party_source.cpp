#include "tools/datagen/party_source.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/world/cell_types.h"
#include "records/hero_codec.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/scenery/scenery_banks.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

std::string at_line(const std::string& file, const SourceLine& line) { return file + ":" + std::to_string(line.number); }
std::string at_hero(const std::string& file, int hero) { return file + ": hero " + std::to_string(hero + 1); }

void set_field(records::Hero& h, const SourceLine& line, const std::string& file) {
  const std::string& field = line.words[0];
  auto num = [&](long lo, long hi) { return number_word(line, 1, lo, hi, file); };
  if (field == "sex") h.sex = uint8_t(num(0, 1));
  else if (field == "portrait") h.portrait = uint8_t(num(0, 5));
  else if (field == "portrait_slot") {
    h.portrait_slot = uint8_t(num(0, 255));
    if (!records::is_portrait_slot(h.portrait_slot))
      throw SourceError(at_line(file, line) + ": portrait_slot " + std::to_string(h.portrait_slot) +
                        " would overwrite what the game keeps there (free: 8, 14 to 18, 34, 35, 39)");
  } else if (field == "hit_points") h.hit_points = int16_t(num(1, 999));
  else if (field == "hit_points_max") h.hit_points_max = int16_t(num(1, 999));
  else if (field == "magic") h.magic = int16_t(num(0, 999));
  else if (field == "magic_max") h.magic_max = int16_t(num(0, 999));
  else if (field == "mark_floor") h.mark_floor = uint8_t(num(0, maps::floors - 1));
  else if (field == "mark_cell") h.mark_cell = int16_t(num(0, maps::cells - 1));
  else if (field == "mark_bank0") h.mark_bank0 = uint8_t(num(0, 255));
  else if (field == "mark_bank1") h.mark_bank1 = uint8_t(num(0, 255));
  else if (field == "name") {
    if (line.words.size() != 2 || line.words[1].size() < 2 || line.words[1].size() > 12)
      throw SourceError(at_line(file, line) + ": a name of 2 to 12 letters");
    h.name.fill(0);
    std::memcpy(h.name.data(), line.words[1].data(), line.words[1].size());
  } else {
    throw SourceError(at_line(file, line) + ": unknown field " + field);
  }
}

void check_heroes(const records::Party& party, const std::string& file) {
  for (int i = 0; i < records::party_size; ++i) {
    const records::Hero& h = party[size_t(i)];
    // Heroes without hit points end every new game at once.
    if (h.hit_points <= 0) throw SourceError(at_hero(file, i) + ": needs hit_points above 0");
    if (!records::is_portrait_slot(h.portrait_slot))
      throw SourceError(at_hero(file, i) + ": needs a portrait_slot (free: 8, 14 to 18, 34, 35, 39)");
    for (int j = 0; j < i; ++j)
      if (party[size_t(j)].portrait_slot == h.portrait_slot)
        throw SourceError(at_hero(file, i) + ": portrait_slot " + std::to_string(h.portrait_slot) +
                          " is hero " + std::to_string(j + 1) + "'s already");
  }
}

// The numbers n of the data set's "NSC<n>.PEM".
std::vector<int> scenery_bank_numbers() {
  std::vector<int> numbers;
  for (const auto& f : scenery::scenery_bank_files())
    if (f.name.starts_with("NSC")) numbers.push_back(std::stoi(f.name.substr(3)));
  return numbers;
}

void generate_party(const std::filesystem::path& source, const std::filesystem::path& out) {
  const records::Party party = read_party_source(source / "party.txt");
  check_party_marks(party, maps::read_map_set(source / "floors"), scenery_bank_numbers(), "party.txt");
  write_bytes(out / records::party_file_name, records::encode_party(party));
}

const RegisterGenerator party_generator("party", 50, &generate_party);

}  // namespace

records::Party read_party_source(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  records::Party party{};
  int hero = -1;
  bool open = false;
  for (const auto& line : read_source(path)) {
    if (line.words[0] == "hero") {
      if (open || ++hero >= records::party_size)
        throw SourceError(at_line(file, line) + ": three heroes, each closed by end");
      open = true;
    } else if (line.words[0] == "end") {
      open = false;
    } else if (!open) {
      throw SourceError(at_line(file, line) + ": field outside a hero block");
    } else {
      set_field(party[size_t(hero)], line, file);
    }
  }
  if (open || hero != records::party_size - 1) throw SourceError(file + ": needs exactly three heroes");
  check_heroes(party, file);
  return party;
}

void check_party_marks(const records::Party& party, const maps::MapSet& maps, std::span<const int> banks,
                       const std::string& file) {
  for (int i = 0; i < records::party_size; ++i) {
    const records::Hero& h = party[size_t(i)];
    if (h.mark_floor >= maps::floors || h.mark_cell < 0 || h.mark_cell >= maps::cells)
      throw SourceError(at_hero(file, i) + ": the mark lies outside the tower");
    if (!game::party_may_enter(maps[h.mark_floor].types[size_t(h.mark_cell)]))
      throw SourceError(at_hero(file, i) + ": the mark's cell " + std::to_string(h.mark_cell) + " on floor " +
                        std::to_string(h.mark_floor) + " is not one the party can stand on");
    for (int bank : {int(h.mark_bank0), int(h.mark_bank1)})
      if (std::ranges::find(banks, bank) == banks.end())
        throw SourceError(at_hero(file, i) + ": the mark's scenery bank " + std::to_string(bank) +
                          " is not in the data set");
  }
}

}  // namespace datagen
