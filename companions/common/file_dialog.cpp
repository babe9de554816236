#include "companions/common/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "companions/common/input_line.h"
#include "companions/common/pictures.h"
#include "companions/common/screen.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/music.h"
#include "lib/pointer.h"
#include "lib/video.h"

namespace companions {

std::array<char, dialog_file_name_bytes> dialog_file_name{};
std::array<char, dialog_extension_bytes> dialog_extension{};

namespace {

namespace layout = lib::file_dialog_layout;
using layout::Action;

constexpr const char* background_picture = "FILE.MCP";
constexpr const char* entry_message = "Filename max. 8 Zeichen Abbruch mit ESC";
constexpr lib::ScreenBufferId background = 4, frame = 5, scratch = 5;

constexpr int colour_title = 255, colour_count_line = 0, colour_number = 235, colour_selected_number = 225;
constexpr int colour_selected_name = 255, colour_name = 0, colour_entry_message = 225;
constexpr int title_x = 236, title_y = 44, count_line_y = 185;
constexpr int number_right_x = 50, name_x = 70;
constexpr int chosen_x = 32, chosen_y = 115;
constexpr int pointer_picture_x = 300, pointer_picture_y = 42, pointer_size = 9;
constexpr int pointer_x_max = 310, pointer_y_max = 191;
constexpr int entry_message_x = 50, entry_message_y = 148, entry_x = 220, entry_y = 164, entry_max_len = 8;
constexpr int opening_steps = lib::screen_width / 2;
constexpr int preselect_slots = 12;
constexpr uint8_t closing_wipe_delay = 3;

struct Dialog {
  int mode = FILE_DIALOG_LOAD;
  int top = 0;       // the slot on the first visible row
  int selected = 0;
  bool hold = true;  // a button held now was pressed before this frame: it acts no more
};

// What a click leads to; a dialog result ends the dialog.
enum class Outcome { go_on, cancel, name, overwrite };

int result_of(Outcome o) {
  switch (o) {
    case Outcome::cancel: return FILE_DIALOG_CANCEL;
    case Outcome::name: return FILE_DIALOG_NAME;
    case Outcome::overwrite: return FILE_DIALOG_OVERWRITE;
    case Outcome::go_on: break;
  }
  return 0;
}

const char* slot_name(int slot) { return file_slots[size_t(slot)].data(); }

// Copies s into the 16-byte name, cut to what it holds.
void set_dialog_file_name(std::string_view s) {
  size_t n = std::min(s.size(), dialog_file_name.size() - 1);
  std::memcpy(dialog_file_name.data(), s.data(), n);
  dialog_file_name[n] = 0;
}

void set_extension(const char* pattern) {
  dialog_extension.fill(0);
  dialog_extension[0] = '.';
  // At most three characters after "*.", stopping at the pattern's end.
  size_t length = strnlen(pattern, 5);
  for (size_t i = 2, out = 1; i < length && out < dialog_extension.size() - 1; ++i, ++out)
    dialog_extension[out] = pattern[i];
}

void draw_background(int mode, const char* pattern) {
  load_mcp_picture(scratch, background, background_picture, 0);
  lib::draw_text(background, mode == FILE_DIALOG_LOAD ? "LADEN" : "SPEICHERN", title_x, title_y, colour_title, -1);
  lib::list_files(pattern);
  lib::write_file_count_line(pattern);
  lib::draw_text(background, lib::text_line(1), -1, count_line_y, colour_count_line, -1);
}

void preselect(Dialog& d) {
  if (dialog_file_name[0] == 0) return;
  for (int i = 0; i < preselect_slots; ++i) {
    if (std::strcmp(slot_name(i), dialog_file_name.data()) != 0) continue;
    // Only a name on the first page is taken, shown on the second row.
    if (i < lib::FILE_DIALOG_ROWS) {
      d.selected = i;
      d.top = std::max(i - 1, 0);
    }
    return;
  }
}

void open_from_middle() {
  const int middle = lib::screen_width / 2;
  for (int n = 0; n < opening_steps; ++n) {
    lib::copy_rect(background, middle - 1 - n, 0, 1, lib::screen_height, lib::BUFFER_SCREEN, middle - 1 - n, 0);
    lib::copy_rect(background, middle + n, 0, 1, lib::screen_height, lib::BUFFER_SCREEN, middle + n, 0);
    lib::delay_scaled(1);
  }
}

void draw_frame(const Dialog& d) {
  copy_buffer(background, frame);
  for (int row = 0; row < lib::FILE_DIALOG_ROWS; ++row) {
    int slot = d.top + row, y = layout::first_slot_y + layout::slot_step * row;
    bool chosen = slot == d.selected;
    lib::draw_number_right(frame, slot + 1, number_right_x, y, colour_number, -1);
    if (chosen) lib::draw_number_right(frame, slot + 1, number_right_x, y, colour_selected_number, -1);
    lib::draw_text(frame, slot_name(slot), name_x, y, chosen ? colour_selected_name : colour_name, -1);
  }
  lib::set_text_line(0, slot_name(d.selected));
  lib::draw_text(frame, lib::text_line(0), chosen_x, chosen_y, colour_selected_name, -1);
  lib::pointer_read();
  lib::pointer_x = std::min<int16_t>(lib::pointer_x, pointer_x_max);
  lib::pointer_y = std::min<int16_t>(lib::pointer_y, pointer_y_max);
  lib::copy_rect_transparent(background, pointer_picture_x, pointer_picture_y, pointer_size, pointer_size, frame,
                             lib::pointer_x, lib::pointer_y);
  copy_buffer(frame, lib::BUFFER_SCREEN);
}

// The name entry over the frame on the screen, from the start text in line 0.
Outcome enter_name() {
  lib::copy_rect(background, lib::pointer_x, lib::pointer_y, pointer_size, pointer_size, lib::BUFFER_SCREEN,
                 lib::pointer_x, lib::pointer_y);
  lib::draw_text(lib::BUFFER_SCREEN, entry_message, entry_message_x, entry_message_y, colour_entry_message, -1);
  input_line(entry_x, entry_y, entry_max_len, 0, 0);
  return lib::text_line(0)[0] == 0 ? Outcome::go_on : Outcome::name;
}

Outcome enter_name_from(std::string_view start) {
  lib::set_text_line(0, start);
  return enter_name();
}

Outcome click_on_row(Dialog& d, int y) {
  int slot = d.top + layout::row_at(y);
  bool acts = slot == d.selected && std::strcmp(slot_name(slot), lib::empty_file_slot) != 0;
  if (!acts) {
    d.selected = slot;
    return Outcome::go_on;
  }
  if (d.mode == FILE_DIALOG_LOAD) return Outcome::name;
  if (d.mode == FILE_DIALOG_SAVE) {
    std::string_view name = slot_name(slot);
    return enter_name_from(name.substr(0, name.find('.')));
  }
  return Outcome::go_on;
}

Outcome click_on_accept(const Dialog& d) {
  size_t length = std::strlen(lib::text_line(0));
  if (d.mode == FILE_DIALOG_LOAD) return length >= 2 ? Outcome::name : Outcome::go_on;
  if (d.mode == FILE_DIALOG_SAVE) {
    if (length >= 2) return Outcome::overwrite;
    if (length == 1) return enter_name_from("");
  }
  return Outcome::go_on;
}

Outcome on_click(Dialog& d, int x, int y) {
  const Action a = layout::action_at(x, y);
  switch (a) {
    case Action::select_row: return click_on_row(d, y);
    case Action::cancel: return Outcome::cancel;
    case Action::ok: return click_on_accept(d);
    case Action::new_name: return d.mode == FILE_DIALOG_SAVE ? enter_name_from("") : Outcome::go_on;
    case Action::none: return Outcome::go_on;
    default: d.top = layout::scrolled_top(a, d.top); return Outcome::go_on;
  }
}

// Polls until a click ends the dialog; a button counts once, when it goes down.
Outcome run_frames(Dialog& d) {
  for (;;) {
    draw_frame(d);
    lib::pointer_button_state = lib::pointer_buttons();
    if (lib::pointer_button_state == 0) {
      d.hold = false;
      continue;
    }
    if (d.hold) continue;
    d.hold = true;
    if (Outcome o = on_click(d, lib::pointer_x, lib::pointer_y); o != Outcome::go_on) return o;
  }
}

void remember_name(const Dialog& d, int result) {
  if (result > 0 && d.mode == FILE_DIALOG_LOAD) set_dialog_file_name(slot_name(d.selected));
  if (d.mode != FILE_DIALOG_SAVE) return;
  if (result == FILE_DIALOG_OVERWRITE) set_dialog_file_name(slot_name(d.selected));
  if (result == FILE_DIALOG_NAME)
    set_dialog_file_name(std::string(lib::text_line(0)) + dialog_extension.data());
}

}  // namespace

int run_file_dialog(int mode, const char* pattern) {
  set_extension(pattern);
  Dialog d;
  d.mode = mode & 0xFF;
  lib::pointer_hide();
  draw_background(d.mode, pattern);
  preselect(d);
  open_from_middle();
  int result = result_of(run_frames(d));
  remember_name(d, result);
  wipe_to_colour(0, closing_wipe_delay);
  return result;
}

}  // namespace companions
