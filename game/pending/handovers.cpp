#include "game/pending/handovers.h"

namespace game::pending {

std::deque<std::string> handovers;

void note_handover(const char* name, std::initializer_list<int> args) {
  std::string line = name;
  for (int a : args) line += " " + std::to_string(a);
  handovers.push_back(std::move(line));
  while (handovers.size() > handovers_kept) handovers.pop_front();
}

}  // namespace game::pending
