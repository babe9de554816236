// The party of three heroes, kept for the whole run.
#pragma once
#include "records/hero.h"

namespace game {

extern records::Party party;

bool party_has_living_hero();

}  // namespace game

namespace game {

// Reads "NPARTY.DAT" over the party (a short file replaces what it has),
// then the heroes' portrait sheets.
void load_party();

// Each hero's "CHARA" + portrait + ".PIC" into the hero's EMS slot.
void load_portrait_sheets();

}  // namespace game
