// The talking heads over the emulated sound card: which frames they show
// while a voice plays, and where the mouths and captions go.
#include "companions/voice/talking_heads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "companions/voice/intro_sound.h"
#include "lib/dsp_driver.h"
#include "lib/video.h"
#include "platform/memory.h"
#include "platform/sound_card.h"
#include "support/scratch_folder.h"
#include "support/screen_watch.h"

namespace {

namespace card = platform::sound_card;
using test_support::pixel_of;
using test_support::ScreenPicture;
constexpr uint64_t ms = 1000000;
constexpr uint8_t background = 10, mouth_1 = 21, mouth_2 = 22;

uint16_t seg_of(int n) { return lib::surface_segment(lib::ScreenBufferId(n)); }
// Buffer 3's captions: a pattern with holes of colour 0.
uint8_t caption_pixel(int x, int y) { return (x + y) % 9 == 0 ? uint8_t(0) : uint8_t(100 + (x * 3 + y) % 50); }

enum class Mouth { first, second, none };

Mouth mouth_of(const ScreenPicture& frame) {
  uint8_t p = pixel_of(frame, 60, 80);
  return p == mouth_1 ? Mouth::first : p == mouth_2 ? Mouth::second : Mouth::none;
}

class TalkingHeads : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    folder = std::make_unique<test_support::ScratchFolder>("talking_heads");
    lib::dsp_driver_reset_for_tests();
    card::install(card::Config{});
    companions::init_sound();
    lib::fill_buffer(background, 1);
    // The two mouths, each with a transparent corner, and colour 0 around them.
    lib::fill_buffer(0, 2);
    for (int y = 0; y < 65; ++y)
      for (int x = 0; x < 141; ++x) {
        bool hole = x < 5 && y < 5;
        lib::write_pixel(seg_of(2), lib::pixel_offset(x, 134 + y), hole ? 0 : mouth_1);
        lib::write_pixel(seg_of(2), lib::pixel_offset(147 + x, 134 + y), hole ? 0 : mouth_2);
      }
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) lib::write_pixel(seg_of(3), lib::pixel_offset(x, y), caption_pixel(x, y));
  }
  void TearDown() override {
    lib::dsp_driver_reset_for_tests();
    folder.reset();
    MachineTest::TearDown();
  }
  void play(size_t file_bytes) {
    companions::setup_sound_card(220, 7);
    folder->put("NV8.VOC", std::vector<uint8_t>(file_bytes, 0x80));
    companions::load_voice("NV8.VOC");
    companions::play_voice();
    ASSERT_EQ(lib::sb_playing.load(), 1);
  }
  std::unique_ptr<test_support::ScratchFolder> folder;
};

TEST_F(TalkingHeads, WithoutAVoiceTheHeadShowsTheFirstMouthOnce) {
  test_support::ScreenWatch& watch = test_support::watch_screen();
  companions::frame_delay = 100;
  companions::animate_talking_head(3);
  ASSERT_EQ(watch.frames.size(), 1u);
  EXPECT_EQ(mouth_of(watch.frames[0]), Mouth::first);
  EXPECT_EQ(companions::frame_delay, 180);
  EXPECT_GE(watch.clock_ns, 180 * ms);
  EXPECT_LT(watch.clock_ns, 181 * ms);
}

TEST_F(TalkingHeads, WhileAVoicePlaysTheMouthMovesThroughItsThreeFrames) {
  // 6972 samples at the card's 11111 Hz: about 627 ms, ending during the fourth frame.
  play(7000);
  test_support::ScreenWatch& watch = test_support::watch_screen();
  companions::animate_talking_head(1);
  std::vector<Mouth> shown;
  for (const ScreenPicture& f : watch.frames) shown.push_back(mouth_of(f));
  EXPECT_EQ(shown, (std::vector<Mouth>{Mouth::first, Mouth::second, Mouth::none, Mouth::first}));
  EXPECT_EQ(lib::sb_playing.load(), 0);
  EXPECT_GE(watch.clock_ns, 720 * ms);
}

TEST_F(TalkingHeads, TheMouthAndTheVariantsCaptionGoOverTheBackground) {
  struct Case {
    int variant;
    int x, y, w, h;  // the caption in buffer 3; none when w is 0
  };
  for (Case c : {Case{1, 8, 7, 308, 63}, Case{2, 8, 95, 198, 63}, Case{3, 14, 9, 288, 47}, Case{4, 13, 56, 288, 47},
                 Case{0, 0, 0, 0, 0}, Case{5, 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.variant);
    test_support::ScreenWatch& watch = test_support::watch_screen();
    companions::animate_talking_head(c.variant);
    ASSERT_EQ(watch.frames.size(), 1u);
    const ScreenPicture& f = watch.frames[0];
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        uint8_t want = background;
        if (x < 141 && y >= 76 && y < 141 && !(x < 5 && y < 81)) want = mouth_1;
        bool caption = c.w > 0 && x >= 10 && x < 10 + c.w && y >= 130 && y < 130 + c.h;
        if (caption) {
          uint8_t p = caption_pixel(c.x + x - 10, c.y + y - 130);
          if (p != 0) want = p;
        }
        ASSERT_EQ(pixel_of(f, x, y), want) << x << ", " << y;
      }
  }
}

}  // namespace
