#include "game/screens/message_screens.h"

#include <algorithm>
#include <string>

#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/screens/screen_parts.h"
#include "game/view/floor_graphics.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"

namespace game {

namespace {

using namespace screens;

constexpr int panel_y = 121;
constexpr int panel_rows = 58;
constexpr int yes_no_rows = 57;
constexpr int yes_top = 134, yes_bottom = 146;
constexpr int no_top = 150, no_bottom = 162;
constexpr int speaker_face_x = 252, speaker_face_y = 43;
constexpr int face_w = 31, face_h = 32;
constexpr size_t hero_name_max = 20;

constexpr PageLayout dialog_page{6, 316, 126, 8, 170, page_background, true};
constexpr PageLayout scroll_page{25, 300, 24, 10, 110, picture_buffer, true};

// Who the pages of a loop are given to.
enum class Speaker { none, face, hero };

std::string message_file_name(uint8_t file) { return numbered_name("N", file, ".MES"); }

void copy_dialog_panel() {
  lib::load_raw_picture(picture_buffer, "NSTR2.PIC");
  lib::copy_rect(picture_buffer, 0, 0, lib::screen_width, panel_rows, lib::BUFFER_SCREEN, 0, panel_y);
}

// The panel over the lower screen, saved as the background of the pages.
void put_dialog_panel() {
  copy_dialog_panel();
  lib::save_screen(page_background);
}

// The hero chosen at random speaks if he lives, otherwise the first who
// does; with nobody alive the chosen one still lends his face.
int speaking_hero() {
  int h = lib::random_below(records::party_size);
  if (party[size_t(h)].hit_points > 0) return h;
  for (int i = 0; i < records::party_size; ++i)
    if (party[size_t(i)].hit_points > 0) return i;
  return h;
}

void put_speaker_face() {
  const int h = speaking_hero();
  lib::copy_rect(background_buffer, panel_face_x[size_t(h)], panel_face_y, face_w, face_h, page_background,
                 speaker_face_x, speaker_face_y);
  lib::show_buffer(page_background);
}

// The party file's name field may lack its end: at most 20 characters count.
std::string hero_name(const records::Hero& h) {
  auto first = h.name.begin();
  return std::string(first, std::find(first, first + hero_name_max, '\0'));
}

void give_page_to(Speaker who, int hero) {
  if (who == Speaker::face && lib::text_speaker_flag == 1) put_speaker_face();
  if (who == Speaker::hero) lib::set_text_line(0, hero_name(party[size_t(hero)]) + " sagt:");
}

void run_pages(uint8_t file, uint8_t record, Speaker who, int hero = 0) {
  type_pages(file, record, dialog_page, [who, hero] { give_page_to(who, hero); });
}

bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Any x counts; a click outside both fields waits again.
bool wait_for_yes_or_no() {
  for (;;) {
    lib::pointer_show();
    lib::wait_for_click();
    lib::pointer_hide();
    if (between(lib::pointer_y, yes_top, yes_bottom)) return true;
    if (between(lib::pointer_y, no_top, no_bottom)) return false;
  }
}

}  // namespace

void show_scroll_message(int file, int record) {
  const uint8_t f = low_byte(file), r = low_byte(record);
  trace_screen("scroll", {f, r});
  lib::load_message_page(r, message_file_name(f).c_str());
  lib::load_raw_picture(picture_buffer, "NSTR1.PIC");
  lib::show_buffer(picture_buffer);
  type_page(scroll_page);
  end_screen();
}

void show_dialog_message(int file, int record) {
  const uint8_t f = low_byte(file), r = low_byte(record);
  trace_screen("dialog", {f, r});
  put_dialog_panel();
  run_pages(f, r, Speaker::face);
  load_floor_kit(1);
  end_screen();
}

void ask_yes_no(int file, int record) {
  const uint8_t f = low_byte(file), r = low_byte(record);
  trace_screen("yes_no", {f, r});
  put_dialog_panel();
  run_pages(f, r, Speaker::none);
  lib::load_raw_picture(picture_buffer, "NYEAH.PIC");
  lib::copy_rect(picture_buffer, 0, 0, lib::screen_width, yes_no_rows, lib::BUFFER_SCREEN, 0, panel_y);
  if (wait_for_yes_or_no()) {
    lib::text_tilde_flag = 2;
    trace_answer("yes");
  } else {
    lib::text_tilde_flag = 0;
    trace_answer("no");
    copy_dialog_panel();
    type_centred("SCHADE - ABER ICH HAETTE ES", 130);
    type_centred("MIR JA FAST DENKEN KOENNEN !", 140);
    lib::wait_for_click();
  }
  load_floor_kit(1);
  end_screen();
}

void show_scene_message(int file, int record, int picture, int skip_colour_0) {
  const uint8_t f = low_byte(file), r = low_byte(record), p = low_byte(picture), skip = low_byte(skip_colour_0);
  trace_screen("scene", {f, r, p, skip});
  copy_dialog_panel();
  dissolve_into_view(numbered_name("NC", p, ".MCB"), skip);
  lib::save_screen(page_background);
  run_pages(f, r, Speaker::none);
  load_floor_kit(1);
  end_screen();
}

void hero_says(int file, int record, int hero) {
  if (hero < 0 || hero >= records::party_size) return;
  const uint8_t f = low_byte(file), r = low_byte(record);
  trace_screen("hero_says", {f, r, hero});
  put_dialog_panel();
  run_pages(f, r, Speaker::hero, hero);
  load_floor_kit(1);
  end_screen();
}

}  // namespace game
