// The companion programs' load and save dialog over the game's file list:
// its own background "FILE.MCP" in buffer 4, numbered rows, a software
// pointer drawn into each frame of a continuous poll (so no song is kept
// looping while it is open), the opening from the middle, the preselection
// of the name it settled on last time, a second click on the selected row
// that acts, and the closing wipe to colour 0. The click zones and the
// scroll rules are the game's.
#pragma once
#include <array>
#include <cstdint>

#include "lib/file_dialog.h"

namespace companions {

using lib::FILE_DIALOG_CANCEL;
using lib::FILE_DIALOG_LOAD;
using lib::FILE_DIALOG_NAME;
using lib::FILE_DIALOG_OVERWRITE;
using lib::FILE_DIALOG_SAVE;
using lib::file_count;
using lib::file_slots;

constexpr int dialog_file_name_bytes = 16;
constexpr int dialog_extension_bytes = 5;

// The name (with its extension) the dialog last settled on; empty at
// program start, written only when a dialog returns a name.
extern std::array<char, dialog_file_name_bytes> dialog_file_name;
// "." and up to three characters after the "*." of the last dialog's pattern.
extern std::array<char, dialog_extension_bytes> dialog_extension;

// pattern has the form "*." and three characters. Returns FILE_DIALOG_CANCEL,
// FILE_DIALOG_NAME or FILE_DIALOG_OVERWRITE after wiping the screen to
// colour 0; the selected or typed name is in text line 0, and
// dialog_file_name gets the name settled on: the selected slot's for a name
// in load mode and for an overwrite, the typed name with dialog_extension
// for a new name in save mode. Buffers 4 and 5 keep what the dialog drew.
int run_file_dialog(int mode, const char* pattern);

}  // namespace companions
