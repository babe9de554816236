// The DOS file service: 8.3 names, case-insensitive look-up in the current
// folder, safe writes, and the directory search.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/trace.h"
#include "support/file_size_limit.h"
#include "support/scratch_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

void put(const fs::path& p, const std::string& content) {
  // The stream closes when the function returns, so the whole content is on disk before the test
  // calls the file service.
  std::ofstream out(p, std::ios::binary);
  out << content;
}

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every test runs in a fresh folder of its own, with a trace kept beside it.
class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.emplace("dos_files", "run");
    trace_path_ = scratch_->root() / "trace.txt";
    trace::open(trace_path_.string());
  }
  void TearDown() override {
    dos::set_write_fault(dos::WriteFault::none);
    trace::close();
    scratch_.reset();
  }
  std::vector<std::string> trace_lines() const {
    std::ifstream in(trace_path_);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::set<std::string> folder() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(scratch_->path())) names.insert(e.path().filename().string());
    return names;
  }
  std::optional<test_support::ScratchFolder> scratch_;
  fs::path trace_path_;
};

TEST(DosNames, EightDotThree) {
  // ABCDEFGH.TXT fills both limits, eight characters and three. The extension may be absent, and
  // one character is enough for a base name.
  for (const char* good : {"A", "NPARTY.DAT", "ABCDEFGH.TXT", "save1.sav", "A.B", "X_1-$~.!#&", "8"})
    EXPECT_TRUE(dos::is_8_3_name(good)) << good;
  for (const char* bad : {"", ".DAT", "ABCDEFGHI", "ABCDEFGHI.DAT", "A.ABCD", "A.B.C", "../A.DAT", "SUB/A.DAT",
                          "C:A.DAT", "A B.DAT", "A*.DAT", "A?.DAT", "..", ".", "A\\B"})
    EXPECT_FALSE(dos::is_8_3_name(bad)) << bad;
}

// Names a damaged file, a typed name or a stray entry of the folder might
// hold: none is a plain name of this folder, so none is read, written or
// cut down to another file's name, here or anywhere else.
TEST_F(DosFiles, NoNameButAPlainOneOfThisFolderIsReadOrWritten) {
  put(scratch_->root() / "OUTSIDE.DAT", "outside");
  put("NSC-3276.PEM", "a shorter name's file");
  using namespace std::string_literals;
  const std::string names[] = {
      "../OUTSIDE.DAT", "..\\OUTSIDE.DAT", "/tmp/OUTSIDE.DAT", "\\OUTSIDE.DAT", "C:OUTSIDE.DAT",
      "C:\\OUTSIDE.DAT", "run/../OUTSIDE.DAT", "..", ".", "OUT\x01.DAT", "OUT\n.DAT", "OUT\t.DAT",
      "OUT\x7F.DAT", "OUT\xFF.DAT", "OUT\0SIDE.DAT"s, "OUTSIDE.DAT\0"s, " OUTSIDE.DAT", "OUTSIDE.DAT ",
      "OUTSIDE.DAT.", "NSC-32768.PEM", std::string(300, 'A') + ".DAT", "A." + std::string(300, 'B'), "*.DAT",
      "OUTS?DE.DAT",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(::testing::PrintToString(name));
    EXPECT_FALSE(dos::is_8_3_name(name));
    EXPECT_FALSE(dos::read_file(name).has_value());
    EXPECT_FALSE(dos::write_file(name, bytes("x")));
  }
  EXPECT_EQ(contents(scratch_->root() / "OUTSIDE.DAT"), "outside");
  EXPECT_EQ(contents("NSC-3276.PEM"), "a shorter name's file");
  EXPECT_EQ(folder(), std::set<std::string>{"NSC-3276.PEM"}) << "nothing was written";
}

// The search lists only what a program could open by that name again: no
// entry of another form, no folder, nothing of the folder around.
TEST_F(DosFiles, TheSearchListsNoNameAProgramCouldNotOpen) {
  put(scratch_->root() / "UP.NNG", "outside");
  for (const char* name : {"GOOD.NNG", "A B.NNG", ".HIDDEN.NNG", "X\x01.NNG", "LONGNAME1.NNG", "UMLAUT\xC3\xA4.NNG",
                           "TWO.DOTS.NNG", "NOEXT"})
    put(name, "x");
  fs::create_directory("DIR.NNG");
  fs::create_directory_symlink(scratch_->root(), "LINK.NNG");
  EXPECT_EQ(dos::find_files("*.NNG"), std::vector<std::string>{"GOOD.NNG"});
  EXPECT_TRUE(dos::find_files("../*.NNG").empty());
  EXPECT_TRUE(dos::find_files("..\\*.NNG").empty());
  for (const std::string& listed : dos::find_files("*.*")) EXPECT_TRUE(dos::read_file(listed).has_value()) << listed;
}

TEST_F(DosFiles, LookUpIgnoresCase) {
  put("nparty.dat", "party");
  auto got = dos::read_file("NPARTY.DAT");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, bytes("party"));
  EXPECT_EQ(trace_lines(), std::vector<std::string>{"0 open NPARTY.DAT found"}) << "the name as asked for";
}

TEST_F(DosFiles, ExactNameWinsOverOtherCases) {
  // The two names differ only in case, so this test needs a file system that keeps them apart;
  // otherwise the second put would overwrite the first.
  put("Data.bin", "exact");
  put("DATA.BIN", "upper");
  EXPECT_EQ(dos::read_file("Data.bin"), bytes("exact"));
  EXPECT_EQ(dos::read_file("DATA.BIN"), bytes("upper"));
  // Neither name matches exactly, so either file is a correct answer and the test does not fix
  // which one is chosen.
  auto either = dos::read_file("data.bin");
  ASSERT_TRUE(either.has_value());
  EXPECT_TRUE(*either == bytes("exact") || *either == bytes("upper"));
}

TEST_F(DosFiles, EmptyFileIsFoundAndEmpty) {
  put("EMPTY.DAT", "");
  auto got = dos::read_file("EMPTY.DAT");
  // An empty file gives an optional that holds an empty vector, which callers must be able to tell
  // from the missing value of an absent file.
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->empty());
}

TEST_F(DosFiles, WhatIsNotAPlainFileHereIsMissing) {
  fs::create_directory("SUBDIR.DAT");
  put("SUBDIR.DAT/A.DAT", "inside");
  put(scratch_->root() / "OUTSIDE.DAT", "outside");
  put("LONGNAME1.DAT", "long");
  for (const char* name : {"NOSUCH.DAT", "SUBDIR.DAT", "SUBDIR.DAT/A.DAT", "../OUTSIDE.DAT", "LONGNAME1.DAT"})
    EXPECT_FALSE(dos::read_file(name).has_value()) << name;
  std::vector<std::string> lines = trace_lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "0 open NOSUCH.DAT missing");
  EXPECT_EQ(lines[3], "0 open ../OUTSIDE.DAT missing");
}

TEST_F(DosFiles, WriteCreatesTheFileAndLeavesNothingElse) {
  EXPECT_TRUE(dos::write_file("SAVE1.DAT", bytes("game one")));
  EXPECT_EQ(contents("SAVE1.DAT"), "game one");
  EXPECT_EQ(folder(), std::set<std::string>{"SAVE1.DAT"});
  EXPECT_EQ(trace_lines(), std::vector<std::string>{"0 write SAVE1.DAT ok"});
}

TEST_F(DosFiles, WriteReplacesTheFileItsNameMeans) {
  // The old content is the longer one, so a write that failed to cut the file would leave a tail
  // behind. The name on disk also keeps its lower case.
  put("party.dat", "old party, longer than the new one");
  EXPECT_TRUE(dos::write_file("PARTY.DAT", bytes("new")));
  EXPECT_EQ(contents("party.dat"), "new");
  EXPECT_EQ(folder(), std::set<std::string>{"party.dat"}) << "no second file beside it";
  EXPECT_EQ(dos::read_file("PARTY.DAT"), bytes("new"));
}

TEST_F(DosFiles, WriteRefusesNamesThatAreNotPlain83) {
  put(scratch_->root() / "OUTSIDE.DAT", "keep");
  for (const char* name : {"../OUTSIDE.DAT", "LONGNAME1.DAT", "A.B.C", ""})
    EXPECT_FALSE(dos::write_file(name, bytes("x"))) << name;
  EXPECT_EQ(contents(scratch_->root() / "OUTSIDE.DAT"), "keep");
  EXPECT_TRUE(folder().empty());
  std::vector<std::string> lines = trace_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "0 write ../OUTSIDE.DAT failed");
}

TEST_F(DosFiles, FailedWriteInAReadOnlyFolderKeepsTheOldFile) {
  put("SOUND.CFG", "old settings");
  scratch_->make_read_only();
  if (access(scratch_->path().c_str(), W_OK) == 0) GTEST_SKIP() << "folder permissions are not enforced for this user";
  EXPECT_FALSE(dos::write_file("SOUND.CFG", bytes("new settings")));
  EXPECT_EQ(contents("SOUND.CFG"), "old settings");
  EXPECT_EQ(folder(), std::set<std::string>{"SOUND.CFG"});
  EXPECT_EQ(trace_lines(), std::vector<std::string>{"0 write SOUND.CFG failed"});
}

TEST_F(DosFiles, FailedWriteOverAFolderKeepsIt) {
  fs::create_directory("SAVE2.DAT");
  put("SAVE2.DAT/KEEP", "kept");
  EXPECT_FALSE(dos::write_file("SAVE2.DAT", bytes("game two")));
  EXPECT_EQ(contents("SAVE2.DAT/KEEP"), "kept");
  EXPECT_EQ(folder(), std::set<std::string>{"SAVE2.DAT"}) << "no temporary file is left behind";
  EXPECT_EQ(trace_lines(), std::vector<std::string>{"0 write SAVE2.DAT failed"});
}

TEST_F(DosFiles, AWriteCutShortKeepsTheOldFileAndSaysWhy) {
  put("GAME.SAV", "the old game");
  std::string why;
  {
    test_support::FileSizeLimit full_disk(100);
    EXPECT_FALSE(dos::write_file("GAME.SAV", std::vector<uint8_t>(5000, 7), &why));
  }
  EXPECT_EQ(contents("GAME.SAV"), "the old game");
  EXPECT_EQ(folder(), std::set<std::string>{"GAME.SAV"}) << "the part written is removed";
  EXPECT_NE(why.find("cannot be written"), std::string::npos) << why;
  EXPECT_EQ(trace_lines(), std::vector<std::string>{"0 write GAME.SAV failed"});
  why = "stale";
  EXPECT_TRUE(dos::write_file("GAME.SAV", bytes("new"), &why));
  EXPECT_EQ(why, "") << "a write that worked has nothing to say";
}

// What a disk does to a write, whoever runs the test (a read-only folder
// does not stop the superuser): the old file stays as it was, nothing is
// left beside it, and the next write works again.
TEST_F(DosFiles, AWriteThatTheDiskFailsAtAnyStageKeepsTheOldFile) {
  struct Case {
    dos::WriteFault fault;
    const char* says;
  };
  for (const Case& c : {Case{dos::WriteFault::read_only_folder, "cannot be created: Read-only file system"},
                        Case{dos::WriteFault::full_disk, "cannot be written: No space left on device"},
                        Case{dos::WriteFault::rename_fails, "cannot replace the old file: Permission denied"}}) {
    SCOPED_TRACE(c.says);
    put("GAME.SAV", "the old game");
    dos::set_write_fault(c.fault);
    std::string why;
    EXPECT_FALSE(dos::write_file("GAME.SAV", std::vector<uint8_t>(5000, 7), &why));
    EXPECT_EQ(contents("GAME.SAV"), "the old game");
    EXPECT_EQ(folder(), std::set<std::string>{"GAME.SAV"}) << "no temporary file is left";
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_EQ(trace_lines().back(), "0 write GAME.SAV failed");
    dos::set_write_fault(dos::WriteFault::none);
    EXPECT_TRUE(dos::write_file("GAME.SAV", bytes("new")));
    EXPECT_EQ(contents("GAME.SAV"), "new");
  }
}

// The temporary file's name is the one name a write opens: a link put there
// (by hand, or left by anything else) is replaced, never written through.
TEST_F(DosFiles, ALinkWhereTheTemporaryFileGoesLeadsNoWriteOutOfTheFolder) {
  put(scratch_->root() / "OUTSIDE.DAT", "keep");
  fs::create_symlink(scratch_->root() / "OUTSIDE.DAT", ".kavost-PARTY.DAT.tmp");
  EXPECT_TRUE(dos::write_file("PARTY.DAT", bytes("new party")));
  EXPECT_EQ(contents(scratch_->root() / "OUTSIDE.DAT"), "keep");
  EXPECT_EQ(contents("PARTY.DAT"), "new party");
  EXPECT_FALSE(fs::is_symlink("PARTY.DAT"));
  EXPECT_EQ(folder(), std::set<std::string>{"PARTY.DAT"});
}

TEST_F(DosFiles, AFailedWriteSaysWhyForEachCause) {
  fs::create_directory("DIR.DAT");
  struct Case {
    const char* name;
    const char* says;
  };
  for (const Case& c : {Case{"A.B.C", "8.3"}, Case{"DIR.DAT", "cannot replace"}}) {
    std::string why;
    EXPECT_FALSE(dos::write_file(c.name, bytes("x"), &why)) << c.name;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
  }
}

TEST_F(DosFiles, SearchListsMatching83FilesInNameOrder) {
  // LONGNAME1.DAT has nine characters before the dot and E.DAT.BAK has two dots, so neither is
  // listed even for *.*; D.DAT is left out because it is a folder.
  for (const char* name : {"B.DAT", "a.dat", "C.TXT", "LONGNAME1.DAT", "E.DAT.BAK", "README"}) put(name, "x");
  fs::create_directory("D.DAT");
  using Names = std::vector<std::string>;
  // Matching ignores case but sorting does not: capital letters come before small ones in byte
  // order, so B.DAT precedes a.dat.
  EXPECT_EQ(dos::find_files("*.DAT"), (Names{"B.DAT", "a.dat"}));
  EXPECT_EQ(dos::find_files("*.*"), (Names{"B.DAT", "C.TXT", "README", "a.dat"}));
  EXPECT_EQ(dos::find_files("?.TXT"), Names{"C.TXT"});
  EXPECT_EQ(dos::find_files("README"), Names{"README"});
  EXPECT_TRUE(dos::find_files("*.SAV").empty());
}

TEST(DosMasks, FieldByField) {
  // A question mark may stand for nothing at the end of a field, so SAVE?.DAT takes SAVE.DAT. In
  // A?B.X it uses up the B of AB.X, and the mask's own B finds nothing left. A lone * takes names
  // with an extension, while *. takes only names without one.
  const struct {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "A.DAT", true},          {"*.*", "README", true},         {"*.DAT", "a.dat", true},
      {"*.DAT", "A.DA", false},        {"*.DAT", "A.DATA", false},      {"SAVE?.DAT", "SAVE1.DAT", true},
      {"SAVE?.DAT", "SAVE12.DAT", false}, {"SAVE?.DAT", "SAVE.DAT", true}, {"S*.DAT", "SAVE12.DAT", true},
      {"S*.DAT", "XSAVE.DAT", false},  {"?.TXT", "AB.TXT", false},      {"A?B.X", "AB.X", false},
      {"*", "ANY.EXT", true},          {"README", "README", true},      {"README", "README.TXT", false},
      {"*.D?T", "X.DAT", true},        {"*.D?T", "X.D", false},         {"*.", "README", true},
      {"*.", "A.DAT", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dos::mask_matches(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

}  // namespace
}  // namespace platform
