#include "game/world/floor_change.h"

#include <string>

#include "game/party/items.h"
#include "game/view/floor_graphics.h"
#include "game/world/doors.h"
#include "game/world/floor_files.h"
#include "game/world/floor_map.h"
#include "game/world/missiles.h"
#include "game/world/monster_table.h"
#include "lib/music.h"
#include "platform/trace.h"

namespace game {

int chosen_floor(int current, int target) {
  int chosen = current;
  if (target == FLOOR_DOWN && current > 0) chosen = current - 1;
  else if (target == FLOOR_UP && current < floor_count - 1) chosen = current + 1;
  else if (target < floor_count) chosen = target;
  // A floor number from a damaged save can be anything; it never indexes
  // the stored floors, the ground floor takes its place.
  return is_floor_number(chosen) ? chosen : ground_floor;
}

void start_floor_music() {
  if (is_floor_number(current_floor)) lib::start_song(floor_music_tracks[size_t(current_floor)]);
}

void change_floor(int target) {
  clear_door_animations();
  store_current_floor(current_floor);
  store_monster_positions();
  current_floor = int16_t(chosen_floor(current_floor, target & 0xFF));
  start_floor_music();
  fetch_current_floor(current_floor);
  floor_item_flags.fill(0);
  build_monster_index(current_floor);
  load_floor_events(event_file_name(current_floor).c_str());
  load_floor_conversations(conversation_file_name(current_floor).c_str());
  free_all_missiles();
  flag_floor_items(current_floor);
  load_monster_sheet();
  load_floor_kit(3);
  load_floor_background();
  platform::trace::event("floor", std::to_string(current_floor) + " " + std::to_string(party_cell) + " " +
                                      std::to_string(party_facing));
}

}  // namespace game
