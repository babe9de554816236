// EMS store: start-up, resident slots, release.
#include "game/pending_steps.h"


namespace game::pending {

int16_t ems_init() { return 1; }
int16_t ems_handle = 0;
int16_t ems_free() { return 0; }
void ems_load_file(int, int, const char*) {}

}  // namespace game::pending
