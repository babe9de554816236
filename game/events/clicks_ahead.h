// Clicks into the view window work the cell straight ahead (view slot 17):
// objects and figures, the rolling wall, fountains, levers, switches,
// clickable decorations and door handles. A wall decoration answers only on
// the face the party looks at: its type is its family's base plus the
// party's facing.
#pragma once
#include <cstdint>

namespace game {

// The party's facing when a lever or switch was last clicked; saved with a game.
extern uint8_t clicked_wall_facing;

// Zone 3 of the click zones, at the frame's pointer position: true when the
// click was taken, false when it goes on to the zones after it.
bool click_view();
bool click_view_at(int x, int y);

// A lever's cell after a click on type `clicked` (a lever position plus the
// facing f), given s, the cell's type after the lever's event, and p, the
// type of the party's own cell. A jammed lever keeps s.
struct LeverMove {
  uint8_t type;
  bool jammed;
};
LeverMove lever_after_click(uint8_t clicked, uint8_t s, uint8_t p, int f);

// The state at program start.
void reset_clicks_ahead();

}  // namespace game
