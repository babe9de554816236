// The trace events of the monsters, missiles and doors: a word, what
// happened and its numbers, put together only while a trace is written, so
// that a frame full of monsters costs nothing when nobody watches.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/trace.h"

namespace game {

inline void trace_world_event(std::string_view word, std::string_view what, std::initializer_list<int> numbers) {
  if (!platform::trace::enabled()) return;
  std::string details(what);
  for (int n : numbers) {
    if (!details.empty()) details += ' ';
    details += std::to_string(n);
  }
  platform::trace::event(word, details);
}

}  // namespace game
