// The recorded playthrough: tests/e2e/playthrough.script (written by the
// route tool from data/route) played through the launcher from a new game,
// as a player starts it. What the route says it reaches is checked: each
// program ends as it should, no data file is missing, the floors come in the
// order of the route's `expect floor` lines, and once the route reaches the
// ending the game ends with its code. A route that stops short must run out
// of script where it stops, not of time, nor crash. Where segments are
// missing, the tool has bridged the gap with the developer menu; once
// data/campaign.txt declares the campaign finished, a bridge fails.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "tools/route/route_script.h"

namespace {

const std::string script_file = std::string(KAVOST_SOURCE_DIR) + "/tests/e2e/playthrough.script";
constexpr double retraces_per_second = 70.086;
constexpr int ending_status = 222, script_ran_out = 3;

struct Expected {
  std::vector<int> floors;
  bool ending = false;
  std::vector<std::string> bridges;
  long long waits_ms = 0;  // the script's own waits, a floor for the run's virtual time
};

// The route tool's marks in the script.
Expected expected_of(const std::string& script) {
  Expected e;
  std::istringstream in(script);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("# expect floor ", 0) == 0) {
      const int f = std::stoi(l.substr(15));
      if (e.floors.empty() || e.floors.back() != f) e.floors.push_back(f);
    } else if (l == "# expect ending") {
      e.ending = true;
    } else if (l.rfind("# bridge: ", 0) == 0) {
      e.bridges.push_back(l.substr(10));
    } else if (l.rfind("wait ", 0) == 0) {
      e.waits_ms += std::stoll(l.substr(5));
    }
  }
  return e;
}

struct ProgramRun {
  std::string name;
  int exit = -1;
  long long last_ms = 0;
  std::vector<int> floors;  // each floor the trace's `floor` events name, repeats left out
};

std::vector<ProgramRun> programs_of(const e2e::RunResult& r) {
  std::vector<ProgramRun> out;
  for (size_t i = 0; i < r.trace.size(); ++i) {
    const std::string& l = r.trace[i];
    if (l.rfind("program ", 0) == 0) out.push_back({l.substr(8)});
    if (out.empty()) continue;
    ProgramRun& p = out.back();
    p.last_ms = r.trace_ms[i];
    if (l.rfind("exit ", 0) == 0) p.exit = std::stoi(l.substr(5));
    if (l.rfind("floor ", 0) == 0) {
      const int f = std::stoi(l.substr(6));
      if (p.floors.empty() || p.floors.back() != f) p.floors.push_back(f);
    }
  }
  return out;
}

// data/campaign.txt's line `campaign`: the floors are the finished campaign.
bool campaign_declared() {
  std::ifstream in(std::string(KAVOST_SOURCE_DIR) + "/data/campaign.txt");
  for (std::string l; std::getline(in, l);)
    if (l == "campaign") return true;
  return false;
}

std::string listed(const std::vector<int>& v) {
  std::string s;
  for (int f : v) s += (s.empty() ? "" : " ") + std::to_string(f);
  return s;
}

TEST(Playthrough, PlaysTheRouteFromTheNewGame) {
  std::ifstream in(script_file);
  ASSERT_TRUE(in) << script_file;
  std::stringstream text;
  text << in.rdbuf();
  const Expected expected = expected_of(text.str());
  ASSERT_FALSE(expected.floors.empty()) << "the route names no floor";

  e2e::RunRequest req{"kavost", {}, text.str()};
  req.env["KAVOST_SEED"] = "1";
  req.env["KAVOST_DEV_PASSCODE"] = std::to_string(route::Options{}.passcode);  // for the bridges only
  // Ten minutes past the script's waits: a run that sticks ends soon after its route.
  req.env["KAVOST_BUDGET_MS"] = std::to_string(expected.waits_ms + 600000);
  const e2e::RunResult r = e2e::run(req);
  const auto runs = programs_of(r);

  // A new player has no sound settings yet: the start program looks for
  // them and writes them from its setup screen. Any other file missing is a
  // fault of the data set.
  const int first_settings = e2e::find_line(r, "open RPGSOU.INF missing");
  EXPECT_GT(e2e::find_line(r, "write RPGSOU.INF ok", first_settings + 1), first_settings)
      << "the start program writes the player's sound settings";
  for (size_t i = 0; i < r.trace.size(); ++i) {
    const std::string& l = r.trace[i];
    if (int(i) == first_settings) continue;
    if (l.rfind("open ", 0) == 0 && l.size() > 8 && l.compare(l.size() - 8, 8, " missing") == 0)
      ADD_FAILURE() << "a data file is missing: " << l;
  }

  ASSERT_FALSE(runs.empty()) << r.stderr_text;
  const ProgramRun& game = runs.back();
  ASSERT_EQ(game.name, "dungeon") << r.stderr_text;
  for (size_t i = 0; i + 1 < runs.size(); ++i)
    EXPECT_EQ(runs[i].exit, 0) << runs[i].name << " ends by itself, before its part of the script runs out";
  EXPECT_EQ(game.floors, expected.floors) << "the trace's floors: " << listed(game.floors)
                                          << "\nthe route's: " << listed(expected.floors);
  if (expected.ending) {
    EXPECT_EQ(r.status, ending_status) << r.stderr_text;
    EXPECT_EQ(game.exit, ending_status);
    EXPECT_NE(e2e::find_line(r, "ending end"), -1);
  } else {
    // The route stops before the ending: the game must be waiting for more.
    EXPECT_EQ(r.status, script_ran_out) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find("input script exhausted"), std::string::npos) << r.stderr_text;
  }
  for (const std::string& b : expected.bridges) {
    std::cout << "playthrough: a gap bridged by the developer menu: " << b << "\n";
    if (campaign_declared()) ADD_FAILURE() << "the finished campaign's route has a gap: " << b;
  }
  for (const ProgramRun& p : runs)
    std::cout << "playthrough: " << p.name << " took " << p.last_ms << " ms of virtual time, "
              << (long long)(double(p.last_ms) * retraces_per_second / 1000.0) << " frames at the retrace pace\n";
  std::cout << "playthrough: floors " << listed(game.floors)
            << (expected.ending ? ", the ending" : ", the route stops before the ending") << "\n";
}

}  // namespace
