#include "e2e/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;

namespace {

fs::path process_dir() { return fs::temp_directory_path() / ("kavost-e2e-" + std::to_string(getpid())); }

// The run folders of a process go when all its tests passed; after a failure
// they stay for a look.
class RunFolders : public ::testing::Environment {
 public:
  void TearDown() override {
    if (::testing::UnitTest::GetInstance()->Passed()) {
      std::error_code ignored;
      fs::remove_all(process_dir(), ignored);
    }
  }
};
[[maybe_unused]] ::testing::Environment* const run_folders = ::testing::AddGlobalTestEnvironment(new RunFolders);

}  // namespace

std::string bin_path(const std::string& program) { return std::string(KAVOST_BIN_DIR) + "/" + program; }

fs::path fresh_dir(const std::string& name) {
  fs::path dir = process_dir() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

namespace {

// A file that cannot be opened reads as empty text, so a child that wrote no trace yields no trace
// lines.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The parent's environment without any KAVOST_ setting, plus the request's.
std::vector<std::string> child_environment(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // SDL_ settings are dropped too, but the request's entries are added afterwards, so an
    // SDL_VIDEODRIVER set by a test still arrives.
    if (entry.rfind("KAVOST_", 0) == 0 || entry.rfind("SDL_", 0) == 0) continue;
    env.push_back(entry);
  }
  for (const auto& [k, v] : extra) env.push_back(k + "=" + v);
  return env;
}

// The line "120 mode 13h" gives 120 and "mode 13h". Both vectors grow together, so one index
// serves for text and time.
void split_trace(const std::string& text, RunResult& r) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    auto space = line.find(' ');
    r.trace_ms.push_back(std::atoll(line.substr(0, space).c_str()));
    r.trace.push_back(space == std::string::npos ? "" : line.substr(space + 1));
  }
}

// Zero or less waits without a limit; otherwise the child is polled every 10 ms until the
// deadline. A child that handles SIGTERM reports its own exit status, one killed by it 128 + 15 =
// 143.
int wait_for(pid_t pid, int kill_after_ms) {
  int wstatus = 0;
  if (kill_after_ms > 0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kill_after_ms);
    while (waitpid(pid, &wstatus, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(pid, SIGTERM);
        waitpid(pid, &wstatus, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  } else {
    waitpid(pid, &wstatus, 0);
  }
  if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
  return -1;
}

}  // namespace

fs::path fresh_data_dir(const std::string& name) {
  fs::path dir = fresh_dir(name);
  fs::copy(KAVOST_DATA_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return dir;
}

StartedRun start(const RunRequest& req) {
  fs::path cwd = req.cwd.empty() ? fresh_data_dir(req.program + "-run") : req.cwd;
  static int runs = 0;  // one folder a run, so a test can keep several results
  fs::path io = fresh_dir(req.program + "-io-" + std::to_string(++runs));
  StartedRun started;
  started.trace = io / "trace.txt";
  started.err = io / "stderr.txt";
  started.out = io / "stdout.txt";
  fs::path script = io / "script.txt";

  std::map<std::string, std::string> env = {{"KAVOST_BACKEND", "headless"},
                                            {"KAVOST_TRACE", started.trace.string()}};
  if (req.with_script) {
    std::ofstream(script) << req.script;
    env["KAVOST_SCRIPT"] = script.string();
  }
  // The launcher never writes into the tester's own player folder.
  if (fs::path(req.program).filename() == "kavost") env["KAVOST_HOME"] = (io / "home").string();
  for (const auto& [k, v] : req.env) env[k] = v;
  auto env_strings = child_environment(env);
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::string path = req.program.find('/') == std::string::npos ? bin_path(req.program) : req.program;
  std::vector<std::string> args = {path};
  args.insert(args.end(), req.args.begin(), req.args.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, started.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, started.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) started.pid = pid;
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

RunResult trace_so_far(const StartedRun& run) {
  RunResult r;
  split_trace(slurp(run.trace), r);
  return r;
}

RunResult finish(const StartedRun& run, int kill_after_ms) {
  RunResult r;
  if (run.pid < 0) return r;
  r.status = wait_for(run.pid, kill_after_ms);
  r.stderr_text = slurp(run.err);
  r.stdout_text = slurp(run.out);
  split_trace(slurp(run.trace), r);
  return r;
}

RunResult run(const RunRequest& req) { return finish(start(req), req.kill_after_ms); }

RunResult run_game_in(const fs::path& dir, const std::string& script, const fs::path& shots, int seed) {
  RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script};
  req.cwd = dir;
  req.env = {{"KAVOST_SEED", std::to_string(seed)}};
  if (!shots.empty()) req.env["KAVOST_SHOTS"] = shots.string();
  return run(req);
}

int find_line(const RunResult& r, const std::string& prefix, int from) {
  // A negative start counts as 0, so the -1 of an earlier search can be passed on.
  for (size_t i = size_t(std::max(from, 0)); i < r.trace.size(); ++i)
    if (r.trace[i].rfind(prefix, 0) == 0) return int(i);
  return -1;
}

std::string first_missing(const RunResult& r, const std::vector<std::string>& prefixes, int from) {
  for (const std::string& p : prefixes) {
    from = find_line(r, p, from);
    if (from < 0) return p;
    ++from;
  }
  return "";
}

}  // namespace e2e
