// The stubs in this folder stand for modules not built yet. Each does
// nothing (or returns "nothing happened") until its module replaces it;
// the file of a module goes when the module comes.
//
// The stubs that events and clicks reach note each call in `handovers`
// ("name arg arg ..."), the last few kept, so that the hand-overs can be
// checked before their modules exist.
#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>

namespace game::pending {

extern std::deque<std::string> handovers;
constexpr size_t handovers_kept = 32;

void note_handover(const char* name, std::initializer_list<int> args);

}  // namespace game::pending
