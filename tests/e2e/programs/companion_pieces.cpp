// The companion library's pieces as a program of their own on the emulated
// PC, so that headless runs can show them with a script and screenshots
// before the start and party-creation programs use them. The first argument
// names the piece; the run ends with a click.
#include <cstring>
#include <string>

#include "companions/common/file_dialog.h"
#include "companions/common/picture_effects.h"
#include "companions/common/pictures.h"
#include "companions/common/pointer.h"
#include "companions/common/screen.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/backend/program.h"
#include "platform/trace.h"

namespace {

constexpr const char* picture = "NKIT0.MCP";

// Written to the trace only, so that the screen shows nothing but the piece.
void report(const std::string& what) { platform::trace::event("piece", what); }

int dialog(int mode) {
  int result = companions::run_file_dialog(mode, "*.NNG");
  report("dialog " + std::to_string(result) + " " + platform::trace::quote(companions::dialog_file_name.data()));
  return result;
}

int pieces_main(int argc, char** argv) {
  lib::init_video();
  lib::seed_random(1);
  lib::load_font("C_Z66.FNT");
  lib::set_video_mode(0x13);
  lib::pointer_reset();
  lib::pointer_hide();
  companions::load_mcp_picture(5, 1, picture, 1);
  lib::apply_palette();
  const std::string piece = argc > 1 ? argv[1] : "";
  if (piece == "zoom-in") {
    companions::show_zoom_effect(companions::ZOOM_IN);
  } else if (piece == "zoom-out") {
    companions::show_zoom_effect(companions::ZOOM_OUT);
  } else if (piece == "blind-wipe") {
    companions::blind_wipe(1, 0, 0);
  } else if (piece == "blind-wipe-right") {
    companions::blind_wipe(1, 1, 0);
  } else if (piece == "ring-wipe") {
    companions::show_buffer(1);
    companions::wipe_to_colour(0, 10);
  } else if (piece == "reveal-inward") {
    companions::copy_buffer(1, 5);
    companions::reveal_inward(10);
  } else if (piece == "reveal-outward") {
    companions::copy_buffer(1, 5);
    companions::reveal_outward(10);
  } else if (piece == "drip") {
    companions::drip_reveal(1);
  } else if (piece == "dialog-load") {
    dialog(companions::FILE_DIALOG_LOAD);
  } else if (piece == "dialog-save") {
    // Twice, so that the second opens at the name the first settled on.
    dialog(companions::FILE_DIALOG_SAVE);
    dialog(companions::FILE_DIALOG_SAVE);
  } else {
    report("unknown piece");
    return 1;
  }
  report("done");
  companions::wait_for_click();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return platform::run_program("companion_pieces", argc, argv, pieces_main); }
