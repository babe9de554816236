// Checks a built data set: every file against its format and the tables
// against the game's rules and each other. With --campaign FILE (the
// campaign's declaration, data/campaign.txt) also what a finished campaign
// must hold: every file the programs open, stairs both ways, the ending and
// the declared places within reach, and no place the party can get stuck
// in. Prints one problem a line. Exit status 0 when there is none, 1 when
// there is, 2 when the check could not run, and 3 when only the campaign's
// rules found something while the file does not declare the campaign yet.
#include <cstdio>
#include <cstring>
#include <exception>

#include "tools/datacheck/campaign.h"
#include "tools/datacheck/file_checks.h"

int main(int argc, char** argv) {
  bool campaign = argc == 4 && std::strcmp(argv[2], "--campaign") == 0;
  if (argc != 2 && !campaign) {
    std::fprintf(stderr, "usage: datacheck DATA_FOLDER [--campaign CAMPAIGN_FILE]\n");
    return 2;
  }
  try {
    const auto data = datacheck::DataFolder::read(argv[1]);
    const auto problems = datacheck::check_data_set(data);
    std::fputs(datacheck::report(problems).c_str(), stdout);
    if (!campaign) return problems.empty() ? 0 : 1;
    const datacheck::CampaignDeclaration declared = datacheck::read_campaign(argv[3]);
    const auto rules = datacheck::check_campaign(data, datacheck::read_game_tables(data), declared);
    std::fputs(datacheck::report(rules).c_str(), stdout);
    if (!problems.empty()) return 1;
    if (rules.empty()) return 0;
    return declared.declared ? 1 : 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datacheck: %s\n", e.what());
    return 2;
  }
}
