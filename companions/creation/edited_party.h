// The three heroes the party-creation program edits, and which of them is
// selected. The program changes only the sex, name, portrait and the two
// maxima; every other byte goes from the file read at the start to the file
// written at the end as it was.
#pragma once
#include <array>
#include <cstdint>

#include "records/hero.h"

namespace creation {

// All zero when the program starts.
extern records::Party party;
// 0 to 2.
extern uint8_t selected_hero;

inline records::Hero& selected() { return party[selected_hero]; }

// Reads "NPARTY.DAT" over the party: a short file fills it from the start
// and the rest stays zero; a missing one leaves three empty heroes, and a
// line on stderr says so.
void read_party_file();

constexpr int name_field_bytes = 21;
// The name as far as its zero, but never past its 21 bytes, with a zero
// behind it: a name without a terminator in the file stays as it is stored.
std::array<char, name_field_bytes + 1> name_to_draw(const records::Hero& hero);

}  // namespace creation
