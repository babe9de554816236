// The delivered party file from data/party.txt, and the rules the game
// relies on for it: three heroes alive, each with a portrait slot of its own
// among the free ones, and teleport marks on a cell the party can stand on
// (a jump to a mark never set goes there).
#pragma once
#include <filesystem>
#include <span>
#include <string>

#include "records/hero.h"
#include "tools/datagen/maps/map_source.h"

namespace datagen {

// Parses the source and checks the rules that need nothing else: hit points
// above 0, portrait slots free and distinct. Throws SourceError.
records::Party read_party_source(const std::filesystem::path& path);

// Each hero's mark on a floor of the tower, on a cell of its map the party
// can step onto, with scenery bank numbers from banks. Throws SourceError
// naming `file` and the hero.
void check_party_marks(const records::Party& party, const maps::MapSet& maps, std::span<const int> banks,
                       const std::string& file);

}  // namespace datagen
