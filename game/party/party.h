// The party of three heroes, kept for the whole run.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/hero.h"

namespace game {

extern records::Party party;

bool party_has_living_hero();

// The name as shown: at most 20 characters, whether or not the record ends it.
std::string_view hero_name(const records::Hero& h);

// Hit points, maxima, attack and armour are worked out wide and stored
// within their 16 bits, so absurd values from a file cannot wrap around.
constexpr int16_t clamp_to_int16(int64_t v) { return int16_t(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace game

namespace game {

// The expanded-memory slots that nothing else uses, where the heroes'
// portrait sheets may go; every other slot holds pictures, sounds or the
// floors themselves, which a sheet would overwrite.
inline constexpr std::array<uint8_t, 9> portrait_slots = {8, 14, 15, 16, 17, 18, 34, 35, 39};
constexpr bool is_portrait_slot(int slot) {
  return std::find(portrait_slots.begin(), portrait_slots.end(), slot) != portrait_slots.end();
}

// Reads "NPARTY.DAT" over the party (a short file replaces what it has),
// then the heroes' portrait sheets. A hero whose slot lies in the store
// but is no portrait slot, or is another hero's, gets the first portrait
// slot no hero holds, with one line on stderr.
void load_party();
// The same for the party file's bytes.
void party_from_bytes(std::span<const uint8_t> file);

// Each hero's "CHARA" + portrait + ".PIC" into the hero's EMS slot.
void load_portrait_sheets();

}  // namespace game
