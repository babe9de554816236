#include "companions/intro/start_program.h"

#include <cstdio>
#include <string>

#include "companions/common/pictures.h"
#include "companions/common/pointer.h"
#include "companions/intro/narrated_intro.h"
#include "companions/intro/setup_screen.h"
#include "companions/intro/start_music.h"
#include "companions/intro/title_sequence.h"
#include "companions/voice/intro_sound.h"
#include "lib/cmf_player.h"
#include "lib/font_text.h"
#include "lib/launch_check.h"
#include "lib/music.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/machine.h"
#include "records/sound_settings.h"

namespace companions::intro {

namespace {

records::SoundSettings g_settings;

void start_up() {
  lib::init_video();
  init_sound();
  lib::song_size_limit = lib::intro_song_limit;
  lib::seed_random_at_start();
  lib::load_font("C_Z66.FNT");
  lib::set_video_mode(0x13);
  lib::pointer_reset();
  lib::pointer_hide();
  load_mcp_picture(5, 1, "RPGSOU.MCP", 1);
  lib::apply_palette();
  g_settings = records::read_sound_settings(records::start_program_defaults);
}

// Settings saved, screen cleared, the card set up only for sound; music
// plays on the FM chip whatever the settings say.
void leave_setup_screen() {
  // A failed write keeps the old file; the run goes on with the choice made,
  // and the screen stays silent about it: one line on stderr says why.
  std::string why;
  if (!records::write_sound_settings(g_settings, &why))
    std::fprintf(stderr, "intro: %s was not written (%s); the old settings stay\n", records::sound_settings_file_name,
                 why.c_str());
  lib::fill_buffer(0, lib::BUFFER_SCREEN);
  if (g_settings.sound_on == 1) {
    digital_sound_on = 1;
    setup_sound_card(g_settings.port_code, g_settings.irq);
  }
  lib::music_on = 1;
  lib::song_number = 0;
  start_song(0);
}

void shut_down() {
  lib::stop_song(0);
  lib::music_stop_now();
  shut_down_card();
}

}  // namespace

int intro_main(int argc, char** argv) {
  if (!lib::launch_token_matches(argc, argv, lib::launch_token())) {
    lib::refuse_launch("intro");
    return 0;
  }
  try {
    start_up();
    run_setup_screen(g_settings);
    leave_setup_screen();
    pointer_right_press_info();
    load_voice("N0.VOC");
    play_voice();
    show_title_sequence();
    pointer_right_press_info();
    run_narrated_intro(lib::pointer_press_count > 0);
  } catch (const platform::Stop&) {
    // The window was closed or the script ended: the same way out.
  }
  shut_down();
  return 0;
}

}  // namespace companions::intro
