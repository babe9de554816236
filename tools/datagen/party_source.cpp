#include "tools/datagen/party_source.h"

#include <cstring>

#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

void set_field(records::Hero& h, const SourceLine& line, const std::string& file) {
  const std::string& field = line.words[0];
  auto num = [&](long lo, long hi) { return number_word(line, 1, lo, hi, file); };
  if (field == "sex") h.sex = uint8_t(num(0, 1));
  else if (field == "portrait") h.portrait = uint8_t(num(0, 5));
  else if (field == "portrait_slot") h.portrait_slot = uint8_t(num(0, 39));
  else if (field == "hit_points") h.hit_points = int16_t(num(1, 999));
  else if (field == "hit_points_max") h.hit_points_max = int16_t(num(1, 999));
  else if (field == "magic") h.magic = int16_t(num(0, 999));
  else if (field == "magic_max") h.magic_max = int16_t(num(0, 999));
  else if (field == "name") {
    if (line.words.size() != 2 || line.words[1].size() < 2 || line.words[1].size() > 12)
      throw SourceError(file + ":" + std::to_string(line.number) + ": a name of 2 to 12 letters");
    h.name.fill(0);
    std::memcpy(h.name.data(), line.words[1].data(), line.words[1].size());
  } else {
    throw SourceError(file + ":" + std::to_string(line.number) + ": unknown field " + field);
  }
}

}  // namespace

records::Party read_party_source(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  records::Party party{};
  int hero = -1;
  bool open = false;
  for (const auto& line : read_source(path)) {
    if (line.words[0] == "hero") {
      if (open || ++hero >= records::party_size)
        throw SourceError(file + ":" + std::to_string(line.number) + ": three heroes, each closed by end");
      open = true;
      // A jump to a mark never set goes where every game starts.
      records::Hero& h = party[size_t(hero)];
      h.mark_floor = 5;
      h.mark_cell = 825;
      h.mark_bank0 = 50;
      h.mark_bank1 = 4;
    } else if (line.words[0] == "end") {
      open = false;
    } else if (!open) {
      throw SourceError(file + ":" + std::to_string(line.number) + ": field outside a hero block");
    } else {
      set_field(party[size_t(hero)], line, file);
    }
  }
  if (open || hero != records::party_size - 1) throw SourceError(file + ": needs exactly three heroes");
  return party;
}

}  // namespace datagen

#include "records/hero_codec.h"
#include "tools/datagen/generator.h"

namespace datagen {
namespace {

void generate_party(const std::filesystem::path& source, const std::filesystem::path& out) {
  write_bytes(out / records::party_file_name, records::encode_party(read_party_source(source / "party.txt")));
}

const RegisterGenerator party_generator("party", 50, &generate_party);

}  // namespace
}  // namespace datagen
