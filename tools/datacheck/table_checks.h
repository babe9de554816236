// The checks of the game's tables, one file pair each, over the tables read
// from the bytes and the folder they came from (for the files they name).
#pragma once
#include "tools/datacheck/data_folder.h"
#include "tools/datacheck/game_tables.h"

namespace datacheck {

struct Tables {
  const DataFolder& data;
  const GameTables& t;
};

void check_maps(const Tables& in, Problems& out);
// Stairs come in pairs: beside each landing, the stairs back.
void check_stairs_pairs(const GameTables& t, Problems& out);
void check_items(const Tables& in, Problems& out);
void check_monsters(const Tables& in, Problems& out);
void check_party(const Tables& in, Problems& out);
void check_events(const Tables& in, Problems& out);
void check_conversations(const Tables& in, Problems& out);

// Whether a message record exists, and, with `width` above 0, that its
// lines (and those of the records its "|" pages go on to) fit that many
// pixels; problems go to `file` with `what` saying who shows it.
void check_message_use(const Tables& in, int message_file, int record, int width, const std::string& file,
                       const std::string& what, Problems& out);

// "NP2.MCP" is there, and is no picture of the slider lock.
void check_portrait_use(const Tables& in, int portrait, const std::string& file, const std::string& what,
                        Problems& out);

// An item that enters play later (a reward, a template, a placed item)
// exists and waits off the floors.
void check_waiting_item(const Tables& in, int item, const std::string& file, const std::string& what,
                        Problems& out);

bool some_item_has_icon(const GameTables& t, int icon);

// The file when it is there, after a problem when it does not hold `size`
// bytes; `what` names its contents ("an event table").
const Bytes* sized_file(const Tables& in, const std::string& name, size_t size, const char* what, Problems& out);

}  // namespace datacheck
