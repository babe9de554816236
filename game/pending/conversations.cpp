#include "game/pending/conversations.h"

#include "game/pending/handovers.h"

namespace game::pending {

void run_conversation(int cell) { note_handover("run_conversation", {cell}); }

}  // namespace game::pending
