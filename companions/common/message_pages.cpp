#include "companions/common/message_pages.h"

#include "platform/dos.h"

namespace companions {

namespace {

void clear_flags() { lib::text_more_pages = lib::text_tilde_flag = lib::text_speaker_flag = 0; }

}  // namespace

int message_page_from_bytes(int index, std::span<const uint8_t> file) {
  if (file.size() >= lib::message_header_bytes && (file[1] | file[2] << 8) > lib::message_record_bytes) {
    clear_flags();
    return 0;
  }
  return lib::message_page_from_bytes(index, file, false);
}

int load_message_page(int index, const char* file) {
  auto bytes = platform::dos::read_file(file);
  if (!bytes) {
    clear_flags();
    return 0;
  }
  return message_page_from_bytes(index, *bytes);
}

}  // namespace companions
