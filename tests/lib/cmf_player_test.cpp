// The song player: timer and vector handling, the tick-by-tick
// interpretation of a song image, voices, drums, controllers, and songs
// that run past their loaded bytes.
#include "lib/cmf_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/fm_chip.h"
#include "platform/bios.h"
#include "platform/cpu.h"
#include "platform/fm_chip.h"
#include "platform/machine.h"
#include "platform/pit.h"
#include "support/fm_recorder.h"
#include "support/song_images.h"
#include "support/test_backend.h"

namespace {

using test_support::Bytes;
using test_support::fixture_instrument;
using test_support::fixture_song;
using test_support::make_song;
using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;

// What silencing the chip writes now: every channel keyed off, every
// operator turned down.
Pairs silence_writes() {
  Pairs p;
  // DFh clears bit 5, the key-on bit, and keeps the pitch bits: a shadow of 32h gives 12h. The
  // values come from the shadow at the time of the call, so tests call this just before the tick
  // that silences.
  for (int c = 0; c < 9; ++c) p.emplace_back(uint8_t(0xB0 + c), uint8_t(lib::fm_read_shadow(0xB0 + c) & 0xDF));
  // The low six bits of a level register are attenuation, so FFh is the quietest setting.
  for (uint8_t off : lib::fm_operator_offsets) p.emplace_back(uint8_t(0x40 + off), 0xFF);
  return p;
}

// Fixture that plays song images on the emulated machine and records each FM register write. A
// test drives the player in one of two ways: on the virtual clock, where the timer raises the
// ticks, or by hand, after take_timer_ports has put a spy on the timer's ports and with ticks()
// raising interrupt 8.
class PlayerTest : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // The environment belongs to the whole process, so the old value is kept and put back in
    // TearDown; an unset variable is unset again.
    if (const char* b = std::getenv("BLASTER")) old_blaster_ = b;
    setenv("BLASTER", "A220 I5 D1", 1);
    lib::fm_reset_for_tests();
    lib::music_reset_for_tests();
    // Created after both resets, so it holds none of their register writes.
    fm = std::make_unique<test_support::FmRecorder>();
  }
  void TearDown() override {
    // Playback stops first, while the spy, the recorder and the machine still exist, because
    // stopping touches the vector and the timer.
    lib::music_stop_now();
    lib::music_reset_for_tests();
    if (old_blaster_) setenv("BLASTER", old_blaster_->c_str(), 1);
    else unsetenv("BLASTER");
    timer.reset();
    fm.reset();
    MachineTest::TearDown();
  }

  // Ticks raised by hand instead of the timer.
  void take_timer_ports() { timer.emplace(); }

  void start(Bytes image) {
    // The fixture keeps the bytes, so they outlive the ticks that play them.
    image_ = std::move(image);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(lib::music_start_image(image_), lib::MUSIC_OK);
    // What the start itself wrote is dropped, so a test sees only the writes of its ticks. Tests
    // about the start call music_start_image directly.
    fm->writes.clear();
    if (timer) timer->writes.clear();
  }

  void ticks(int n) {
    // Runs whatever handler is in vector 8 at that moment: the player's while a song plays, the
    // BIOS one after it has removed itself.
    for (int i = 0; i < n; ++i) platform::cpu::raise_interrupt(8);
  }

  // Register writes of one channel's note: A0h + c and B0h + c.
  Pairs note_writes(int channel, int note, uint8_t transpose, bool key_on) {
    // The note word already carries the key-on bit, which DFh removes for a released note. Note 69
    // untransposed is 3241h: 41h goes to A0h, and 32h or 12h to B0h.
    uint16_t w = lib::fm_note_word(note, transpose);
    return {{uint8_t(0xA0 + channel), uint8_t(w & 0xFF)},
            {uint8_t(0xB0 + channel), uint8_t((w >> 8) & (key_on ? 0xFF : 0xDF))}};
  }

  std::unique_ptr<test_support::FmRecorder> fm;
  // Empty unless take_timer_ports was called, which is why start() tests it before clearing its
  // writes.
  std::optional<test_support::TimerPortSpy> timer;

 private:
  Bytes image_;
  std::optional<std::string> old_blaster_;
};

// --- timer and vector -------------------------------------------------------

TEST_F(PlayerTest, ProgramsTheTimerDivisorForTheSongRate) {
  struct Case {
    uint16_t ticks_per_second;
    std::vector<uint8_t> port_40h;  // what the start writes, low byte first
  };
  // The quotient is cut, not rounded: 1093180 / 19 is 57535.8 and gives 57535, or E0BFh, sent as
  // BFh and then E0h. Rates 18 and 0 write nothing to the port.
  const Case cases[] = {
      {96, {0x7B, 0x2C}},   // 1093180 / 96 = 11387
      {19, {0xBF, 0xE0}},   // 57535
      {200, {0x59, 0x15}},  // 5465
      {18, {}},             // the standard rate stays
      {0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks_per_second);
    take_timer_ports();
    auto image = fixture_song(c.ticks_per_second);
    ASSERT_EQ(lib::music_start_image(image), lib::MUSIC_OK);
    std::vector<uint8_t> written;
    for (const auto& w : timer->writes) {
      EXPECT_EQ(w.port, 0x40) << "no mode command: the channel keeps the BIOS mode";
      written.push_back(w.value);
    }
    EXPECT_EQ(written, c.port_40h);
    EXPECT_EQ(lib::music_ticks_per_second(), c.ticks_per_second);
    // A start during playback is answered with MUSIC_BUSY, so each case stops its song before the
    // next. The spy is dropped too, which gives the next case an empty list of writes.
    lib::music_stop_now();
    timer.reset();
  }
}

TEST_F(PlayerTest, InstallsItsHandlerAndPutsTheOldOneBackOnAStopRequest) {
  take_timer_ports();
  start(fixture_song());
  EXPECT_EQ(platform::cpu::get_vector(8), &lib::music_timer_isr);
  EXPECT_EQ(lib::music_is_active(), 1);
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING);

  ticks(1);
  lib::music_request_stop();
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING | lib::MUSIC_STOP_REQUESTED);
  EXPECT_EQ(platform::cpu::get_vector(8), &lib::music_timer_isr) << "the handler stops itself, at its next tick";
  fm->writes.clear();
  // Taken before the tick, from the shadow values that the handler will find.
  const Pairs silence = silence_writes();
  ticks(1);
  EXPECT_EQ(platform::cpu::get_vector(8), &platform::bios::standard_timer_handler);
  EXPECT_EQ(lib::music_is_active(), 0);
  // The handler clears the playing bit but leaves the request visible and adds the pending bit, so
  // a caller can tell this end from that of a finished song.
  EXPECT_EQ(lib::music_status(), lib::MUSIC_STOP_REQUESTED | lib::MUSIC_STOP_PENDING);
  // Two zero bytes set the divisor to 0, which the timer counts as 65536, the standard BIOS rate.
  ASSERT_EQ(timer->writes.size(), 2u);
  EXPECT_EQ(timer->writes[0].value, 0);
  EXPECT_EQ(timer->writes[1].value, 0);
  EXPECT_EQ(fm->pairs(), silence);
}

TEST_F(PlayerTest, StopNowRemovesTheHandlerAtOnceWithoutSilencing) {
  take_timer_ports();
  start(fixture_song());
  ticks(1);  // the note sounds
  fm->writes.clear();
  EXPECT_EQ(lib::music_stop_now(), 0);
  EXPECT_EQ(platform::cpu::get_vector(8), &platform::bios::standard_timer_handler);
  EXPECT_EQ(lib::music_status() & lib::MUSIC_PLAYING, 0);
  EXPECT_TRUE(fm->writes.empty());
  // Channel 0 is still keyed: stopping at once leaves the chip as it was, and silence comes only
  // from the handler's own stop.
  EXPECT_TRUE(fm->keyed(0));
  EXPECT_EQ(lib::music_stop_now(), 0) << "a second call finds nothing to stop";
}

// Goes through the refusals one at a time: no BLASTER variable, no FM chip, and a song already
// playing. The first two leave the player inactive. While a song plays, the data and the
// instruments cannot be replaced either, and both setters return 0.
TEST_F(PlayerTest, StartReportsWhyItCannotPlay) {
  auto image = fixture_song();
  unsetenv("BLASTER");
  EXPECT_EQ(lib::music_start_image(image), lib::MUSIC_NO_BLASTER);
  EXPECT_EQ(lib::music_is_active(), 0);
  EXPECT_EQ(platform::cpu::get_vector(8), &platform::bios::standard_timer_handler);

  setenv("BLASTER", "A220 I5 D1", 1);
  platform::fm_chip::uninstall();  // nothing answers at 388h
  EXPECT_EQ(lib::music_start_image(image), lib::MUSIC_NO_FM_CHIP);
  EXPECT_EQ(lib::music_is_active(), 0);

  platform::fm_chip::install();
  EXPECT_EQ(lib::music_start_image(image), lib::MUSIC_OK);
  EXPECT_EQ(lib::music_start_image(image), lib::MUSIC_BUSY);
  EXPECT_EQ(lib::music_start(), lib::MUSIC_BUSY);
  EXPECT_EQ(lib::music_set_data(image), 0);
  EXPECT_EQ(lib::music_set_instruments(image, 1), 0);
}

// --- a headless run on the virtual clock --------------------------------------

TEST_F(PlayerTest, HeadlessRunHandlesEachEventOnItsTick) {
  auto image = fixture_song();
  ASSERT_EQ(lib::music_start_image(image), lib::MUSIC_OK);
  const uint64_t start = platform::machine::now_ns();
  // Read after the start, so it is the period of the song's divisor and not of the standard rate.
  const uint64_t period = platform::pit::period_ns();
  EXPECT_EQ(platform::pit::divisor(), 11387u);
  fm->writes.clear();

  // Whole periods since the start. A write made a little after the second period began still
  // counts as tick 2, because the division cuts the rest.
  auto tick_of = [&](const platform::fm_chip::RegisterWrite& w) { return (w.time_ns - start) / period; };
  auto wait_to_tick = [&](double k) { platform::machine::wait_until(start + uint64_t(k * double(period))); };

  // Waiting to the middle of a period keeps the check clear of the tick itself: tick 11 is surely
  // done and tick 12 has not begun.
  wait_to_tick(11.5);
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING);
  Pairs tick1;
  for (const auto& w : fm->writes) {
    EXPECT_EQ(tick_of(w), 1u);
    tick1.emplace_back(w.reg, w.value);
  }
  // Eleven writes load the instrument into channel 0. Then come the key-off, the carrier level for
  // the velocity, and the two halves of the note word, with the key-on bit in the last one so that
  // the note starts when all else is set.
  const Pairs expected_tick1 = {{0x20, 0x01}, {0x23, 0x11}, {0x40, 0x4F}, {0x43, 0x00}, {0x60, 0xF1},
                                {0x63, 0xD2}, {0x80, 0x53}, {0x83, 0x74}, {0xE0, 0x00}, {0xE3, 0x00},
                                {0xC0, 0x06}, {0xB0, 0x00}, {0x43, 0x02}, {0xA0, 0x41}, {0xB0, 0x32}};
  EXPECT_EQ(tick1, expected_tick1);

  fm->writes.clear();
  wait_to_tick(12.5);
  // The note-off has a delta of 10 and so falls eleven ticks after tick 1. It repeats the pitch
  // and clears only the key bit, 32h to 12h.
  EXPECT_EQ(fm->pairs(), (Pairs{{0xA0, 0x41}, {0xB0, 0x12}}));
  for (const auto& w : fm->writes) EXPECT_EQ(tick_of(w), 12u);
  // The end event sets its bit on tick 12, but the handler stays installed for one more tick and
  // only then silences the chip and removes itself.
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING | lib::MUSIC_SONG_ENDED);
  EXPECT_EQ(platform::pit::divisor(), 11387u);

  fm->writes.clear();
  const Pairs silence = silence_writes();
  wait_to_tick(13.5);
  EXPECT_EQ(lib::music_status(), lib::MUSIC_SONG_ENDED);
  EXPECT_EQ(platform::pit::divisor(), 65536u);
  EXPECT_EQ(platform::cpu::get_vector(8), &platform::bios::standard_timer_handler);
  EXPECT_EQ(fm->pairs(), silence);
  for (const auto& w : fm->writes) EXPECT_EQ(tick_of(w), 13u);

  // The time of day stood still while the song played, and moves again.
  uint32_t bios_ticks = platform::bios::tick_count();
  // 200 ms at the standard 18.2 ticks a second are 3.6 ticks, so at least three must be counted.
  platform::machine::wait_ms(200);
  EXPECT_GE(platform::bios::tick_count(), bios_ticks + 3);
}

TEST_F(PlayerTest, TheTimeOfDayStandsStillWhileASongPlays) {
  // A long note: the handler runs for seconds without chaining to the BIOS.
  auto image = make_song(96, {fixture_instrument}, {0x00, 0x90, 0x45, 0x7F, 0x83, 0x60, 0xFF, 0x2F, 0x00});
  ASSERT_EQ(lib::music_start_image(image), lib::MUSIC_OK);
  uint32_t before = platform::bios::tick_count();
  // The delta 83h 60h is 3 * 128 + 96 = 480 ticks, nearly five seconds, so the note still sounds
  // after two. At the standard rate the BIOS would have counted about 36 ticks in that time.
  platform::machine::wait_ms(2000);
  EXPECT_EQ(platform::bios::tick_count(), before);
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING);
}

// --- events -------------------------------------------------------------------

TEST_F(PlayerTest, DeltaOfNWaitsNPlusOneTicks) {
  take_timer_ports();
  // Notes on tick 1, a second one there (delta 0), two more on tick 4 (delta 2), then the end.
  start(make_song(96, {fixture_instrument},
                  {0x00, 0x90, 60, 100, 0x00, 61, 100, 0x02, 62, 100, 0x00, 63, 100, 0x00, 0xFF, 0x2F, 0x00}));
  auto keyed_count = [&] {
    int n = 0;
    for (int c = 0; c < 9; ++c) n += fm->keyed(c);
    return n;
  };
  ticks(1);
  EXPECT_EQ(keyed_count(), 2);
  // The delta of 2 is loaded on tick 1 and counted down on ticks 2 and 3; the event itself runs on
  // tick 4.
  EXPECT_EQ(lib::music_countdown(), 2u);
  ticks(2);
  EXPECT_EQ(keyed_count(), 2);
  ticks(1);
  EXPECT_EQ(keyed_count(), 4) << "running status carried the later notes";
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING | lib::MUSIC_SONG_ENDED);
}

TEST_F(PlayerTest, ProgramChangeLoadsTheInstrumentWithTheNextNewVoice) {
  Bytes second = fixture_instrument;
  // Differs from the first instrument in this byte and in the level below, so the writes show
  // which of the two was loaded.
  second[0] = 0x21;
  second[3] = 0x25;  // velocity row 2
  take_timer_ports();
  start(make_song(96, {fixture_instrument, second},
                  {0x00, 0xC0, 0x01, 0x00, 0x90, 60, 0x40, 0x00, 0xFF, 0x2F, 0x00}));
  ticks(1);
  Pairs w = fm->pairs();
  // Eleven instrument writes and four for the note: the program change itself writes nothing, so
  // the first write is already the instrument's.
  ASSERT_GE(w.size(), 15u);
  EXPECT_EQ(w[0], (std::pair<uint8_t, uint8_t>{0x20, 0x21}));
  EXPECT_EQ(w[3], (std::pair<uint8_t, uint8_t>{0x43, 0x25}));
  // Row 2, velocity 40h (column 4): 45; the key-scale bits of 25h are 0.
  EXPECT_EQ(w[12], (std::pair<uint8_t, uint8_t>{0x43, 45}));
}

TEST_F(PlayerTest, AttenuationAddsToTheLevelOfLaterNotesAndStopsAt63) {
  struct Case {
    int attenuation;
    uint8_t level;
  };
  // The fixture's note has level 2. An attenuation of 63 would make 65 and is held at 63, the
  // chip's limit. 64 has the effect of 0: the level is 2, and not the 3 of the case before.
  for (const Case& c : {Case{0, 2}, Case{1, 3}, Case{64, 2}, Case{63, 63}, Case{40, 42}}) {
    SCOPED_TRACE(c.attenuation);
    take_timer_ports();
    start(fixture_song());
    lib::music_set_attenuation(c.attenuation);
    ticks(1);
    EXPECT_EQ(fm->reg(0x43), c.level);
    lib::music_stop_now();
    timer.reset();
  }
}

// --- voices -------------------------------------------------------------------

Bytes notes_on_channel0(std::initializer_list<int> notes) {
  Bytes music;
  // Each note has delta 0, so the whole list sounds on one tick.
  for (int n : notes) music.insert(music.end(), {0x00, 0x90, uint8_t(n), 100});
  return music;
}

TEST_F(PlayerTest, NineVoicesThenTheTenthNoteIsDropped) {
  Bytes music = notes_on_channel0({60, 61, 62, 63, 64, 65, 66, 67, 68});
  // Delta 3 after tick 1 puts the tenth note on tick 5, the last of the four ticks run below; the
  // end event comes four ticks later.
  music.insert(music.end(), {0x03, 0x90, 69, 100, 0x03, 0xFF, 0x2F, 0x00});
  take_timer_ports();
  start(make_song(96, {fixture_instrument}, music));
  ticks(1);
  for (int v = 0; v < 9; ++v) {
    EXPECT_TRUE(fm->keyed(v));
    EXPECT_EQ(lib::music_voices()[size_t(v)].note, 60 + v) << "the lowest voice first on equal ages";
  }
  fm->writes.clear();
  ticks(4);
  EXPECT_TRUE(fm->writes.empty()) << "no voice was free for the tenth note";
}

TEST_F(PlayerTest, TheSameNoteStruckAgainReusesItsVoice) {
  take_timer_ports();
  start(make_song(96, {fixture_instrument},
                  {0x00, 0x90, 69, 0x7F, 0x02, 0x90, 69, 0x7F, 0x02, 0x90, 70, 0x7F, 0x02, 0xFF, 0x2F, 0x00}));
  ticks(1);
  fm->writes.clear();
  ticks(3);
  // The key-off comes first, since the chip starts a note only when the key bit goes from 0 to 1.
  // A voice with a new instrument would show eleven more writes before it.
  Pairs expected = {{0xB0, 0x00}, {0x43, 0x02}};
  for (auto p : note_writes(0, 69, 0, true)) expected.push_back(p);
  EXPECT_EQ(fm->pairs(), expected) << "struck again on voice 0, no instrument load";
  ticks(3);
  EXPECT_TRUE(fm->keyed(1)) << "another note takes the next voice";
}

TEST_F(PlayerTest, TheVoiceReleasedLongestAgoTakesTheNewNote) {
  // Nine notes, then voice 3 released before voice 1: the new note goes to 3.
  Bytes music = notes_on_channel0({60, 61, 62, 63, 64, 65, 66, 67, 68});
  // Both releases fall on tick 1, so their order is not told by ticks: each note-off ages the
  // voices already released, and voice 3 is one older than voice 1 when note 72 comes on tick 4.
  music.insert(music.end(), {0x00, 0x80, 63, 0, 0x00, 0x80, 61, 0, 0x02, 0x90, 72, 100, 0x02, 0xFF, 0x2F, 0x00});
  take_timer_ports();
  start(make_song(96, {fixture_instrument}, music));
  ticks(1);
  EXPECT_FALSE(fm->keyed(3));
  EXPECT_FALSE(fm->keyed(1));
  ticks(3);
  EXPECT_TRUE(fm->keyed(3));
  EXPECT_EQ(lib::music_voices()[3].note, 72);
  EXPECT_FALSE(fm->keyed(1));
}

TEST_F(PlayerTest, ANoteOffOfANoteNotSoundingChangesNothingOnTheChip) {
  take_timer_ports();
  // The second release is a note-on with velocity 0, which counts as a note-off. It names the
  // sounding note 60, but on channel 1, so it must not match the voice of channel 0.
  start(make_song(96, {fixture_instrument},
                  {0x00, 0x90, 60, 100, 0x02, 0x80, 61, 0, 0x00, 0x91, 60, 0, 0x02, 0xFF, 0x2F, 0x00}));
  ticks(1);
  fm->writes.clear();
  ticks(3);
  EXPECT_TRUE(fm->writes.empty()) << "other note, other channel: nothing released";
  EXPECT_TRUE(fm->keyed(0));
}

// A voice's age is a byte: released voices that wrapped to 0 would count as
// sounding for ever and drop every later note.
TEST_F(PlayerTest, IdleVoicesStayFreeAfterHundredsOfNoteOffs) {
  Bytes music = {0x00, 0xB0, 0x67, 0x01};  // drums: their note-offs age the melodic voices
  // 300 note-offs are more than a byte can count, so an age that did not stop at its highest value
  // would pass through 0. All of them have delta 0 and run within the first tick.
  for (int i = 0; i < 300; ++i) music.insert(music.end(), {0x00, 0x9C, 38, 100, 0x00, 0x9C, 38, 0});
  for (int n = 0; n < 6; ++n) music.insert(music.end(), {0x00, 0x90, uint8_t(60 + n), 100});
  music.insert(music.end(), {0x02, 0xFF, 0x2F, 0x00});
  take_timer_ports();
  start(make_song(96, {fixture_instrument}, music));
  ticks(1);
  // Six notes, because rhythm mode leaves six melodic voices.
  for (int v = 0; v < 6; ++v) EXPECT_TRUE(fm->keyed(v)) << "voice " << v;
}

// --- rhythm mode, transposition, markers, pause ---------------------------------

TEST_F(PlayerTest, RhythmModeSoundsTheDrumsThroughBDh) {
  take_timer_ports();
  start(make_song(96, {fixture_instrument}, {0x00, 0xB0, 0x67, 0x01, 0x02, 0x9C, 0x26, 0x64, 0x02, 0x8C, 0x26, 0x00,
                                             0x02, 0xB0, 0x67, 0x00, 0x02, 0xFF, 0x2F, 0x00}));
  ticks(1);
  // Bit 5 of BDh switches rhythm mode on; the other three melodic channels go to the drums.
  EXPECT_EQ(fm->pairs(), (Pairs{{0xBD, 0x20}}));
  EXPECT_EQ(lib::music_voice_count(), 6);
  fm->writes.clear();
  ticks(3);
  // The snare has a single operator, so it loads five registers instead of eleven. Channel 7 gets
  // a pitch without its key bit, 09h, because the drum is struck by bit 3 of BDh: 20h becomes 28h.
  // Level 48h keeps the top bits of the instrument's 4Fh and changes only the attenuation.
  const Pairs snare = {{0x34, 0x01}, {0x54, 0x4F}, {0x74, 0xF1}, {0x94, 0x53}, {0xF4, 0x00}, {0xB7, 0x00},
                       {0x54, 0x48}, {0xA7, 0x81}, {0xB7, 0x09}, {0xBD, 0x28}};
  EXPECT_EQ(fm->pairs(), snare);
  fm->writes.clear();
  ticks(3);
  EXPECT_EQ(fm->pairs(), (Pairs{{0xBD, 0x20}}));
  fm->writes.clear();
  ticks(3);
  EXPECT_EQ(fm->pairs(), (Pairs{{0xBD, 0x00}}));
  EXPECT_EQ(lib::music_voice_count(), 9);
}

TEST_F(PlayerTest, TheBassDrumTakesTheWholeInstrumentIntoChannel6) {
  take_timer_ports();
  start(make_song(96, {fixture_instrument}, {0x00, 0xB0, 0x67, 0x01, 0x00, 0x9B, 36, 0x7F, 0x02, 0xFF, 0x2F, 0x00}));
  ticks(1);
  Pairs w = fm->pairs();
  // One write switches the mode, eleven load the instrument, and five play the drum: key-off,
  // level, two for the pitch, and BDh.
  ASSERT_EQ(w.size(), 1u + 11u + 5u);
  EXPECT_EQ(w[1], (std::pair<uint8_t, uint8_t>{0x30, 0x01}));  // modulator of channel 6
  EXPECT_EQ(w[11], (std::pair<uint8_t, uint8_t>{0xC6, 0x06}));
  EXPECT_EQ(w[12], (std::pair<uint8_t, uint8_t>{0xB6, 0x00}));
  EXPECT_EQ(w[13], (std::pair<uint8_t, uint8_t>{0x53, 0x02}));
  // 20h for rhythm mode plus 10h for the bass drum.
  EXPECT_EQ(w[16], (std::pair<uint8_t, uint8_t>{0xBD, 0x30}));
}

TEST_F(PlayerTest, TransposeControllersRetuneTheSoundingNotesOfTheirChannel) {
  take_timer_ports();
  start(make_song(96, {fixture_instrument}, {0x00, 0x90, 69, 0x7F, 0x00, 0x91, 72, 0x7F, 0x02, 0xB0, 0x69, 0x20,
                                             0x02, 0xB0, 0x68, 0x40, 0x02, 0xFF, 0x2F, 0x00}));
  ticks(1);
  fm->writes.clear();
  ticks(3);
  // Controller 69h lowers the pitch: 20h is stored as -32, which is 224 in a byte.
  EXPECT_EQ(lib::music_channel_transpose(0), 224);
  EXPECT_EQ(fm->pairs(), note_writes(0, 69, 224, true)) << "channel 1's note stays";
  fm->writes.clear();
  ticks(3);
  // Controller 68h raises the pitch, and its value replaces the earlier one; added to 224 it would
  // have wrapped to 32.
  EXPECT_EQ(lib::music_channel_transpose(0), 0x40);
  EXPECT_EQ(fm->pairs(), note_writes(0, 69, 0x40, true));
}

TEST_F(PlayerTest, AMarkerIsSeenForOneTickAndTakenOnce) {
  take_timer_ports();
  start(make_song(96, {fixture_instrument}, {0x00, 0xB0, 0x66, 0x05, 0x04, 0xFF, 0x2F, 0x00}));
  ticks(1);
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING | lib::MUSIC_MARKER_SEEN);
  ticks(1);
  // The status bit lasts for one tick, but the value waits until it is taken, so a caller that
  // polls less often than the timer ticks still gets it.
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING);
  EXPECT_EQ(lib::music_take_marker(), 5);
  EXPECT_EQ(lib::music_take_marker(), 0);
}

TEST_F(PlayerTest, APauseSilencesEveryTickAndHoldsThePosition) {
  take_timer_ports();
  start(fixture_song());
  ticks(1);
  ASSERT_TRUE(fm->keyed(0));
  EXPECT_EQ(lib::music_countdown(), 10u);
  lib::music_pause(1);
  fm->writes.clear();
  ticks(5);
  // Each paused tick writes the full silence again, while the handler stays installed and the song
  // still counts as active.
  EXPECT_EQ(fm->writes.size(), 5 * silence_writes().size());
  EXPECT_EQ(lib::music_countdown(), 10u);
  EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING | lib::MUSIC_PAUSED);
  EXPECT_EQ(lib::music_is_active(), 1);
  lib::music_pause(0);
  ticks(1);
  EXPECT_EQ(lib::music_countdown(), 9u);
  EXPECT_FALSE(fm->keyed(0)) << "the silenced note stays silent";
  // Age 0 marks a voice as sounding. The pause only silenced the chip, so the voice is not free
  // until the song's own note-off.
  EXPECT_EQ(lib::music_voices()[0].age, 0) << "its voice still counts as sounding";
}

// --- songs that end before their bytes do ---------------------------------------

struct DamagedSong {
  const char* what;
  Bytes image;
};

std::vector<DamagedSong> damaged_songs() {
  Bytes music_past_end = fixture_song();
  // Bytes 8 and 9 are a word with the low byte first, so the offset becomes FFF0h.
  music_past_end[8] = 0xF0;  // music data offset far beyond the file
  music_past_end[9] = 0xFF;
  Bytes short_header(8, 0);  // header words past the end read as 0
  // Every song here ends within its first tick: what it has of events comes at delta 0, and after
  // that no complete event is left to read.
  return {
      {"music offset past the end", music_past_end},
      {"file shorter than its header", short_header},
      {"event cut after its first data byte", make_song(96, {fixture_instrument}, {0x00, 0x90, 0x3C})},
      {"delta cut in the middle", make_song(96, {fixture_instrument}, {0x00, 0x90, 0x3C, 0x64, 0x81})},
      {"no end event", make_song(96, {fixture_instrument}, {0x00, 0x90, 0x3C, 0x64})},
      {"data byte before any status", make_song(96, {fixture_instrument}, {0x00, 0x3C, 0x64})},
      {"empty music data", make_song(96, {fixture_instrument}, {})},
  };
}

TEST_F(PlayerTest, ASongEndsWhereItsLoadedBytesEnd) {
  for (auto& d : damaged_songs()) {
    SCOPED_TRACE(d.what);
    // The ended bit of the song before outlasts its playback, so the player is reset for each
    // image.
    lib::music_reset_for_tests();
    take_timer_ports();
    start(d.image);
    ticks(1);
    // Missing bytes act like an end event: the ended bit comes on this tick, and the handler
    // leaves on the next, as for a whole song.
    EXPECT_EQ(lib::music_status(), lib::MUSIC_PLAYING | lib::MUSIC_SONG_ENDED);
    ticks(1);
    EXPECT_EQ(lib::music_status(), lib::MUSIC_SONG_ENDED);
    EXPECT_EQ(lib::music_is_active(), 0);
    timer.reset();
  }
}

TEST_F(PlayerTest, AProgramPastTheInstrumentTableLoadsZeros) {
  take_timer_ports();
  // Program 127 of a one-instrument table: its record would lie far past the file.
  Bytes image = make_song(96, {fixture_instrument}, {0x00, 0xC0, 0x7F, 0x00, 0x90, 0x3C, 0x64, 0x02, 0xFF, 0x2F, 0x00});
  start(image);
  ticks(1);
  Pairs w = fm->pairs();
  ASSERT_GE(w.size(), 11u);
  // The eleven instrument writes still take place, with 0 for each byte past the file, and the
  // note is keyed as usual.
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(w[i].second, 0) << "instrument byte " << i;
  EXPECT_TRUE(fm->keyed(0));
}

TEST_F(PlayerTest, NoteAndVelocityBytesWithBit7SetIndexTheirTablesMasked) {
  take_timer_ports();
  start(make_song(96, {fixture_instrument}, {0x00, 0x90, 0xC5, 0xF0, 0x02, 0x80, 0xC5, 0x00, 0x02, 0xFF, 0x2F, 0x00}));
  ticks(1);
  // F0h masked to seven bits is 70h, and the upper digit picks column 7, as 40h picks column 4.
  EXPECT_EQ(fm->reg(0x43), 2) << "velocity F0h reads column 7";
  EXPECT_EQ(fm->reg(0xA0), 0x41) << "note C5h plays as note 45h";
  EXPECT_EQ(fm->reg(0xB0), 0x32);
  // The note-off is compared with this unmasked byte, so masking it on one side alone would leave
  // the note sounding for ever.
  EXPECT_EQ(lib::music_voices()[0].note, 0xC5) << "the voice keeps the byte as read";
  ticks(3);
  EXPECT_FALSE(fm->keyed(0)) << "the note off with the same byte finds it";
}

}  // namespace
