// The strict check of a built data set: every file against its format, the
// game's tables against their rules, the references between the files, and
// (for a finished campaign) that every file the programs open is there.
#pragma once
#include <string_view>

#include "tools/datacheck/data_folder.h"
#include "tools/datacheck/game_tables.h"

namespace datacheck {

// One file against its format, chosen by its name.
Problems check_file(std::string_view name, const Bytes& bytes);

// Every file of the folder by check_file, then the tables and references.
Problems check_data_set(const DataFolder& data);

// The maps, items, monsters, party, event tables and conversations, with
// the files they name.
Problems check_tables(const DataFolder& data, const GameTables& tables);

// Every file the three programs open, by name: a loader never says that a
// file is missing, it leaves what it held before.
Problems check_completeness(const DataFolder& data);

}  // namespace datacheck
