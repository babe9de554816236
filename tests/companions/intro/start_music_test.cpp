// The start program's own song start and music switch over the song player.
#include "companions/intro/start_music.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "lib/cmf_player.h"
#include "lib/fm_chip.h"
#include "lib/music.h"
#include "support/fm_recorder.h"
#include "support/scratch_folder.h"
#include "support/song_images.h"
#include "support/test_backend.h"
#include "support/trace_capture.h"

namespace companions::intro {
namespace {

using test_support::Bytes;

// Note 69 held for about five seconds, then the end.
Bytes long_song() {
  return test_support::make_song(96, {test_support::fixture_instrument},
                                 {0x00, 0x90, 0x45, 0x7F, 0x83, 0x60, 0xFF, 0x2F, 0x00});
}

class StartMusic : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    folder.emplace("start_music");
    trace.emplace();
    if (const char* b = std::getenv("BLASTER")) old_blaster = b;
    setenv("BLASTER", "A220 I5 D1", 1);
    lib::fm_reset_for_tests();
    lib::music_reset_for_tests();
    lib::music_control_reset_for_tests();
    lib::song_size_limit = lib::intro_song_limit;
    fm.emplace();
  }
  void TearDown() override {
    lib::music_stop_now();
    lib::music_reset_for_tests();
    lib::music_control_reset_for_tests();
    if (old_blaster) setenv("BLASTER", old_blaster->c_str(), 1);
    else unsetenv("BLASTER");
    fm.reset();
    trace.reset();
    folder.reset();
    MachineTest::TearDown();
  }
  std::vector<std::string> song_lines() {
    std::vector<std::string> out;
    for (const std::string& l : trace->lines())
      if (l.find(" song ") != std::string::npos) out.push_back(l.substr(l.find("song")));
    return out;
  }
  std::optional<test_support::ScratchFolder> folder;
  std::optional<test_support::TraceFile> trace;
  std::optional<test_support::FmRecorder> fm;
  std::optional<std::string> old_blaster;
};

TEST_F(StartMusic, SongZeroIsDarkZeroAtTheAttenuationThePlayerStartsWith) {
  folder->put("DARK0.CMF", long_song());
  lib::music_on = 1;
  start_song(0);
  EXPECT_EQ(lib::song_loaded, 1);
  EXPECT_EQ(lib::song_playing, 1);
  EXPECT_EQ(lib::player_result, lib::MUSIC_OK);
  EXPECT_EQ(lib::music_attenuation.load(), 0) << "no ramp after the start";
  platform::machine::wait_ms(15);
  EXPECT_EQ(fm->reg(0x43), 2) << "velocity 127 alone";
  EXPECT_EQ(song_lines(), std::vector<std::string>{"song DARK0.CMF"});
}

TEST_F(StartMusic, TheNumberPicksTheFileFromItsList) {
  struct Case {
    int n;
    const char* present;
    uint8_t loaded;
  };
  for (Case c : {Case{1, "DARK1.CMF", 1}, Case{2, "DARK2.CMF", 0}, Case{256, "DARK0.CMF", 1}}) {
    SCOPED_TRACE(c.n);
    lib::music_control_reset_for_tests();
    lib::song_size_limit = lib::intro_song_limit;
    folder->put(c.present, long_song());
    lib::music_on = 1;
    start_song(c.n);
    EXPECT_EQ(lib::song_loaded, c.loaded);
    EXPECT_EQ(lib::song_playing, c.loaded);
    lib::music_stop_now();
  }
}

TEST_F(StartMusic, ASongPastTheLimitOrMissingStaysSilentWithMusicOn) {
  Bytes big = long_song();
  big.resize(22001, 0);
  folder->put("DARK0.CMF", big);
  lib::music_on = 1;
  start_song(0);
  EXPECT_EQ(lib::song_loaded, 0);
  EXPECT_EQ(lib::song_playing, 0);
  EXPECT_EQ(lib::music_on, 1);
  EXPECT_EQ(lib::music_failed, 0);
  EXPECT_EQ(lib::music_is_active(), 0);
  EXPECT_TRUE(song_lines().empty());
}

TEST_F(StartMusic, WithMusicOffItOnlyStopsThePlayingSongAtOnce) {
  folder->put("DARK0.CMF", long_song());
  lib::music_on = 1;
  start_song(0);
  platform::machine::wait_ms(15);
  lib::music_on = 0;
  const uint64_t before = platform::machine::now_ns();
  start_song(1);
  EXPECT_LT(platform::machine::now_ns() - before, 5000000u) << "no fade";
  EXPECT_EQ(lib::song_number, 1);
  EXPECT_EQ(lib::song_playing, 0);
  EXPECT_EQ(lib::music_is_active(), 0) << "the timer handler is gone at once";
  EXPECT_FALSE(fm->any_keyed());
  EXPECT_EQ(song_lines(), (std::vector<std::string>{"song DARK0.CMF", "song stop"}));
}

TEST_F(StartMusic, NoBlasterSettingSwitchesMusicOffForTheRun) {
  folder->put("DARK0.CMF", long_song());
  unsetenv("BLASTER");
  lib::music_on = 1;
  start_song(0);
  EXPECT_EQ(lib::music_failed, 1);
  EXPECT_EQ(lib::music_on, 0);
  EXPECT_EQ(lib::song_playing, 0);
  toggle_music(0);
  EXPECT_EQ(lib::music_on, 0) << "the switch is blocked";
}

TEST_F(StartMusic, TheSwitchWorksOnceASongStartedWhateverTheSoundSettings) {
  toggle_music(0);
  EXPECT_EQ(lib::music_on, 0) << "before any start the switch does nothing";
  folder->put("DARK0.CMF", long_song());
  lib::music_on = 1;
  start_song(0);
  toggle_music(0);
  EXPECT_EQ(lib::music_on, 0);
  EXPECT_EQ(lib::song_playing, 0);
  toggle_music(0);
  EXPECT_EQ(lib::music_on, 1);
  EXPECT_EQ(lib::song_playing, 1);
  EXPECT_EQ(song_lines(), (std::vector<std::string>{"song DARK0.CMF", "song stop", "song DARK0.CMF"}));
}

}  // namespace
}  // namespace companions::intro
