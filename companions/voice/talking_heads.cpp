#include "companions/voice/talking_heads.h"

#include "lib/dsp_driver.h"
#include "lib/music.h"
#include "lib/video.h"

namespace companions {

int16_t frame_delay = 0;

namespace {

constexpr lib::ScreenBufferId background = 1, mouths = 2, captions = 3, frame = 5;
constexpr int mouth_w = 141, mouth_h = 65, mouth_y = 134, mouth_x[] = {0, 147};
constexpr int mouth_at_x = 0, mouth_at_y = 76, caption_at_x = 10, caption_at_y = 130;

bool voice_playing() { return lib::sb_playing.load() != 0; }

// Mouth 0 or 1 for the two mouth frames; -1 leaves the background's own.
void show_frame(int variant, int mouth) {
  lib::copy_buffer(background, frame);
  if (mouth >= 0)
    lib::copy_rect_transparent(mouths, mouth_x[mouth], mouth_y, mouth_w, mouth_h, frame, mouth_at_x, mouth_at_y);
  if (variant >= 1 && variant <= int(talking_head_captions.size())) {
    const CaptionRect& c = talking_head_captions[size_t(variant - 1)];
    lib::copy_rect_transparent(captions, c.x, c.y, c.w, c.h, frame, caption_at_x, caption_at_y);
  }
  lib::show_buffer(frame);
  lib::delay_scaled(frame_delay);
}

}  // namespace

void animate_talking_head(int variant) {
  frame_delay = talking_head_frame_delay;
  do {
    show_frame(variant, 0);
    if (!voice_playing()) return;
    show_frame(variant, 1);
    if (!voice_playing()) return;
    show_frame(variant, -1);
  } while (voice_playing());
}

}  // namespace companions
