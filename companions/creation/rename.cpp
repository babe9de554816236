#include "companions/creation/rename.h"

#include <algorithm>
#include <cstring>

#include "companions/common/input_line.h"
#include "companions/creation/edited_party.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"

namespace creation {
namespace {

constexpr int prompt_x = 40, prompt_y = 158, prompt_colour = 22;
constexpr int entry_right_x = 120, entry_y = 170;

}  // namespace

void take_typed_name(records::Hero& hero, const char* typed) {
  const size_t length = strnlen(typed, name_max_chars + 1);
  if (length < size_t(name_min_chars) || length > size_t(name_max_chars)) return;
  std::copy_n(typed, length + 1, hero.name.begin());
}

void rename_selected_hero() {
  lib::draw_text(lib::BUFFER_SCREEN, "NEUER NAME ?", prompt_x, prompt_y, prompt_colour, -1);
  companions::input_line(entry_right_x, entry_y, name_max_chars, 0, 0);
  take_typed_name(selected(), lib::text_line(0));
}

}  // namespace creation
