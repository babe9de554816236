#include "tools/datacheck/reachability.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace datacheck {
namespace {

struct Edge {
  Place from, to;
  std::string how;  // "" for a walk
};

class Search {
 public:
  explicit Search(const GameTables& t) : t_(t) {
    for (int f = 0; f < floor_count; ++f) {
      first_[size_t(f)].fill(-1);
      if (t.maps)
        for (int c = 0; c < cells; ++c) reach.types[size_t(f)][size_t(c)].set((*t.maps)[size_t(f)][size_t(c)]);
      const auto& ev = t.floors[size_t(f)];
      if (!ev) continue;
      for (int r = int(ev->records.size()) - 1; r >= 0; --r) {
        const EventRecord& e = ev->records[size_t(r)];
        if (e.floor == f && e.cell >= 0 && e.cell < cells) first_[size_t(f)][size_t(e.cell)] = r;
      }
    }
  }

  void run() {
    if (!t_.maps) return;
    arrive({start_floor, start_cell}, {start_floor, start_cell}, "");
    do {
      changed_ = false;
      for (int f = 0; f < floor_count; ++f)
        for (int c = 0; c < cells; ++c)
          if (reach.stand[size_t(f)][size_t(c)]) queue_.push_back({f, c});
      drain();
    } while (changed_);
    // One more pass over the finished state, keeping the moves it makes.
    recording_ = true;
    for (int f = 0; f < floor_count; ++f)
      for (int c = 0; c < cells; ++c)
        if (reach.stand[size_t(f)][size_t(c)]) queue_.push_back({f, c});
    drain();
  }

  Reach reach;
  std::vector<Edge> edges;
  std::set<std::string> unmet;  // needs of records that were set off

 private:
  const TypeSet& types(Place p) const { return reach.types[size_t(p.floor)][size_t(p.cell)]; }
  bool may(Place p, bool (*rule)(uint8_t)) const { return may_hold(types(p), rule); }

  void drain() {
    while (!queue_.empty()) {
      Place p = queue_.front();
      queue_.pop_front();
      expand(p);
    }
  }

  void grow(int f, int c, uint8_t type) {
    if (c < 0 || c >= cells || reach.types[size_t(f)][size_t(c)][type]) return;
    reach.types[size_t(f)][size_t(c)].set(type);
    changed_ = true;
  }

  void add_icon(int icon) {
    if (icon < 0 || icon >= 96 || reach.icons[size_t(icon)]) return;
    reach.icons.set(size_t(icon));
    changed_ = true;
    // A drink empties step by step into an empty flask.
    if (icon >= 7 && icon < 11) add_icon(icon + 1);
  }

  void give(int item) {
    if (item < 1 || item >= int(t_.items.size()) || reach.items[size_t(item)]) return;
    reach.items.set(size_t(item));
    changed_ = true;
    const Item& it = t_.items[size_t(item)];
    add_icon(it.icon);
    if (it.kind >= 3 && it.kind <= 6) add_icon(11);  // a used potion leaves its flask
  }

  void edge(Place from, Place to, const std::string& how) {
    if (recording_) edges.push_back({from, to, how});
  }

  // The party is put on a cell: it stands there, falls on, sets off the
  // square's record. A cell that can only be a hole is no place to stand:
  // the way onto it leads straight to the floor below.
  void arrive(Place from, Place to, const std::string& how) {
    if (to.cell < 0 || to.cell >= cells) return;
    const bool hole = to.floor > 0 && may(to, is_hole);
    const std::string fall = "falling through the hole at " + place_name(to);
    if (hole && !stays(to)) return arrive(from, {to.floor - 1, to.cell}, how.empty() ? fall : how + ", then " + fall);
    edge(from, to, how);
    if (!reach.stand[size_t(to.floor)][size_t(to.cell)]) {
      reach.stand[size_t(to.floor)][size_t(to.cell)] = true;
      changed_ = true;
      queue_.push_back(to);
    }
    if (recording_) return;
    if (hole) arrive(to, {to.floor - 1, to.cell}, fall);
    if (may(to, [](uint8_t x) { return trigger_of(x) == Trigger::step; })) set_off(to, to, -1);
  }

  bool stays(Place p) const {
    return p.floor == 0 || may(p, [](uint8_t x) { return !is_hole(x); });
  }

  void expand(Place p) {
    if (recording_) {
      if (p.floor > 0 && may(p, is_hole)) edge(p, {p.floor - 1, p.cell}, "falling through the hole at " + place_name(p));
      if (may(p, [](uint8_t x) { return trigger_of(x) == Trigger::step; })) set_off(p, p, -1);
    }
    for (size_t n = 1; n < t_.items.size(); ++n)
      if (t_.items[n].floor == p.floor && t_.items[n].cell == p.cell) give(int(n));
    for (int d = 1; d <= 4; ++d) {
      Place n{p.floor, p.cell + facing_step(d)};
      if (n.cell < 0 || n.cell >= cells) continue;
      click(p, n, d);
      walk(p, n);
    }
  }

  void walk(Place from, Place n) {
    bool up = false, down = false, enter = false;
    for_each_type(types(n), [&](uint8_t x) {
      up |= x == 201;
      down |= x == 202;
      enter |= party_may_enter(x);
    });
    if (up && n.floor + 1 < floor_count) arrive(from, {n.floor + 1, n.cell}, "the stairs up at " + place_name(n));
    if (down && n.floor > 0) arrive(from, {n.floor - 1, n.cell}, "the stairs down at " + place_name(n));
    if (enter) arrive(from, n, "");
  }

  void click(Place from, Place n, int d) {
    const TypeSet ts = types(n);
    const int f = n.floor;
    bool record = false;
    for_each_type(ts, [&](uint8_t t) {
      int facing = click_facing(t);
      if (facing == 0 || facing == d) record = true;
      if (t == 122) talk(from, n);
      if (t == 130) grow(f, n.cell, 134);
      if (t == 135) grow(f, n.cell, 139);
      if ((t == 140 || t == 141) && door_tool()) grow(f, n.cell, 0);
      if (t == 198 && n.cell + facing_step(d) >= 0 && n.cell + facing_step(d) < cells &&
          types({f, n.cell + facing_step(d)})[0])
        grow(f, n.cell, 0);
      if (t >= 165 && t <= 168 && t - 164 == d && (reach.icons & std::bitset<96>(0xF00)).any()) add_icon(7);
      if ((t > 150 && t <= 158) || (t > 168 && t <= 176)) grow(f, n.cell, uint8_t(t <= 154 || (t > 168 && t <= 172) ? t + 4 : t - 4));
      if (t >= 215 && t <= 230)
        for (int k = 0; k < 4; ++k) grow(f, n.cell, uint8_t(215 + 4 * k + (t - 215) % 4));
    });
    if (record) set_off(from, n, n.cell);
  }

  bool door_tool() const {
    for (size_t i = 1; i < t_.items.size(); ++i)
      if (reach.items[i] && t_.items[i].kind == 71) return true;
    return false;
  }

  void talk(Place from, Place figure) {
    const auto& ev = t_.floors[size_t(figure.floor)];
    if (!ev) return;
    if (first_[size_t(figure.floor)][size_t(figure.cell)] >= 0) return set_off(from, figure, figure.cell);
    for (const auto& c : ev->conversations) {
      if (c.floor != figure.floor || c.cell != figure.cell) continue;
      for (int k = 0; k < 3; ++k) {
        if (c.leaves[size_t(k)] == 1) grow(figure.floor, figure.cell, 0);
        int a = c.answer_event[size_t(k)];
        if (a < 0 || a >= int(ev->answer_events.size())) continue;
        const EventRecord& e = ev->answer_events[size_t(a)];
        if (e.floor == figure.floor && e.cell == figure.cell)
          apply(from, figure.floor, e, figure.cell, "answer event " + std::to_string(a) + " of " + conversation_file(figure.floor));
      }
      return;
    }
  }

  void set_off(Place from, Place at, int ahead) {
    int r = first_[size_t(at.floor)][size_t(at.cell)];
    if (r < 0) return;
    apply(from, at.floor, t_.floors[size_t(at.floor)]->records[size_t(r)], ahead,
          "record " + std::to_string(r) + " of " + event_file(at.floor));
  }

  bool met(const Effect& fx, const std::string& who) {
    bool icons = fx.needs_icons.empty();
    for (int icon : fx.needs_icons) icons |= icon >= 0 && icon < 96 && reach.icons[size_t(icon)];
    bool item = fx.needs_item == 0 || (fx.needs_item > 0 && fx.needs_item < item_count && reach.items[size_t(fx.needs_item)]);
    if (icons && item) return true;
    if (!recording_) return false;  // it may still come
    std::string what;
    if (!icons) {
      what = "an item of icon";
      for (size_t i = 0; i < fx.needs_icons.size(); ++i) what += (i ? " or " : " ") + std::to_string(fx.needs_icons[i]);
    } else {
      what = "item " + std::to_string(fx.needs_item);
    }
    unmet.insert(who + " wants " + what + " in the hand, which the party never gets");
    return false;
  }

  void apply(Place from, int f, const EventRecord& e, int ahead, const std::string& who) {
    const Effect fx = effect_of(e, ahead);
    if (!met(fx, who + " (" + place_name({f, e.cell}) + ")")) return;
    if (recording_ && fx.special == 50) reach.ending.push_back(from);
    for (const auto& w : fx.writes) grow(f, w.cell, w.type);
    if (e.kind == 1 || e.kind == 24) {
      const int n = e.kind == 1 ? 4 : 2;
      TypeSet all;
      for (int i = 0; i < n; ++i)
        if (e.p[size_t(i)] >= 0 && e.p[size_t(i)] < cells) all |= types({f, e.p[size_t(i)]});
      for (int i = 0; i < n; ++i) for_each_type(all, [&](uint8_t x) { grow(f, e.p[size_t(i)], x); });
    }
    for (int m : fx.moves) arrive(from, {f, m}, "the move of " + who);
    if (fx.push_direction >= 0)
      for (int d = 1; d <= 4; ++d)
        if (fx.push_direction == 0 || fx.push_direction == d)
          arrive(from, {f, e.cell + facing_step(d)}, "the push of " + who);
    for (int item : fx.items) give(item);
    for (int item : fx.icon_sources)
      if (item > 0 && item < int(t_.items.size())) add_icon(t_.items[size_t(item)].icon);
    if (e.kind == 25 && reach.icons[11]) {
      if (e.p[0] == 2) add_icon(14);
      if (e.p[0] == 3) add_icon(13);
    }
  }

  const GameTables& t_;
  std::array<std::array<int, cells>, floor_count> first_{};
  std::deque<Place> queue_;
  bool changed_ = false;
  bool recording_ = false;
};

// The records and answers that run special event 50.
std::vector<std::pair<Place, std::string>> ending_records(const GameTables& t) {
  std::vector<std::pair<Place, std::string>> out;
  for (int f = 0; f < floor_count; ++f) {
    const auto& ev = t.floors[size_t(f)];
    if (!ev) continue;
    for (size_t r = 0; r < ev->records.size(); ++r) {
      const auto& e = ev->records[r];
      if (e.floor == f && e.kind == 16 && e.p[0] == 50) out.push_back({{f, e.cell}, "record " + std::to_string(r) + " of " + event_file(f)});
    }
    for (size_t r = 0; r < ev->answer_events.size(); ++r) {
      const auto& e = ev->answer_events[r];
      if (e.floor == f && e.kind == 16 && e.p[0] == 50)
        out.push_back({{f, e.cell}, "answer event " + std::to_string(r) + " of " + conversation_file(f)});
    }
  }
  return out;
}

std::string floors_never_reached(const Reach& reach) {
  std::string list;
  for (int f = 0; f < floor_count; ++f)
    if (reach.stand[size_t(f)].none()) list += (list.empty() ? "" : ", ") + std::to_string(f);
  return list;
}

// The one-way ways into places from which the ending is out of reach.
std::vector<std::string> traps(const Search& s) {
  std::array<std::bitset<cells>, floor_count> good{};
  std::map<std::pair<int, int>, std::vector<size_t>> into;
  for (size_t i = 0; i < s.edges.size(); ++i) into[{s.edges[i].to.floor, s.edges[i].to.cell}].push_back(i);
  std::deque<Place> todo(s.reach.ending.begin(), s.reach.ending.end());
  for (Place p : todo) good[size_t(p.floor)][size_t(p.cell)] = true;
  while (!todo.empty()) {
    Place p = todo.front();
    todo.pop_front();
    for (size_t i : into[{p.floor, p.cell}]) {
      Place q = s.edges[i].from;
      if (good[size_t(q.floor)][size_t(q.cell)]) continue;
      good[size_t(q.floor)][size_t(q.cell)] = true;
      todo.push_back(q);
    }
  }
  std::vector<std::string> out;
  std::set<std::string> said;
  for (const Edge& e : s.edges) {
    bool from_good = good[size_t(e.from.floor)][size_t(e.from.cell)];
    bool to_good = good[size_t(e.to.floor)][size_t(e.to.cell)];
    if (!from_good || to_good) continue;
    std::string way = e.how.empty() ? "walking from " + place_name(e.from) : e.how;
    std::string line = way + " leads to " + place_name(e.to) + ", from where the ending cannot be reached";
    if (said.insert(line).second) out.push_back(line);
  }
  return out;
}

}  // namespace

std::string place_name(Place p) { return "floor " + std::to_string(p.floor) + " " + cell_name(p.cell); }

Reach search(const GameTables& tables) {
  Search s(tables);
  s.run();
  return s.reach;
}

std::vector<std::string> campaign_findings(const GameTables& tables, const std::vector<Requirement>& required) {
  std::vector<std::string> out;
  if (!tables.maps) return {"the floor maps are missing"};
  Search s(tables);
  s.run();
  const Reach& r = s.reach;
  auto why = [&] {
    std::vector<std::string> lines;
    if (auto never = floors_never_reached(r); !never.empty()) lines.push_back("  floors never reached: " + never);
    for (const auto& u : s.unmet) lines.push_back("  " + u);
    return lines;
  };
  bool short_of_something = false;
  if (r.ending.empty()) {
    short_of_something = true;
    auto records = ending_records(tables);
    if (records.empty()) out.push_back("the ending cannot be reached: no event record runs special event 50");
    for (const auto& [p, who] : records)
      out.push_back("the ending cannot be reached: special event 50 of " + who + " at " + place_name(p) + " is never set off");
  }
  for (const auto& q : required) {
    bool ok = q.kind == Requirement::item ? q.value > 0 && q.value < item_count && r.items[size_t(q.value)]
                                          : q.value >= 0 && q.value < floor_count && r.stand[size_t(q.value)].any();
    if (ok) continue;
    short_of_something = true;
    out.push_back(q.label + (q.kind == Requirement::item ? " (item " : " (floor ") + std::to_string(q.value) +
                  ") cannot be reached");
  }
  if (short_of_something) {
    auto lines = why();
    out.insert(out.end(), lines.begin(), lines.end());
    return out;
  }
  return traps(s);
}

std::vector<int> shortest_walk(const Reach& reach, int floor, int from, int to) {
  if (floor < 0 || floor >= floor_count || from < 0 || from >= cells || to < 0 || to >= cells) return {};
  auto open = [&](int c) {
    return may_hold(reach.types[size_t(floor)][size_t(c)],
                    [](uint8_t x) { return party_may_enter(x) || x == 130 || x == 135 || x == 201 || x == 202; });
  };
  std::array<int, cells> back;
  back.fill(-1);
  back[size_t(from)] = from;
  std::deque<int> todo{from};
  while (!todo.empty() && back[size_t(to)] < 0) {
    int c = todo.front();
    todo.pop_front();
    for (int d = 1; d <= 4; ++d) {
      int n = c + facing_step(d);
      if (!is_interior(n) || back[size_t(n)] >= 0 || !open(n)) continue;
      back[size_t(n)] = c;
      todo.push_back(n);
    }
  }
  if (back[size_t(to)] < 0) return {};
  std::vector<int> walk{to};
  while (walk.back() != from) walk.push_back(back[size_t(walk.back())]);
  std::reverse(walk.begin(), walk.end());
  return walk;
}

}  // namespace datacheck
