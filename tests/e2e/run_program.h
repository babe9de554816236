// Runs one of the real programs headless in a folder of its own and
// collects what it left: exit status, stderr, trace lines.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
  int status = -1;  // exit status, or 128 + signal
  std::string stderr_text;
  std::string stdout_text;
  std::vector<std::string> trace;  // lines without the time
  std::vector<long long> trace_ms;
};

struct RunRequest {
  std::string program;  // a name in the build's bin folder, or a path
  std::vector<std::string> args;
  std::string script;  // text of the input script; no KAVOST_SCRIPT when empty and !with_script
  bool with_script = true;
  std::map<std::string, std::string> env;  // added to a clean KAVOST environment (the launcher
                                           // gets a player folder of the run's own unless given)
  std::filesystem::path cwd;               // default: a fresh copy of the data set
  int kill_after_ms = 0;                   // send SIGTERM after this long (SDL runs)
};

RunResult run(const RunRequest& request);

// A run left going, for a test that watches it meanwhile (a window).
struct StartedRun {
  int pid = -1;  // -1: the program could not be started
  std::filesystem::path trace, err, out;
};
StartedRun start(const RunRequest& request);
// Trace lines written so far.
RunResult trace_so_far(const StartedRun& run);
// Waits for the end (with SIGTERM after kill_after_ms, if given) and collects the result.
RunResult finish(const StartedRun& run, int kill_after_ms);
// The game in `dir` with the launch token, the random generator seeded, and
// its shots written to `shots` when one is given.
RunResult run_game_in(const std::filesystem::path& dir, const std::string& script,
                      const std::filesystem::path& shots = {}, int seed = 1);

// A fresh empty folder under the test temp directory.
std::filesystem::path fresh_dir(const std::string& name);

// A fresh folder holding a copy of the built data set.
std::filesystem::path fresh_data_dir(const std::string& name);

std::string bin_path(const std::string& program);

// Index of the first trace line starting with prefix at or after from, or -1.
int find_line(const RunResult& r, const std::string& prefix, int from = 0);

// The trace lines starting with each prefix in turn, each after the one
// before: the first prefix not found so, or empty when all are.
std::string first_missing(const RunResult& r, const std::vector<std::string>& prefixes, int from = 0);

}  // namespace e2e
