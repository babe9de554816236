// The delivered party file from data/party.txt.
#pragma once
#include <filesystem>

#include "records/hero.h"

namespace datagen {

records::Party read_party_source(const std::filesystem::path& path);

}  // namespace datagen
