#include "game/saves/save_games.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/saves/save_image.h"
#include "game/state.h"
#include "game/view/floor_graphics.h"
#include "game/world/doors.h"
#include "game/world/floor_files.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/message_pages.h"
#include "platform/dos.h"
#include "platform/trace.h"

namespace game {
namespace {

// Nothing when the file holds a game to load; else the word of the trace
// and the reason for the log.
struct Refusal {
  const char* verdict;
  std::string reason;
};

std::optional<Refusal> judge(std::span<const uint8_t> file, SaveGame& staged) {
  if (file.size() < save_game_bytes)
    return Refusal{"refused", "it holds " + std::to_string(file.size()) + " bytes, a save game " +
                                  std::to_string(save_game_bytes)};
  // A longer file is read for its first bytes, as far as a save goes.
  decode_save_game(file.first<save_game_bytes>(), staged);
  if (std::string why = save_game_fault(staged); !why.empty()) return Refusal{"refused", why};
  return std::nullopt;
}

void load_scenery_bank(int slot) {
  const int bank = slot_bank_numbers[size_t(slot)];
  if (bank <= 0) return;
  lib::set_text_line(0, "NSC" + std::to_string(bank) + ".PEM");
  lib::ems_load_file(slot, 0, lib::text_line(0));
}

// What the file does not hold, rebuilt from the state as it now stands.
void rebuild_after_load() {
  load_portrait_sheets();
  reload_scenery_banks();
  load_floor_events(event_file_name(current_floor).c_str());
  load_floor_conversations(conversation_file_name(current_floor).c_str());
  arrival_flag = arrival_due;
  load_monster_sheet();
  load_floor_kit(3);
  set_face(all_heroes, face_normal, 1);
  draw_spell_icons();
  draw_party_bars();
  clear_door_animations();
}

// The verdict in the trace and, for a refusal, the log; then the rebuild,
// loaded or not.
void load_judged(const char* name, const std::optional<Refusal>& refusal, const SaveGame* staged) {
  if (refusal) {
    platform::trace::event("load", std::string(name) + " " + refusal->verdict);
    std::fprintf(stderr, "dungeon: %s is not loaded: %s; the game goes on as it was\n", name,
                 refusal->reason.c_str());
  } else {
    platform::trace::event("load", std::string(name) + " ok");
    apply_save_game(*staged);
  }
  rebuild_after_load();
}

}  // namespace

void write_save_game(const char* name) {
  auto save = std::make_unique<SaveGame>();
  collect_save_game(*save);
  std::string why;
  if (!platform::dos::write_file(name, encode_save_game(*save), &why))
    std::fprintf(stderr, "dungeon: the game is not saved in %s: %s; an old file of that name is kept\n", name,
                 why.c_str());
}

void read_save_game(const char* name) {
  if (auto file = platform::dos::read_file(name)) return save_game_from_bytes(name, *file);
  load_judged(name, Refusal{"missing", "it cannot be opened"}, nullptr);
}

void save_game_from_bytes(const char* name, std::span<const uint8_t> file) {
  auto staged = std::make_unique<SaveGame>();
  std::optional<Refusal> refusal = judge(file, *staged);
  load_judged(name, refusal, refusal ? nullptr : staged.get());
}

void reload_scenery_banks() {
  load_scenery_bank(1);
  load_scenery_bank(0);
}

}  // namespace game
