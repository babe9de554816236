// Stubs of the spells, their effect animations, the screen wipes and the hero sheet.
#pragma once
#include <cstdint>

namespace game::pending {

void spell_effect(int kind);
void screen_wipe(int kind);
void cast_spell(int hero);
void show_hero_sheet(int hero);

}  // namespace game::pending
