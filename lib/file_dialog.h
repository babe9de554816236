// The file list and the game's mouse-driven load and save dialog. Both
// leave their name in text line 0, the program-wide name buffer.
#pragma once
#include <array>
#include <cstdint>

namespace lib {

constexpr int file_slot_count = 20;
constexpr int file_slot_bytes = 21;
constexpr int file_list_max = 19;  // the search stops after this many names
inline constexpr const char* empty_file_slot = ">";

using FileSlot = std::array<char, file_slot_bytes>;

// The names of the last list, ">" in every slot not filled.
extern std::array<FileSlot, file_slot_count> file_slots;
extern int16_t file_count;

enum FileDialogMode { FILE_DIALOG_LOAD = 0, FILE_DIALOG_SAVE = 1 };
enum FileDialogResult { FILE_DIALOG_CANCEL = -1, FILE_DIALOG_NAME = 1, FILE_DIALOG_OVERWRITE = 2 };

constexpr int FILE_DIALOG_ROWS = 6;
constexpr int FILE_DIALOG_TOP_MAX = 12;

// Where the dialog draws and what its clicks hit, in screen pixels; the
// data set paints its picture "FILKIT1.PIC" to match.
namespace file_dialog_layout {

enum class Action { select_row, up_one, up_five, first, last, down_six, down_one, cancel, ok, new_name, none };

struct Zone {
  int x0, x1, y0, y1;  // both ends included
  Action action;
  constexpr bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Tested in this order; the first that holds the pointer acts.
inline constexpr std::array<Zone, 10> zones = {{
    {18, 194, 31, 94, Action::select_row},
    {205, 217, 20, 28, Action::up_one},
    {205, 217, 30, 38, Action::up_five},
    {205, 217, 41, 49, Action::first},
    {205, 217, 75, 83, Action::last},
    {205, 217, 86, 94, Action::down_six},
    {205, 217, 97, 104, Action::down_one},
    {188, 241, 124, 136, Action::cancel},
    {7, 59, 124, 136, Action::ok},
    {63, 115, 124, 136, Action::new_name},
}};

constexpr int slot_x = 30, first_slot_y = 32, slot_step = 11, first_row_y = 30;
constexpr int number_x = 10, number_y = 8, name_x = 30, name_y = 113, count_line_y = 185;
constexpr int entry_message_y = 153, entry_x = 220, entry_y = 166, entry_max_len = 8;
constexpr int load_title_x = 265, save_title_x = 253, title_y = 23, new_label_x = 81, new_label_y = 128;

constexpr Action action_at(int x, int y) {
  for (const Zone& z : zones)
    if (z.contains(x, y)) return z.action;
  return Action::none;
}

// The visible row (0 to 5) of a click in the list.
constexpr int row_at(int y) { return (y - first_row_y) / slot_step; }

// The first visible slot after a click on a scroll button; other zones leave it.
int scrolled_top(Action a, int top);

}  // namespace file_dialog_layout

// Text line 1 := the count, three spaces, the pattern and " Files gefunden",
// cut at the line's end.
void write_file_count_line(const char* pattern);

// Plain files of the current folder whose 8.3 names match pattern, in the
// order of the directory search, at most 19 of them.
void list_files(const char* pattern);

// The dialog over list_files(pattern). Line 0 then holds the listed name
// (with its extension) for FILE_DIALOG_NAME in load mode and for
// FILE_DIALOG_OVERWRITE, the typed name (1 to 8 characters, no extension)
// for FILE_DIALOG_NAME in save mode, and the selected slot on cancel.
// It draws in buffers 2 and 5 (and 1 while a name is typed) and leaves them
// so; the caller restores its own screen.
int run_file_dialog(int mode, const char* pattern);

}  // namespace lib
