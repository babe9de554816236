#include "tools/datacheck/campaign.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/datacheck/file_checks.h"
#include "tools/datacheck/table_checks.h"

namespace datacheck {

CampaignDeclaration parse_campaign(const std::string& text, const std::string& file) {
  CampaignDeclaration d;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) {
      throw std::runtime_error(file + ":" + std::to_string(number) + ": " + what);
    };
    if (w[0] == "campaign" && w.size() == 1) {
      d.declared = true;
      continue;
    }
    if (w[0] != "require" || w.size() < 3 || (w[1] != "item" && w[1] != "floor"))
      fail("expected \"campaign\", \"require item NUMBER NAME\" or \"require floor NUMBER NAME\"");
    Requirement r;
    r.kind = w[1] == "item" ? Requirement::item : Requirement::floor;
    auto [end, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), r.value);
    int limit = r.kind == Requirement::item ? item_count - 1 : floor_count - 1;
    if (ec != std::errc() || end != w[2].data() + w[2].size() || r.value < (r.kind == Requirement::item) ||
        r.value > limit)
      fail("\"" + w[2] + "\" is no " + w[1] + " number");
    for (size_t i = 3; i < w.size(); ++i) r.label += (i > 3 ? " " : "") + w[i];
    if (r.label.empty()) r.label = w[1] + " " + w[2];
    d.required.push_back(r);
  }
  return d;
}

CampaignDeclaration read_campaign(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return parse_campaign(text.str(), file.filename().string());
}

Problems check_campaign(const DataFolder& data, const GameTables& tables, const CampaignDeclaration& declaration) {
  Problems out = check_completeness(data);
  check_stairs_pairs(tables, out);
  for (const auto& line : campaign_findings(tables, declaration.required)) out.push_back({"campaign", line});
  return out;
}

}  // namespace datacheck
