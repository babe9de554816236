#include "game/saves/save_image.h"

#include <algorithm>

#include "game/events/clicks_ahead.h"
#include "game/party/party.h"
#include "game/state.h"
#include "game/world/position.h"
#include "records/byte_codec.h"
#include "records/hero_codec.h"
#include "records/item_record.h"

namespace game {
namespace {

constexpr size_t monster_block_bytes = size_t(monster_count) * monster_record_bytes;  // 8000

// The missile's eight words in record order.
constexpr std::array<int16_t Missile::*, 8> missile_fields = {
    &Missile::cell,          &Missile::direction,    &Missile::launch_flag, &Missile::range,
    &Missile::missile_class, &Missile::carried_item, &Missile::steps,       &Missile::reserved,
};

bool is_item_or_none(int n) { return n >= 0 && n <= last_item_index; }
bool is_monster_or_none(int n) { return n >= 0 && n < monster_count; }

std::string fault(const std::string& what, int index, int value) {
  return what + " " + std::to_string(index) + " is " + std::to_string(value);
}

std::string position_fault(const SaveGame& s) {
  if (!is_cell_on_floor(s.party_cell)) return "the party's cell is " + std::to_string(s.party_cell);
  if (!is_facing(s.party_facing)) return "the party's facing is " + std::to_string(s.party_facing);
  if (!is_floor_number(s.current_floor)) return "the floor is " + std::to_string(s.current_floor);
  return {};
}

std::string carried_fault(const SaveGame& s) {
  if (!is_item_or_none(s.hand_item)) return "the hand's item is " + std::to_string(s.hand_item);
  for (size_t i = 0; i < s.backpack.size(); ++i)
    if (!is_item_or_none(s.backpack[i])) return fault("backpack entry", int(i), s.backpack[i]);
  return {};
}

// The rest of a hero is guarded where it is used; the slot is loaded into
// at once, by the rebuild after the load.
std::string hero_fault(const SaveGame& s) {
  for (size_t i = 0; i < s.party.size(); ++i)
    if (!records::is_portrait_slot(s.party[i].portrait_slot))
      return fault("the portrait slot of hero", int(i), s.party[i].portrait_slot);
  return {};
}

std::string world_fault(const SaveGame& s) {
  for (size_t c = 0; c < s.monster_at.size(); ++c)
    if (!is_monster_or_none(s.monster_at[c])) return fault("the monster on cell", int(c), s.monster_at[c]);
  for (size_t i = 0; i < s.monsters.size(); ++i)
    if (!is_cell_on_floor(s.monsters[i].cell)) return fault("the cell of monster", int(i), s.monsters[i].cell);
  for (size_t i = 0; i < s.missiles.size(); ++i) {
    const Missile& m = s.missiles[i];
    if (m.cell == 0) continue;  // a free record
    if (!is_cell_on_floor(m.cell)) return fault("the cell of missile", int(i), m.cell);
    if (!is_item_or_none(m.carried_item)) return fault("the item carried by missile", int(i), m.carried_item);
  }
  // Record 0 is never an item, so nothing reads its name.
  for (int i = 1; i <= last_item_index; ++i)
    if (s.items[size_t(i)].name_index < 0 || s.items[size_t(i)].name_index >= records::item_name_count)
      return fault("the name of item", i, s.items[size_t(i)].name_index);
  return {};
}

}  // namespace

std::vector<uint8_t> encode_save_game(const SaveGame& s) {
  std::vector<uint8_t> out(save_game_bytes);
  records::ByteWriter w(out);
  w.words(s.backpack);
  w.u16(s.step_counter);
  w.i16(s.party_cell);
  w.u8(s.party_facing);
  w.u8(s.current_floor);
  w.u8(s.clicked_wall_facing);
  w.i16(s.hand_item);
  w.i16(s.hand_item_icon);
  for (const records::Hero& h : s.party) records::encode_hero(h, w.take<records::hero_record_size>());
  w.bytes(s.floor_map);
  w.words(s.monster_at);
  w.bytes(s.floor_item_flags);
  w.bytes(s.seen_flags);
  w.bytes(s.all_seen_flags);
  w.bytes(s.all_floor_maps);
  for (const Missile& m : s.missiles)
    for (auto field : missile_fields) w.i16(m.*field);
  w.zeros(missile_reserve_bytes);
  std::ranges::copy(encode_monsters(s.monsters), w.take<monster_block_bytes>().begin());
  for (const records::Item& it : s.items) records::encode_item(it, w.take<records::item_record_bytes>());
  w.bytes(s.slot_bank_numbers);
  return out;
}

void decode_save_game(std::span<const uint8_t, save_game_bytes> bytes, SaveGame& s) {
  records::ByteReader r(bytes);
  r.words(s.backpack);
  s.step_counter = r.u16();
  s.party_cell = r.i16();
  s.party_facing = r.u8();
  s.current_floor = r.u8();
  s.clicked_wall_facing = r.u8();
  s.hand_item = r.i16();
  s.hand_item_icon = r.i16();
  for (records::Hero& h : s.party) h = records::decode_hero(r.take<records::hero_record_size>());
  r.bytes(s.floor_map);
  r.words(s.monster_at);
  r.bytes(s.floor_item_flags);
  r.bytes(s.seen_flags);
  r.bytes(s.all_seen_flags);
  r.bytes(s.all_floor_maps);
  for (Missile& m : s.missiles)
    for (auto field : missile_fields) m.*field = r.i16();
  r.skip(missile_reserve_bytes);
  decode_monsters_into(r.take(monster_block_bytes), s.monsters);
  for (records::Item& it : s.items) it = records::decode_item(r.take<records::item_record_bytes>());
  r.bytes(s.slot_bank_numbers);
}

std::string save_game_fault(const SaveGame& s) {
  for (auto check : {position_fault, carried_fault, hero_fault, world_fault})
    if (std::string why = check(s); !why.empty()) return why;
  return {};
}

void collect_save_game(SaveGame& s) {
  s.backpack = backpack;
  s.step_counter = step_counter;
  s.party_cell = party_cell;
  s.party_facing = uint8_t(party_facing);
  s.current_floor = uint8_t(current_floor);
  s.clicked_wall_facing = clicked_wall_facing;
  s.hand_item = hand_item;
  s.hand_item_icon = hand_item_icon;
  s.party = party;
  s.floor_map = floor_map;
  s.monster_at = monster_at;
  s.floor_item_flags = floor_item_flags;
  s.seen_flags = seen_flags;
  s.all_seen_flags.fill(0);
  s.all_floor_maps.fill(0);
  for (int f = 0; f < floor_count; ++f) {
    const auto at = size_t(f) * cells_per_floor;
    std::ranges::copy(stored_seen_flags(f), s.all_seen_flags.begin() + std::ptrdiff_t(at));
    std::ranges::copy(stored_map(f), s.all_floor_maps.begin() + std::ptrdiff_t(at));
  }
  s.missiles = missiles;
  s.monsters = monster_table;
  s.items = item_table;
  s.slot_bank_numbers = slot_bank_numbers;
}

void apply_save_game(const SaveGame& s) {
  backpack = s.backpack;
  step_counter = s.step_counter;
  party_cell = s.party_cell;
  party_facing = s.party_facing;
  current_floor = s.current_floor;
  clicked_wall_facing = s.clicked_wall_facing;
  hand_item = s.hand_item;
  hand_item_icon = s.hand_item_icon;
  party = s.party;
  floor_map = s.floor_map;
  monster_at = s.monster_at;
  floor_item_flags = s.floor_item_flags;
  seen_flags = s.seen_flags;
  for (int f = 0; f < floor_count; ++f) {
    const auto at = std::ptrdiff_t(size_t(f) * cells_per_floor);
    auto seen = stored_seen_flags(f);
    auto map = stored_map(f);
    if (!seen.empty()) std::copy_n(s.all_seen_flags.begin() + at, cells_per_floor, seen.begin());
    if (!map.empty()) std::copy_n(s.all_floor_maps.begin() + at, cells_per_floor, map.begin());
  }
  missiles = s.missiles;
  monster_table = s.monsters;
  item_table = s.items;
  slot_bank_numbers = s.slot_bank_numbers;
}

}  // namespace game
