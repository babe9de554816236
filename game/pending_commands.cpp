/*
 * Supplies empty bodies for actions the player's commands call; each returns at once, so the
 * caller carries on unchanged.
 */
#include "game/pending_commands.h"

namespace game::pending {

void screen_wipe(int) {}
void cast_spell(int) {}
void hero_attack(int) {}
void use_item_on_hero(int) {}
void show_hero_sheet(int) {}
void rest_party() {}
void show_automap() {}
void developer_menu() {}
void load_floor_kit(int) {}
void load_floor_background() {}
void read_save_game(const char*) {}
void write_save_game(const char*) {}

}  // namespace game::pending
