// The screens that show pages of the numbered message files "N" + n +
// ".MES": a full-screen scroll, the dialog panel under the view (with the
// face of a hero who speaks), a yes/no question, a scene picture dissolved
// into the view with its text below, and a hero who says something. Each
// runs to its end inside the call, waiting for clicks, and leaves the next
// frame to draw the view again.
//
// These take the low byte of their file, record, picture and skip numbers.
// The dialog-style screens follow "|" to the file's next record, up to its
// last record (and never past 255); the scroll shows one record.
#pragma once

namespace game {

void show_scroll_message(int file, int record);

// A page with "<" shows the face of a random living hero beside the view.
void show_dialog_message(int file, int record);

// The answer is left in text_tilde_flag: 2 for yes, 0 for no.
void ask_yes_no(int file, int record);

// "NC" + picture + ".MCB" dissolves into the view window; with skip_colour_0
// its colour-0 pixels leave the view showing.
void show_scene_message(int file, int record, int picture, int skip_colour_0);

// Hero 0 to 2 speaks: the first line of every page becomes his name and
// " sagt:". Any other hero number shows nothing.
void hero_says(int file, int record, int hero);

}  // namespace game
