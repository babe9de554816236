// Stub of the conversations.
#pragma once
#include <cstdint>

namespace game::pending {

void run_conversation(int cell);

}  // namespace game::pending
