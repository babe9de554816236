# Checks the include rules of the layers, reading nothing but #include lines:
#   - lib/, records/ and platform/ include neither game/ nor companions/;
#   - game/ and companions/ do not include each other;
#   - a folder inside game/ does not include the frame's own files at the
#     top of game/ (main loop, start-up, new game), which sit above it.
# Run as: cmake -DROOT=<source tree> -P check-includes.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check-includes: ROOT is not set")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(flow_headers game/main_loop.h game/startup.h game/new_game.h)
set(problems "")

function(check_file relative)
  file(STRINGS "${ROOT}/${relative}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  string(REGEX MATCH "^[^/]+" top "${relative}")
  set(in_game_folder FALSE)
  if(relative MATCHES "^game/[^/]+/")
    set(in_game_folder TRUE)
  endif()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    set(why "")
    if(top MATCHES "^(lib|records|platform)$" AND included MATCHES "^(game|companions)/")
      set(why "the ${top}/ layer includes a program's code")
    elseif(top STREQUAL "game" AND included MATCHES "^companions/")
      set(why "the game includes the companions")
    elseif(top STREQUAL "companions" AND included MATCHES "^game/")
      set(why "the companions include the game")
    elseif(in_game_folder AND included IN_LIST flow_headers)
      set(why "a game folder includes the frame's own files")
    endif()
    if(why)
      set(problems "${problems}\n  ${relative}: #include \"${included}\" (${why})" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}"
  "${ROOT}/lib/*.h" "${ROOT}/lib/*.cpp"
  "${ROOT}/records/*.h" "${ROOT}/records/*.cpp"
  "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp"
  "${ROOT}/game/*.h" "${ROOT}/game/*.cpp"
  "${ROOT}/companions/*.h" "${ROOT}/companions/*.cpp")
list(SORT sources)
foreach(source IN LISTS sources)
  check_file("${source}")
endforeach()

if(problems)
  message(FATAL_ERROR "Include rules broken:${problems}")
endif()
list(LENGTH sources count)
message(STATUS "Include rules hold in ${count} files")
