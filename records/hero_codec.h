// The hero record and the party file, byte for byte, little-endian.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "records/hero.h"

namespace records {

constexpr int party_file_size = hero_record_size * party_size;  // 261
inline constexpr const char* party_file_name = "NPARTY.DAT";

void encode_hero(const Hero& hero, std::span<uint8_t, hero_record_size> out);
Hero decode_hero(std::span<const uint8_t, hero_record_size> in);

std::vector<uint8_t> encode_party(const Party& party);

// A short file replaces only the bytes it has; the rest of the party stays.
void decode_party_into(std::span<const uint8_t> bytes, Party& party);

}  // namespace records
