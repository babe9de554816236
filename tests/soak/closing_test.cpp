// The way out of every wait: each program is brought by a short script to
// one of its waits (a screen, a dialog, a question, a puzzle, the ending,
// the start program's setup and narration, the creation's editor and name
// entry) and closed there, by the script's `quit` (the closed window) and by
// SIGTERM. Either way the program runs its normal shut-down, and every file
// in its folder is as it was or whole for its loader.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/ground_floor.h"
#include "e2e/run_program.h"
#include "e2e/test_events.h"
#include "e2e/test_maps.h"
#include "game/events/cell_events.h"
#include "soak/playground.h"
#include "soak/written_files.h"

namespace {

namespace fs = std::filesystem;

constexpr uint8_t entering = 13;
constexpr int ahead = 795;  // the cell north of the ground floor's start

std::string click(int x, int y, bool right = false) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "move " + at + "\nwait 50\nclick " + at + (right ? " right" : "") + "\nwait 300\n";
}
std::string key(const std::string& name) { return "key " + name + "\nwait 400\n"; }

// A ground floor of the tests' own with one event record on the cell ahead,
// and a message file 210 of a few records for it to show.
fs::path event_ahead(const std::string& name, uint8_t kind, std::array<int16_t, 7> p) {
  fs::path dir = e2e::ground_floor_dir(name, {{ahead, entering}}, {{ahead, kind, p}});
  e2e::write_file(dir / "N210.MES", e2e::message_file({"ERSTE ZEILE*ZWEITE ZEILE|#", "NOCH EINE|#", "FRAGE ?#",
                                                       "L0*L1*L2*L3*L4*L5*L6*L7*L8*L9*L10*L11|#", "<ICH SPRECHE|#"}));
  return dir;
}

// The slider lock on the cell ahead, the wire box on the cell west.
fs::path puzzles(const std::string& name) {
  fs::path dir = e2e::fresh_data_dir(name);
  auto map = e2e::walled_floors_map();
  map[size_t(e2e::ground_floor * 900 + 795)] = 212;
  map[size_t(e2e::ground_floor * 900 + 826)] = 150;
  map[size_t(e2e::ground_floor * 900 + 824)] = 161;
  map[size_t(e2e::ground_floor * 900 + 855)] = 150;
  e2e::write_map_file(dir, map);
  e2e::write_event_tables(dir, {{e2e::ground_floor,
                                 {{e2e::ground_floor, 795, game::EVENT_PUZZLE, {1, 826, 2, 4, 5}},
                                  {e2e::ground_floor, 824, game::EVENT_PUZZLE, {2, 855}}}}});
  return dir;
}

// The finishing square two steps on, as the ending's own test lays it.
fs::path finish(const std::string& name) {
  return e2e::ground_floor_dir(name, {{ahead, entering}, {91, entering}},
                               {{ahead, game::EVENT_TELEPORT, {121, 2, 1}}, {91, game::EVENT_SPECIAL, {50, 0}}});
}

// Heroes without hit points: the game is over at once.
fs::path dead_party(const std::string& name) {
  fs::path dir = e2e::fresh_data_dir(name);
  std::ifstream in(dir / "NPARTY.DAT", std::ios::binary);
  std::vector<uint8_t> party((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  for (int h = 0; h < 3; ++h) party[size_t(87 * h + 40)] = party[size_t(87 * h + 41)] = 0;
  e2e::write_file(dir / "NPARTY.DAT", party);
  e2e::sound_on(dir);
  return dir;
}

// A save game in the folder, so that the load dialog lists a name.
fs::path with_save(const std::string& name) {
  fs::path dir = e2e::fresh_data_dir(name);
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN},
                      "frames 3\n" + click(300, 190) + click(50, 70) + click(80, 130) +
                          "type \"probe\"\nkey enter\nwait 500\nquit\n"};
  req.cwd = dir;
  e2e::run(req);
  return dir;
}

// The finishing square with sound off: the ending's waits are its clicks alone.
fs::path quiet_finish(const std::string& name) {
  fs::path dir = finish(name);
  e2e::write_file(dir / "RPGSOU.INF", {0, 0, 7, 0, 220, 0});
  return dir;
}

// A figure ahead to talk to, with its talk, answers and reply.
fs::path figure_ahead(const std::string& name) {
  fs::path dir = e2e::fresh_data_dir(name);
  auto map = e2e::walled_floors_map();
  map[size_t(e2e::ground_floor * 900 + ahead)] = 122;
  e2e::write_map_file(dir, map);
  e2e::write_event_tables(dir);
  soak::write_conversation(dir, ahead);
  return dir;
}

// A trader ahead who wants an item nobody holds.
fs::path trader_ahead(const std::string& name) {
  fs::path dir = e2e::ground_floor_dir(name, {{ahead, 124}}, {{ahead, game::EVENT_TRADE, {11, 3, 240, 0, 1, 40, 0}}});
  e2e::write_file(dir / "N240.MES", e2e::message_file({"HABT IHR EINEN HELM?|#", "DANKE.#", "NEIN.#"}));
  return dir;
}

// The first hero hurt, so that a rest has something to do.
fs::path hurt_party(const std::string& name) {
  fs::path dir = e2e::fresh_data_dir(name);
  std::ifstream in(dir / "NPARTY.DAT", std::ios::binary);
  std::vector<uint8_t> party((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  party[40] = 1;
  party[41] = 0;
  e2e::write_file(dir / "NPARTY.DAT", party);
  return dir;
}

// A scroll of `spell` on the start cell and a first hero with magic to spare.
fs::path scroll_here(const std::string& name, int16_t spell) {
  fs::path dir = e2e::fresh_data_dir(name);
  e2e::write_map_file(dir, e2e::walled_floors_map());
  e2e::write_item_file(dir, {{1, 20, 26, spell, e2e::ground_floor, 825, 20}}, {{20, "SPRUCHROLLE"}});
  e2e::write_monster_file(dir, e2e::ground_floor, {});
  e2e::write_event_table(dir, e2e::ground_floor, {});
  e2e::change_party_file(dir, {{0, e2e::hero_magic, 600}, {0, e2e::hero_magic_max, 600}});
  return dir;
}

struct Wait {
  const char* name;
  const char* program;
  std::function<fs::path(const std::string&)> folder;
  std::string script;  // brings the program into the wait
  const char* marker;  // the trace line (its start) that shows the wait was reached
  int status = 0;      // the game ends with 222 once its ending has begun
  std::map<std::string, std::string> env = {};
  bool token = true;  // started as the launcher starts it
};

const std::string game_start = "wait 1500\n";
const std::string options = click(300, 190);
// The scroll on the floor into the hand and learned by the first hero, then
// chosen on the sheet's spell page.
const std::string learn_and_choose =
    click(120, 100) + click(24, 160, true) + click(24, 160) + click(250, 50) + click(230, 60) + click(300, 150, true);

// Two steps to the finishing square, then the ending's first `n` clicks,
// each long after its wait began.
std::string ending_clicks(int n) {
  std::string s = game_start + key("up") + key("up");
  for (int i = 0; i < n; ++i) s += "wait 16000\n" + click(100, 60);
  return s + "wait 16000\n";
}

const std::vector<Wait>& waits() {
  static const std::vector<Wait> table = {
      // The game.
      {"main_screen", "dungeon", e2e::fresh_data_dir, game_start, "floor 5"},
      {"options_box", "dungeon", e2e::fresh_data_dir, game_start + options, "open NBOX4.MCB"},
      {"load_dialog", "dungeon", with_save, game_start + options + click(50, 45), "open FILKIT1.PIC"},
      {"save_name_entry", "dungeon", with_save, game_start + options + click(50, 70) + click(80, 130) + "type \"hal\"\n",
       "open FILKIT1.PIC"},
      {"hero_sheet", "dungeon", e2e::fresh_data_dir, game_start + click(20, 160), "open NBOX3.MCB"},
      {"automap", "dungeon", e2e::fresh_data_dir, game_start + click(275, 190), "screen automap"},
      {"developer_passcode", "dungeon", e2e::fresh_data_dir, game_start + key("left") + click(209, 0) + "type \"12\"\n",
       "screen developer"},
      {"scroll", "dungeon", [](const std::string& n) { return event_ahead(n, game::EVENT_MESSAGE, {1, 210, 0}); },
       game_start + key("up"), "screen scroll 210 0"},
      {"dialog", "dungeon", [](const std::string& n) { return event_ahead(n, game::EVENT_MESSAGE, {2, 210, 0}); },
       game_start + key("up"), "screen dialog 210 0"},
      {"yes_no", "dungeon",
       [](const std::string& n) { return event_ahead(n, game::EVENT_MESSAGE, {6, 210, 2, 0, 1, 735}); },
       game_start + key("up") + click(160, 100) + click(160, 100) + click(160, 100), "open NYEAH.PIC"},
      {"scene", "dungeon",
       [](const std::string& n) { return event_ahead(n, game::EVENT_MESSAGE, {5, 210, 1, 1, 0, 0}); },
       game_start + key("up"), "screen scene 210"},
      {"view_picture", "dungeon", [](const std::string& n) { return event_ahead(n, game::EVENT_MESSAGE, {8, 0, 7}); },
       game_start + key("up"), "screen view_picture"},
      {"riddle_answer", "dungeon",
       [](const std::string& n) { return event_ahead(n, game::EVENT_RIDDLE, {100, 150, 0, 1234, 210, 2}); },
       game_start + key("up") + click(160, 100) + "type \"tu\"\n", "screen riddle 210 2"},
      {"scroll_page", "dungeon", [](const std::string& n) { return event_ahead(n, game::EVENT_MESSAGE, {1, 210, 3}); },
       game_start + key("up"), "line \"L8\""},
      {"no_lines", "dungeon",
       [](const std::string& n) { return event_ahead(n, game::EVENT_MESSAGE, {6, 210, 0, 0, 1, 735}); },
       game_start + key("up") + click(160, 100) + click(160, 100) + click(160, 100) + click(300, 155), "answer no"},
      {"portrait", "dungeon", [](const std::string& n) { return event_ahead(n, game::EVENT_MESSAGE, {8, 1, 1}); },
       game_start + key("up"), "screen portrait"},
      {"dialog_face", "dungeon", [](const std::string& n) { return event_ahead(n, game::EVENT_MESSAGE, {2, 210, 4}); },
       game_start + key("up"), "screen dialog 210 4"},
      {"conversation_talk", "dungeon", figure_ahead, game_start + click(130, 60), "screen conversation"},
      {"conversation_answers", "dungeon", figure_ahead, game_start + click(130, 60) + "wait 3000\n" + click(160, 100),
       "screen conversation"},
      {"trade", "dungeon", trader_ahead, game_start + click(130, 60), "screen trade"},
      {"rest", "dungeon", hurt_party, game_start + click(250, 190), "floor 5"},
      {"developer_mode", "dungeon", e2e::fresh_data_dir,
       game_start + key("left") + click(209, 0) + "type \"1\"\nkey enter\nwait 300\n", "developer unlocked"},
      {"ems_map_failure", "dungeon", e2e::fresh_data_dir, "wait 500\n", "text \"EMS-MAP-FEHLER\"", 0,
       {{"KAVOST_EMS", "map-fails-after=0"}}},
      {"ems_absent", "dungeon", e2e::fresh_data_dir, "wait 500\n", "text \"EMS-TREIBER", 0, {{"KAVOST_EMS", "absent"}}},
      {"ems_release_failure", "dungeon", e2e::fresh_data_dir, game_start, "floor 5", 0, {{"KAVOST_EMS", "free-fails"}}},
      {"launch_refused", "dungeon", e2e::fresh_data_dir, "wait 500\n", "text \"BITTE", 0, {}, false},
      {"spell_page", "dungeon", [](const std::string& n) { return scroll_here(n, 10); },
       game_start + learn_and_choose + click(24, 160) + click(250, 50), "status \"SPRUCHROLLE\""},
      {"teleport_dialog", "dungeon", [](const std::string& n) { return scroll_here(n, 10); },
       game_start + learn_and_choose + click(60, 167), "status \"SPRUCHROLLE\""},
      {"magic_sight", "dungeon", [](const std::string& n) { return scroll_here(n, 13); },
       game_start + learn_and_choose + click(60, 167) + "wait 1500\n", "status \"SPRUCHROLLE\""},
      {"chest", "dungeon", [](const std::string& n) { return event_ahead(n, game::EVENT_CHEST, {1, 1}); },
       game_start + key("up"), "screen chest 1 1"},
      {"slider_puzzle", "dungeon", puzzles, game_start + click(120, 45), "screen slider_puzzle"},
      {"wire_puzzle", "dungeon", puzzles, game_start + key("left") + click(120, 45), "screen wire_puzzle"},
      {"ending", "dungeon", finish, game_start + key("up") + key("up") + "wait 3000\n", "ending start", 222},
      {"ending_view", "dungeon", quiet_finish, ending_clicks(1), "open NPE5", 222},
      {"ending_slides", "dungeon", quiet_finish, ending_clicks(2), "open NPE11", 222},
      {"ending_last", "dungeon", quiet_finish, ending_clicks(3), "open NPE12", 222},
      {"game_over", "dungeon", dead_party, "wait 5000\n", "song NPG100.CMF"},
      // The start program.
      {"setup_screen", "intro", e2e::fresh_data_dir, "wait 1000\n", "open RPGSOU.MCP"},
      {"title", "intro", e2e::fresh_data_dir, "wait 1000\n" + click(157, 160) + "wait 2000\n", "sound N0.VOC"},
      {"narration", "intro", e2e::fresh_data_dir, "wait 1000\n" + click(157, 160) + "wait 9500\n", "sound NV8.VOC"},
      {"narration_click", "intro", e2e::fresh_data_dir, "wait 1000\n" + click(157, 160) + "wait 17000\n",
       "sound NV10.VOC"},
      {"short_ending", "intro", e2e::fresh_data_dir, "wait 1000\n" + click(157, 160) + click(100, 100, true) +
       "wait 15000\n", "sound NV0.VOC"},
      {"last_click", "intro", e2e::fresh_data_dir, "wait 1000\n" + click(157, 160) + click(100, 100, true) +
       "wait 40000\n", "sound NV6.VOC"},
      {"intro_launch_refused", "intro", e2e::fresh_data_dir, "wait 500\n", "text \"BITTE", 0, {}, false},
      // The party-creation program.
      {"creation_title", "creation", e2e::fresh_data_dir, "wait 1000\n", "open rck001.mcp"},
      {"editor", "creation", e2e::fresh_data_dir, "wait 1000\n" + click(100, 100) + "wait 500\n", "open rck002.mcp"},
      {"rename_entry", "creation", e2e::fresh_data_dir,
       "wait 1000\n" + click(100, 100) + "wait 500\n" + click(50, 20) + "type \"neu\"\n", "open rck002.mcp"},
  };
  return table;
}

enum class Way { quit, sigterm };

e2e::RunRequest request_for(const Wait& w, const fs::path& dir, Way way) {
  std::vector<std::string> args;
  if (std::string(w.program) != "creation" && w.token) args.push_back(KAVOST_LAUNCH_TOKEN);
  // The script ends in the wait: quit there, or sit in it until the signal comes.
  e2e::RunRequest req{w.program, args, w.script + (way == Way::quit ? "wait 500\nquit\n" : "wait 100000000\n")};
  req.cwd = dir;
  req.env = {{"KAVOST_SEED", "1"}, {"KAVOST_DEV_PASSCODE", "1"}, {"KAVOST_BUDGET_MS", "200000000"}};
  for (const auto& [k, v] : w.env) req.env[k] = v;
  return req;
}

// Sends SIGTERM once the trace shows the wait, and a moment later, so that
// the program sits in it.
e2e::RunResult close_by_signal(const e2e::RunRequest& req, const std::string& marker) {
  e2e::StartedRun started = e2e::start(req);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (e2e::find_line(e2e::trace_so_far(started), marker) < 0 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(started.pid, SIGTERM);
  return e2e::finish(started, 0);
}

std::string trace_end(const e2e::RunResult& r) {
  std::string out;
  for (size_t i = r.trace.size() > 12 ? r.trace.size() - 12 : 0; i < r.trace.size(); ++i)
    out += std::to_string(r.trace_ms[i]) + " " + r.trace[i] + "\n";
  return out;
}

class Closing : public ::testing::TestWithParam<size_t> {};

TEST_P(Closing, EndsThroughTheShutDownWithItsFilesWholeOrUntouched) {
  const Wait& w = waits()[GetParam()];
  for (Way way : {Way::quit, Way::sigterm}) {
    const char* how = way == Way::quit ? "quit" : "SIGTERM";
    SCOPED_TRACE(std::string(w.name) + ", " + how);
    const fs::path dir = w.folder(std::string("close-") + w.name + "-" + how);
    const soak::Snapshot before = soak::snapshot(dir);
    const e2e::RunRequest req = request_for(w, dir, way);
    const e2e::RunResult r = way == Way::quit ? e2e::run(req) : close_by_signal(req, w.marker);
    const int reached = e2e::find_line(r, w.marker);
    EXPECT_GE(reached, 0) << "the wait was not reached; the trace ends:\n" << trace_end(r);
    if (way == Way::quit && reached >= 0) {
      EXPECT_EQ(e2e::find_line(r, "screen ", reached + 1), -1) << "closed in a later screen";
    }
    EXPECT_EQ(r.status, w.status) << r.stderr_text;
    ASSERT_FALSE(r.trace.empty());
    EXPECT_EQ(r.trace.back(), "exit " + std::to_string(w.status)) << "the shut-down ran to its end";
    EXPECT_EQ(soak::sanitizer_report(r.stderr_text), "");
    for (const std::string& fault : soak::changed_files_faults(dir, before)) ADD_FAILURE() << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWait, Closing, ::testing::Range<size_t>(0, waits().size()),
                         [](const ::testing::TestParamInfo<size_t>& row) { return waits()[row.param].name; });

}  // namespace
