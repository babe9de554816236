// The sprite banks of the view: each fits its EMS slot and holds every
// sprite the view draws from it, and every sprite drawn at each of its
// places stays inside the view window, or reaches past it only where the
// view puts the panel back over it afterwards.
#include "tools/datagen/scenery/scenery_banks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/view/view_bank_places.h"

namespace datagen::scenery {
namespace {

struct Span {
  int left, right;  // screen columns, both included
};

constexpr int window_left = 32, window_right = 207, window_bottom = 119;

// The panel strips the view copies back after a sprite, by the sprite's
// bank and place (slots 6, 11, 16, 7, 12, 17, 8, 13, 18).
std::vector<Span> strips_after(int bank, int place, bool front) {
  if (bank == game::scenery_objects_bank) {
    if (place == 2) return {{10, 31}};
    if (place == 7) return {{208, 227}};
    if (place == 8) return {{208, 247}};
  }
  if (bank == game::wall_scenery_bank && front) {
    if (place == 1) return {{15, 31}};
    if (place == 7) return {{208, 227}};
  }
  return {};
}

bool covered(int x, const std::vector<Span>& strips) {
  for (const auto& s : strips)
    if (x >= s.left && x <= s.right) return true;
  return false;
}

struct Placed {
  int bank;
  const game::BankPlaces* places;
  bool front;
  int sprite_offset;
};

void expect_inside(const std::vector<Canvas>& sprites, const Placed& p, const std::string& what) {
  for (int place = 0; place < 9; ++place) {
    const game::BankPlace& at = (*p.places)[size_t(place)];
    if (at.sprite < 0) continue;
    int sprite = at.sprite + p.sprite_offset;
    ASSERT_LT(sprite, int(sprites.size())) << what;
    const Canvas& c = sprites[size_t(sprite)];
    auto strips = strips_after(p.bank, place, p.front);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        if (c.at(x, y) == 0) continue;
        int sx = at.x + x, sy = at.y + y;
        bool inside = sx >= window_left && sx <= window_right && sy <= window_bottom;
        ASSERT_TRUE(inside || (sy <= window_bottom && covered(sx, strips)))
            << what << " sprite " << sprite << " at place " << place << " reaches " << sx << ", " << sy;
      }
  }
}

TEST(SceneryBanks, EachBankFitsItsSlotAndHoldsTheSpritesTheViewDraws) {
  const std::vector<std::pair<std::string, size_t>> expected = {{"NSC50.PEM", 3}, {"NSC4.PEM", 18}, {"NSC60.PEM", 3},
                                                                {"NKISTE.PEM", 3}, {"NTELE.PEM", 6},
                                                                {"NKNALL.PEM", 4}, {"NF.PEM", 5}};
  auto files = scenery_bank_files();
  ASSERT_EQ(files.size(), expected.size());
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].name);
    EXPECT_EQ(files[i].name, expected[i].first);
    const Bytes& b = files[i].bytes;
    ASSERT_LE(b.size(), sprite_bank_max_bytes);
    // The offset table: the first sprite begins right after it.
    size_t first = size_t(b[0] | b[1] << 8);
    EXPECT_EQ(first, 2 * expected[i].second);
    for (size_t k = 0; k < expected[i].second; ++k) {
      size_t at = size_t(b[2 * k] | b[2 * k + 1] << 8);
      ASSERT_LT(at + 2, b.size());
      EXPECT_GT(b[at] * b[at + 1], 0) << "sprite " << k << " is empty";
      EXPECT_LE(at + 2 + size_t(b[at] * b[at + 1]), b.size());
    }
  }
}

TEST(SceneryBanks, SpritesStayInTheWindowOrUnderTheirPanelStrips) {
  auto figures = paint_figures();
  expect_inside(figures, {game::scenery_objects_bank, &game::scenery_object_places, false, 0}, "figure");
  auto tombs = paint_sarcophagi();
  expect_inside(tombs, {game::scenery_objects_bank, &game::scenery_object_places, false, 0}, "sarcophagus");
  auto chests = paint_chests();
  expect_inside(chests, {game::floor_object_bank, &game::floor_object_places, false, 0}, "chest");
  auto squares = paint_event_squares();
  for (int frame = 0; frame < 2; ++frame)
    expect_inside(squares, {game::event_square_bank, &game::event_square_places, false, frame}, "event square");
  auto crypt = paint_crypt_decorations();
  for (int family : {0, game::wall_scenery_second_family}) {
    expect_inside(crypt, {game::wall_scenery_bank, &game::wall_scenery_front_places, true, family}, "front");
    expect_inside(crypt, {game::wall_scenery_bank, &game::wall_scenery_side_places, false, family}, "side");
  }
}

TEST(SceneryBanks, SplashesStayInTheWindowAndTheTorchOnThePanel) {
  auto splashes = paint_splashes();
  ASSERT_EQ(splashes.size(), 4u);
  auto inside = [&](const game::BankPlace& at, int sprite) {
    const Canvas& c = splashes[size_t(sprite)];
    EXPECT_GE(at.x, window_left) << sprite;
    EXPECT_LE(at.x + c.width - 1, window_right) << sprite;
    EXPECT_LE(at.y + c.height - 1, window_bottom) << sprite;
  };
  inside(game::party_hit_large, game::party_hit_large.sprite);
  inside(game::party_hit_small, game::party_hit_small.sprite);
  inside(game::impact_place, game::impact_place.sprite);
  inside(game::impact_place, game::impact_place.sprite + 1);

  auto torch = paint_panel_torch();
  ASSERT_EQ(int(torch.size()), game::ornament_frames);
  for (const auto& frame : torch) {
    EXPECT_LT(game::ornament_place.x + frame.width - 1, window_left) << "the torch hangs left of the view";
    EXPECT_LE(game::ornament_place.y + frame.height - 1, 120);
  }
  EXPECT_NE(torch[0].pixels, torch[1].pixels) << "the flame moves";
}

}  // namespace
}  // namespace datagen::scenery
