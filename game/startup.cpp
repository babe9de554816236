#include "game/startup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/data_set.h"
#include "game/main_loop.h"
#include "game/new_game.h"
#include "game/screens/ending.h"
#include "game/sound_effects.h"
#include "game/timings.h"
#include "lib/cmf_player.h"
#include "lib/dsp_driver.h"
#include "lib/ems_store.h"
#include "lib/font_text.h"
#include "lib/launch_check.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/console.h"
#include "platform/cpu.h"
#include "platform/machine.h"

namespace game {

namespace {

struct ResidentFile {
  int slot;
  const char* name;
};

// Slots 0 and 1 come first because their bank numbers are recorded with them.
constexpr ResidentFile resident_pictures[] = {
    {2, "NF1.PIC"},    {3, "NF2.PIC"},     {4, "NF3.PIC"},      {5, "NF4.PIC"},       {6, "NF5.PIC"},
    {7, "NF6.PIC"},    {9, "NEX1.PIC"},    {10, "NGEG1.PIC"},   {11, "NGEG2.PIC"},    {12, "NGEG3.PIC"},
    {13, "NF.PEM"},    {19, "EMS19.PIC"},  {20, "NSACK.PIC"},   {21, "NKNALL.PEM"},   {22, "NKISTE.PEM"},
    {23, "NPGB0.PEM"},
};

void load_resident_slots() {
  slot_bank_numbers.fill(0);
  lib::ems_load_file(0, 0, "NSC50.PEM");
  // Records that slot 0 now holds bank 50, the number in the file name, just as slot 1 is recorded
  // with bank 4 below.
  slot_bank_numbers[0] = 50;
  lib::ems_load_file(1, 0, "NSC4.PEM");
  slot_bank_numbers[1] = 4;
  for (const auto& f : resident_pictures) lib::ems_load_file(f.slot, 0, f.name);
}

void load_resident_sounds() {
  for (int k = 1; k <= 8; ++k) {
    std::string name = "NPG" + std::to_string(k) + ".REV";
    // k from 1 to 8 fills slots 24 to 31. Slot 32 is the swap slot, so the ninth sound goes to 33
    // outside the loop.
    load_sound_slot(int16_t(23 + k), 0, name.c_str());
  }
  load_sound_slot(33, 0, "NPG9.REV");
  load_sound_slot(swap_sound_slot, 0, "N0.REV");
  // Agrees with the N0.REV just loaded, so play_swap_sound(0) plays it without another load.
  swap_sound_number = 0;
}

}  // namespace

void start_up() {
  // Has to precede load_resident_sounds, because it sets the sound lengths back to 0 and would
  // wipe what that records.
  load_sound_settings();
  lib::load_font("Z66.FNT");
  lib::set_video_mode(0x13);
  lib::pointer_reset();
  lib::pointer_hide();
  lib::load_mcp_picture(5, 1, "NKIT1a", 1);
  lib::apply_palette();
  load_resident_slots();
  load_resident_sounds();
  lib::ems_load_file(38, 0, "NTELE.PEM");
  if (sound_settings_on()) lib::music_on = 1;
}

void take_data_set_letter(int argc, char** argv) {
  // argc counts the program name too, so 4 means three arguments: the token, one whose value is
  // ignored, and the letter.
  if (argc != 4) return;
  (void)letter_code_from_argument(argv[2]);  // converted and not used
  int code = letter_code_from_argument(argv[3]);
  char letter = file_safe_letter(code);
  if (letter == 0 && code != 0)
    std::fprintf(stderr, "dungeon: data-set letter %d is not a letter or digit; no data set is read\n", code);
  apply_data_set_letter(letter);
}

void play_games() {
  Flow flow = Flow::new_game;
  for (;;) {
    switch (flow) {
      case Flow::new_game:
        start_new_game();
        flow = run_main_loop();
        break;
      case Flow::game_over:
        flow = run_game_over();
        break;
      case Flow::ending:
        play_ending();
        return;
      case Flow::quit:
        return;
      case Flow::keep_playing:
        flow = run_main_loop();
        break;
    }
  }
}

int shut_down_game() {
  lib::stop_song(0);
  lib::music_stop_now();
  platform::console::textmode();
  // Frees only what was obtained: after a failed ems_init, ems_ready is 0 and ems_free is not
  // called. Any result of ems_free other than 0 shows the message and waits for a key.
  if (ems_ready == 1 && lib::ems_handle > 0 && lib::ems_free() != 0) {
    platform::console::gotoxy(1, 8);
    platform::console::cputs("FEHLER BEIM FREIGEBEN DES EMS-SPEICHERS ....");
    platform::console::gotoxy(1, 9);
    platform::console::cputs("F\x9AHREN SIE AM BESTEN EINEN < RESET > DURCH !");
    platform::console::getch();
  }
  if (sound_card_needs_shutdown()) lib::sb_shutdown();
  return exit_code;
}

int dungeon_main(int argc, char** argv) {
  if (!lib::launch_token_matches(argc, argv, lib::launch_token())) {
    lib::refuse_launch("dungeon");
    return exit_code;
  }
  take_data_set_letter(argc, argv);
  apply_processor_class(platform::cpu::processor_class());
  lib::seed_random_at_start();
  lib::init_video();
  try {
    ems_ready = lib::ems_init();
    if (ems_ready == 0) return shut_down_game();
    start_up();
    play_games();
  } catch (const platform::Stop&) {
    // The window was closed or the script ended: the normal way out.
  } catch (const lib::EmsMapFailure&) {
    // The store has shown its message and had its key: only the interrupt
    // handlers go, the shut-down does not run.
    std::fprintf(stderr, "dungeon: an EMS page could not be mapped\n");
    lib::music_stop_now();
    lib::sb_stop();
    return 1;
  }
  return shut_down_game();
}

}  // namespace game
