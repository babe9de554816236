// The talking heads of the start program: a narrator's mouth over the
// background in buffer 1 moves between two frames while a voice plays on
// the sound card, with a caption from buffer 3.
#pragma once
#include <array>
#include <cstdint>

namespace companions {

// The pause of a talking-head frame (delay_scaled); each talking head sets
// it to 180, the start program's slide show to its own value.
extern int16_t frame_delay;
constexpr int16_t talking_head_frame_delay = 180;

struct CaptionRect {
  int x, y, w, h;  // in buffer 3
};
// Variants 1 to 4.
constexpr std::array<CaptionRect, 4> talking_head_captions = {{
    {8, 7, 308, 63},
    {8, 95, 198, 63},
    {14, 9, 288, 47},
    {13, 56, 288, 47},
}};

// Frames of buffer 1 with mouth frame 1 (buffer 2 at (0, 134)), mouth frame
// 2 (at (147, 134)), each 141 x 65 at (0, 76), and the bare background, each
// with the variant's caption at (10, 130), composed in buffer 5 and shown
// for frame_delay, while sb_playing says a voice plays. With no voice
// playing it shows frame 1 once. A variant outside 1 to 4 has no caption.
// The start program starts the voice first.
void animate_talking_head(int variant);

}  // namespace companions
