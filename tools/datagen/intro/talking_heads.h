// The two narrators of the start program as talking heads: a face at the
// left of a picture of its own, its mouth closed, and two frames of the
// mouth opening, 141 x 65 each, that the program lays over the face at
// (0, 76): only the pixels that change are set, the rest is colour 0.
#pragma once
#include "tools/datagen/canvas.h"

namespace datagen::intro {

constexpr Rect mouth_window{0, 76, 141, 65};       // where the frames go over the face
constexpr Rect mouth_frame_places[2] = {{0, 134, 141, 65}, {147, 134, 141, 65}};

struct TalkingHead {
  Canvas face{320, 200};         // the whole picture, the mouth closed
  Canvas mouth_frames{320, 200};  // both frames at their places, colour 0 elsewhere
};

// The valley's keeper: an old man with a white beard in a hood, in his hut.
TalkingHead keeper_head();
// The guide: a woman with red hair and a circlet, at the mountain's gate.
TalkingHead guide_head();

}  // namespace datagen::intro
