// The party-creation program in headless runs: its start-up, the title that
// waits for its click, an edit of two heroes read back from "NPARTY.DAT"
// byte by byte and then played by the game, the file as it stands when the
// player changes nothing or the run ends before the leave zone, and its
// screens against their reviewed pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

e2e::RunResult run_creation(const fs::path& dir, const std::string& script, const fs::path& shots = {}) {
  e2e::RunRequest req{"creation", {}, script};
  req.cwd = dir;
  req.env["KAVOST_SEED"] = "1";
  if (!shots.empty()) req.env["KAVOST_SHOTS"] = shots.string();
  return e2e::run(req);
}

// The title's wipe takes 20 retraces; the clicks come once each screen waits.
e2e::Script past_the_title() {
  e2e::Script s;
  s.wait(400).click(100, 100).wait(400);
  return s;
}

// Offsets in the 87-byte record.
constexpr size_t sex = 0, name = 1, name_bytes = 21, portrait = 22, hit_points_max = 42, magic_max = 46;

size_t at(int hero, size_t offset) { return size_t(hero) * e2e::hero_bytes + offset; }

void put_name(Bytes& party, int hero, const std::string& field) {
  std::copy(field.begin(), field.end(), party.begin() + std::ptrdiff_t(at(hero, name)));
}
std::string name_field(const Bytes& party, int hero) {
  return std::string(reinterpret_cast<const char*>(&party[at(hero, name)]), name_bytes);
}

TEST(Creation, StartsUpInItsOrderAndTheTitleWaitsForItsClick) {
  const fs::path dir = e2e::fresh_data_dir("creation-start");
  e2e::Script s;
  s.wait(5000).click(100, 100).wait(400).click(300, 190);
  auto r = run_creation(dir, s.text());
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const std::vector<std::string> start = {"program creation",      "open C_Z88.FNT found",  "mode 13h",
                                          "open NPARTY.DAT found", "open rck003.mcp found", "open rck001.mcp found",
                                          "open rck002.mcp found"};
  ASSERT_GE(r.trace.size(), start.size());
  EXPECT_EQ(std::vector<std::string>(r.trace.begin(), r.trace.begin() + std::ptrdiff_t(start.size())), start);
  EXPECT_GE(r.trace_ms[6], 5000) << "the editor's picture comes after the click, however long it takes";
  EXPECT_EQ(e2e::find_line(r, "song"), -1) << "no song";
  EXPECT_EQ(e2e::find_line(r, "sound"), -1) << "no sound";
  EXPECT_EQ(e2e::find_line(r, "open RPGSOU.INF"), -1) << "no sound settings";
}

// Two heroes renamed (the second entry starts from the first), sex and
// portrait changed, a roll, clicks in the gaps of the button row and between
// the columns, and the leave zone's corner; then the game plays the party.
TEST(Creation, AnEditChangesOnlyItsFieldsAndTheGamePlaysTheNewParty) {
  const fs::path dir = e2e::fresh_data_dir("creation-edit");
  Bytes party = bytes_of(dir / "NPARTY.DAT");
  ASSERT_EQ(party.size(), 261u);
  // Bytes the editor must carry through: a name's tail behind its zero, the
  // reserved bytes, the current values, maxima no roll can give.
  put_name(party, 0, std::string("ALRIK\0TAIL-OF-ALRIK", 19));
  for (int h = 0; h < 3; ++h) {
    party[at(h, 28)] = uint8_t(0xA0 + h);
    party[at(h, 29)] = uint8_t(0xB0 + h);
    party[at(h, 80)] = uint8_t(0xC0 + h);
    e2e::put_le16(party, at(h, e2e::hero_hit_points), 31 + h);
    e2e::put_le16(party, at(h, e2e::hero_magic), 21 + h);
  }
  e2e::put_le16(party, at(2, hit_points_max), 500);
  e2e::put_le16(party, at(2, magic_max), 600);
  e2e::write_file(dir / "NPARTY.DAT", party);

  e2e::Script s = past_the_title();
  s.click(160, 100);                                      // hero 2 by its column
  s.click(50, 20).line("type \"ab\"").wait(100).key("enter");
  s.click(40, 70);                                        // the next hero: hero 3
  s.click(50, 20).line("type \"c\"").wait(100).key("enter");
  s.click(200, 70);                                       // female
  s.click(215, 70);                                       // a gap, not male
  s.click(130, 70);                                       // the next portrait
  for (int x : {125, 149, 189}) s.click(x, 70);           // gaps, not a portrait button
  s.click(26, 70);                                        // a gap, not the previous hero
  s.click(130, 70);                                       // the next portrait again
  s.click(100, 100);                                      // between two columns
  s.click(170, 20);                                       // roll
  s.click(293, 175);                                      // leave
  auto r = run_creation(dir, s.text());
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  ASSERT_GE(r.trace.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(r.trace.end() - 3, r.trace.end()),
            (std::vector<std::string>{"write NPARTY.DAT ok", "mode 3", "exit 0"}));

  const Bytes written = bytes_of(dir / "NPARTY.DAT");
  ASSERT_EQ(written.size(), 261u);
  Bytes expected = party;
  // "AB" over "IRMELA", "ABC" over "BORNHARD": the rest of each field stays.
  put_name(expected, 1, std::string("AB\0", 3));
  put_name(expected, 2, std::string("ABC\0", 4));
  EXPECT_EQ(name_field(written, 1), name_field(expected, 1));
  EXPECT_EQ(name_field(written, 2), name_field(expected, 2));
  EXPECT_EQ(name_field(written, 0), name_field(party, 0)) << "the tail behind the zero stays";
  expected[at(2, sex)] = 0;
  EXPECT_EQ(written[at(2, sex)], 0);
  expected[at(2, portrait)] = uint8_t(party[at(2, portrait)] + 2);
  EXPECT_EQ(written[at(2, portrait)], expected[at(2, portrait)]);
  const int hp = written[at(2, hit_points_max)] | written[at(2, hit_points_max) + 1] << 8;
  const int mp = written[at(2, magic_max)] | written[at(2, magic_max) + 1] << 8;
  EXPECT_TRUE(hp >= 20 && hp <= 64) << hp;
  EXPECT_TRUE(mp >= 30 && mp <= 99) << mp;
  e2e::put_le16(expected, at(2, hit_points_max), hp);
  e2e::put_le16(expected, at(2, magic_max), mp);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(written[i], expected[i]) << "hero " << i / e2e::hero_bytes << ", byte " << i % e2e::hero_bytes;

  // The game reads the file and loads each hero's sheet by the new portraits.
  const fs::path shots = e2e::fresh_dir("creation-game-shots");
  e2e::RunRequest game{"dungeon", {KAVOST_LAUNCH_TOKEN}, "wait 1500\nshot creation_game_panel\nquit\n"};
  game.cwd = dir;
  game.env = {{"KAVOST_SEED", "1"}, {"KAVOST_SB", "none"}, {"KAVOST_SHOTS", shots.string()}};
  auto g = e2e::run(game);
  ASSERT_EQ(g.status, 0) << g.stderr_text;
  const int read = e2e::find_line(g, "open NPARTY.DAT found");
  ASSERT_NE(read, -1);
  const std::string sheets[] = {"CHARA0.PIC", "CHARA1.PIC", "CHARA" + std::to_string(expected[at(2, portrait)]) + ".PIC"};
  int from = read;
  for (const std::string& sheet : sheets) {
    from = e2e::find_line(g, "open " + sheet + " found", from + 1);
    EXPECT_NE(from, -1) << sheet;
    if (from == -1) break;
  }
  std::string problem = e2e::check_against_reference(
      shots / "creation_game_panel.png", "creation_game_panel",
      "the game's start with the party panel: the first two faces as shipped, the third the fifth portrait");
  EXPECT_TRUE(problem.empty()) << problem;
}

TEST(Creation, LeavingWithoutAChangeWritesTheFileAsItWasRead) {
  struct Case {
    const char* label;
    Bytes file;  // nothing: no file
    Bytes written;
    const char* says;  // on stderr, or nullptr
  };
  Bytes shipped = bytes_of(fs::path(KAVOST_DATA_DIR) / "NPARTY.DAT");
  Bytes start_of_it(shipped.begin(), shipped.begin() + 100);
  Bytes filled = start_of_it;
  filled.resize(261, 0);
  const std::vector<Case> cases = {
      {"the shipped party", shipped, shipped, nullptr},
      {"no file: three empty heroes", {}, Bytes(261, 0), "missing"},
      {"a short file: the rest zero", start_of_it, filled, "short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path dir = e2e::fresh_data_dir("creation-unchanged");
    fs::remove(dir / "NPARTY.DAT");
    if (!c.file.empty()) e2e::write_file(dir / "NPARTY.DAT", c.file);
    e2e::Script s = past_the_title();
    s.click(300, 190);
    auto r = run_creation(dir, s.text());
    EXPECT_EQ(r.status, 0) << r.stderr_text;
    EXPECT_EQ(bytes_of(dir / "NPARTY.DAT"), c.written);
    if (c.says) {
      EXPECT_NE(r.stderr_text.find(c.says), std::string::npos) << r.stderr_text;
    } else {
      EXPECT_EQ(r.stderr_text, "");
    }
  }
}

TEST(Creation, ARunThatEndsBeforeTheLeaveZoneWritesNothing) {
  struct Case {
    const char* label;
    std::string end;  // after a change in the editor
    std::string budget_ms;
    int status;
  };
  const std::vector<Case> cases = {
      {"the window closed", "quit\n", "600000", 0},
      {"the script ran out", "", "600000", 3},
      {"the time budget ran out", "wait 100000\n", "5000", 4},
      {"the window closed during a rename", "click 50 20\nwait 100\ntype \"neu\"\nquit\n", "600000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path dir = e2e::fresh_data_dir("creation-stopped");
    const Bytes before = bytes_of(dir / "NPARTY.DAT");
    // Male and a roll for the first hero, then the end.
    const std::string script = "wait 400\nclick 100 100\nwait 400\nclick 216 70\nwait 200\nclick 170 20\nwait 200\n";
    e2e::RunRequest req{"creation", {}, script + c.end};
    req.cwd = dir;
    req.env = {{"KAVOST_BUDGET_MS", c.budget_ms}};
    auto r = e2e::run(req);
    EXPECT_EQ(r.status, c.status) << r.stderr_text;
    EXPECT_EQ(e2e::find_line(r, "write"), -1);
    EXPECT_EQ(bytes_of(dir / "NPARTY.DAT"), before);
  }
}

struct Shot {
  const char* name;
  const char* shows;
};

TEST(CreationScreenReference, TheTitleTheEditorAndTheRenameLookAsReviewed) {
  const fs::path dir = e2e::fresh_data_dir("creation-screens");
  const fs::path shots = e2e::fresh_dir("creation-screen-shots");
  const std::string script =
      "wait 150\nshot creation_title_half\nwait 450\nshot creation_title\n"
      "click 100 100\nwait 400\nshot creation_editor_hero1\n"
      "click 160 100\nwait 100\nshot creation_editor_hero2\n"
      "click 40 70\nwait 100\nshot creation_editor_hero3\n"
      "click 50 20\nwait 100\ntype \"gundula\"\nwait 100\nshot creation_rename\nkey esc\nwait 100\n"
      "click 300 190\n";
  auto r = run_creation(dir, script, shots);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Shot expected[] = {
      {"creation_title_half", "the title half revealed: 16 strips, each drawn from its left edge over black"},
      {"creation_title", "the title: HELDENSCHMIEDE, three framed faces, the call to choose and to click"},
      {"creation_editor_hero1", "the editor with the first hero ALRIK selected: his name, MAENNLICH, number 1"},
      {"creation_editor_hero2", "the editor with IRMELA selected: WEIBLICH, number 2, her name in the column lit"},
      {"creation_editor_hero3", "the editor with BORNHARD selected, number 3"},
      {"creation_rename", "the rename prompt NEUER NAME ? with GUNDULA typed, ending at x 120"},
  };
  for (const Shot& s : expected) {
    std::string problem = e2e::check_against_reference(shots / (std::string(s.name) + ".png"), s.name, s.shows);
    EXPECT_TRUE(problem.empty()) << problem;
  }
}

}  // namespace
