#include "platform/mouse.h"

#include <algorithm>
#include <deque>

#include "platform/machine.h"

namespace platform::mouse {
namespace {

struct Change {
  int index;
  bool down;
  uint64_t at_ns;
};

// A change the program has not taken by then has happened for every query:
// well past a frame and a click's hold, so that a program that polls takes
// each change in turn.
constexpr uint64_t settled_ns = 250000000;

struct Counter {
  int count = 0, x = 0, y = 0;
};

int g_x = 320, g_y = 100;
int g_buttons = 0;
// Hides nest: after two of them from 0, two shows are needed before the pointer is visible again.
// A show at 0 changes nothing, so the level never rises above 0.
int g_hide_level = -1;  // visible at 0, as the driver counts it
std::deque<Change> g_changes;
Counter g_press[2], g_release[2];

int with_change(int buttons, const Change& c) { return c.down ? buttons | 1 << c.index : buttons & ~(1 << c.index); }

// The buttons as they are now for a query that takes no change itself: the
// state with every settled change applied.
int buttons_now() {
  int b = g_buttons;
  const uint64_t now = machine::now_ns();
  for (const Change& c : g_changes) {
    if (now < c.at_ns + settled_ns) break;
    b = with_change(b, c);
  }
  return b;
}

void apply_one() {
  if (g_changes.empty()) return;
  Change c = g_changes.front();
  g_changes.pop_front();
  g_buttons = with_change(g_buttons, c);
}

}  // namespace

void move_to(int x, int y) {
  g_x = std::clamp(x, 0, 639);
  g_y = std::clamp(y, 0, 199);
}

void button(int index, bool down) {
  if (index < 0 || index > 1) return;
  // Counters follow the hardware at once; the state follows one change per query.
  Counter& c = down ? g_press[index] : g_release[index];
  ++c.count;
  c.x = g_x;
  c.y = g_y;
  g_changes.push_back({index, down, machine::now_ns()});
}

// Leaves the queued changes and button bits alone; clear() drops those as well.
int reset() {
  g_x = 320;
  g_y = 100;
  g_hide_level = -1;
  for (auto& c : g_press) c = {};
  for (auto& c : g_release) c = {};
  return 2;
}

void show() {
  if (g_hide_level < 0) ++g_hide_level;
}
void hide() { --g_hide_level; }

// A stopped run has no more clicks to give: unwind again to the shut-down.
static void refuse_when_stopping() {
  if (machine::stopping()) throw Stop(machine::stop_reason());
}

State state() {
  refuse_when_stopping();
  // Polls only with an empty queue, since the poll lets the backend hand over new input.
  if (g_changes.empty()) machine::poll(PollKind::mouse);
  apply_one();
  return {g_x, g_y, g_buttons};
}

void set_position(int x, int y) { move_to(x, y); }

static PressInfo take(Counter& c) {
  refuse_when_stopping();
  if (c.count == 0) machine::poll(PollKind::mouse);
  PressInfo info{buttons_now(), c.count, c.x, c.y};
  c.count = 0;
  return info;
}

PressInfo press_info(int index) { return take(g_press[std::clamp(index, 0, 1)]); }
PressInfo release_info(int index) { return take(g_release[std::clamp(index, 0, 1)]); }

bool pointer_visible() { return g_hide_level == 0; }
State current() { return {g_x, g_y, g_buttons}; }

bool has_queued_changes() { return !g_changes.empty(); }

bool has_queued_presses() {
  return std::any_of(g_changes.begin(), g_changes.end(), [](const Change& c) { return c.down; });
}

void clear() {
  g_changes.clear();
  g_buttons = 0;
  reset();
}

}  // namespace platform::mouse
