#include "platform/backend/program.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/bios.h"
#include "platform/cpu.h"
#include "platform/dma.h"
#include "platform/ems.h"
#include "platform/emulator_lock.h"
#include "platform/fm_chip.h"
#include "platform/machine.h"
#include "platform/pic.h"
#include "platform/pit.h"
#include "platform/settings.h"
#include "platform/sound_card.h"
#include "platform/trace.h"
#include "platform/vga.h"

namespace platform {

void power_on_devices(unsigned boot_time_of_day_seconds) {
  cpu::clear_vectors();
  pic::install();
  pit::install();
  vga::install();
  bios::install(boot_time_of_day_seconds);
  ems::install(ems::config_for(settings()));
  fm_chip::install();
  dma::install();
  sound_card::install(sound_card::config_for(settings()));
}

void power_off_devices() {
  sound_card::uninstall();
  dma::uninstall();
  fm_chip::uninstall();
  pit::uninstall();
}

int run_program(const char* name, int argc, char** argv, ProgramMain program_main) {
  Settings s;
  try {
    s = parse_settings([](const char* v) { return std::getenv(v); });
  } catch (const SettingsError& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 2;
  }
  set_settings(s);
  // Without a BLASTER of the host's, the emulated card's settings stand in,
  // as the launcher would have set them.
  if (s.sb_present && !std::getenv("BLASTER")) {
    char blaster[32];
    std::snprintf(blaster, sizeof blaster, "A%X I%d D1 T3", unsigned(s.sb_port), s.sb_irq);
    setenv("BLASTER", blaster, 0);
  }
  // The program runs the PC; the sound output gets in only at its polls and waits.
  emulator_lock::Hold running;
  // Under the launcher the programs share one trace, each after its own first line.
  trace::open(s.trace_path, trace::Mode::append);
  if (!s.trace_path.empty() && !trace::enabled()) {
    std::fprintf(stderr, "%s: KAVOST_TRACE: cannot write \"%s\"\n", name, s.trace_path.c_str());
    return 2;
  }

  unsigned boot_seconds = 0;
  try {
    if (s.backend == BackendKind::headless) {
      machine::install_backend(make_headless_backend(s, name));
      boot_seconds = 946684800;  // a fixed day, so headless runs repeat to the byte
    } else {
      machine::install_backend(make_sdl_backend(s, name));
      boot_seconds = unsigned(std::time(nullptr));
    }
  } catch (const SettingsError& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 1;
  }
  power_on_devices(boot_seconds);
  trace::event("program", name);

  int code = 0;
  try {
    code = program_main(argc, argv);
  } catch (const Stop&) {
    // The program had no shut-down of its own running: nothing more to do.
  }
  int status = machine::exit_status_for(code);
  if (machine::stopping() && machine::stop_reason() != StopReason::window_closed)
    std::fprintf(stderr, "%s: %s\n", name, Stop(machine::stop_reason()).what());
  trace::event("exit", std::to_string(status));
  machine::backend().program_ending(status);
  power_off_devices();
  machine::remove_backend();
  trace::close();
  return status;
}

}  // namespace platform
