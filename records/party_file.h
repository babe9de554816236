// The party file "NPARTY.DAT" on disk: the game reads it at every new game,
// the party-creation program reads it at its start and writes it when the
// player leaves.
#pragma once
#include <string>

#include "records/hero.h"

namespace records {

enum class PartyFileRead { whole, short_file, missing };

// What the file has replaces the start of the party's 261 bytes; the rest,
// and the whole party when the file is missing, keeps its contents.
PartyFileRead read_party_file(Party& party);

// The 261 bytes through a temporary file that is checked and renamed over
// the old one: false when that failed, and the old file is still there;
// `why` (when given) says what went wrong.
bool write_party_file(const Party& party, std::string* why = nullptr);

}  // namespace records
