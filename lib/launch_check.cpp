#include "lib/launch_check.h"

#include <cstdio>

#include "platform/console.h"

namespace lib {

std::string_view launch_token() { return KAVOST_LAUNCH_TOKEN; }

bool launch_token_matches(int argc, char** argv, std::string_view token) {
  if (argc < 2 || argv[1] == nullptr) return false;
  return std::string_view(argv[1]) == token;
}

void refuse_launch(const char* program) {
  std::fprintf(stderr, "%s: not started by the launcher\n", program);
  platform::console::textmode();
  platform::console::cputs("BITTE PROGRAMM KAVOST.BAT STARTEN !");
  platform::console::getch();
}

}  // namespace lib
