#include "companions/creation/creation.h"

#include <cstdio>
#include <string>

#include "companions/common/picture_effects.h"
#include "companions/common/pictures.h"
#include "companions/common/pointer.h"
#include "companions/common/screen.h"
#include "companions/creation/edited_party.h"
#include "companions/creation/editor_screen.h"
#include "companions/creation/editor_zones.h"
#include "lib/cmf_player.h"
#include "lib/font_text.h"
#include "lib/music.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "records/hero_codec.h"
#include "records/party_file.h"

namespace creation {
namespace {

constexpr lib::ScreenBufferId scratch = 5, background = 1, strip = 2;
constexpr int with_palette = 1;

uint32_t random_seed() {
  if (auto seed = platform::settings().seed) return *seed;
  return platform::dos::time_seconds();
}

void reveal(const char* picture) {
  companions::load_mcp_picture(scratch, background, picture, with_palette);
  lib::apply_palette();
  companions::blind_wipe(background, 0, 0);
}

void start_up() {
  lib::seed_random(random_seed());
  lib::init_video();
  lib::load_font("C_Z88.FNT");
  lib::set_video_mode(0x13);
  lib::pointer_reset();
  lib::pointer_hide();
  read_party_file();
  selected_hero = 0;
  // The strip's palette is overwritten at once: the portraits are painted in the editor's.
  companions::load_mcp_picture(scratch, strip, "rck003.mcp", with_palette);
}

void show_title() {
  reveal("rck001.mcp");
  companions::wait_for_click();
  reveal("rck002.mcp");
}

void run_editor() {
  for (;;) {
    draw_editor_frame();
    lib::pointer_hide();
    companions::copy_buffer(5, lib::BUFFER_SCREEN);
    lib::pointer_show();
    companions::wait_for_click();
    if (act_on_zone(zone_at(lib::pointer_x, lib::pointer_y))) return;
  }
}

void leave() {
  std::string why;
  // The status stays 0: the launcher goes on to the game with the old party.
  if (!records::write_party_file(party, &why))
    std::fprintf(stderr, "creation: %s was not written (%s); the old party stays\n", records::party_file_name,
                 why.c_str());
  lib::stop_song(0);
  lib::music_stop_now();
  lib::set_video_mode(3);
}

}  // namespace

int creation_main(int, char**) {
  try {
    start_up();
    show_title();
    run_editor();
  } catch (const platform::Stop&) {
    // The window was closed or the script ended: the party file stays as it was.
    return 0;
  }
  leave();
  return 0;
}

}  // namespace creation
