/*
 * Hands dungeon_main to the platform's program runner and returns its result.
 */
#include "game/startup.h"
#include "platform/backend/program.h"

int main(int argc, char** argv) { return platform::run_program("dungeon", argc, argv, game::dungeon_main); }
