// The actions the player's commands hand over to modules not built yet.
#pragma once
#include <cstdint>

#include "game/backpack.h"

namespace game::pending {

void screen_wipe(int kind);
void cast_spell(int hero);
void hero_attack(int hero);
void use_item_on_hero(int hero);
void show_hero_sheet(int hero);
void rest_party();
void show_automap();
void developer_menu();
void load_floor_kit(int mode);
void load_floor_background();
void read_save_game(const char* name);
void write_save_game(const char* name);

}  // namespace game::pending
