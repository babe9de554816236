// Each program on seeded random input for a stretch of virtual time, run
// after run in one folder (a program that ends is started again on what it
// left): no crash, no sanitizer finding, no hang (no frame for 60 s of
// virtual time while input comes), and every file written taken whole by
// its loader. KAVOST_SOAK_MINUTES sets the stretch (3 by default, 60 for the
// full soak), KAVOST_SOAK_SEED the seed that a failure names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "e2e/run_program.h"
#include "soak/playground.h"
#include "soak/random_input.h"
#include "soak/written_files.h"

namespace {

namespace fs = std::filesystem;

constexpr long long hang_ms = 60000;

long long env_number(const char* name, long long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoll(v) : fallback;
}

// How a run may end: on its own, its script or its budget used up, or the
// game's ending.
bool normal_end(const std::string& program, int status) {
  return status == 0 || status == 3 || status == 4 || (program == "dungeon" && status == 222);
}

struct Tally {
  long long virtual_ms = 0;
  int runs = 0;
  std::map<std::string, int> screens;  // the `screen` events' names and how often each came
  std::set<std::string> written;
  std::set<std::string> opened;  // data files found: how far the runs got
  std::set<std::string> floors;
};

void count_screens(const e2e::RunResult& r, Tally& tally) {
  for (const std::string& line : r.trace) {
    if (line.rfind("screen ", 0) == 0) ++tally.screens[line.substr(7, line.find(' ', 7) - 7)];
    if (line.rfind("write ", 0) == 0 && line.ends_with(" ok")) tally.written.insert(line.substr(6, line.size() - 9));
    if (line.rfind("write ", 0) == 0 && line.ends_with(" failed")) ++tally.screens["write_failed"];
    if (line.rfind("open ", 0) == 0 && line.ends_with(" found")) tally.opened.insert(line.substr(5, line.size() - 11));
    if (line.rfind("floor ", 0) == 0) tally.floors.insert(line.substr(6, line.find(' ', 6) - 6));
    if (line.rfind("ending ", 0) == 0 || line.rfind("developer ", 0) == 0 || line.rfind("load ", 0) == 0 ||
        line.rfind("puzzle ", 0) == 0 || line.rfind("rest ", 0) == 0) ++tally.screens[line.substr(0, line.find(' '))];
  }
}

void soak(const soak::Profile& profile, const std::string& where_name,
          const std::function<fs::path(const std::string&)>& folder = e2e::fresh_data_dir) {
  const uint64_t seed = uint64_t(env_number("KAVOST_SOAK_SEED", 1));
  const long long target_ms = env_number("KAVOST_SOAK_MINUTES", 3) * 60000;
  std::printf("soak %s: seed %llu, %lld ms of virtual time (replay: KAVOST_SOAK_SEED=%llu)\n",
              where_name.c_str(), static_cast<unsigned long long>(seed), target_ms,
              static_cast<unsigned long long>(seed));
  const fs::path dir = folder("soak-" + where_name);
  Tally tally;
  while (tally.virtual_ms < target_ms) {
    const uint64_t this_seed = soak::run_seed(seed, tally.runs);
    const long long left_ms = target_ms - tally.virtual_ms;
    e2e::RunRequest req{profile.program, profile.args, soak::random_script(profile, this_seed, left_ms)};
    req.cwd = dir;
    req.env = {{"KAVOST_SEED", std::to_string(uint32_t(this_seed))},
               {"KAVOST_BUDGET_MS", std::to_string(std::max(left_ms, 1000LL))},
               {"KAVOST_HANG_MS", std::to_string(hang_ms)},
               {"KAVOST_DEV_PASSCODE", "1"}};
    const soak::Snapshot before = soak::snapshot(dir);
    const e2e::RunResult r = e2e::run(req);
    const std::string where = where_name + ", seed " + std::to_string(seed) + ", run " +
                              std::to_string(tally.runs) + " (KAVOST_SEED " + req.env["KAVOST_SEED"] + ")";
    ++tally.runs;
    // A run counts for at least a second, so that one that ends at once cannot loop for ever.
    tally.virtual_ms += std::max(r.trace_ms.empty() ? 0 : r.trace_ms.back(), 1000LL);
    count_screens(r, tally);
    EXPECT_TRUE(normal_end(profile.program, r.status)) << where << ": exit status " << r.status << "\n"
                                                       << r.stderr_text.substr(0, 4000);
    EXPECT_EQ(soak::sanitizer_report(r.stderr_text), "") << where;
    EXPECT_EQ(r.stderr_text.find("no frame shown"), std::string::npos) << where << ": " << r.stderr_text;
    EXPECT_NE(e2e::find_line(r, "exit "), -1) << where << ": no normal shut-down";
    for (const std::string& fault : soak::changed_files_faults(dir, before)) ADD_FAILURE() << where << ": " << fault;
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("soak %s: %d runs, %lld ms of virtual time; screens:", where_name.c_str(), tally.runs,
              tally.virtual_ms);
  for (const auto& [name, n] : tally.screens) std::printf(" %s %d", name.c_str(), n);
  std::printf("; %zu data files opened; floors:", tally.opened.size());
  for (const std::string& f : tally.floors) std::printf(" %s", f.c_str());
  std::printf("; written:");
  for (const std::string& name : tally.written) std::printf(" %s", name.c_str());
  std::printf("\n");
}

// The data set's campaign from its start, and a floor with every screen near the start.
TEST(Soak, Dungeon) { soak(soak::dungeon_profile(), "dungeon"); }
TEST(Soak, DungeonPlayground) { soak(soak::dungeon_profile(), "dungeon-playground", soak::dungeon_playground); }
TEST(Soak, Intro) { soak(soak::intro_profile(), "intro"); }
TEST(Soak, Creation) { soak(soak::creation_profile(), "creation"); }

}  // namespace
