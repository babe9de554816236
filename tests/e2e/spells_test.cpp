// Spells and the hero sheet, headless, on floors, items and heroes of the
// tests' own: scrolls learned from the hand, spells chosen on the sheet's
// spell page and cast (the missile, the teleport dialog's mark, jump and
// cancel, the magic sight, the revival), the refusals; a ranged weapon put
// in a hand on the sheet and shot; and pictures of both sheet pages, the
// dialog, the sight, a sparkle, the blast, the revival and both wipes,
// compared with reviewed references.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/test_maps.h"

namespace {

namespace fs = std::filesystem;
using e2e::find_line;
using e2e::first_missing;

constexpr int start = 825;
constexpr int floor_x = 120, floor_y = 100;  // the things on the party's cell
constexpr int spell_page_x = 250, spell_page_y = 50, next_spell_x = 230, next_spell_y = 60;
constexpr int cast_y = 167, attack_y = 152;
constexpr long long cooldown_ms = 1600;  // 100 frames on the fastest processors, and a little more
int portrait_x(int hero) { return 24 + 75 * hero; }
int button_x(int hero) { return 60 + 75 * hero; }
constexpr int portrait_y = 160;

struct Thing {
  int16_t kind, icon, value;
  const char* name;
};

// Everything lies on the start cell, taken in its order (lowest number first).
fs::path spell_floor(const std::string& name, const std::vector<Thing>& things,
                     const std::vector<std::pair<int, uint8_t>>& cells = {},
                     const std::vector<e2e::EventRecord>& events = {}) {
  auto dir = e2e::fresh_data_dir(name);
  auto map = e2e::walled_floors_map();
  for (auto [cell, type] : cells) map[size_t(5 * 900 + cell)] = type;
  e2e::write_map_file(dir, map);
  std::vector<e2e::PlacedItem> items;
  std::vector<std::pair<int, std::string>> names;
  for (size_t i = 0; i < things.size(); ++i) {
    const Thing& t = things[i];
    items.push_back({int(i + 1), t.kind, t.icon, t.value, 5, int16_t(start), int16_t(20 + i)});
    names.push_back({int(20 + i), t.name});
  }
  e2e::write_item_file(dir, items, names);
  e2e::write_monster_file(dir, 5, {});
  e2e::write_event_table(dir, 5, events);
  e2e::sound_on(dir);
  // Hero 0 with magic to spare, hero 1 dead, hero 2 with little magic.
  e2e::change_party_file(dir, {{0, e2e::hero_magic, 600}, {0, e2e::hero_magic_max, 600},
                               {1, e2e::hero_hit_points, 0}, {2, e2e::hero_magic, 10}});
  return dir;
}

constexpr int16_t scroll = 20;
Thing scroll_of(int16_t spell) { return {scroll, 26, spell, "SPRUCHROLLE"}; }

e2e::RunResult run_in(const fs::path& dir, const e2e::Script& s, const fs::path& shots = {}) {
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, s.text()};
  req.cwd = dir;
  req.env = {{"KAVOST_SEED", "1"}};
  if (!shots.empty()) req.env["KAVOST_SHOTS"] = shots.string();
  return e2e::run(req);
}

void take_and_learn(e2e::Script& s, int hero) {
  s.click(floor_x, floor_y).click(portrait_x(hero), portrait_y, true, 300);
}

// The next spell chosen on the hero's sheet; the sheet closed again.
void choose_next_spell(e2e::Script& s, int hero) {
  s.click(portrait_x(hero), portrait_y, false, 300).click(spell_page_x, spell_page_y, false, 300);
  s.click(next_spell_x, next_spell_y, false, 300).click(300, 150, true, 300);
}

void cast(e2e::Script& s, int hero, long long then_ms = 500) { s.click(button_x(hero), cast_y, false, then_ms); }

// --- Learning, choosing and casting -------------------------------------------------

// Hero 0 learns four spells and casts each; hero 2 learns one he cannot pay
// for, hero 1 (dead) has none ready.
e2e::Script spell_walk() {
  e2e::Script s;
  s.wait(1500);
  for (int i = 0; i < 4; ++i) take_and_learn(s, 0);
  take_and_learn(s, 2);
  choose_next_spell(s, 0);
  cast(s, 0, cooldown_ms);                       // GIFTBALL
  choose_next_spell(s, 0);
  cast(s, 0, 300);                               // TELEPORTATION: the dialog
  s.click(50, 60, false, cooldown_ms);           // the mark set here
  s.key("up", 300).key("up", 300);
  cast(s, 0, 300);
  s.click(150, 60, false, cooldown_ms + 1500);   // the jump back
  cast(s, 0, 300);
  s.click(150, 60, true, cooldown_ms);           // cancelled
  choose_next_spell(s, 0);
  cast(s, 0, 1500);                              // MAGISCHE SICHT
  s.click(150, 60, false, cooldown_ms);
  choose_next_spell(s, 0);
  cast(s, 0, 4000);                              // WIEDERBELEBEN
  cast(s, 1, 300);
  choose_next_spell(s, 2);
  cast(s, 2, 300);
  return s;
}

const std::vector<Thing> four_scrolls = {scroll_of(1), scroll_of(10), scroll_of(13), scroll_of(9), scroll_of(1)};

TEST(Spells, LearnedChosenAndCast) {
  auto r = run_in(spell_floor("spell-walk", four_scrolls), spell_walk());
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(first_missing(r, {"status \"ALRIK ZAUBERT GIFTBALL\" 40", "missile launch 825 2 1",
                              "status \"ALRIK ZAUBERT TELEPORTATION\" 40",
                              "status \"ALRIK ZAUBERT TELEPORTATION SETZEN\" 40", "floor 5 825 2",
                              "status \"ALRIK ZAUBERT TELEPORTATION\" 40",
                              "status \"ALRIK ZAUBERT TELEPORTATION NICHT\" 40",
                              "status \"ALRIK ZAUBERT MAGISCHE SICHT\" 40", "status \"ALRIK ZAUBERT WIEDERBELEBEN\" 40",
                              "open NEX1.PIC found", "status \"KEIN ZAUBER PARAT\" 40",
                              "status \"ZU WENIG MAGISCHE ENERGIE\" 40"}),
            "");
  // The jump: a sparkle, the banks of the mark, the floor, a sparkle.
  const int jump = find_line(r, "floor 5 825 2");
  EXPECT_EQ(first_missing(r, {"effect 1", "open NSC4.PEM found", "open NSC50.PEM found"},
                          find_line(r, "status \"ALRIK ZAUBERT TELEPORTATION SETZEN\"")),
            "");
  EXPECT_EQ(first_missing(r, {"effect 1"}, jump), "");
  EXPECT_EQ(find_line(r, "status \"Laufen unmoeglich\""), -1);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

TEST(SpellsScreenReference, TheSpellPageTheDialogTheSightAndTheRevival) {
  // Each picture on a run of its own up to its moment.
  struct Shot {
    const char* name;
    const char* shows;
    std::function<void(e2e::Script&)> until;
  };
  auto learned = [](e2e::Script& s) {
    s.wait(1500);
    for (int i = 0; i < 4; ++i) take_and_learn(s, 0);
  };
  const std::vector<Shot> shots = {
      {"sheet_spells", "the spell page of ALRIK: GIFTBALL, cost 20, entry 1, the equipment page's values",
       [&](e2e::Script& s) {
         learned(s);
         s.click(portrait_x(0), portrait_y, false, 300).click(spell_page_x, spell_page_y, false, 300);
         s.click(next_spell_x, next_spell_y, false, 300).line("move 150 60").wait(100);
       }},
      {"teleport_dialog", "the teleport dialog over the view: here cell 825 floor 6, the mark 825 floor 6",
       [&](e2e::Script& s) {
         learned(s);
         choose_next_spell(s, 0);
         choose_next_spell(s, 0);
         cast(s, 0, 500);
       }},
      {"magic_sight", "the view with the wall ahead lifted, the eye at the left, the map of the slots, the typed words",
       [&](e2e::Script& s) {
         learned(s);
         for (int i = 0; i < 3; ++i) choose_next_spell(s, 0);
         cast(s, 0, 1500);
       }},
      {"revive", "the glow over the dead hero's portrait in the middle",
       [&](e2e::Script& s) {
         learned(s);
         for (int i = 0; i < 4; ++i) choose_next_spell(s, 0);
         s.line("move " + std::to_string(button_x(0)) + " " + std::to_string(cast_y)).wait(50);
         s.line("press left").line("frames 4").line("shot revive").wait(30).line("release left").wait(1500);
       }},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    e2e::Script s;
    shot.until(s);
    if (std::string(shot.name) != "revive") s.line("shot " + std::string(shot.name));
    auto dir = e2e::fresh_dir(std::string("spell-shots-") + shot.name);
    auto r = run_in(spell_floor(std::string("spell-shot-") + shot.name, four_scrolls, {{795, 150}}), s, dir);
    ASSERT_EQ(r.status, 0) << r.stderr_text;
    std::string problem = e2e::check_against_reference(dir / (std::string(shot.name) + ".png"), shot.name, shot.shows);
    EXPECT_TRUE(problem.empty()) << problem;
  }
}

// --- A ranged weapon on the sheet -------------------------------------------------------

const std::vector<Thing> outfit = {
    {101, 5, 12, "KURZBOGEN"}, {11, 20, 2, "LEDERKAPPE"}, {12, 21, 4, "KETTENHEMD"},
    {10, 1, 6, "KURZSCHWERT"}, {103, 5, 7, "ARMBRUST"},
};

// Each thing of the outfit taken from the floor and put on its slot on the
// sheet: the bow in the first hand, the cap, the mail, the sword in the
// second hand; the crossbow ends in the hand over the open sheet.
void dress(e2e::Script& s) {
  s.wait(1500);
  const std::pair<int, int> slots[] = {{20, 70}, {30, 20}, {18, 45}, {78, 60}};
  for (auto [x, y] : slots) {
    s.click(floor_x, floor_y).click(portrait_x(0), portrait_y, false, 300);
    s.click(x, y, false, 300).click(300, 150, true, 300);
  }
  s.click(floor_x, floor_y).click(portrait_x(0), portrait_y, false, 300).line("move 160 100").wait(200);
}

TEST(Spells, ARangedWeaponPutInAHandOnTheSheetShoots) {
  e2e::Script s;
  dress(s);
  s.click(300, 150, true, 300);
  s.click(button_x(0), attack_y, false, cooldown_ms);
  s.click(button_x(0), attack_y, false, 500);
  auto r = run_in(spell_floor("ranged", outfit), s);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(first_missing(r, {"status \"KURZBOGEN\" 40", "status \"LEDERKAPPE\" 40", "status \"KETTENHEMD\" 40",
                              "status \"KURZSCHWERT\" 40", "status \"ARMBRUST\" 40", "missile launch 825 2 1",
                              "missile launch 825 2 1"}),
            "");
  EXPECT_EQ(find_line(r, "status \"KURZBOGEN\" 60"), -1) << "nothing came back out of a slot";
}

// --- Pictures of the sheet, the effects and the wipes --------------------------------

struct Picture {
  const char* name;
  const char* shows;
  std::vector<Thing> things;
  std::vector<std::pair<int, uint8_t>> cells;
  std::vector<e2e::EventRecord> events;
  std::function<void(e2e::Script&)> until;  // the script up to the picture, which it takes
};

constexpr int16_t stone = 60;
constexpr uint8_t entering = 13, wall = 150;
constexpr uint8_t special_event = 16;

TEST(SpellsScreenReference, TheEquipmentPageTheEffectsAndTheWipes) {
  const std::vector<Picture> pictures = {
      {"sheet_equipment",
       "the equipment page of ALRIK: bow and sword in the hands, cap and mail on, attack 14 and armour 6, the "
       "crossbow in the hand with 7 SCHUSS under the view",
       outfit, {}, {}, [](e2e::Script& s) { dress(s); s.line("shot sheet_equipment"); }},
      {"sparkle", "the sparkles of the teleport stone over the view, the faces alarmed",
       {{stone, 28, 705, "SPRUNGSTEIN"}}, {}, {},
       [](e2e::Script& s) {
         s.wait(1500).click(floor_x, floor_y).line("move 24 160").wait(50);
         s.line("press right").line("frames 8").line("shot sparkle").wait(30).line("release right").wait(1000);
       }},
      {"pixel_doubling", "the view after the stone's sparkle at half resolution, the panel as it was",
       {{stone, 28, 705, "SPRUNGSTEIN"}}, {}, {},
       [](e2e::Script& s) {
         s.wait(1500).click(floor_x, floor_y).line("move 24 160").wait(50);
         s.line("press right").line("frames 20").wait(100).line("shot pixel_doubling").line("release right").wait(500);
       }},
      {"enlargement", "the view of the wall ahead enlarged a little over the window after a bump", {},
       {{795, wall}}, {},
       // After the wipe, before the next frame is shown.
       [](e2e::Script& s) { s.wait(1500).line("key up").wait(16).line("shot enlargement").wait(500); }},
      {"blast", "the blast's bolt striking down the right edge of the view, where it aims at the third hero, who lies dead", {},
       {{795, entering}}, {{795, special_event, {1, 1}}},
       [](e2e::Script& s) { s.wait(1500).line("key up").line("frames 7").line("shot blast").wait(1000); }},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    e2e::Script s;
    p.until(s);
    auto dir = e2e::fresh_dir(std::string("effect-shots-") + p.name);
    auto r = run_in(spell_floor(std::string("effect-shot-") + p.name, p.things, p.cells, p.events), s, dir);
    ASSERT_EQ(r.status, 0) << r.stderr_text;
    std::string problem = e2e::check_against_reference(dir / (std::string(p.name) + ".png"), p.name, p.shows);
    EXPECT_TRUE(problem.empty()) << problem;
  }
}

}  // namespace
