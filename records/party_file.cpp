#include "records/party_file.h"

#include "platform/dos.h"
#include "records/hero_codec.h"

namespace records {

PartyFileRead read_party_file(Party& party) {
  auto bytes = platform::dos::read_file(party_file_name);
  if (!bytes) return PartyFileRead::missing;
  decode_party_into(*bytes, party);
  return bytes->size() < size_t(party_file_size) ? PartyFileRead::short_file : PartyFileRead::whole;
}

bool write_party_file(const Party& party, std::string* why) {
  return platform::dos::write_file(party_file_name, encode_party(party), why);
}

}  // namespace records
