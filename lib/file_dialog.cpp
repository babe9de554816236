#include "lib/file_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/font_text.h"
#include "lib/input_line.h"
#include "lib/message_pages.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/dos.h"

namespace lib {

std::array<FileSlot, file_slot_count> file_slots{};
int16_t file_count = 0;

namespace {

constexpr const char* background_picture = "FILKIT1.PIC";
constexpr const char* entry_message = "Filename eingeben max. 8 Zeichen Abbruch mit ESC";
constexpr ScreenBufferId dialog_background = 2, back_buffer = 5;

constexpr int colour_dark = 0, colour_selected = 31, colour_name = 42, colour_entry_message = 4;

using namespace file_dialog_layout;

// The slot on the first visible row and the selected slot. Scrolling moves
// only the top, so the selection may leave the visible rows.
struct ListView {
  int top = 0;
  int selected = 0;
};

// What a click leads to.
enum class Next { wait, redraw, name_entry, cancel, load_or_new, overwrite };

void draw_titles(int mode) {
  if (mode == FILE_DIALOG_LOAD) draw_text(dialog_background, "LADEN", load_title_x, title_y, colour_dark, -1);
  else draw_text(dialog_background, "SPEICHERN", save_title_x, title_y, colour_dark, -1);
  if (mode == FILE_DIALOG_SAVE) draw_text(dialog_background, "NEU", new_label_x, new_label_y, colour_selected, -1);
}

void draw_count_line(const char* pattern) {
  write_file_count_line(pattern);
  draw_text(dialog_background, text_line(1), -1, count_line_y, colour_dark, -1);
}

void redraw(const ListView& view) {
  // Copying the whole background wipes the rows and the name of the previous redraw.
  copy_buffer(dialog_background, back_buffer);
  // Slots count from 0 inside and from 1 on the screen.
  draw_number(back_buffer, view.selected + 1, number_x, number_y, colour_name, -1);
  for (int row = 0; row < FILE_DIALOG_ROWS; ++row) {
    // on_click keeps top between 0 and FILE_DIALOG_TOP_MAX, so top plus a row stays within the 20
    // slots.
    int slot = view.top + row;
    int colour = slot == view.selected ? colour_selected : colour_dark;
    draw_text(back_buffer, file_slots[size_t(slot)].data(), slot_x, first_slot_y + slot_step * row, colour, -1);
  }
  // Besides being drawn, this line is the dialog's result, so it must follow the selection at each
  // redraw. It also restores the name after an abandoned name entry.
  set_text_line(0, file_slots[size_t(view.selected)].data());
  draw_text(back_buffer, text_line(0), name_x, name_y, colour_name, -1);
  // The pointer goes off before the screen is replaced; the click loop in run_file_dialog switches
  // it on again.
  pointer_hide();
  wait_retrace();
  show_buffer(back_buffer);
}

// An empty slot holds the single ">"; a listed name has at least 2 characters.
bool names_a_file() { return std::strlen(text_line(0)) >= 2; }

Next on_click(int mode, ListView& view, int x, int y) {
  const Action a = action_at(x, y);
  switch (a) {
    case Action::select_row:
      view.selected = view.top + row_at(y);
      return Next::redraw;
    case Action::cancel:
      return Next::cancel;
    case Action::ok:
      if (mode == FILE_DIALOG_LOAD) return names_a_file() ? Next::load_or_new : Next::wait;
      if (mode == FILE_DIALOG_SAVE) return names_a_file() ? Next::overwrite : Next::name_entry;
      return Next::wait;
    case Action::new_name:
      return mode == FILE_DIALOG_SAVE ? Next::name_entry : Next::wait;
    case Action::none:
      return Next::wait;
    default:
      view.top = scrolled_top(a, view.top);
      return Next::redraw;
  }
}

// True when a name was typed; Esc or an empty Enter go back to the list.
bool enter_name() {
  // Cleared first, so that the old selection cannot pass for a typed name in the test at the end.
  set_text_line(0, "");
  pointer_hide();
  // Drawn straight onto the visible screen; when the entry is abandoned, the next redraw covers
  // it.
  draw_text(BUFFER_SCREEN, entry_message, -1, entry_message_y, colour_entry_message, -1);
  input_line(entry_x, entry_y, entry_max_len, 0, 0);
  return text_line(0)[0] != 0;
}

}  // namespace

int file_dialog_layout::scrolled_top(Action a, int top) {
  switch (a) {
    case Action::up_one: return top > 0 ? top - 1 : top;
    case Action::up_five: return std::max(top - 5, 0);
    case Action::first: return 0;
    case Action::last: return FILE_DIALOG_TOP_MAX;
    case Action::down_six: return std::min(top + 6, FILE_DIALOG_TOP_MAX);
    case Action::down_one: return top < FILE_DIALOG_TOP_MAX ? top + 1 : top;
    default: return top;
  }
}

void write_file_count_line(const char* pattern) {
  // Cut at the line's end, whatever the pattern's length.
  std::snprintf(text_lines[1].data(), text_lines[1].size(), "%d   %s Files gefunden", int(file_count), pattern);
}

void list_files(const char* pattern) {
  for (FileSlot& slot : file_slots) {
    slot.fill(0);
    std::strcpy(slot.data(), empty_file_slot);
  }
  file_count = 0;
  for (const std::string& name : platform::dos::find_files(pattern)) {
    if (file_count == file_list_max) break;
    // The search gives 8.3 names only; anything longer would not fit a slot.
    if (name.size() >= size_t(file_slot_bytes)) continue;
    std::memcpy(file_slots[size_t(file_count)].data(), name.c_str(), name.size() + 1);
    ++file_count;
  }
}

int run_file_dialog(int mode, const char* pattern) {
  load_raw_picture(dialog_background, background_picture);
  draw_titles(mode);
  list_files(pattern);
  draw_count_line(pattern);
  set_text_line(0, empty_file_slot);
  ListView view;
  for (;;) {
    redraw(view);
    Next next = Next::wait;
    while (next == Next::wait) {
      pointer_show();
      wait_for_click();
      next = on_click(mode, view, pointer_x, pointer_y);
    }
    if (next == Next::cancel) return FILE_DIALOG_CANCEL;
    if (next == Next::load_or_new) return FILE_DIALOG_NAME;
    if (next == Next::overwrite) return FILE_DIALOG_OVERWRITE;
    if (next == Next::name_entry && enter_name()) return FILE_DIALOG_NAME;
  }
}

}  // namespace lib
