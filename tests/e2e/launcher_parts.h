// Scripts for runs of the launcher: one part for each program, after its
// `program` line.
#pragma once
#include <string>

namespace e2e {

// The start program takes the setup screen's OK (sound on, port 220, line
// 7, the defaults) and is closed; the party creation passes its title and
// leaves; then the game's part.
constexpr const char* intro_ok_and_close = "wait 300\nclick 150 160\nwait 500\nquit\n";
constexpr const char* creation_left_at_once = "wait 400\nclick 100 100\nwait 400\nclick 300 190\n";

inline std::string launcher_script(const std::string& dungeon, const std::string& creation = creation_left_at_once,
                                   const std::string& intro = intro_ok_and_close) {
  return "program intro\n" + intro + "program creation\n" + creation + "program dungeon\n" + dungeon;
}

}  // namespace e2e
