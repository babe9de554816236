#include "game/pending/special_events.h"

#include "game/pending/handovers.h"

namespace game::pending {

void run_special_event(int number) { note_handover("run_special_event", {number}); }
void apply_scripted_outcome(int number) { note_handover("apply_scripted_outcome", {number}); }
void apply_party_effect(int number) { note_handover("apply_party_effect", {number}); }

}  // namespace game::pending
