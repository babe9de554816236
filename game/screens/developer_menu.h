// The developer menu, behind a passcode of the installation's own (the
// setting KAVOST_DEV_PASSCODE; unset, every entry is refused): a teleport
// to any floor and cell, display modes that print numbers into the view
// while the heroes stay at full strength, a walk through walls, the cell
// under the party made floor, the free memory, an item into the backpack
// and the ending. A click on the single pixel (209, 0) facing west opens it.
//
// The passcode is typed behind a mask and compared as a number; a text
// without a leading digit never matches. Once right it holds for the run.
//
// Trace: `screen developer` as the menu opens; `line "PROMPT"` as each
// input starts; `developer refused` or `developer unlocked` after the
// passcode; `developer mode N` for the mode typed. Neither the passcode nor
// a typed text is ever traced.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// 0 at program start; 1 once the passcode was typed right. A new game keeps it.
extern uint8_t developer_unlocked;

constexpr int developer_level_max = 15;
constexpr int developer_cell_min = 31, developer_cell_max = 869;
constexpr int developer_item_max = 299;

// The typed text against the configured passcode.
bool passcode_matches(std::string_view typed, std::optional<long> passcode);

void developer_menu();

// The frame's step while a mode is on: every hero at full hit points and
// magic, then the mode's numbers at y 134 of buffer 5.
void draw_developer_numbers();

void reset_developer_menu();  // for tests: the state at program start

}  // namespace game
