#include "tools/datacheck/event_effects.h"

namespace datacheck {
namespace {

// The families of clickable walls: base + facing, 1 to 4.
constexpr int clickable_bases[] = {150, 154, 160, 168, 172, 180, 210, 240, 244};

bool in_family(uint8_t t, int base) { return t > base && t <= base + 4; }

void write(Effect& fx, int cell, int type) {
  if (cell >= 0 && cell < cells && type >= 0 && type <= 255) fx.writes.push_back({cell, uint8_t(type)});
}

// The cell ahead of the party: known for a click, any neighbour for a step.
void write_ahead(Effect& fx, int ahead, int own, int type) {
  if (ahead >= 0) return write(fx, ahead, type);
  for (int f = 1; f <= 4; ++f) write(fx, own + facing_step(f), type);
}

void message_effect(const EventRecord& e, int ahead, Effect& fx) {
  const auto& p = e.p;
  switch (p[0]) {
    case 3:
      if (p[3] == 1 && ahead < 0) write(fx, e.cell, 0);
      break;
    case 4:
    case 6:
      if (p[4] > 0) {
        write_ahead(fx, ahead, e.cell, 0);
        write(fx, p[5], 0);
      }
      if (p[3] == 1) {
        write(fx, 278, 130);
        write(fx, 368, 0);
      }
      if (p[3] == 10) fx.moves.push_back(356);
      if (p[3] == 11) fx.moves.push_back(102);
      break;
    case 5:
    case 7:
      if (p[4] == 1) write(fx, e.cell, 0);
      break;
    default: break;
  }
}

void special_effect(const EventRecord& e, Effect& fx) {
  fx.special = e.p[0];
  if (e.p[1] > 0) write(fx, e.cell, 0);
  switch (e.p[0]) {
    case 5: fx.moves.push_back(825); break;
    case 20:
      for (int c : {69, 68}) write(fx, c, 0);
      write(fx, 67, 13);
      break;
    case 21:
      for (int c : {66, 65}) write(fx, c, 0);
      write(fx, 64, 13);
      break;
    case 22:
      for (int c : {63, 62, 61}) write(fx, c, 0);
      break;
    default: break;
  }
}

}  // namespace

int facing_step(int facing) {
  switch (facing) {
    case 1: return -1;
    case 2: return -side;
    case 3: return 1;
    case 4: return side;
    default: return 0;
  }
}

Trigger trigger_of(uint8_t t) {
  if (t == 10 || t == 12 || t == 13 || t == 101 || t == 111) return Trigger::step;
  return click_facing(t) >= 0 ? Trigger::click : Trigger::none;
}

int click_facing(uint8_t t) {
  if (t == 7 || t == 123 || t == 124) return 0;
  if (t >= 215 && t <= 230) return (t - 215) % 4 + 1;  // levers
  for (int base : clickable_bases)
    if (in_family(t, base)) return t - base;
  return -1;
}

Effect effect_of(const EventRecord& e, int ahead) {
  Effect fx;
  const auto& p = e.p;
  switch (e.kind) {
    case 0: write(fx, p[0], p[1]); write(fx, p[0], p[2]); break;
    case 1:
    case 24: break;  // rotations and swaps move the cells' own types: the caller knows them
    case 2: write(fx, p[4], p[5]); write(fx, p[4], p[6]); break;
    case 3: fx.moves.push_back(p[0]); break;
    case 5:
      if (p[0] == 1 || p[0] == 3) fx.items.push_back(p[1]);
      if (p[0] != 3) write(fx, e.cell, 0);
      break;
    case 6:
    case 21:
      fx.needs_icons.push_back(p[1]);
      write(fx, p[0], p[3]);
      break;
    case 7: message_effect(e, ahead, fx); break;
    case 8:
      for (int i = 0; i < 3; ++i) write(fx, p[size_t(i)], p[3]), write(fx, p[size_t(i)], p[4]);
      break;
    case 9:
      fx.needs_item = p[1];
      write(fx, p[0], p[3]);
      break;
    case 10: write(fx, p[0], p[1]); write(fx, p[0], p[2]); break;
    case 12:
      fx.needs_icons = {p[0], p[1]};
      fx.icon_sources.push_back(p[2]);
      break;
    case 14: write(fx, p[1], 0); break;
    case 15: fx.push_direction = p[0]; break;
    case 16: special_effect(e, fx); break;
    case 17:
      for (int i = 1; i <= 3; ++i)
        if (p[size_t(i)] > 0) write(fx, p[size_t(i)], 134), write(fx, p[size_t(i)], 139);
      break;
    case 18:
      if (p[3] == 1) write(fx, e.cell, 0);
      break;
    case 19:
      fx.needs_icons.push_back(p[0]);
      if (p[4] == 1) fx.items.push_back(p[5]);
      if (p[4] == 2 || p[4] == 3) write(fx, p[5], p[6]);
      if (p[4] != 3) write(fx, e.cell, 0);
      break;
    case 22:
      if (p[5] > 0) write(fx, e.cell, 0);
      break;
    case 23:
      fx.items.push_back(p[1]);
      write(fx, e.cell, 0);
      break;
    case 26:
      fx.items.push_back(p[0]);
      write(fx, e.cell, p[1]);
      break;
    default: break;
  }
  return fx;
}

}  // namespace datacheck

namespace datacheck {
namespace {

// What the click itself does to a switch, a lever or a door, and what a
// rolling wall leaves behind.
void own_changes(uint8_t t, TypeSet& add) {
  for (int base : {150, 168})
    if (in_family(t, base)) add.set(size_t(t + 4));
  for (int base : {154, 172})
    if (in_family(t, base)) add.set(size_t(t - 4));
  if (t >= 215 && t <= 230) {
    int f = (t - 215) % 4;
    for (int d = 0; d < 4; ++d) add.set(size_t(215 + 4 * d + f));
  }
  if (t == 130) add.set(134);
  if (t == 135) add.set(139);
  if (t == 198) add.set(0);
}

}  // namespace

bool may_hold(const TypeSet& types, bool (*rule)(uint8_t)) {
  bool any = false;
  for_each_type(types, [&](uint8_t t) { any = any || rule(t); });
  return any;
}

FloorTypes possible_types(const FloorMap& map, const FloorEvents* events, int floor) {
  FloorTypes types{};
  for (int c = 0; c < cells; ++c) types[size_t(c)].set(map[size_t(c)]);
  std::vector<EventRecord> records;
  if (events) {
    records = events->records;
    records.insert(records.end(), events->answer_events.begin(), events->answer_events.end());
    for (const auto& talk : events->conversations)
      if (talk.floor == floor && talk.cell >= 0 && talk.cell < cells) types[size_t(talk.cell)].set(0);
  }
  auto in_floor = [](int c) { return c >= 0 && c < cells; };
  for (bool changed = true; changed;) {
    changed = false;
    auto grow = [&](int c, const TypeSet& add) {
      if (!in_floor(c) || (types[size_t(c)] | add) == types[size_t(c)]) return;
      types[size_t(c)] |= add;
      changed = true;
    };
    for (int c = 0; c < cells; ++c) {
      TypeSet add;
      for_each_type(types[size_t(c)], [&](uint8_t t) { own_changes(t, add); });
      grow(c, add);
    }
    for (const auto& e : records) {
      if (e.floor != floor || !in_floor(e.cell)) continue;
      for (const auto& w : effect_of(e, -1).writes) grow(w.cell, TypeSet().set(w.type));
      if (e.kind == 1 || e.kind == 24) {
        const int n = e.kind == 1 ? 4 : 2;
        TypeSet all;
        for (int i = 0; i < n; ++i)
          if (in_floor(e.p[size_t(i)])) all |= types[size_t(e.p[size_t(i)])];
        for (int i = 0; i < n; ++i) grow(e.p[size_t(i)], all);
      }
    }
  }
  return types;
}

}  // namespace datacheck
