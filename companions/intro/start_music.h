// The start program's own music calls over the song player: its song
// start chooses the file from a list by number, stops a playing song
// without a fade, removes the timer handler at once and leaves the song at
// the player's attenuation; its music switch does not ask the sound
// settings. The song buffer takes songs of up to 22000 bytes here.
//
// Trace: `song` with the file name when a song starts.
#pragma once

namespace companions::intro {

// Song 0 is "DARK0.CMF", song 1 "DARK1.CMF"; any other number loads nothing.
void start_song(int n);

// Music off (stopping the song) or on (starting song number song), once a
// song has started and the player has not failed.
void toggle_music(int song);

}  // namespace companions::intro
