// Stubs of the special events, scripted outcomes and party effects.
#pragma once
#include <cstdint>

namespace game::pending {

void run_special_event(int number);
void apply_scripted_outcome(int number);
void apply_party_effect(int number);

}  // namespace game::pending
