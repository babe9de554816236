// The companion library's pieces in headless runs of their test program:
// pictures opened by the names as written, screenshots taken in the middle
// of each effect and compared with their reviewed references, and the file
// dialog opening at the name it settled on before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
  const char* name;
  const char* shows;
  int at_ms;  // after the start
};

struct PieceRun {
  const char* piece;
  std::vector<Shot> shots;
  std::string then = "";  // what ends the piece after the shots, when it waits for input
};

void PrintTo(const PieceRun& p, std::ostream* os) { *os << p.piece; }

// A click that ends the run once the piece is over.
const std::string end_click = "wait 1500\nmove 10 10\nwait 50\nclick 10 10\n";

e2e::RunResult run_piece(const std::string& piece, const std::string& script, const fs::path& shots,
                         const std::vector<std::string>& files = {}) {
  fs::path dir = e2e::fresh_data_dir("pieces-" + piece);
  for (const std::string& f : files) std::ofstream(dir / f) << "x";
  e2e::RunRequest req{"companion_pieces", {piece}, script};
  req.cwd = dir;
  req.env = {{"KAVOST_SHOTS", shots.string()}};
  return e2e::run(req);
}

class PieceReference : public ::testing::TestWithParam<PieceRun> {};

TEST_P(PieceReference, MatchesItsReviewedPicturesMidEffect) {
  const PieceRun& p = GetParam();
  fs::path shots = e2e::fresh_dir(std::string("piece-shots-") + p.piece);
  std::string script;
  int now = 0;
  for (const Shot& s : p.shots) {
    script += "wait " + std::to_string(s.at_ms - now) + "\nshot " + s.name + "\n";
    now = s.at_ms;
  }
  auto r = run_piece(p.piece, script + p.then + end_click, shots, {"ALT.NNG", "SPIEL1.NNG", "ZWEITES.NNG"});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_NE(e2e::find_line(r, "open NKIT0.MCP found"), -1);
  EXPECT_NE(e2e::find_line(r, "piece done"), -1);
  for (const Shot& s : p.shots) {
    std::string problem = e2e::check_against_reference(shots / (std::string(s.name) + ".png"), s.name, s.shows);
    EXPECT_TRUE(problem.empty()) << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceReference,
    ::testing::Values(
        PieceRun{"zoom-in",
                 {{"zoom_quarter", "the view picture shrunk to a quarter in the middle of a black screen", 25},
                  {"zoom_half", "the view picture at half size in the middle of a black screen", 75}}},
        PieceRun{"blind-wipe", {{"blind_wipe_half", "16 strips of the view picture, each half drawn from its left edge",
                                 150}}},
        PieceRun{"ring-wipe", {{"ring_wipe_half", "the view picture with a black frame half way to the middle", 505}}},
        PieceRun{"dialog-load", {{"file_dialog", "the companion file dialog: LADEN, three names numbered, the first "
                                                 "selected, the count line, the pointer",
                                  400}},
                 "move 200 130\nwait 50\nclick 200 130\n"}),
    [](const ::testing::TestParamInfo<PieceRun>& param_info) {
      std::string name = param_info.param.piece;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

TEST(CompanionPieces, TheDialogOpensAtTheNameItSettledOnBefore) {
  // Overwrite the second name, then accept at once in the second dialog: the same name.
  std::string script = "wait 400\nmove 100 44\nwait 50\nclick 100 44\nwait 50\nmove 30 130\nwait 50\nclick 30 130\n"
                       "wait 1000\nmove 30 130\nwait 50\nclick 30 130\n" +
                       end_click;
  auto r = run_piece("dialog-save", script, e2e::fresh_dir("piece-shots-save"), {"A.NNG", "B.NNG"});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  int first = e2e::find_line(r, "piece dialog ");
  ASSERT_NE(first, -1);
  EXPECT_EQ(r.trace[size_t(first)], "piece dialog 2 \"B.NNG\"");
  int second = e2e::find_line(r, "piece dialog ", first + 1);
  ASSERT_NE(second, -1);
  EXPECT_EQ(r.trace[size_t(second)], "piece dialog 2 \"B.NNG\"");
  EXPECT_EQ(e2e::find_line(r, "open FILE.MCP found"), e2e::find_line(r, "open FILE.MCP"));
}

}  // namespace
