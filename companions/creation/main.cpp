#include "companions/creation/creation.h"
#include "platform/backend/program.h"

int main(int argc, char** argv) { return platform::run_program("creation", argc, argv, creation::creation_main); }
