#include "platform/keyboard.h"

#include <deque>

#include "platform/machine.h"

namespace platform::keyboard {
namespace {

constexpr size_t capacity = 15;  // the BIOS buffer holds 15 keys
std::deque<Key> g_buffer;

}  // namespace

void push(Key key) {
  if (g_buffer.size() < capacity) g_buffer.push_back(key);
}
void clear() { g_buffer.clear(); }
bool empty() { return g_buffer.empty(); }

bool key_available() {
  if (machine::stopping()) return true;
  if (!g_buffer.empty()) return true;
  machine::poll(PollKind::keyboard);
  return !g_buffer.empty() || machine::stopping();
}

Key read_key() {
  while (!key_available()) machine::idle();
  if (g_buffer.empty()) return {27, 1};  // a stopping run: answer with Escape so waits end
  Key k = g_buffer.front();
  g_buffer.pop_front();
  return k;
}

}  // namespace platform::keyboard
