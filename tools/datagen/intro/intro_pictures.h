// Every picture of the start program, painted by code, in the spellings it
// opens them by. All are drawn in the game palette; the setup screen's own
// palette differs only in colour 192, the bright colour of its underlines.
// Each group of pictures shown under one palette so shares it (the title's
// strips with their backdrop, the keeper's part, the guide's part with the
// slide show and its last picture).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lib/video.h"
#include "tools/datagen/canvas.h"
#include "tools/datagen/sounds/narration.h"

namespace datagen::intro {

struct IntroPicture {
  std::string name;
  Canvas picture{320, 200};
  lib::Palette palette{};
};

// A caption of the pictures "NT22.MCP" and "NT05.MCP": where it lies and
// the voices whose words it shows, in the order they are spoken.
struct Caption {
  const char* sheet;
  Rect place;
  std::vector<const char*> voices;
};
const std::vector<Caption>& captions();

// The words of a caption's voices, joined, in code page 437; throws
// SourceError naming a voice the narration lacks.
std::string caption_words(const Caption& c, const std::vector<sounds::NarrationLine>& narration);

const lib::Palette& setup_screen_palette();
Canvas setup_screen_picture(const std::vector<uint8_t>& font);

// The title strip's place in "QLV0.MCP" and where it rests on the screen.
constexpr Rect title_strip{0, 0, 320, 40};
constexpr int title_strip_rest_y = 65;
constexpr Rect subtitle_strip{0, 155, 100, 16};
// The rows of "NT21.MCP" that slide in over the slide show's last picture.
constexpr int sliding_rows_first = 1, sliding_rows_last = 78;

std::vector<IntroPicture> intro_pictures(const std::vector<uint8_t>& font,
                                         const std::vector<sounds::NarrationLine>& narration);

}  // namespace datagen::intro
