// The parts of the view drawn over the panel and the window after the
// dungeon itself: the compass, the panel ornament, the splashes, the strike
// pause and the damage number, with their counters.
#pragma once

namespace game {

// The steps in the view's order, once per call.
void draw_view_panel(int facing);

}  // namespace game
