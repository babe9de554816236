#include "game/party/party.h"

#include <algorithm>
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

namespace {

bool slot_taken_before(size_t hero) {
  for (size_t i = 0; i < hero; ++i)
    if (party[i].portrait_slot == party[hero].portrait_slot) return true;
  return false;
}

// The first portrait slot that no hero but `hero` holds.
uint8_t free_portrait_slot(size_t hero) {
  for (uint8_t slot : portrait_slots) {
    bool used = false;
    for (size_t i = 0; i < party.size(); ++i) used = used || (i != hero && party[i].portrait_slot == slot);
    if (!used) return slot;
  }
  return portrait_slots[0];  // nine slots for three heroes: never reached
}

// A sheet in any other slot of the store would overwrite what the game
// keeps there, or another hero's sheet. A slot past the store is left to
// the map, whose failure ends the program.
void settle_portrait_slots() {
  for (size_t i = 0; i < party.size(); ++i) {
    uint8_t slot = party[i].portrait_slot;
    if (slot >= lib::EMS_PAGE_COUNT || (is_portrait_slot(slot) && !slot_taken_before(i))) continue;
    party[i].portrait_slot = free_portrait_slot(i);
    std::fprintf(stderr, "dungeon: %s gives hero %zu the expanded-memory slot %d; the portraits go to slot %d\n",
                 records::party_file_name, i, int(slot), int(party[i].portrait_slot));
  }
}

void finish_loading(records::PartyFileRead read) {
  // Heroes left without hit points end every new game in game over: say why.
  if (read != records::PartyFileRead::whole)
    std::fprintf(stderr, "dungeon: %s is %s; the heroes keep what they had\n", records::party_file_name,
                 read == records::PartyFileRead::short_file ? "short" : "missing");
  settle_portrait_slots();
  // Whether or not the file was there.
  load_portrait_sheets();
}

}  // namespace

void load_party() { finish_loading(records::read_party_file(party)); }

void party_from_bytes(std::span<const uint8_t> file) {
  records::decode_party_into(file, party);
  finish_loading(file.size() < size_t(records::party_file_size) ? records::PartyFileRead::short_file
                                                                : records::PartyFileRead::whole);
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
