// The files the three programs open by fixed names (the files that event
// records, items and conversations name are checked with them).
#include <string>
#include <vector>

#include "tools/datacheck/file_checks.h"

namespace datacheck {
namespace {

void numbered(std::vector<std::string>& names, const std::string& stem, int first, int last, const std::string& ext) {
  for (int n = first; n <= last; ++n) names.push_back(stem + std::to_string(n) + ext);
}

std::vector<std::string> game_files() {
  std::vector<std::string> n = {
      "Z66.FNT", "NKIT1a.MCP", "NKIT0.MCP", "NSC50.PEM", "NSC4.PEM", "NEX1.PIC", "NF.PEM", "EMS19.PIC",
      "NSACK.PIC", "NKNALL.PEM", "NKISTE.PEM", "NTELE.PEM", "N0.REV", "NSEG.DAT", "NSMO.DAT", "NSUN.DAT",
      "NPARTY.DAT", "NPG100.CMF", "NBOX10.MCB", "NBOX4.MCB", "FILKIT1.PIC", "N22.REV", "N2.REV", "N15.REV",
      "N14.REV", "N4.MES", "NBOX3.MCB", "NBOX5.MCB", "NBOX6.MCB", "N3.REV", "NEX2.PIC", "NEX4.PIC",
      "NEXPLO1.PIC", "NEX3.PEM", "NBOX7.MCB", "NBOX8.MCB", "NKARTE.PIC", "NPG16.CMF", "N41.REV", "N45.REV",
      "NSTR1.PIC", "NSTR2.PIC", "NSTR3.PIC", "NYEAH.PIC", "NBOX9.MCB", "NP2.MCP", "NDPAL1.PAL", "N18.REV",
      "N44.REV", "NK001.PIC", "NPGS.000", "NP37.MCP", "NP38.MCP"};
  numbered(n, "NE", 0, 6, ".PIC");
  numbered(n, "NF", 1, 6, ".PIC");
  numbered(n, "NGEG", 1, 3, ".PIC");
  numbered(n, "NPG", 1, 9, ".REV");
  numbered(n, "NG", 0, 3, ".MCB");
  numbered(n, "NPE", 1, 12, ".MCP");
  numbered(n, "NA", 0, 8, ".VOC");
  numbered(n, "NSCT", 0, 15, ".DUN");
  numbered(n, "NSIA", 0, 15, ".DAT");
  for (int song : {0, 1, 2, 3, 5, 10, 11, 14, 15, 18, 40}) n.push_back("NPG" + std::to_string(song) + ".CMF");
  for (const char* sheet : {"NMON2", "NMON3", "NMON5", "NMON6", "NMON7", "NMON8", "NMON9", "MONN1", "MONN2", "MONN3"})
    n.push_back(std::string(sheet) + ".PIC");
  for (const char* kit : {"", "A", "B", "C", "D", "E", "F", "G", "H", "I"}) {
    n.push_back(std::string("NKITN1") + kit + ".MCP");
    n.push_back(std::string("NKITN2") + kit + ".MCP");
  }
  for (const char* bg : {"NKIT0A", "NKIT0K", "NKITN0", "NKITN0A", "NKIT0I", "NKIT0B"}) n.push_back(std::string(bg) + ".MCP");
  for (int bank : {0, 1, 2, 3, 5}) n.push_back("NPGB" + std::to_string(bank) + ".PEM");
  return n;
}

std::vector<std::string> intro_files() {
  std::vector<std::string> n = {"C_Z66.FNT", "RPGSOU.MCP", "QLV0.MCP", "QLV1.MCP", "QLV2.MCP", "NT01.MCP",
                                "NT03.MCP", "NT03A.MCP", "NT04.MCP", "NT05.MCP", "NT19.MCP", "NT21.MCP",
                                "NT22.MCP", "NT24.MCP", "NT25.MCP", "NT26.MCP", "NT26a.MCP", "DARK0.CMF",
                                "N0.VOC", "N6.VOC", "N10.VOC", "NV26.VOC", "NV27.VOC"};
  for (int k = 6; k <= 17; ++k) n.push_back((k < 10 ? "NT0" : "NT") + std::to_string(k) + ".MCP");
  for (int k : {0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
    n.push_back("NV" + std::to_string(k) + ".VOC");
  return n;
}

}  // namespace

Problems check_completeness(const DataFolder& data) {
  Problems out;
  auto need = [&](const std::vector<std::string>& names, const char* program) {
    for (const auto& name : names)
      if (!data.has(name)) out.push_back({name, std::string("is missing; ") + program + " opens it"});
  };
  need(game_files(), "the game");
  need(intro_files(), "the start program");
  need({"C_Z88.FNT", "rck001.mcp", "rck002.mcp", "rck003.mcp"}, "the party creation");
  return out;
}

}  // namespace datacheck
