#include "companions/intro/narrated_intro.h"

#include <string>

#include "companions/common/picture_effects.h"
#include "companions/common/pictures.h"
#include "companions/common/pointer.h"
#include "companions/voice/intro_sound.h"
#include "companions/voice/talking_heads.h"
#include "lib/dissolve.h"
#include "lib/dsp_driver.h"
#include "lib/music.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/machine.h"

namespace companions::intro {

int16_t intro_voice_number = 0;
int16_t crawl_top = 0;
int16_t crawl_height = 0;

namespace {

using lib::ScreenBufferId;

constexpr ScreenBufferId background = 1, second = 2, captions = 3, base = 4, frame = 5;
constexpr int16_t right_button_alone = 2;

enum class Next { go_on, short_ending };

void load(const char* name, ScreenBufferId into, int with_palette = 0) {
  load_mcp_picture(frame, into, name, with_palette);
}

void play(const std::string& name) {
  load_voice(name.c_str());
  play_voice();
}
std::string numbered_voice(int n) { return "NV" + std::to_string(n) + ".VOC"; }

// Returns at once when no voice was started.
void wait_for_voice() { lib::sb_wait_while_playing(); }

void pause(int n) { lib::delay_scaled(n); }

Next skip_test() { return lib::pointer_button_state == right_button_alone ? Next::short_ending : Next::go_on; }

Next click_and_skip_test() {
  wait_for_click();
  return skip_test();
}

void fill_screen() { lib::fill_buffer(0, lib::BUFFER_SCREEN); }

// A narrator's part begins: its first picture with its palette zoomed in
// and dissolved onto the screen, the base of its caption pages dissolved over
// it, then the face, its mouths and its captions, the face dissolved in.
void open_narrator(const char* first, const char* page_base, const char* face, const char* mouths,
                   const char* caption_sheet) {
  fill_screen();
  load(first, background, 1);
  lib::apply_palette();
  show_zoom_effect(ZOOM_IN);
  lib::dissolve_to_screen(background);
  pause(1000);
  load(page_base, base);
  lib::dissolve_to_screen(base);
  pause(1000);
  load(face, background);
  load(mouths, second);
  load(caption_sheet, captions);
  lib::dissolve_to_screen(background);
}

// A caption from buffer 3 over a whole picture, at x 10.
void caption_page(ScreenBufferId under, int sx, int sy, int w, int h, int dy) {
  lib::copy_buffer(under, frame);
  lib::copy_rect_transparent(captions, sx, sy, w, h, frame, 10, dy);
  lib::show_buffer(frame);
}

// The talking-head caption variants of the two narrators.
constexpr int keeper_first = 3, keeper_second = 4, guide_first = 1, guide_second = 2;

Next the_keeper_speaks() {
  // The valley comes twice, the second time as the part's base; the keeper's
  // one caption page is drawn over his map instead.
  open_narrator("NT25.MCP", "NT25.MCP", "NT26.MCP", "NT26a.MCP", "NT22.MCP");
  for (intro_voice_number = 8; intro_voice_number <= 14; ++intro_voice_number) {
    const int n = intro_voice_number;
    if (n == 11 || n == 14) wait_for_click();
    if (skip_test() == Next::short_ending) return Next::short_ending;
    if (n == 14) {
      lib::fade_out();
      fill_screen();
      load("NT24.MCP", second, 1);
      lib::apply_palette();
      caption_page(second, 13, 122, 144, 17, 160);
    }
    play(numbered_voice(n));
    if (n <= 10) animate_talking_head(keeper_first);
    else if (n <= 13) animate_talking_head(keeper_second);
    wait_for_voice();
    pause(200);
  }
  return click_and_skip_test();
}

// Voices first to last, each with the guide's head and the caption variant.
void guide_says(int first, int last, int variant) {
  for (intro_voice_number = int16_t(first); intro_voice_number <= last; ++intro_voice_number) {
    play(numbered_voice(intro_voice_number));
    animate_talking_head(variant);
    wait_for_voice();
    pause(100);
  }
}

Next the_guide_speaks() {
  open_narrator("NT01.MCP", "NT03.MCP", "NT03A.MCP", "NT04.MCP", "NT05.MCP");
  guide_says(16, 21, guide_first);
  if (click_and_skip_test() == Next::short_ending) return Next::short_ending;
  caption_page(base, 8, 74, 248, 16, 180);
  play("N6.VOC");
  if (click_and_skip_test() == Next::short_ending) return Next::short_ending;
  guide_says(22, 25, guide_second);
  if (click_and_skip_test() == Next::short_ending) return Next::short_ending;
  caption_page(base, 8, 163, 187, 29, 170);
  play("N10.VOC");
  wait_for_voice();
  pause(100);
  play("NV26.VOC");
  return click_and_skip_test();
}

void show_slide(const char* name) {
  load(name, background);
  lib::show_buffer(background);
}

void slide_show() {
  frame_delay = 100;
  for (const char* name : {"NT06.MCP", "NT07.MCP", "NT08.MCP", "NT09.MCP"}) {
    show_slide(name);
    pause(frame_delay);
  }
  show_slide("NT10.MCP");
  pause(500);
  load("NT11.MCP", background);
  lib::dissolve_to_screen(background);
  pause(500);
  for (const char* name : {"NT12.MCP", "NT13.MCP", "NT14.MCP", "NT15.MCP", "NT16.MCP"}) {
    show_slide(name);
    // No pause between them; a window shows each one.
    platform::machine::show_stage();
  }
  load("NT17.MCP", background);
  load("NT21.MCP", second);
  lib::show_buffer(background);
  pause(1000);
  crawl_top = 78;
  crawl_height = 1;
  play("NV0.VOC");
  wait_for_voice();
  play("NV1.VOC");
  // The strip of rows 1 to 78 slides down from the top edge into its place.
  for (int i = 0; i < 78; ++i) {
    lib::copy_buffer(background, frame);
    lib::copy_rect_transparent(second, 0, crawl_top, lib::screen_width, crawl_height, frame, 0, 1);
    --crawl_top;
    ++crawl_height;
    lib::show_buffer(frame);
    platform::machine::show_stage();
  }
  pause(500);
  wait_for_voice();
  pause(200);
  show_slide("NT19.MCP");
  pause(500);
  pause(500);
  load("NT21.MCP", background);
  drip_reveal(background);
  lib::apply_palette();
  lib::show_buffer(background);
}

void short_ending() {
  drip_reveal(background);
  load("NT21.MCP", background, 1);
  lib::apply_palette();
  lib::show_buffer(background);
  play("NV0.VOC");
  wait_for_voice();
  play("NV1.VOC");
  wait_for_voice();
  pause(200);
}

// True when the click that ended its wait was the right button alone.
bool common_ending() {
  play("NV2.VOC");
  wait_for_voice();
  play("NV3.VOC");
  wait_for_voice();
  pause(100);
  play("NV27.VOC");
  wait_for_voice();
  play("NV6.VOC");
  wait_for_voice();
  pause(400);
  wait_for_click();
  const bool replay = lib::pointer_button_state == right_button_alone;
  play("NV5.VOC");
  pause(500);
  show_zoom_effect(ZOOM_OUT);
  wait_for_voice();
  fill_screen();
  return replay;
}

}  // namespace

void run_narrated_intro(bool short_first) {
  for (bool to_short_ending = short_first;; to_short_ending = false) {
    if (!to_short_ending && (the_keeper_speaks() == Next::short_ending || the_guide_speaks() == Next::short_ending))
      to_short_ending = true;
    if (to_short_ending) short_ending();
    else slide_show();
    if (!common_ending()) return;
  }
}

}  // namespace companions::intro
