# Runs the include-rule check over small trees made here, one a case: the
# check must refuse each broken rule and accept the includes the design has.
# Run as: cmake -DCHECKER=<check-includes.cmake> -DSCRATCH=<folder> -P include_rules_test.cmake
cmake_minimum_required(VERSION 3.20)

# case name | expected (pass/fail) | file | its include
set(cases
  "lib_includes_game|fail|lib/video.h|game/state.h"
  "records_include_companions|fail|records/hero.h|companions/creation/editor.h"
  "platform_includes_game|fail|platform/backend/sdl/window.cpp|game/world/monsters.h"
  "game_includes_companions|fail|game/view/dungeon_view.cpp|companions/pictures.h"
  "companions_include_game|fail|companions/intro/title.cpp|game/state.h"
  "folder_includes_main_loop|fail|game/world/monsters.cpp|game/main_loop.h"
  "folder_includes_startup|fail|game/events/kinds.cpp|game/startup.h"
  "folder_includes_new_game|fail|game/screens/ending.h|game/new_game.h"
  "folder_includes_state|pass|game/world/monsters.cpp|game/state.h"
  "folder_includes_folder|pass|game/world/world_tick.cpp|game/view/dungeon_view.h"
  "flow_includes_folder|pass|game/main_loop.cpp|game/world/monsters.h"
  "flow_includes_flow|pass|game/startup.cpp|game/new_game.h"
  "lib_includes_platform|pass|lib/video.cpp|platform/vga.h"
  "companions_include_lib|pass|companions/creation/editor.cpp|lib/video.h")

set(failures "")
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 expected)
  list(GET fields 2 file)
  list(GET fields 3 included)
  set(root "${SCRATCH}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/${file}" "#pragma once\n#include <cstdint>\n#include \"${included}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECKER}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(expected STREQUAL "pass" AND NOT result EQUAL 0)
    list(APPEND failures "${name}: refused an include the design allows")
  elseif(expected STREQUAL "fail" AND result EQUAL 0)
    list(APPEND failures "${name}: accepted a broken rule")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")

if(failures)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "Include check cases failed:\n  ${text}")
endif()
