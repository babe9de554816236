// Every kind of item used from the hand, headless, on a floor, items and
// monsters of the test's own: the party walks north along a row of things,
// takes each, uses it on the first hero and stows what stays in the hand;
// a lock tool opens the locked door on the way, the teleport stone carries
// the party to a bomb facing three monsters in a line, and at the end the
// backpack shows what the potions became. And a picture of the bomb's blast.
#include <gtest/gtest.h>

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

constexpr int locked_door = 465, stone_target = 190;
constexpr int floor_x = 120, floor_y = 100;     // the things on the party's cell
constexpr int portrait_x = 24, portrait_y = 160;  // the first hero
int strip_x(int entry) { return 30 + 21 * entry; }
constexpr int strip_y = 190;

struct Thing {
  int16_t kind, icon, value;
  int cell;
  const char* name;
};

// North of the start cell, one a cell; the stone and the bomb further on.
const std::vector<Thing> things = {
    {3, 12, 0, 795, "GEGENGIFT"},   {4, 13, 0, 765, "ZAUBERTRANK"}, {5, 14, 0, 735, "HEILTRANK"},
    {6, 15, 0, 705, "HEILKRAUT"},   {2, 16, 30, 675, "BROT"},       {1, 7, 0, 645, "WASSERFLASCHE"},
    {20, 26, 1, 615, "SPRUCHROLLE"}, {20, 26, 1, 585, "SPRUCHROLLE"}, {50, 27, 2, 555, "BILDNIS"},
    {71, 29, 0, 525, "DIETRICH"},   {60, 28, stone_target, 435, "SPRUNGSTEIN"}, {72, 30, 2, stone_target, "BOMBE"},
};

fs::path item_floor(const std::string& name) {
  auto dir = e2e::fresh_data_dir(name);
  auto map = e2e::walled_floors_map();
  map[size_t(5 * 900 + locked_door)] = 140;
  // Barriers beside the monsters' column keep them in line ahead of the
  // stone's target: monsters do not pass type 99, the party does.
  for (int cell = stone_target - 90; cell <= stone_target; cell += 30) {
    map[size_t(5 * 900 + cell - 1)] = 99;
    map[size_t(5 * 900 + cell + 1)] = 99;
  }
  e2e::write_map_file(dir, map);
  std::vector<e2e::PlacedItem> items;
  std::vector<std::pair<int, std::string>> names = {{11, "LEERE FLASCHE"}};
  for (size_t i = 0; i < things.size(); ++i) {
    const Thing& t = things[i];
    items.push_back({int(i + 1), t.kind, t.icon, t.value, 5, int16_t(t.cell), int16_t(20 + i)});
    names.push_back({int(20 + i), t.name});
  }
  e2e::write_item_file(dir, items, names);
  // In line ahead of the stone's target, facing north.
  e2e::write_monster_file(dir, 5, {{stone_target - 30, 50}, {stone_target - 60, 50}, {stone_target - 90, 50}});
  e2e::sound_on(dir);
  return dir;
}

// Ends with the party at the stone's target holding the bomb.
void walk_and_use(e2e::Script& s) {
  s.wait(1000);
  int entry = 0;
  auto stow = [&] { s.click(strip_x(entry++), strip_y); };
  for (int i = 0; i < 9; ++i) {
    s.key("up", 300).click(floor_x, floor_y).click(portrait_x, portrait_y, true, 300);
    if (things[size_t(i)].kind == 50) s.wait(3000).click(310, 10);  // the portrait waits for a click
    if (things[size_t(i)].kind != 2 && i != 6) stow();  // food and the new spell are used up
  }
  // The lock tool where no door is locked, then before the door.
  s.key("up", 300).click(floor_x, floor_y).click(portrait_x, portrait_y, true, 300);
  s.key("up", 300).click(portrait_x, portrait_y, true, 300);
  s.key("up", 300).key("up", 300).click(floor_x, floor_y).click(portrait_x, portrait_y, true, 600);
  s.click(floor_x, floor_y);
}

void reveal_backpack(e2e::Script& s) {
  for (int entry = 0; entry < 7; ++entry) s.click(strip_x(entry), strip_y).click(strip_x(entry), strip_y);
}

TEST(ItemUse, EveryKindFromTheHand) {
  e2e::Script s;
  walk_and_use(s);
  s.click(portrait_x, portrait_y, true, 1500);  // the bomb
  s.click(portrait_x, portrait_y, true, 1500);  // its last charge
  reveal_backpack(s);
  auto r = e2e::run({"dungeon", {KAVOST_LAUNCH_TOKEN}, s.text(), true, {{"KAVOST_SEED", "1"}}, item_floor("item-use")});
  ASSERT_EQ(r.status, 0) << r.stderr_text;

  auto taken = [](const char* name) { return std::string("status \"") + name + "\" 40"; };
  EXPECT_EQ(first_missing(r, {taken("GEGENGIFT"), taken("ZAUBERTRANK"), taken("HEILTRANK"), taken("HEILKRAUT"),
                              "status \"ICH BIN NICHT KRANK\" 40", taken("BROT"), taken("WASSERFLASCHE"),
                              taken("SPRUCHROLLE"), taken("SPRUCHROLLE"), "status \"DENN KENNE ICH SCHON !\" 40",
                              taken("BILDNIS"), taken("DIETRICH"), "status \"FUNKTIONIERT HIER NICHT !!\" 80",
                              taken("SPRUNGSTEIN"), "sound N3.REV ", taken("BOMBE")}),
            "");
  EXPECT_EQ(find_line(r, "status \"Laufen unmoeglich\""), -1) << "every step went, through the opened door too";

  // Two blasts: the first kills the three in line, the second nothing.
  const int bomb = find_line(r, taken("BOMBE"));
  const std::vector<std::string> blast = {"sound 30 ", "open NEXPLO1.PIC found", "open NEXPLO1.PIC found",
                                          "open NEXPLO1.PIC found", "open NEXPLO1.PIC found"};
  std::vector<std::string> first = blast;
  first.insert(first.begin() + 3, "monster killed 1");
  first.insert(first.begin() + 5, "monster killed 2");
  first.push_back("monster killed 3");
  EXPECT_EQ(first_missing(r, first, bomb), "");
  const int second = find_line(r, "sound 30 ", find_line(r, "monster killed 3"));
  ASSERT_GT(second, 0) << "the second charge";
  EXPECT_EQ(first_missing(r, blast, second), "");
  EXPECT_EQ(find_line(r, "monster hurt"), -1) << "the bomb kills outright";

  // What stayed in the hand went into the backpack: three empty flasks, the
  // cure nobody needed, the drink, the known scroll, the picture.
  const int reveal = find_line(r, "status ", second);
  EXPECT_EQ(first_missing(r,
                          {"status \"LEERE FLASCHE\" 60", "status \"LEERE FLASCHE\" 60", "status \"LEERE FLASCHE\" 60",
                           "status \"HEILKRAUT\" 60", "status \"WASSERFLASCHE\" 60", "status \"SPRUCHROLLE\" 60",
                           "status \"BILDNIS\" 60"},
                          reveal),
            "");
  EXPECT_EQ(r.trace.back(), "exit 0");
}

TEST(ItemUseScreenReference, TheBombsBlast) {
  e2e::Script s;
  walk_and_use(s);
  // Held: the frame shows and reads the press, the bomb's four frames
  // follow at once, and the picture waits for the release.
  s.line("move 24 160").wait(50).line("press right").line("frames 5").line("shot bomb_blast").wait(30).line("release right").wait(1500);
  auto shots = e2e::fresh_dir("bomb-shots");
  auto r = e2e::run({"dungeon", {KAVOST_LAUNCH_TOKEN}, s.text(), true,
                     {{"KAVOST_SEED", "1"}, {"KAVOST_SHOTS", shots.string()}}, item_floor("bomb-blast")});
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  ASSERT_GE(find_line(r, "monster killed 3"), 0);
  std::string problem =
      e2e::check_against_reference(shots / "bomb_blast.png", "bomb_blast", "the bomb's last frame: a small flash amid the bang over the view, no monster left ahead; the strip holds the stowed things");
  EXPECT_TRUE(problem.empty()) << problem;
}

}  // namespace
