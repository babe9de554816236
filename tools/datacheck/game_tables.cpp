#include "tools/datacheck/game_tables.h"

namespace datacheck {
namespace {

constexpr size_t map_file_bytes = size_t(floor_count) * cells;
constexpr size_t item_record_bytes = 12;
constexpr size_t item_name_bytes = 21;
constexpr size_t item_file_bytes = item_count * item_record_bytes + item_name_count * item_name_bytes;
constexpr size_t monster_record_bytes = 16;
constexpr size_t event_record_bytes = 20;
constexpr size_t conversation_record_bytes = 36;
constexpr size_t hero_bytes = 87;

std::optional<MapSet> read_maps(const Bytes* file) {
  if (!file || file->size() < map_file_bytes) return std::nullopt;
  MapSet maps{};
  for (int f = 0; f < floor_count; ++f)
    for (int c = 0; c < cells; ++c) maps[size_t(f)][size_t(c)] = (*file)[size_t(f * cells + c)];
  return maps;
}

// Up to the first zero byte; `terminated` tells whether one came.
std::string text_at(std::span<const uint8_t> bytes, size_t at, size_t length, bool& terminated) {
  std::string s;
  terminated = false;
  for (size_t i = 0; i < length && at + i < bytes.size(); ++i) {
    if (bytes[at + i] == 0) {
      terminated = true;
      break;
    }
    s += char(bytes[at + i]);
  }
  return s;
}

void read_items(const Bytes* file, GameTables& t) {
  if (!file || file->size() < item_file_bytes) return;
  for (size_t i = 0; i < item_count; ++i) {
    size_t at = i * item_record_bytes;
    t.items.push_back({word_at(*file, at), word_at(*file, at + 2), word_at(*file, at + 4), word_at(*file, at + 6),
                       word_at(*file, at + 8), word_at(*file, at + 10)});
  }
  for (size_t k = 0; k < item_name_count; ++k) {
    ItemName n;
    n.text = text_at(*file, item_count * item_record_bytes + k * item_name_bytes, item_name_bytes, n.terminated);
    t.item_names.push_back(n);
  }
}

void read_monsters(const Bytes* file, GameTables& t) {
  if (!file || file->size() < monster_count * monster_record_bytes) return;
  for (size_t i = 0; i < monster_count; ++i) {
    auto w = [&](size_t field) { return word_at(*file, i * monster_record_bytes + 2 * field); };
    t.monsters.push_back({w(0), w(1), w(2), w(3), w(4), w(5), w(6), w(7)});
  }
}

void read_party(const Bytes* file, GameTables& t) {
  if (!file || file->size() < 3 * hero_bytes) return;
  for (size_t h = 0; h < 3; ++h) {
    std::span<const uint8_t> b(file->data() + h * hero_bytes, hero_bytes);
    Hero hero;
    hero.name = text_at(b, 1, 21, hero.name_terminated);
    hero.portrait = b[22];
    hero.portrait_slot = b[23];
    hero.face_timer = word_at(b, 26);
    hero.hit_points = word_at(b, 40);
    hero.hit_points_max = word_at(b, 42);
    hero.magic = word_at(b, 44);
    hero.magic_max = word_at(b, 46);
    hero.mark_floor = b[82];
    hero.mark_cell = word_at(b, 83);
    hero.mark_bank0 = b[85];
    hero.mark_bank1 = b[86];
    t.party.push_back(hero);
  }
}

Conversation decode_conversation(std::span<const uint8_t> b, size_t at) {
  auto w = [&](size_t offset) { return word_at(b, at + offset); };
  Conversation c;
  c.portrait = w(0);
  c.message_file = w(2);
  c.talk = w(4);
  c.answers = w(6);
  for (size_t k = 0; k < 3; ++k) {
    c.leaves[k] = w(8 + 2 * k);
    c.reply[k] = w(14 + 2 * k);
    c.answer_event[k] = w(20 + 2 * k);
  }
  c.floor = w(26);
  c.cell = w(28);
  return c;
}

std::optional<FloorEvents> read_floor(const Bytes* events, const Bytes* talks) {
  if (!events || events->size() < event_records * event_record_bytes) return std::nullopt;
  FloorEvents f;
  for (size_t r = 0; r < event_records; ++r) f.records.push_back(decode_event(*events, r * event_record_bytes));
  constexpr size_t block = conversation_records * conversation_record_bytes;
  if (talks && talks->size() >= block + answer_event_records * event_record_bytes) {
    for (size_t r = 0; r < conversation_records; ++r)
      f.conversations.push_back(decode_conversation(*talks, r * conversation_record_bytes));
    for (size_t r = 0; r < answer_event_records; ++r)
      f.answer_events.push_back(decode_event(*talks, block + r * event_record_bytes));
  }
  return f;
}

}  // namespace

EventRecord decode_event(std::span<const uint8_t> b, size_t at) {
  EventRecord e;
  e.floor = word_at(b, at);
  e.cell = word_at(b, at + 2);
  e.kind = at + 4 < b.size() ? b[at + 4] : 0;
  for (size_t i = 0; i < 7; ++i) e.p[i] = word_at(b, at + 6 + 2 * i);
  return e;
}

std::string event_file(int floor) { return "NSCT" + std::to_string(floor) + ".DUN"; }
std::string conversation_file(int floor) { return "NSIA" + std::to_string(floor) + ".DAT"; }

GameTables read_game_tables(const DataFolder& data) {
  GameTables t;
  t.maps = read_maps(data.find("NSUN.DAT"));
  read_items(data.find("NSEG.DAT"), t);
  read_monsters(data.find("NSMO.DAT"), t);
  read_party(data.find("NPARTY.DAT"), t);
  for (int f = 0; f < floor_count; ++f)
    t.floors[size_t(f)] = read_floor(data.find(event_file(f)), data.find(conversation_file(f)));
  return t;
}

bool party_may_enter(uint8_t t) { return t < 120 || t == 134 || t == 139 || t == 200; }

bool monster_may_enter(uint8_t t) { return t < 99 || t == 102 || t == 111 || t == 134 || t == 139; }

bool is_hole(uint8_t t) { return t == 105 || t == 110; }

bool is_interior(int cell) {
  int row = cell / side, col = cell % side;
  return cell >= 0 && cell < cells && row >= 1 && row <= side - 2 && col >= 1 && col <= side - 2;
}

// Nothing on the border may move, open or let anyone through.
bool is_solid_wall(uint8_t t) { return t >= 150 && t != 198 && t != 200 && t != 201 && t != 202; }

}  // namespace datacheck
