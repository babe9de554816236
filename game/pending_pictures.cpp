// Font, pictures and text.
#include "game/pending_steps.h"


namespace game::pending {

void load_mcp_picture(int, int, const char*, int) {}
void show_fall_picture(const char*) {}

}  // namespace game::pending
