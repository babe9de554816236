#include "game/party.h"

namespace game {

records::Party party{};

bool party_has_living_hero() {
  for (const auto& hero : party)
    if (hero.hit_points > 0) return true;
  return false;
}

}  // namespace game

#include "platform/dos.h"
#include "records/hero_codec.h"

namespace game {

void load_party() {
  if (auto bytes = platform::dos::read_file(records::party_file_name)) records::decode_party_into(*bytes, party);
  // The portrait sheets follow with the EMS store.
}

}  // namespace game
