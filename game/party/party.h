// The party of three heroes, kept for the whole run.
#pragma once
#include <algorithm>
#include <cstdint>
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

// Reads "NPARTY.DAT" over the party (a short file replaces what it has),
// then the heroes' portrait sheets.
void load_party();

// Each hero's "CHARA" + portrait + ".PIC" into the hero's EMS slot.
void load_portrait_sheets();

}  // namespace game
