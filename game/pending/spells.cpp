#include "game/pending/spells.h"

#include "game/pending/handovers.h"

namespace game::pending {

void spell_effect(int kind) { note_handover("spell_effect", {kind}); }
void screen_wipe(int kind) { note_handover("screen_wipe", {kind}); }
void cast_spell(int) {}
void show_hero_sheet(int) {}

}  // namespace game::pending
