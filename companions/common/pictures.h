// The companion programs' picture files: the ".MCP" loader that takes the
// whole file name as written ("rck001.mcp", "NT26a.MCP"), and the count of a
// picture archive. Each reads its file through the DOS file service and hands
// the bytes to a parser, so a damaged file can be fed straight to the parser.
#pragma once
#include <cstdint>

#include "lib/pictures.h"
#include "lib/video.h"

namespace companions {

using lib::ScreenBufferId;

// The file `name` (no ".MCP" added): its packed data into scratch (1 to 5;
// any other id reads none), its palette into palette_loaded only when
// with_palette is exactly 1, then the picture unpacked into dst from offset 0,
// with scratch and dst left selected. A missing file changes nothing.
//
// At most 64000 packed bytes are taken; a file too short for its header and
// palette has no packed data, and its palette is read as far as the file
// goes. Unpacking stops at 64000 pixels and where the packed data taken ends,
// so that no pixel comes from whatever the scratch buffer held before.
void load_mcp_picture(ScreenBufferId scratch, ScreenBufferId dst, const char* name, int with_palette);
void mcp_picture_from_bytes(ScreenBufferId scratch, ScreenBufferId dst, lib::FileBytes file, int with_palette);

// The first byte of a picture archive (its highest picture index), or -1
// when the file is missing or holds no byte at all.
int read_archive_count(const char* name);
int archive_count_from_bytes(lib::FileBytes file);

}  // namespace companions
