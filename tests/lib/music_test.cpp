// The music control: song files, starting by number, looping, stopping with
// and without a fade, the music switch, and the pauses that follow the song
// timer.
#include "lib/music.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/cmf_player.h"
#include "lib/fm_chip.h"
#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/pit.h"
#include "platform/trace.h"
#include "support/fm_recorder.h"
#include "support/scratch_folder.h"
#include "support/song_images.h"
#include "support/test_backend.h"

namespace {

namespace fs = std::filesystem;
using test_support::Bytes;
using test_support::fixture_instrument;
using test_support::make_song;

// Note 69 held for about five seconds at T = 96, then the end.
Bytes long_note_song(uint16_t ticks_per_second = 96) {
  // The two bytes 83h 60h form one variable-length delta: 3 x 128 + 96 = 480 ticks between the
  // note and the end event. That is longer than the waits in these tests, so the song cannot end
  // by itself during them.
  return make_song(ticks_per_second, {fixture_instrument}, {0x00, 0x90, 0x45, 0x7F, 0x83, 0x60, 0xFF, 0x2F, 0x00});
}

// A note on ticks 1 to 4, the end on tick 6.
Bytes short_song() {
  // The deltas 0, 2 and 1 put the events on ticks 1, 4 and 6 because an event falls its delta plus
  // one tick after the one before it. Unlike the long song, this one releases its note itself.
  return make_song(96, {fixture_instrument}, {0x00, 0x90, 0x45, 0x7F, 0x02, 0x80, 0x45, 0x00, 0x01, 0xFF, 0x2F, 0x00});
}

// The subtraction is unsigned, so since_ns must be an earlier reading of the same machine clock; a
// later one would wrap to a huge time.
double elapsed_ms(uint64_t since_ns) { return double(platform::machine::now_ns() - since_ns) / 1e6; }

class MusicTest : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    folder_.emplace("music_test", "run");
    trace_path_ = folder_->root() / "trace.txt";
    platform::trace::open(trace_path_.string());
    if (const char* b = std::getenv("BLASTER")) old_blaster_ = b;
    setenv("BLASTER", "A220 I5 D1", 1);
    lib::fm_reset_for_tests();
    lib::music_reset_for_tests();
    lib::music_control_reset_for_tests();
    fm = std::make_unique<test_support::FmRecorder>();
  }
  void TearDown() override {
    lib::music_stop_now();
    lib::music_reset_for_tests();
    lib::music_control_reset_for_tests();
    restore_blaster();
    fm.reset();
    platform::trace::close();
    folder_.reset();
    MachineTest::TearDown();
  }

  void put(const std::string& name, const Bytes& bytes) { folder_->put(name, bytes); }

  // The song events of the trace, without their times.
  std::vector<std::string> song_events() {
    std::ifstream in(trace_path_);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      auto at = line.find(" song ");
      // Cutting one past the match drops the leading space as well as the time before it, so a
      // line ending in " song stop" gives "song stop".
      if (at != std::string::npos) out.push_back(line.substr(at + 1));
    }
    return out;
  }

  // Searches whole lines rather than song events alone, so a test can show that a file name turns
  // up nowhere in the trace.
  bool trace_mentions(const std::string& text) {
    std::ifstream in(trace_path_);
    for (std::string line; std::getline(in, line);)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // A started song with music on, its first note struck.
  void play_song(int n, const Bytes& image) {
    // At T = 96 a tick lasts 11387 / 1193182 s, about 9.5 ms, so the 15 ms wait below passes tick
    // 1, where the note is struck, but not tick 2. A failed ASSERT in here leaves just this
    // helper, and the calling test goes on.
    put("NPG" + std::to_string(n) + ".CMF", image);
    lib::music_on = 1;
    lib::start_song(n);
    ASSERT_EQ(lib::player_result, lib::MUSIC_OK);
    platform::machine::wait_ms(15);
  }

  std::unique_ptr<test_support::FmRecorder> fm;

 private:
  void restore_blaster() {
    if (old_blaster_) setenv("BLASTER", old_blaster_->c_str(), 1);
    else unsetenv("BLASTER");
  }

  std::optional<test_support::ScratchFolder> folder_;
  fs::path trace_path_;
  // Empty means BLASTER was not set at all, which restore_blaster must tell apart from a variable
  // set to an empty string.
  std::optional<std::string> old_blaster_;
};

// --- song files -----------------------------------------------------------------

TEST_F(MusicTest, ASongFileLoadsWholeUpToTheProgramsLimit) {
  struct Case {
    size_t limit;
    size_t size;
    int loaded;
  };
  const Case cases[] = {
      {lib::dungeon_song_limit, 12000, 1},  {lib::dungeon_song_limit, 12001, 0},
      {lib::intro_song_limit, 22000, 1},    {lib::intro_song_limit, 22001, 0},
      {lib::creation_song_limit, 20000, 1}, {lib::creation_song_limit, 20001, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + " / " + std::to_string(c.size));
    // Clears what the last case loaded. Without this the zero length and zero first byte expected
    // of a file one byte too long would fail on the previous song's data.
    lib::music_control_reset_for_tests();
    lib::song_size_limit = c.limit;
    Bytes file(c.size, 0x5A);
    // The last byte differs from the filling, so finding it at song_buffer[size - 1] shows that
    // the load did not stop short.
    file.back() = 0xA5;
    put("SONG.CMF", file);
    EXPECT_EQ(lib::load_song_file("SONG.CMF"), c.loaded);
    if (c.loaded) {
      ASSERT_EQ(lib::song_length, c.size);
      EXPECT_EQ(lib::song_buffer[c.size - 1], 0xA5);
    } else {
      EXPECT_EQ(lib::song_length, 0u) << "nothing of a file too long is read";
      EXPECT_EQ(lib::song_buffer[0], 0);
    }
  }
  EXPECT_EQ(lib::load_song_file("NONE.CMF"), 0);
}

// --- starting and stopping --------------------------------------------------------

TEST_F(MusicTest, StartSongPlaysTheNumberedFileOneStepSofter) {
  put("NPG100.CMF", long_note_song());
  lib::music_on = 1;
  lib::start_song(100);
  EXPECT_EQ(lib::song_number, 100);
  EXPECT_EQ(lib::song_loaded, 1);
  EXPECT_EQ(lib::song_playing, 1);
  EXPECT_EQ(lib::player_result, lib::MUSIC_OK);
  EXPECT_EQ(lib::music_attenuation.load(), 1);
  platform::machine::wait_ms(15);
  EXPECT_TRUE(fm->keyed(0));
  // Register 43h is the output level of channel 0's carrier, where a larger value is softer.
  EXPECT_EQ(fm->reg(0x43), 3) << "velocity 127 gives 2, plus the attenuation of 1";
  EXPECT_EQ(song_events(), std::vector<std::string>{"song NPG100.CMF"});
}

TEST_F(MusicTest, StartSongWithMusicOffOnlyRecordsTheNumberAndStopsTheSong) {
  play_song(3, long_note_song());
  // Clearing the flag by hand does not stop song 3, so the "song stop" expected below has to come
  // from start_song itself.
  lib::music_on = 0;
  lib::start_song(5);
  EXPECT_EQ(lib::song_number, 5);
  EXPECT_EQ(lib::song_loaded, 0);
  EXPECT_EQ(lib::song_playing, 0);
  EXPECT_EQ(lib::music_is_active(), 0);
  EXPECT_FALSE(trace_mentions("NPG5.CMF"));
  EXPECT_EQ(song_events(), (std::vector<std::string>{"song NPG3.CMF", "song stop"}));
}

TEST_F(MusicTest, AMissingSongFileLeavesMusicOnAndSilent) {
  lib::music_on = 1;
  lib::start_song(9);
  EXPECT_EQ(lib::song_loaded, 0);
  EXPECT_EQ(lib::song_playing, 0);
  // A missing file is not treated as a player failure: the switch stays on, while the player that
  // cannot start, in the next test, clears it.
  EXPECT_EQ(lib::music_on, 1);
  EXPECT_EQ(lib::music_is_active(), 0);
  EXPECT_TRUE(song_events().empty());
}

TEST_F(MusicTest, APlayerThatCannotStartSwitchesMusicOffForGood) {
  put("NPG1.CMF", long_note_song());
  // Removed after SetUp has set it; TearDown puts the caller's own value back.
  unsetenv("BLASTER");
  lib::music_on = 1;
  lib::start_song(1);
  EXPECT_EQ(lib::player_result, lib::MUSIC_NO_BLASTER);
  EXPECT_EQ(lib::music_failed, 1);
  EXPECT_EQ(lib::music_on, 0);
  EXPECT_EQ(lib::song_playing, 0);
  lib::toggle_music(1, true);
  EXPECT_EQ(lib::music_on, 0);
  EXPECT_TRUE(song_events().empty());
}

TEST_F(MusicTest, AFadedStopLowersLaterNotesOverSixtyFourScaledPauses) {
  play_song(2, long_note_song());
  uint64_t before = platform::machine::now_ns();
  // A fade of 4 asks for 64 x 24 = 1536 credited ms, which the song's faster timer shortens to
  // about 267 ms of machine time.
  lib::stop_song(4);
  // 64 x 6 x 4 periods of 11387 counts, credited as 65536 counts each.
  EXPECT_NEAR(elapsed_ms(before), 64 * 24 * 11387.0 / 65536.0, 1.0);
  EXPECT_EQ(lib::music_attenuation.load(), 63);
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING | lib::MUSIC_STOP_REQUESTED);
  EXPECT_TRUE(fm->keyed(0)) << "the fade does not touch notes already sounding";
  // Longer than one tick of about 9.5 ms, so the song's handler runs at least once more. That tick
  // turns the request into a pending stop and releases the note the fade left sounding.
  platform::machine::wait_ms(12);
  EXPECT_EQ(lib::music_status(), lib::MUSIC_STOP_REQUESTED | lib::MUSIC_STOP_PENDING);
  EXPECT_FALSE(fm->any_keyed());
  EXPECT_EQ(lib::song_playing, 0);
  EXPECT_EQ(song_events().back(), "song stop");
}

TEST_F(MusicTest, AStopWithoutFadeSilencesAtOnce) {
  for (int music_on : {1, 0}) {
    SCOPED_TRACE(music_on);
    lib::music_control_reset_for_tests();
    play_song(2, long_note_song());
    // Set after play_song, which turns music on for its own start. The two rounds reach the
    // unfaded stop in different ways: a fade of 0 with music on, and a fade of 4 with music off.
    lib::music_on = uint8_t(music_on);
    uint64_t before = platform::machine::now_ns();
    lib::stop_song(music_on ? 0 : 4);  // with music off even a fade is skipped
    EXPECT_LT(elapsed_ms(before), 1.0);
    EXPECT_FALSE(fm->any_keyed());
    EXPECT_EQ(lib::music_status() & lib::MUSIC_STOP_REQUESTED, lib::MUSIC_STOP_REQUESTED);
    lib::music_stop_now();
  }
}

TEST_F(MusicTest, NothingStopsBeforeTheFirstStart) {
  lib::stop_song(4);
  EXPECT_EQ(lib::music_status(), 0);
  EXPECT_TRUE(fm->writes.empty());
  lib::toggle_music(3, true);
  EXPECT_EQ(lib::music_on, 0) << "toggle waits for a first successful start";
  lib::keep_song_looping();
  EXPECT_EQ(lib::music_is_active(), 0);
}

// The next song's file is missing, so no new start silences the chip: the
// faded song's notes must not hang once its handler is removed at once.
TEST_F(MusicTest, AFadedStopFollowedByTheImmediateStopLeavesNoNoteHanging) {
  play_song(1, long_note_song());
  ASSERT_TRUE(fm->keyed(0));
  lib::start_song(2);
  EXPECT_EQ(lib::music_is_active(), 0);
  EXPECT_EQ(lib::song_playing, 0);
  EXPECT_FALSE(fm->any_keyed());
  // Several song ticks long, so a handler still installed would have had time to strike or hold a
  // note.
  platform::machine::wait_ms(100);
  EXPECT_FALSE(fm->any_keyed());
}

TEST_F(MusicTest, AStartStopsTheSongBeforeLoadingTheNext) {
  play_song(1, long_note_song());
  put("NPG2.CMF", short_song());
  uint64_t before = platform::machine::now_ns();
  lib::start_song(2);
  EXPECT_EQ(lib::player_result, lib::MUSIC_OK);
  EXPECT_EQ(lib::song_number, 2);
  // The limit lies just under 64 x 24 x 11387 / 65536 = 266.9 ms, the length of a full fade of 4.
  EXPECT_GT(elapsed_ms(before), 266.0) << "the old song faded out first";
  EXPECT_EQ(song_events(), (std::vector<std::string>{"song NPG1.CMF", "song stop", "song NPG2.CMF"}));
}

// --- looping --------------------------------------------------------------------

TEST_F(MusicTest, ASongLoopsFromTheWaitLoopsOnlyWhenItHasJustEnded) {
  play_song(4, short_song());
  // With the 15 ms inside play_song this makes 95 ms, well past tick 7 at 66.8 ms, by which time
  // the end is flagged and the timer is back at its standard divisor.
  platform::machine::wait_ms(80);
  ASSERT_EQ(lib::music_status(), lib::MUSIC_SONG_ENDED);
  ASSERT_EQ(platform::pit::divisor(), 65536u);

  lib::music_pause(1);  // 81h: not exactly the end
  lib::keep_song_looping();
  EXPECT_EQ(lib::music_is_active(), 0);
  lib::music_pause(0);

  lib::music_on = 0;
  lib::keep_song_looping();
  EXPECT_EQ(lib::music_is_active(), 0);
  lib::music_on = 1;

  // Emptied so that the count below covers the restart alone and not the first start.
  fm->writes.clear();
  uint64_t before = platform::machine::now_ns();
  lib::keep_song_looping();
  EXPECT_EQ(lib::player_result, lib::MUSIC_OK);
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING);
  EXPECT_EQ(platform::pit::divisor(), 11387u);
  EXPECT_GT(elapsed_ms(before), 2.0 + 100.0) << "2 ms, then the chip detection again";
  EXPECT_GT(fm->writes.size(), 250u) << "every register cleared by the detection";
  EXPECT_EQ(song_events(), std::vector<std::string>{"song NPG4.CMF"}) << "a loop is not a new song";
}

TEST_F(MusicTest, ALoopedSongPlaysAgainAndAgainAtFullLevel) {
  play_song(4, short_song());
  std::vector<uint8_t> levels;  // carrier level of each note struck
  size_t seen = 0;
  for (int frame = 0; frame < 100; ++frame) {
    lib::keep_song_looping();
    platform::machine::wait_ms(14);
    // The index lives outside the frame loop, so each write is looked at once. A write to 43h
    // counts as a struck note when the write before it went to B0h, channel 0's key-on register;
    // FFh levels are left out.
    for (; seen < fm->writes.size(); ++seen)
      if (fm->writes[seen].reg == 0x43 && fm->writes[seen].value != 0xFF && seen > 0 &&
          fm->writes[seen - 1].reg == 0xB0)
        levels.push_back(fm->writes[seen].value);
  }
  ASSERT_GE(levels.size(), 3u);
  EXPECT_EQ(levels[0], 3) << "the first pass runs at the attenuation of 1 start_song leaves";
  for (size_t i = 1; i < levels.size(); ++i) EXPECT_EQ(levels[i], 2) << "restarts run at attenuation 0";
}

// --- the music switch ---------------------------------------------------------------

TEST_F(MusicTest, ToggleMusicSwitchesOffAndOnAgain) {
  play_song(6, long_note_song());
  lib::toggle_music(6, false);
  EXPECT_EQ(lib::music_on, 1) << "sound off in the settings: the switch does nothing";

  lib::toggle_music(6, true);
  EXPECT_EQ(lib::music_on, 0);
  EXPECT_EQ(lib::song_playing, 0);
  EXPECT_FALSE(fm->any_keyed());

  lib::toggle_music(6, true);
  EXPECT_EQ(lib::music_on, 1);
  EXPECT_EQ(lib::song_playing, 1);
  EXPECT_EQ(lib::music_is_active(), 1);
  EXPECT_EQ(song_events(), (std::vector<std::string>{"song NPG6.CMF", "song stop", "song NPG6.CMF"}));
}

// --- pauses -----------------------------------------------------------------------

TEST_F(MusicTest, DelayScaledFollowsTheSongTimer) {
  struct Case {
    const char* what;
    int ticks_per_second;  // 0: no song
    int n;
    double ms;
  };
  // Without a song n is plain milliseconds. With one it is multiplied by 6, and each credited
  // millisecond costs divisor / 65536 of a real one: at T = 100, 120 x 10931 / 65536 = 20.02 ms.
  const Case cases[] = {
      {"no song", 0, 20, 20.0},
      {"T = 96", 96, 20, 6 * 20 * 11387.0 / 65536.0},  // 20.85 ms
      {"T = 100", 100, 20, 6 * 20 * 10931.0 / 65536.0},
      {"T = 18: the standard period, times 6", 18, 20, 120.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Ends the song of the case before, so that the timer rate measured belongs to this case.
    lib::music_stop_now();
    Bytes image = long_note_song(uint16_t(c.ticks_per_second));
    if (c.ticks_per_second != 0) {
      ASSERT_EQ(lib::music_start_image(image), lib::MUSIC_OK);
    }
    uint64_t before = platform::machine::now_ns();
    lib::delay_scaled(c.n);
    EXPECT_NEAR(elapsed_ms(before), c.ms, 0.05);
  }
}

TEST_F(MusicTest, ThePlainWaitIsShortenedWhileASongPlays) {
  uint64_t before = platform::machine::now_ns();
  lib::delay_ms(5);
  EXPECT_NEAR(elapsed_ms(before), 5.0, 0.01);
  Bytes image = long_note_song();
  ASSERT_EQ(lib::music_start_image(image), lib::MUSIC_OK);
  // Read again after the start, because the chip detection takes machine time that must not count
  // towards the pause.
  before = platform::machine::now_ns();
  lib::delay_ms(5);
  EXPECT_NEAR(elapsed_ms(before), 5 * 11387.0 / 65536.0, 0.01);  // 0.87 ms
}

TEST_F(MusicTest, APauseFollowsTheTimerBackToTheStandardRateWhenTheSongEnds) {
  // The timer is back at its standard rate on tick 7, 66.8 ms in, when 384.5
  // of the 1000 ms are credited; the other 615.5 run at the standard rate.
  Bytes image = short_song();
  ASSERT_EQ(lib::music_start_image(image), lib::MUSIC_OK);
  uint64_t before = platform::machine::now_ns();
  lib::delay_ms(1000);
  // Each real millisecond at the song's rate credits 65536 / 11387 = 5.76 ms, and 66.8 x 5.76
  // gives the 384.5. The tolerance is about one song tick.
  EXPECT_NEAR(elapsed_ms(before), 66.8 + 615.5, 10.0);
}

}  // namespace
