// The campaign's own declaration in the data sources (data/campaign.txt),
// and the checks that hold a finished campaign to it:
//
//   campaign                     the floors are the campaign: the checks below hold
//   require item NUMBER WORDS    the hand must be able to get this item ("the tower key")
//   require floor NUMBER WORDS   the party must be able to set foot on this floor
//
// Comments start with "#". The ending (special event 50) is always required.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datacheck/data_folder.h"
#include "tools/datacheck/game_tables.h"
#include "tools/datacheck/reachability.h"

namespace datacheck {

struct CampaignDeclaration {
  bool declared = false;
  std::vector<Requirement> required;
};

// Throws std::runtime_error naming the line of a malformed declaration.
CampaignDeclaration parse_campaign(const std::string& text, const std::string& file);
// No file: nothing declared.
CampaignDeclaration read_campaign(const std::filesystem::path& file);

// Every file the programs open is there, every pair of stairs leads both
// ways, the requirements and the ending can be reached, and no place the
// party can get to leaves the ending out of reach.
Problems check_campaign(const DataFolder& data, const GameTables& tables, const CampaignDeclaration& declaration);

}  // namespace datacheck
