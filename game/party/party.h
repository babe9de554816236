// The party of three heroes, kept for the whole run.
#pragma once
#include "records/hero.h"

namespace game {

extern records::Party party;

bool party_has_living_hero();

}  // namespace game

namespace game {

// Reads "NPARTY.DAT" over the party (a short file replaces what it has).
void load_party();

}  // namespace game
