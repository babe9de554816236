// Font, pictures and text.
#include "game/pending_steps.h"


namespace game::pending {

void load_font(const char*) {}
void load_mcp_picture(int, int, const char*, int) {}
void show_fall_picture(const char*) {}
void draw_status_text(const char*) {}

}  // namespace game::pending
