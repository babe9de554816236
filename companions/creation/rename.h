// Renaming the selected hero: a prompt straight on the screen and the
// companion input line under it.
#pragma once

#include "records/hero.h"

namespace creation {

constexpr int name_max_chars = 12;
constexpr int name_min_chars = 2;

// "NEUER NAME ?" at (40, 158) in colour 22, then an entry of up to 12
// characters ending at x 120 on row 170, starting from what text line 0
// holds from the last rename (for whichever hero). A result of 2 or more
// characters becomes the selected hero's name.
void rename_selected_hero();

// Copies typed with its zero into the name when it has 2 to 12 characters;
// the bytes of the field behind that zero keep what they held. Anything
// shorter (one character, nothing, Esc) leaves the name as it was.
void take_typed_name(records::Hero& hero, const char* typed);

}  // namespace creation
