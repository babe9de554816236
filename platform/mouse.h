// The mouse driver (int 33h) as the programs use it: horizontal range 0-639,
// vertical 0-199 in mode 13h; buttons bit 0 left, bit 1 right.
#pragma once
#include <cstdint>

namespace platform::mouse {

struct State {
  int x, y;
  int buttons;
};
struct PressInfo {
  int buttons;  // current button bits
  int count;    // presses (or releases) since the last query
  int x, y;     // where the last of them happened
};

// Backend side: the pointer moved (driver coordinates) or a button changed.
void move_to(int x, int y);
void button(int index, bool down);  // 0 left, 1 right

// Program side: driver functions 0, 1, 2, 3, 4, 5, 6.
int reset();  // returns the number of buttons; -1 would say "no driver"
void show();
void hide();
State state();  // one queued button change is applied per query, so no click is lost
void set_position(int x, int y);
// The counts follow the buttons at once; the buttons held now are the state
// with the changes applied that have waited a quarter of a second or more
// (a click taken by a wait leaves its release waiting for the next state query).
PressInfo press_info(int index);
PressInfo release_info(int index);

// Presentation: whether the driver's own pointer is visible, and where.
bool pointer_visible();
State current();  // without polling or applying queued changes

bool has_queued_changes();
// A queued press is a click still to come; queued releases alone are not.
bool has_queued_presses();

void clear();  // for tests

}  // namespace platform::mouse
