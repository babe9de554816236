// The songs of the data set: the note-list format, the CMF writer, and a
// written song played back by the player with every note on its tick.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "lib/cmf_player.h"
#include "lib/fm_chip.h"
#include "platform/machine.h"
#include "platform/pit.h"
#include "support/fm_recorder.h"
#include "support/test_backend.h"
#include "tools/datagen/songs/cmf_writer.h"
#include "tools/datagen/songs/note_list.h"

namespace {

using namespace datagen::songs;
using Bytes = std::vector<uint8_t>;

const PatchBook patches = parse_patches(
    "# two sounds\n"
    "patch lead  01 11 4F 00 F1 D2 53 74 00 00 06\n"
    "patch drum  01 00 00 00 F8 00 5A 00 00 00 00\n",
    "instruments.txt");

NoteList parse(const std::string& body) {
  return parse_note_list("file T.CMF\ntempo 96\nstep 6\n" + body, "t.txt", patches);
}

struct Note {
  uint32_t on, off;
  uint8_t channel, note, velocity;
  bool operator==(const Note&) const = default;
};

// The notes of a song, paired from their on and off events.
std::vector<Note> notes_of(const Song& song) {
  std::vector<Note> notes;
  for (const auto& e : song.events) {
    if ((e.status >> 4) != 9) continue;
    uint8_t ch = e.status & 0x0F;
    if (e.d2 != 0) {
      notes.push_back({e.tick, 0, ch, e.d1, e.d2});
      continue;
    }
    for (auto& n : notes)
      if (n.off == 0 && n.channel == ch && n.note == e.d1) {
        n.off = e.tick;
        break;
      }
  }
  return notes;
}

// --- the writer -------------------------------------------------------------------

TEST(SongWriter, DeltasAreVariableLengthNumbers) {
  struct Case {
    uint32_t value;
    Bytes bytes;
  };
  const Case cases[] = {{0, {0x00}},          {127, {0x7F}},         {128, {0x81, 0x00}},
                        {200, {0x81, 0x48}},  {16383, {0xFF, 0x7F}}, {16384, {0x81, 0x80, 0x00}},
                        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const auto& c : cases) {
    Bytes out;
    append_delta(out, c.value);
    EXPECT_EQ(out, c.bytes) << c.value;
  }
}

TEST(SongWriter, HeaderInstrumentsAndEventsWithRunningStatus) {
  Song song;
  song.ticks_per_second = 96;
  song.instruments = {patches.at("lead"), patches.at("drum")};
  song.events = {{0, 0xC0, 1, 0}, {0, 0x90, 60, 100}, {10, 0x90, 60, 0}, {10, 0x91, 62, 90}};
  song.end_tick = 20;
  Bytes cmf = write_cmf(song);
  auto word = [&](size_t at) { return cmf[at] | cmf[at + 1] << 8; };
  EXPECT_EQ(std::string(cmf.begin(), cmf.begin() + 4), "CTMF");
  EXPECT_EQ(word(6), 40);
  EXPECT_EQ(word(8), 72);
  EXPECT_EQ(word(12), 96);
  EXPECT_EQ(word(36), 2);
  EXPECT_EQ(Bytes(cmf.begin() + 56, cmf.begin() + 67), Bytes(patches.at("drum").begin(), patches.at("drum").begin() + 11));
  // Program change, note on, then ten ticks on: delta 9; 90h again is left out.
  const Bytes music = {0x00, 0xC0, 0x01, 0x00, 0x90, 60, 100, 0x09, 60, 0, 0x00, 0x91, 62, 90, 0x09, 0xFF, 0x2F, 0x00};
  EXPECT_EQ(Bytes(cmf.begin() + 72, cmf.end()), music);
}

// The player handles a delta N on the (N + 1)th tick: a written song must
// still sound each note on the tick it was written for.
class WrittenSongPlayback : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    if (const char* b = std::getenv("BLASTER")) old_blaster_ = b;
    setenv("BLASTER", "A220 I5 D1", 1);
    lib::fm_reset_for_tests();
    lib::music_reset_for_tests();
  }
  void TearDown() override {
    lib::music_stop_now();
    lib::music_reset_for_tests();
    if (old_blaster_) setenv("BLASTER", old_blaster_->c_str(), 1);
    else unsetenv("BLASTER");
    MachineTest::TearDown();
  }
  std::optional<std::string> old_blaster_;
};

TEST_F(WrittenSongPlayback, EveryNoteSoundsOnItsTick) {
  Song song;
  song.instruments = {patches.at("lead")};
  const std::vector<uint32_t> wanted = {0, 5, 7, 30, 31, 200};  // 31: one tick after 30 cannot be written
  const std::vector<uint32_t> heard = {0, 5, 7, 30, 32, 200};
  for (size_t i = 0; i < wanted.size(); ++i) song.events.push_back({wanted[i], 0x90, uint8_t(60 + i), 100});
  song.end_tick = 210;
  Bytes cmf = write_cmf(song);

  test_support::FmRecorder fm;
  ASSERT_EQ(lib::music_start_image(cmf), lib::MUSIC_OK);
  const uint64_t start = platform::machine::now_ns();
  const uint64_t period = platform::pit::period_ns();
  fm.writes.clear();
  platform::machine::wait_until(start + 215 * period);
  std::vector<uint32_t> key_on_ticks;
  for (const auto& w : fm.writes)
    if (w.reg >= 0xB0 && w.reg <= 0xB8 && (w.value & 0x20)) key_on_ticks.push_back(uint32_t((w.time_ns - start) / period));
  // The first tick of the song is tick 1.
  std::vector<uint32_t> expected;
  for (uint32_t t : heard) expected.push_back(t + 1);
  EXPECT_EQ(key_on_ticks, expected);
  EXPECT_EQ(lib::music_status(), lib::MUSIC_SONG_ENDED);
}

// --- the note list ----------------------------------------------------------------------

TEST(NoteList, NotesChordsTiesAndRestsBecomeTimedEvents) {
  NoteList list = parse(
      "gate 2\n"
      "voice 0 lead\n"
      "section a\n"
      "  0: c4/2 r e4+g4 - v64 a#3/1 bb3\n"
      "end\n"
      "play a\n");
  EXPECT_EQ(list.file_name, "T.CMF");
  EXPECT_EQ(list.song.ticks_per_second, 96);
  ASSERT_EQ(list.song.instruments.size(), 1u);
  EXPECT_EQ(list.song.events.front().status, 0xC0);
  // Steps of 6 ticks, each note ending 2 ticks early; the tie holds the chord 4 steps.
  const std::vector<Note> expected = {
      {0, 10, 0, 60, 100}, {24, 46, 0, 64, 100}, {24, 46, 0, 67, 100}, {48, 52, 0, 58, 64}, {54, 58, 0, 58, 64}};
  EXPECT_EQ(notes_of(list.song), expected);
  EXPECT_EQ(list.song.end_tick, 60u);
}

TEST(NoteList, SectionsPlayTogetherInOrderTransposedAndRepeated) {
  NoteList list = parse(
      "rhythm on\n"
      "voice 0 lead\n"
      "voice 12 drum\n"
      "section a\n"
      "  marker 3\n"
      "  0: c4/4\n"
      "  12: x/2 x\n"
      "end\n"
      "section b\n"
      "  0: d4/2\n"
      "  tune 0 -20\n"
      "end\n"
      "play a b+12*2 a-1\n");
  std::vector<std::pair<uint32_t, uint8_t>> melody, drums;
  for (const Note& n : notes_of(list.song)) (n.channel == 0 ? melody : drums).emplace_back(n.on, n.note);
  EXPECT_EQ(melody, (std::vector<std::pair<uint32_t, uint8_t>>{{0, 60}, {24, 74}, {36, 74}, {48, 59}}));
  EXPECT_EQ(drums, (std::vector<std::pair<uint32_t, uint8_t>>{{0, 60}, {12, 60}, {48, 60}, {60, 60}}))
      << "drums keep their pitch";
  const auto& first = list.song.events.front();
  EXPECT_EQ(first.status, 0xB0);
  EXPECT_EQ(first.d1, 0x67) << "rhythm mode before anything else";
  int markers = 0, tunes = 0;
  for (const auto& e : list.song.events) {
    if (e.status == 0xB0 && e.d1 == 0x66) ++markers;
    if (e.status == 0xB0 && e.d1 == 0x69 && e.d2 == 20) ++tunes;
  }
  EXPECT_EQ(markers, 2);
  EXPECT_EQ(tunes, 2);
  EXPECT_EQ(list.song.end_tick, 72u);
}

TEST(NoteList, BracketsRepeatTheirTokens) {
  NoteList list = parse(
      "section a\n"
      "  0: [ c4 [ d4 ]*2 ]*2 e4/2\n"
      "end\n"
      "play a\n");
  std::vector<std::pair<uint32_t, uint8_t>> notes;
  for (const Note& n : notes_of(list.song)) notes.emplace_back(n.on, n.note);
  EXPECT_EQ(notes, (std::vector<std::pair<uint32_t, uint8_t>>{
                       {0, 60}, {6, 62}, {12, 62}, {18, 60}, {24, 62}, {30, 62}, {36, 64}}));
  EXPECT_EQ(list.song.end_tick, 48u);
}

TEST(NoteList, AtTheSameTickControlsComeFirstThenOffsThenOns) {
  // On tick 6 channel 0 changes its instrument and strikes a note while
  // channel 1's note ends.
  NoteList list = parse(
      "gate 0\n"
      "section a\n"
      "  1: d4 r\n"
      "  0: r\n"
      "  voice 0 lead\n"
      "  0: c4\n"
      "end\n"
      "play a\n");
  std::vector<std::pair<uint8_t, uint8_t>> at_6;
  for (const auto& e : list.song.events)
    if (e.tick == 6) at_6.emplace_back(e.status, e.d2);
  EXPECT_EQ(at_6, (std::vector<std::pair<uint8_t, uint8_t>>{{0xC0, 0}, {0x91, 0}, {0x90, 100}}));
}

TEST(NoteList, MistakesAreReportedWithTheirLine) {
  struct Case {
    const char* what;
    std::string body;
    std::string message;
  };
  const Case cases[] = {
      {"unknown patch", "voice 0 harp\nsection a\n0: c4\nend\nplay a\n", "t.txt:4: no patch harp"},
      {"bar line off the bar", "bar 4\nsection a\n0: c4/3 |\nend\nplay a\n", "t.txt:6: bar line"},
      {"drum hit on a melodic channel", "section a\n0: x\nend\nplay a\n", "t.txt:5: x is a drum hit"},
      {"a section without end", "section a\n0: c4\n", "t.txt:4: section without end"},
      {"unknown section", "section a\n0: c4\nend\nplay b\n", "t.txt:7: no section b"},
      {"a note off the scale", "section a\n0: h4\nend\nplay a\n", "t.txt:5: not a note"},
      {"a tie with nothing to hold", "section a\n0: r -\nend\nplay a\n", "t.txt:5: - with no note"},
      {"settings after the first play", "section a\n0: c4\nend\nplay a\ntempo 100\n", "t.txt:8: tempo after"},
      {"more notes than voices", "section a\n0: c4+d4+e4+f4+g4+a4+b4+c5+d5+e5\nend\nplay a\n", "more than 9 notes"},
      {"six voices with the drums", "rhythm on\nsection a\n0: c4+d4+e4+f4+g4+a4+b4\nend\nplay a\n",
       "more than 6 notes"},
      {"nothing played", "section a\n0: c4\nend\n", "nothing is played"},
      {"transposed off the keyboard", "section a\n0: g9\nend\nplay a+12\n", "leaves 0..127"},
      {"a part shorter than its section", "section a\n0: c4/2\n1: c3\nend\nplay a\n",
       "t.txt:7: channel 1 ends at step 1, the section at 2"},
      {"an open bracket", "section a\n0: [ c4 d4\nend\nplay a\n", "t.txt:5: [ without ]*N"},
      {"a closing bracket alone", "section a\n0: c4 ]*2\nend\nplay a\n", "t.txt:5: ]*2 without ["},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      parse(c.body);
      ADD_FAILURE() << "accepted";
    } catch (const NoteListError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(NoteList, PatchesNeedElevenHexBytes) {
  EXPECT_THROW(parse_patches("patch a 01 02\n", "i.txt"), NoteListError);
  EXPECT_THROW(parse_patches("patch a 01 02 03 04 05 06 07 08 09 0A XY\n", "i.txt"), NoteListError);
  EXPECT_THROW(parse_patches("patch a 01 02 03 04 05 06 07 08 09 0A 0B\npatch a 01 02 03 04 05 06 07 08 09 0A 0B\n",
                             "i.txt"),
               NoteListError);
  auto book = parse_patches("patch a 01 02 03 04 05 06 07 08 09 0A 0B # a comment\n", "i.txt");
  EXPECT_EQ(book.at("a")[10], 0x0B);
  EXPECT_EQ(book.at("a")[11], 0x00);
}

}  // namespace
