// The start program run headless by its paths, checked by their traces: the
// whole intro, the right click during the title and at a click of the
// keeper's words, the replay, sound off, no card at the chosen port, a
// closed window; and its pictures at the moments that show them.
//
// Each click is given once the intro waits for it: a run without it stops
// there for want of input, and the click goes a second after the last event
// of that run (every click wait begins within half a second of one). So the
// scripts follow the voices, however long espeak-ng made them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

const std::string token = KAVOST_LAUNCH_TOKEN;

struct Action {
  long long at;
  std::string lines;
  long long takes_ms = 0;
};

// The pointer moves there first; the button is held a millisecond, for one
// pass of the click wait, so that no command of the script falls into the
// start of a song (the chip's detection lets no input in for a while) and
// the script keeps its times.
Action click(long long at, int x, int y, const char* button = "left") {
  const std::string b = button;
  return {at, "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\npress " + b + "\nwait 1\nrelease " + b, 51};
}
Action ok_button(long long at = 300) { return click(at, 150, 160); }

std::string script_of(std::vector<Action> actions) {
  std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) { return a.at < b.at; });
  std::string s;
  long long now = 0;
  for (const Action& a : actions) {
    if (a.at > now) s += "wait " + std::to_string(a.at - now) + "\n";
    now = std::max(now, a.at) + a.takes_ms;
    s += a.lines + "\n";
  }
  // Time enough for the intro to end by itself, or to wait for the next click.
  return s + "wait 200000\n";
}

using Prepare = std::function<void(const fs::path&)>;

struct IntroRun {
  e2e::RunResult result;
  std::vector<Action> actions;
  std::string stopped_for;  // when a click was not needed where the test wanted one
};

e2e::RunResult run_intro(const std::vector<Action>& actions, const Prepare& prepare, const fs::path& shots = {}) {
  e2e::RunRequest req{"intro", {token}, script_of(actions)};
  req.cwd = e2e::fresh_data_dir("intro-run");
  if (prepare) prepare(req.cwd);
  if (!shots.empty()) req.env["KAVOST_SHOTS"] = shots.string();
  return e2e::run(req);
}

// The setup actions, then one click for each button, each given when the intro waits for it.
IntroRun play_intro(const std::vector<Action>& setup, const std::vector<const char*>& buttons, const Prepare& prepare = {}) {
  IntroRun out{{}, setup, ""};
  for (size_t k = 0;; ++k) {
    out.result = run_intro(out.actions, prepare);
    if (k == buttons.size()) return out;
    const auto& r = out.result;
    if (r.status != 3 || r.trace.size() < 2) {
      out.stopped_for = "the run ended with " + std::to_string(r.status) + " before click " + std::to_string(k);
      return out;
    }
    // The last event before the way out, which the stop set off.
    long long last_event = 0;
    for (long long t : r.trace_ms)
      if (t < r.trace_ms.back()) last_event = t;
    out.actions.push_back(click(last_event + 1000, 5, 5, buttons[k]));
  }
}

std::vector<Action> just_ok() { return {ok_button()}; }

std::vector<const char*> lefts(int n) { return std::vector<const char*>(size_t(n), "left"); }

// The names of the trace's events of one kind ("open" or "sound"), in order.
std::vector<std::string> named(const e2e::RunResult& r, const std::string& word, const std::string& ending = "") {
  std::vector<std::string> out;
  for (const std::string& l : r.trace) {
    if (l.rfind(word + " ", 0) != 0) continue;
    std::string name = l.substr(word.size() + 1);
    name = name.substr(0, name.find(' '));
    if (ending.empty() || (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0))
      out.push_back(name);
  }
  return out;
}

long long time_of(const e2e::RunResult& r, const std::string& prefix, int nth = 0) {
  int at = -1;
  for (int i = 0; i <= nth; ++i) at = e2e::find_line(r, prefix, at + 1);
  return at < 0 ? -1 : r.trace_ms[size_t(at)];
}

std::vector<uint8_t> settings_file(const fs::path& dir) {
  std::ifstream in(dir / "RPGSOU.INF", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<std::string> numbered(const char* stem, int first, int last, const char* ext) {
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n) out.push_back(stem + std::string(n < 10 && std::string(stem) == "NT" ? "0" : "") + std::to_string(n) + ext);
  return out;
}

const std::vector<std::string> title_pictures = {"RPGSOU.MCP", "QLV1.MCP", "QLV0.MCP", "QLV2.MCP"};
const std::vector<std::string> keeper_pictures = {"NT25.MCP", "NT25.MCP", "NT26.MCP", "NT26a.MCP", "NT22.MCP", "NT24.MCP"};
const std::vector<std::string> guide_pictures = {"NT01.MCP", "NT03.MCP", "NT03A.MCP", "NT04.MCP", "NT05.MCP"};
const std::vector<std::string> slide_pictures =
    concat({numbered("NT", 6, 17, ".MCP"), {"NT21.MCP", "NT19.MCP", "NT21.MCP"}});
const std::vector<std::string> keeper_voices = numbered("NV", 8, 14, ".VOC");
const std::vector<std::string> guide_voices =
    concat({numbered("NV", 16, 21, ".VOC"), {"N6.VOC"}, numbered("NV", 22, 25, ".VOC"), {"N10.VOC", "NV26.VOC"}});
const std::vector<std::string> ending_voices = {"NV2.VOC", "NV3.VOC", "NV27.VOC", "NV6.VOC", "NV5.VOC"};

TEST(IntroRuns, TheWholeIntroWithSoundOn) {
  IntroRun run = play_intro(just_ok(), lefts(8));
  ASSERT_TRUE(run.stopped_for.empty()) << run.stopped_for;
  const auto& r = run.result;
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(named(r, "sound"), concat({{"N0.VOC"}, keeper_voices, guide_voices, {"NV0.VOC", "NV1.VOC"}, ending_voices}));
  // Start-up and the way out of the setup screen, in order.
  std::vector<std::string> first = {"program intro", "open C_Z66.FNT found", "mode 13h", "open RPGSOU.MCP found",
                                    "open RPGSOU.INF missing", "write RPGSOU.INF ok", "card set_up 7 0",
                                    "open DARK0.CMF found", "song DARK0.CMF", "open N0.VOC found"};
  ASSERT_GE(r.trace.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(r.trace.begin(), r.trace.begin() + long(first.size())), first);
  EXPECT_EQ(std::vector<std::string>(r.trace.end() - 3, r.trace.end()),
            (std::vector<std::string>{"song stop", "card shut_down", "exit 0"}));
  EXPECT_EQ(e2e::find_line(r, "mode 3"), -1) << "the screen stays in mode 13h";
  EXPECT_EQ(std::count(r.trace.begin(), r.trace.end(), "song DARK0.CMF"), 1) << "no second start";
}

TEST(IntroRuns, TheSettingsFileHoldsTheChoiceMadeOnTheSetupScreen) {
  struct Case {
    const char* what;
    std::vector<Action> setup;
    std::vector<uint8_t> file_before;  // empty: none
    std::vector<uint8_t> file_after;
  };
  const Case cases[] = {
      {"defaults", just_ok(), {}, {1, 0, 7, 0, 220, 0}},
      {"sound off, port 250, line 3", {click(300, 200, 80), click(600, 200, 115), click(900, 120, 136), ok_button(1200)},
       {}, {0, 0, 3, 0, 250, 0}},
      {"an odd sound value is kept unless clicked", just_ok(), {5, 0, 3, 0, 250, 0}, {5, 0, 3, 0, 250, 0}},
      {"a short file keeps the defaults after it", just_ok(), {0, 0, 5, 0}, {0, 0, 5, 0, 220, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir;
    auto r = run_intro(c.setup, [&](const fs::path& d) {
      dir = d;
      if (!c.file_before.empty())
        std::ofstream(d / "RPGSOU.INF", std::ios::binary)
            .write(reinterpret_cast<const char*>(c.file_before.data()), std::streamsize(c.file_before.size()));
    });
    EXPECT_EQ(r.status, 3) << "waits for the first click of the intro";
    EXPECT_EQ(settings_file(dir), c.file_after);
    EXPECT_NE(e2e::find_line(r, "write RPGSOU.INF ok"), -1);
    EXPECT_EQ(e2e::find_line(r, "card ") != -1, c.file_after[0] == 1) << "the card is set up for sound only";
  }
}

TEST(IntroRuns, ARightClickDuringTheTitleGoesToTheShortEnding) {
  std::vector<Action> setup = just_ok();
  setup.push_back(click(1500, 5, 5, "right"));
  IntroRun run = play_intro(setup, lefts(1));
  ASSERT_TRUE(run.stopped_for.empty()) << run.stopped_for;
  const auto& r = run.result;
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(named(r, "open", ".MCP"), concat({title_pictures, {"NT21.MCP"}}));
  EXPECT_EQ(named(r, "sound"), concat({{"N0.VOC", "NV0.VOC", "NV1.VOC"}, ending_voices}));
}

TEST(IntroRuns, ARightClickBeforeTheFourthWordsOfTheKeeperGoesToTheShortEnding) {
  IntroRun run = play_intro(just_ok(), {"right", "left"});
  ASSERT_TRUE(run.stopped_for.empty()) << run.stopped_for;
  const auto& r = run.result;
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(named(r, "open", ".MCP"), concat({title_pictures, {"NT25.MCP", "NT25.MCP", "NT26.MCP", "NT26a.MCP", "NT22.MCP", "NT21.MCP"}}));
  EXPECT_EQ(named(r, "sound"), concat({{"N0.VOC", "NV8.VOC", "NV9.VOC", "NV10.VOC", "NV0.VOC", "NV1.VOC"}, ending_voices}));
}

TEST(IntroRuns, ARightClickAtTheLastClickPlaysTheIntroAgainWithoutSetupTitleOrNewSong) {
  std::vector<const char*> buttons = lefts(7);
  buttons.push_back("right");
  for (const char* b : lefts(8)) buttons.push_back(b);
  IntroRun run = play_intro(just_ok(), buttons);
  ASSERT_TRUE(run.stopped_for.empty()) << run.stopped_for;
  const auto& r = run.result;
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const auto round = concat({keeper_pictures, guide_pictures, slide_pictures});
  EXPECT_EQ(named(r, "open", ".MCP"), concat({title_pictures, round, round}));
  EXPECT_EQ(std::count(r.trace.begin(), r.trace.end(), "song DARK0.CMF"), 1);
  EXPECT_EQ(std::count(r.trace.begin(), r.trace.end(), "write RPGSOU.INF ok"), 1);
  EXPECT_EQ(named(r, "sound").size(), 2 * (keeper_voices.size() + guide_voices.size() + 2 + ending_voices.size()) + 1);
}

TEST(IntroRuns, WithSoundOffTheMusicPlaysAndEveryVoiceIsLoadedButNonePlayed) {
  IntroRun run = play_intro({click(300, 200, 80), ok_button(600)}, lefts(8));
  ASSERT_TRUE(run.stopped_for.empty()) << run.stopped_for;
  const auto& r = run.result;
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_NE(e2e::find_line(r, "song DARK0.CMF"), -1);
  EXPECT_EQ(named(r, "open", ".VOC"), concat({{"N0.VOC"}, keeper_voices, guide_voices, {"NV0.VOC", "NV1.VOC"}, ending_voices}));
  EXPECT_TRUE(named(r, "sound").empty());
  EXPECT_EQ(e2e::find_line(r, "card "), -1) << "no set-up and no shut-down";
  EXPECT_EQ(r.trace.back(), "exit 0");
}

TEST(IntroRuns, NoCardAtTheChosenPortLeavesTheIntroSilentButForTheMusic) {
  IntroRun run = play_intro({click(300, 140, 115), ok_button(600)}, lefts(8));
  ASSERT_TRUE(run.stopped_for.empty()) << run.stopped_for;
  const auto& r = run.result;
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_NE(e2e::find_line(r, "card set_up 0 "), -1) << "nothing answers at 230h";
  EXPECT_EQ(e2e::find_line(r, "card shut_down"), -1);
  EXPECT_TRUE(named(r, "sound").empty());
  EXPECT_NE(e2e::find_line(r, "song DARK0.CMF"), -1);
}

TEST(IntroRuns, ClosingTheWindowEndsAtOnceThroughTheWayOut) {
  std::vector<Action> actions = just_ok();
  actions.push_back({9000, "quit"});
  auto r = run_intro(actions, {});
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  int stop = e2e::find_line(r, "song stop");
  ASSERT_NE(stop, -1);
  EXPECT_EQ(r.trace_ms[size_t(stop)], 9000) << "at once";
  EXPECT_EQ(r.trace.back(), "exit 0");
  EXPECT_NE(e2e::find_line(r, "card shut_down", stop), -1);
}

// --- pictures -----------------------------------------------------------------------

struct Moment {
  const char* name;
  const char* shows;
  std::function<long long(const e2e::RunResult&)> at;
};

TEST(IntroReference, ThePicturesMatchTheirReviewedReferences) {
  IntroRun run = play_intro(just_ok(), lefts(8));
  ASSERT_TRUE(run.stopped_for.empty()) << run.stopped_for;
  const auto& r = run.result;
  const Moment moments[] = {
      {"intro_setup", "the setup screen: sound on, port 220 and line 7 underlined", [](auto&) { return 200; }},
      {"intro_title", "the title come to rest over black", [](auto& t) { return time_of(t, "open QLV2.MCP") + 1000; }},
      {"intro_subtitle", "the title over the fortress at night, the subtitle come to rest",
       [](auto& t) { return time_of(t, "open QLV2.MCP") + 2600; }},
      {"intro_zoom_quarter", "the valley at a quarter size in the middle of a black screen",
       [](auto& t) { return time_of(t, "open NT25.MCP") + 20; }},
      {"intro_zoom_half", "the valley at half size in the middle of a black screen",
       [](auto& t) { return time_of(t, "open NT25.MCP") + 80; }},
      {"intro_keeper", "the keeper in his hut, mouth half open, his first words below him",
       [](auto& t) { return time_of(t, "sound NV8.VOC") + 60; }},
      {"intro_caption_page", "the gate in the rock with the guide's words \"Hört gut zu.\" at the bottom",
       [](auto& t) { return time_of(t, "sound N6.VOC") + 60; }},
      {"intro_slide", "the gate opening, the companions against the light",
       [](auto& t) { return time_of(t, "open NT19.MCP") + 300; }},
      {"intro_crawl_end", "the companions before the gate, DAS ABENTEUER BEGINNT over the night sky",
       [](auto& t) { return time_of(t, "sound NV1.VOC") + 250; }},
      {"intro_zoom_out", "the last picture, its words over the way inside, at half size in the middle of a black screen",
       [](auto& t) { return time_of(t, "sound NV5.VOC") + 545; }},
  };
  std::vector<Action> actions = run.actions;
  for (const Moment& m : moments) {
    long long at = m.at(r);
    ASSERT_GT(at, 0) << m.name;
    actions.push_back({at, std::string("shot ") + m.name});
  }
  const fs::path shots = e2e::fresh_dir("intro-shots");
  auto shot_run = run_intro(actions, {}, shots);
  ASSERT_EQ(shot_run.status, 0) << shot_run.stderr_text;
  EXPECT_EQ(shot_run.trace, r.trace) << "the shots change nothing";
  for (const Moment& m : moments) {
    std::string problem = e2e::check_against_reference(shots / (std::string(m.name) + ".png"), m.name, m.shows);
    EXPECT_TRUE(problem.empty()) << problem;
  }
}

}  // namespace
