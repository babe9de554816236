// The party panel: faces and their timers, the bars' lengths and places,
// the spell icons, damage_hero, and the load of the portrait sheets.
#include "game/party/party_panel.h"
#include "game/sound_effects.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "game/party/party.h"
#include "lib/dsp_driver.h"
#include "lib/ems_store.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/video.h"
#include "platform/ems.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "records/hero_codec.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"

namespace {

using records::Hero;

constexpr int slots[3] = {8, 14, 15};
constexpr uint8_t panel_colour = 0xEE;  // buffer 4 before anything is drawn

// The sheet of hero h: face e is all colour 1 + 10h + e, spell icon s is all
// colour 100 + 16h + s, so every drawn pixel tells whose sheet and which
// picture it came from.
uint8_t face_colour(int hero, int expression) { return uint8_t(1 + 10 * hero + expression); }
uint8_t icon_colour(int sheet, int spell) { return uint8_t(100 + 16 * sheet + spell); }

std::vector<uint8_t> portrait_sheet(int hero) {
  std::vector<uint8_t> sheet(lib::EMS_SLOT_BYTES, 0);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 320; ++x)
      sheet[size_t(y * 320 + x)] = y < 32 ? face_colour(hero, x / 32) : y < 48 ? icon_colour(hero, x / 20) : 0;
  return sheet;
}

uint8_t* buffer(int n) { return lib::surface_base(lib::surface_segment(lib::ScreenBufferId(n))); }
uint8_t pixel(int n, int x, int y) { return buffer(n)[y * 320 + x]; }

// True when every pixel of the w x h rectangle at (x, y) of buffer 4 is c.
bool area_is(int x, int y, int w, int h, uint8_t c) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (pixel(4, x + i, y + j) != c) return false;
  return true;
}

bool shows_face(int hero, int expression) {
  return area_is(game::panel_face_x[size_t(hero)], 144, 31, 32, face_colour(hero, expression));
}
bool face_untouched(int hero) { return area_is(game::panel_face_x[size_t(hero)], 144, 31, 32, panel_colour); }

Hero living(int16_t hp = 30, uint8_t sex = 1) {
  Hero h;
  h.sex = sex;
  h.hit_points = hp;
  h.hit_points_max = 40;
  h.magic = 20;
  h.magic_max = 40;
  h.face_x = 32;
  return h;
}

class PartyPanel : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    saved_glyphs_ = lib::font_glyphs;
    platform::keyboard::clear();
    ASSERT_EQ(lib::ems_init(), 1);
    for (int h = 0; h < 3; ++h) put_sheet(slots[h], portrait_sheet(h));
    fresh_panel();
  }

  void TearDown() override {
    lib::font_glyphs = saved_glyphs_;
    game::party = {};
    game::last_sound_request = -1;
    lib::sb_playing = 0;
    MachineTest::TearDown();
  }

  // The party and the panel as each case starts from.
  static void fresh_panel() {
    game::party = {living(), living(), living()};
    for (int h = 0; h < 3; ++h) game::party[size_t(h)].portrait_slot = uint8_t(slots[h]);
    std::fill(buffer(4), buffer(4) + 0x10000, panel_colour);
    paint_kit_pieces();
    // Every digit and the minus a solid 5 x 8 block, so a drawn number is easy to find.
    lib::font_glyphs.fill(0);
    for (int ch : {'-', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})
      for (int row = 0; row < 8; ++row) lib::font_glyphs[size_t(ch * 8 + row)] = 0x1F;
    game::last_sound_request = -1;
    lib::sb_playing = 0;
  }

  static void put_sheet(int slot, const std::vector<uint8_t>& bytes) {
    lib::ems_map_or_exit(slot, 0);
    std::copy(bytes.begin(), bytes.end(), platform::mem::at(platform::ems::frame_segment, 0));
  }

  // The bar background is colour 40, the strips 60 + row (hit points) and
  // 90 + row (magic), so a copied strip shows which of its rows it took.
  static void paint_kit_pieces() {
    std::fill(buffer(2), buffer(2) + 64000, 1);
    for (int y = 0; y < 34; ++y)
      for (int x = 0; x < 13; ++x) buffer(2)[(91 + y) * 320 + 301 + x] = 40;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 5; ++x) {
        buffer(2)[(143 + y) * 320 + 314 + x] = uint8_t(60 + y);
        buffer(2)[(92 + y) * 320 + 314 + x] = uint8_t(90 + y);
      }
  }

  std::array<uint8_t, lib::font_bytes> saved_glyphs_{};
};

// ---- bars ----

struct BarCase {
  int16_t value, maximum;
  int length;
};

TEST(BarLength, SinglePrecisionTruncatedThenClamped) {
  const BarCase cases[] = {
      {50, 64, 26},    // 78.125 % -> 78 / 3
      {9, 30, 9},      // exact arithmetic would give 10
      {9, 60, 4},      // exact 5
      {21, 28, 25},    // double precision gives 24
      {100, 100, 32},  // 33 before the clamp
      {64, 64, 32},
      {96, 100, 32},   // nearly full looks full
      {93, 100, 31},
      {5, 100, 1},     // below 6 %
      {6, 100, 2},
      {0, 64, 1},      // a dead hero still shows a pixel
      {-7, 64, 1},
      {200, 100, 32},  // above the maximum
      {32767, 1, 32},
      {0, 0, 1},       // no maximum: no division by zero
      {25, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::bar_length(c.value, c.maximum), c.length) << c.value << " / " << c.maximum;
}

// The length of the strip at column x of buffer 4: rows counted up from 175
// that hold strip colours (first..first+31), each the strip's row that the
// copy from its top gives.
int drawn_strip(int x, uint8_t first) {
  int n = 0;
  while (n < 40 && pixel(4, x, 175 - n) >= first && pixel(4, x, 175 - n) < first + 32) ++n;
  for (int k = 0; k < n; ++k)
    if (pixel(4, x, 176 - n + k) != first + k) return -1;  // not copied from the strip's top
  return n;
}

TEST_F(PartyPanel, BarsStandOnRowOneSeventyFiveOverTheirBackground) {
  game::party[0].hit_points = 0;  // dead
  game::party[1].hit_points = 50, game::party[1].hit_points_max = 64;
  game::party[1].magic = 9, game::party[1].magic_max = 30;
  game::party[2].hit_points = 500;  // over the maximum
  game::party[2].magic = 1;
  game::draw_party_bars();
  const int hp[3] = {1, 26, 32}, magic[3] = {16, 9, 1};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn_strip(game::hp_bar_x[i], 60), hp[i]);
    EXPECT_EQ(drawn_strip(game::magic_bar_x[i], 90), magic[i]);
    // The background frames both bars, one pixel around them, from row 143.
    const int left = game::hp_bar_x[i] - 1;
    EXPECT_EQ(pixel(4, left, 143), 40);
    EXPECT_EQ(pixel(4, left + 12, 176), 40);
    EXPECT_EQ(pixel(4, left - 1, 150), panel_colour);
    EXPECT_EQ(pixel(4, left + 13, 150), panel_colour);
    EXPECT_EQ(pixel(4, left, 142), panel_colour);
    EXPECT_EQ(pixel(4, left, 177), panel_colour);
    EXPECT_EQ(pixel(4, game::hp_bar_x[i], 175 - hp[i]), 40) << "background above the strip";
  }
  // Hero 1's 26 pixels start at (117, 150).
  EXPECT_EQ(pixel(4, 117, 150), 60);
  EXPECT_EQ(pixel(4, 121, 150), 60);
  EXPECT_EQ(pixel(4, 122, 150), 40);
}

// ---- faces ----

TEST_F(PartyPanel, SetFaceDrawsTheSelectedHeroesOnlyAndKeepsTheirTimers) {
  game::party[1].hit_points = 0;
  for (auto& h : game::party) h.face_timer = 9;
  game::set_face(1, game::face_alarmed, 0);
  EXPECT_TRUE(face_untouched(0));
  EXPECT_TRUE(shows_face(1, 4)) << "dead heroes too";
  EXPECT_TRUE(face_untouched(2));
  EXPECT_EQ(game::party[1].face_x, 128);
  EXPECT_EQ(pixel(4, 85 + 31, 150), panel_colour) << "a face is 31 wide";
  EXPECT_EQ(pixel(4, 85, 176), panel_colour) << "and 32 high";

  game::set_face(game::all_heroes, game::face_pleased, 0);
  for (int h = 0; h < 3; ++h) {
    EXPECT_TRUE(shows_face(h, 3)) << h;
    EXPECT_EQ(game::party[size_t(h)].face_x, 96);
    EXPECT_EQ(game::party[size_t(h)].face_timer, 9);
  }
}

TEST_F(PartyPanel, KeepRedrawsTheFaceShownAndMendsAWildColumn) {
  game::party[0].face_x = 224;
  game::party[1].face_x = 1000;  // from a damaged save game
  game::party[2].face_x = 33;
  game::set_face(game::all_heroes, game::face_hurt, 1);
  EXPECT_TRUE(shows_face(0, 7));
  EXPECT_TRUE(shows_face(1, 1));
  EXPECT_TRUE(shows_face(2, 1));
  EXPECT_EQ(game::party[0].face_x, 224);
  EXPECT_EQ(game::party[1].face_x, 32);
  // Any keep other than 1 draws the expression.
  game::set_face(0, game::face_hurt, 2);
  EXPECT_TRUE(shows_face(0, 8));
}

TEST_F(PartyPanel, SetFaceForSkipsTheDeadAndStartsTheTimer) {
  game::party[1].hit_points = 0;
  game::party[1].face_timer = 3;
  game::set_face_for(game::all_heroes, game::face_alarmed, 20);
  EXPECT_TRUE(shows_face(0, 4));
  EXPECT_TRUE(face_untouched(1));
  EXPECT_TRUE(shows_face(2, 4));
  EXPECT_EQ(game::party[0].face_timer, 20);
  EXPECT_EQ(game::party[1].face_timer, 3);
  EXPECT_EQ(game::party[1].face_x, 32);
  EXPECT_EQ(game::party[2].face_timer, 20);
  game::set_face_for(2, game::face_pleased, 5);
  EXPECT_TRUE(shows_face(0, 4));
  EXPECT_TRUE(shows_face(2, 3));
  EXPECT_EQ(game::party[0].face_timer, 20);
  EXPECT_EQ(game::party[2].face_timer, 5);
}

TEST_F(PartyPanel, AnExpiredFaceTimerShowsTheNormalOrTheSickFace) {
  game::party[0].face_timer = 1;
  game::party[1].face_timer = 1, game::party[1].poison = 2;
  game::party[2].face_timer = 2, game::party[2].illness = 1;
  game::count_down_hero_timers();
  EXPECT_TRUE(shows_face(0, 1));
  EXPECT_TRUE(shows_face(1, 5));
  EXPECT_TRUE(face_untouched(2)) << "one frame to go";
  EXPECT_EQ(game::party[2].face_timer, 1);
  game::count_down_hero_timers();
  EXPECT_TRUE(shows_face(2, 5));
  EXPECT_EQ(game::party[2].face_timer, 0);
  std::fill(buffer(4), buffer(4) + 64000, panel_colour);
  game::count_down_hero_timers();
  for (int h = 0; h < 3; ++h) EXPECT_TRUE(face_untouched(h)) << "no timer, no redraw";
}

// ---- spell icons ----

TEST_F(PartyPanel, SpellIconsComeFromHeroZerosSheet) {
  game::party[0].spells[1] = 7, game::party[0].selected_spell = 1;
  game::party[1].spells[3] = 15, game::party[1].selected_spell = 3;
  game::party[2].spells[1] = 12;  // selected: entry 0, no spell
  game::party[2].hit_points = 0;  // the dead keep their icon
  game::draw_spell_icons();
  const int icons[3] = {7, 15, 0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(area_is(game::spell_icon_x[i], 160, 20, 16, icon_colour(0, icons[i]))) << i;
    EXPECT_EQ(pixel(4, game::spell_icon_x[i] + 20, 165), panel_colour);
    EXPECT_EQ(pixel(4, game::spell_icon_x[i], 176), panel_colour);
  }
}

TEST_F(PartyPanel, ASpellOutsideTheTableShowsIconZero) {
  game::party[0].selected_spell = 40;  // past the 16 entries
  game::party[1].spells[2] = 200, game::party[1].selected_spell = 2;
  game::party[2].spells[0] = 16;
  game::draw_spell_icons();
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(area_is(game::spell_icon_x[i], 160, 20, 16, icon_colour(0, 0))) << i;
}

// ---- damage ----

// Pixels of the damage number's colour in the hero's face box.
int number_pixels(int hero) {
  int n = 0;
  for (int y = 144; y < 176; ++y)
    for (int x = 0; x < 31; ++x) n += pixel(4, game::panel_face_x[size_t(hero)] + x, y) == 31;
  return n;
}

struct DamageCase {
  const char* label;
  int16_t hp[3];
  uint8_t sex[3];
  uint8_t target;
  int16_t damage;
  int struck;  // the hero who takes it
  int16_t hp_after;
  int sound;
};

TEST_F(PartyPanel, DamageHurtsTheFirstLivingHeroFromTheOneNamed) {
  const DamageCase cases[] = {
      {"alive", {40, 30, 30}, {1, 0, 1}, 0, 10, 0, 30, 26},
      {"female", {40, 30, 30}, {1, 0, 1}, 1, 4, 1, 26, 27},
      {"passed_on", {0, 30, 30}, {1, 0, 1}, 0, 10, 1, 20, 27},
      {"wraps_round", {30, 0, 0}, {1, 0, 0}, 1, 5, 0, 25, 26},
      {"zero_damage_still_hurts", {40, 30, 30}, {0, 1, 1}, 2, 0, 2, 30, 26},
      {"heals_without_wrapping", {40, 30, 32000}, {1, 1, 1}, 2, -32768, 2, 32767, 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fresh_panel();
    for (size_t i = 0; i < 3; ++i) game::party[i].hit_points = c.hp[i], game::party[i].sex = c.sex[i];
    game::damage_hero(c.target, c.damage);
    for (int i = 0; i < 3; ++i) {
      const Hero& h = game::party[size_t(i)];
      if (i != c.struck) {
        EXPECT_EQ(h.hit_points, c.hp[i]) << i;
        EXPECT_TRUE(face_untouched(i)) << i;
        continue;
      }
      EXPECT_EQ(h.hit_points, c.hp_after);
      EXPECT_EQ(h.face_x, 256) << "the hurt face";
      EXPECT_EQ(h.face_timer, 30);
      EXPECT_EQ(pixel(4, game::panel_face_x[size_t(i)], 144), face_colour(i, 8));
      EXPECT_GT(number_pixels(i), 0) << "the damage shows over the face";
      EXPECT_EQ(pixel(4, game::panel_face_x[size_t(i)] + 4, 166), 31);
      EXPECT_EQ(drawn_strip(game::hp_bar_x[size_t(i)], 60), game::bar_length(c.hp_after, 40)) << "bars redrawn";
    }
    EXPECT_EQ(game::last_sound_request, c.sound);
  }
}

TEST_F(PartyPanel, ABlowToZeroKillsAndTheDeadFaceCoversTheNumber) {
  game::party[1].hit_points = 5;
  game::party[1].face_timer = 12;
  game::damage_hero(1, 10);
  const Hero& h = game::party[1];
  EXPECT_EQ(h.hit_points, 0);
  EXPECT_EQ(h.magic, 0);
  EXPECT_EQ(h.face_x, 224);
  EXPECT_EQ(h.face_timer, 0);
  EXPECT_TRUE(shows_face(1, 7)) << "no number left over the dead face";
  EXPECT_EQ(drawn_strip(game::hp_bar_x[1], 60), 1);
  EXPECT_EQ(drawn_strip(game::magic_bar_x[1], 90), 1);
  EXPECT_EQ(game::last_sound_request, 26);
}

TEST_F(PartyPanel, ABlowOnAnAllDeadPartyLandsOnTheHeroNamed) {
  for (auto& h : game::party) h.hit_points = 0;
  game::party[2].sex = 0;
  game::damage_hero(2, 3);
  EXPECT_EQ(game::party[2].hit_points, 0);
  EXPECT_TRUE(shows_face(2, 7));
  EXPECT_TRUE(face_untouched(0));
  EXPECT_TRUE(face_untouched(1));
  EXPECT_EQ(game::last_sound_request, 27) << "the cry is still heard";
}

TEST_F(PartyPanel, TheHurtCryDoesNotCutASoundThatIsPlaying) {
  lib::sb_playing = 1;  // a sound the card is playing
  game::damage_hero(0, 3);
  EXPECT_EQ(game::last_sound_request, -1);
  EXPECT_EQ(game::party[0].hit_points, 27);
  EXPECT_TRUE(area_is(10, 144, 4, 22, face_colour(0, 8)));
}

TEST_F(PartyPanel, NoSuchHeroTakesNoBlow) {
  const auto before = game::party;
  game::damage_hero(3, 10);
  game::damage_hero(255, 10);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(game::party[i].hit_points, before[i].hit_points);
  EXPECT_EQ(game::last_sound_request, -1);
}

// ---- the portrait sheets of load_party ----

class PortraitLoad : public PartyPanel {
 protected:
  void SetUp() override {
    PartyPanel::SetUp();
    folder.emplace("portraits");
  }
  void TearDown() override {
    folder.reset();
    PartyPanel::TearDown();
  }
  void put(const std::string& name, const std::vector<uint8_t>& bytes) { folder->put(name, bytes); }
  void put_party(std::array<uint8_t, 3> portraits, std::array<uint8_t, 3> slot_numbers) {
    records::Party p{};
    for (size_t i = 0; i < 3; ++i) p[i].portrait = portraits[i], p[i].portrait_slot = slot_numbers[i];
    put("NPARTY.DAT", records::encode_party(p));
  }
  static std::vector<uint8_t> slot_bytes(int slot) {
    auto page = platform::ems::page_contents(uint16_t(lib::ems_handle), uint16_t(slot));
    return {page.begin(), page.begin() + lib::EMS_SLOT_BYTES};
  }
  static std::vector<uint8_t> picture(uint8_t salt, size_t size) {
    std::vector<uint8_t> v(size);
    for (size_t i = 0; i < size; ++i) v[i] = uint8_t(i * 7 + salt);
    return v;
  }
  std::optional<test_support::ScratchFolder> folder;
};

TEST_F(PortraitLoad, EachHeroGetsHisSheetInHisSlot) {
  put_party({0, 5, 12}, {34, 16, 39});
  put("CHARA0.PIC", picture(1, 16000));
  put("CHARA5.PIC", picture(2, 20000));  // a long file fills the slot and stops there
  put("CHARA12.PIC", picture(3, 16000));  // no range check on the portrait number
  game::load_party();
  EXPECT_EQ(slot_bytes(34), picture(1, 16000));
  EXPECT_EQ(slot_bytes(16), picture(2, 16000));
  EXPECT_EQ(slot_bytes(39), picture(3, 16000));
  EXPECT_STREQ(lib::text_line(0), "CHARA12.PIC") << "the last name stays in text line 0";
}

TEST_F(PortraitLoad, AMissingSheetLeavesTheSlotAsItWas) {
  put_party({3, 1, 2}, {8, 14, 15});
  put("CHARA1.PIC", picture(4, 16000));
  game::load_party();
  EXPECT_EQ(slot_bytes(8), portrait_sheet(0));
  EXPECT_EQ(slot_bytes(14), picture(4, 16000));
  EXPECT_EQ(slot_bytes(15), portrait_sheet(2));
}

TEST_F(PortraitLoad, ASlotPastTheStoreEndsTheProgramInsteadOfWritingMemory) {
  for (uint8_t bad : {uint8_t(40), uint8_t(200), uint8_t(255)}) {
    SCOPED_TRACE(int(bad));
    put_party({0, 0, 0}, {8, bad, 15});
    put("CHARA0.PIC", picture(5, 16000));
    platform::keyboard::push({13, 0x1C});  // the key the failure message waits for
    EXPECT_THROW(game::load_party(), lib::EmsMapFailure);
    EXPECT_EQ(slot_bytes(8), picture(5, 16000)) << "the heroes before it are loaded";
    EXPECT_EQ(slot_bytes(15), portrait_sheet(2)) << "nothing after it";
  }
}

// A sheet bound for a slot the game keeps other things in (a scenery bank,
// a sound, the floors), or for another hero's slot, goes to a free portrait
// slot instead; what the slot held stays.
TEST_F(PortraitLoad, ASlotOfTheGamesOwnOrAnotherHerosGoesToAFreePortraitSlot) {
  struct Case {
    const char* label;
    std::array<uint8_t, 3> slots;
    std::array<uint8_t, 3> settled;
    int lines;
  };
  const Case cases[] = {
      {"delivered", {8, 14, 15}, {8, 14, 15}, 0},
      {"the floors' page", {8, 36, 15}, {8, 14, 15}, 1},
      {"a scenery bank and a sound", {0, 24, 39}, {8, 14, 39}, 2},
      {"twice the same", {16, 16, 8}, {16, 14, 8}, 1},
      {"all zero, as without a party file", {0, 0, 0}, {8, 14, 15}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (int slot : {0, 24, 36}) put_sheet(slot, picture(uint8_t(slot), 16000));
    put_party({0, 1, 2}, c.slots);
    for (int n = 0; n < 3; ++n) put("CHARA" + std::to_string(n) + ".PIC", picture(uint8_t(100 + n), 16000));
    testing::internal::CaptureStderr();
    game::load_party();
    const std::string err = testing::internal::GetCapturedStderr();
    for (size_t h = 0; h < 3; ++h) {
      EXPECT_EQ(game::party[h].portrait_slot, c.settled[h]) << "hero " << h;
      EXPECT_EQ(slot_bytes(c.settled[h]), picture(uint8_t(100 + h), 16000)) << "hero " << h;
    }
    for (int slot : {0, 24, 36}) EXPECT_EQ(slot_bytes(slot), picture(uint8_t(slot), 16000)) << "slot " << slot;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.lines) << err;
  }
}

TEST_F(PortraitLoad, WithoutAPartyFileTheSheetsStillGoToThreePortraitSlots) {
  game::party = {};
  put_sheet(0, picture(9, 16000));
  put("CHARA0.PIC", picture(7, 16000));
  testing::internal::CaptureStderr();
  game::load_party();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(slot_bytes(0), picture(9, 16000)) << "the scenery bank of slot 0 stays";
  for (size_t h = 0; h < 3; ++h) EXPECT_EQ(slot_bytes(game::party[h].portrait_slot), picture(7, 16000));
  EXPECT_NE(err.find("NPARTY.DAT is missing"), std::string::npos) << err;
}

}  // namespace
