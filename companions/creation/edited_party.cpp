#include "companions/creation/edited_party.h"

#include <algorithm>
#include <cstdio>

#include "records/hero_codec.h"
#include "records/party_file.h"

namespace creation {

records::Party party{};
uint8_t selected_hero = 0;

void read_party_file() {
  const records::PartyFileRead read = records::read_party_file(party);
  if (read == records::PartyFileRead::missing)
    std::fprintf(stderr, "creation: %s is missing; the three heroes start empty\n", records::party_file_name);
  else if (read == records::PartyFileRead::short_file)
    std::fprintf(stderr, "creation: %s is short; the heroes' other bytes start zero\n", records::party_file_name);
}

std::array<char, name_field_bytes + 1> name_to_draw(const records::Hero& hero) {
  std::array<char, name_field_bytes + 1> text{};
  std::copy(hero.name.begin(), hero.name.end(), text.begin());
  return text;
}

}  // namespace creation
