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

// The dialog's click zones (the same in every version of the dialog),
// tested in this order; the first that holds the pointer acts.
enum class FileDialogZone { list, up_one, up_five, first, last, down_six, down_one, cancel, accept, new_name, none };
FileDialogZone file_dialog_zone_at(int x, int y);
// The visible row (0 to 5) of a click in the list zone.
int file_dialog_row_at(int y);
// The first visible slot after a click on a scroll zone; other zones leave it.
int file_dialog_scrolled_top(FileDialogZone zone, int top);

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
