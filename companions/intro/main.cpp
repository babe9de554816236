#include "companions/intro/start_program.h"
#include "platform/backend/program.h"

int main(int argc, char** argv) {
  return platform::run_program("intro", argc, argv, companions::intro::intro_main);
}
