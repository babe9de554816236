// The songs' source format: a note list, turned into a Song for the writer.
//
// Instruments (instruments.txt):
//   patch NAME b0 .. b10        11 hex bytes as the player loads them into a channel
//                               (20h, 20h, 40h, 40h, 60h, 60h, 80h, 80h, E0h, E0h of
//                               modulator and carrier, then C0h); drums use bytes 0, 2,
//                               4, 6 and 8 for their one operator, byte 3 picks the
//                               velocity row
//
// A song (one .txt a song):
//   file NPG3.CMF               the output name
//   limit 12000                 largest file the program loads (12000 when absent)
//   tempo 96                    ticks per second in the header
//   step 6                      ticks per step; note lengths count steps
//   bar 16                      steps per bar, checked at each | in a part
//   gate 2                      ticks of silence at the end of each note (2 when absent)
//   rhythm on                   MIDI channels 11-15 become the five drums
//   voice CH PATCH              instrument of a channel from the start
//   section NAME ... end        a block of parts that play together, each part
//                               starting with the section and all ending with it:
//     CH: TOKENS                notes of channel CH; lines of one channel continue
//                               each other
//     voice CH PATCH            instrument change where channel CH has got to
//     tune CH N                 fine transpose of channel CH in 1/128 semitone, there
//     marker N                  a marker at the start of the section
//   play ITEM ...               sections in order; ITEM is NAME, NAME+N or NAME-N
//                               (transposed by N semitones, drums excepted), and
//                               may end in *K (K times)
//
// Tokens: a note (c4 is middle C, 60; c#4, db4; b3, bb3), chords joined by
// + (c4+e4+g4), x for a drum hit at the drum's usual pitch, r for a rest,
// - to hold the notes before it longer, each with /N for N steps (the
// last length of the line stays when /N is left out, 1 at the start);
// vN sets the velocity of the notes after it (100 at the start of a line);
// | marks a bar line; [ TOKENS ]*N plays the tokens N times.
#pragma once
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/datagen/songs/cmf_writer.h"

namespace datagen::songs {

struct NoteListError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using PatchBook = std::map<std::string, Patch>;

struct NoteList {
  std::string file_name;
  size_t size_limit = 12000;
  Song song;
};

PatchBook parse_patches(std::string_view text, const std::string& file);
NoteList parse_note_list(std::string_view text, const std::string& file, const PatchBook& patches);

// The melodic voices the player has: 9, or 6 with the drums.
constexpr int melodic_voices(bool rhythm) { return rhythm ? 6 : 9; }

}  // namespace datagen::songs
