// Runs one program on the emulated PC: reads the settings, opens the trace,
// starts the chosen backend and the devices, runs the program's main, and
// turns how it ended into the process exit status.
#pragma once

namespace platform {

using ProgramMain = int (*)(int argc, char** argv);

// Bad settings end with status 2; a display that cannot be opened with 1; a
// run stopped by its script or budget with 3 or 4 after the program's own
// shut-down; otherwise the program's exit code.
int run_program(const char* name, int argc, char** argv, ProgramMain program_main);

// Devices of the PC, started in a fixed order (for run_program and tests).
void power_on_devices(unsigned boot_time_of_day_seconds);
void power_off_devices();

}  // namespace platform
