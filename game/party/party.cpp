#include "game/party/party.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "lib/ems_store.h"
#include "lib/message_pages.h"
#include "records/hero_codec.h"
#include "records/party_file.h"

namespace game {

records::Party party{};

bool party_has_living_hero() {
  for (const auto& hero : party)
    if (hero.hit_points > 0) return true;
  return false;
}

std::string_view hero_name(const records::Hero& h) {
  return std::string_view(h.name.data(), strnlen(h.name.data(), h.name.size() - 1));
}

void load_party() {
  const records::PartyFileRead read = records::read_party_file(party);
  // Heroes left without hit points end every new game in game over: say why.
  if (read != records::PartyFileRead::whole)
    std::fprintf(stderr, "dungeon: %s is %s; the heroes keep what they had\n", records::party_file_name,
                 read == records::PartyFileRead::short_file ? "short" : "missing");
  // Whether or not the file was there.
  load_portrait_sheets();
}

void load_portrait_sheets() {
  // A slot past the store's 40 is refused by the driver and ends the program
  // like any page that cannot be mapped. The name is built in line 0 of the
  // shared text lines, which keep it.
  for (const auto& hero : party) {
    lib::set_text_line(0, "CHARA" + std::to_string(hero.portrait) + ".PIC");
    lib::ems_load_file(hero.portrait_slot, 0, lib::text_line(0));
  }
}

}  // namespace game
