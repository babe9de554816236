// What every format's run stands on: one powered-on PC for the process with
// its expanded memory, sound card and FM chip, the data set as the current
// folder, a bound on every input, a hand that answers the screens that wait,
// and a watch over the surfaces an input may not change.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/video.h"
#include "support/test_backend.h"

namespace mutation::harness {

// Once a process: the PC, and a folder of links to every file of the data
// set as the current folder (anything written lands beside the links, never
// in the build's data set).
void power_on();
test_support::TestBackend& backend();

// The programs' lines about what they refuse come by the thousand from
// damaged files: they go nowhere from now on (KAVOST_MUTATION_VERBOSE keeps
// them), while a sanitizer's report and the harness's own still reach stderr.
void quiet_program_messages();
std::filesystem::path data_set_folder();

// Runs f with at most `virtual_ms` of virtual time. An end the program
// makes itself there (the time used up, the store's map failure that ends
// the program) is no finding; the stop is forgotten afterwards.
void bounded(uint32_t virtual_ms, const std::function<void()>& f);

// A hand on the keyboard and the mouse, from the seed: presses and releases
// anywhere (the left button mostly), Enter, Esc, answers and letters, so
// that a screen waiting for input goes on.
void play_along(uint64_t seed);
void stop_playing();

// The surfaces (1 to 5, 0 for the screen) an input may change: on check()
// every other one must hold what it held when the guard was made.
class SurfaceGuard {
 public:
  explicit SurfaceGuard(std::initializer_list<int> allowed);
  void check(const std::string& after) const;

 private:
  std::vector<std::pair<int, std::vector<uint8_t>>> kept_;
};

// The input being run, for the reports of a crash or a hang; seed 0 is a
// file of the data set as it is.
void set_current_input(const std::string& format, uint64_t seed);
void clear_current_input();

}  // namespace mutation::harness
