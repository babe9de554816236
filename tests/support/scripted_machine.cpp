#include "support/scripted_machine.h"

#include <fstream>

#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/program.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pic.h"

namespace test_support {

void power_on_scripted_machine(const std::string& script, const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / "script.txt";
  std::ofstream(path, std::ios::binary) << script;
  platform::Settings s;
  s.backend = platform::BackendKind::headless;
  s.script_path = path.string();
  s.shots_dir = folder.string();
  s.budget_ms = 600000;
  platform::machine::reset_for_tests();
  platform::mem::reset();
  platform::keyboard::clear();
  platform::mouse::clear();
  platform::machine::install_backend(platform::make_headless_backend(s));
  platform::pic::reset();
  platform::power_on_devices(0);
  lib::init_video();
  lib::pointer_shown = lib::pointer_hidden = 0;
  lib::pointer_reset();
}

std::string click_at(int x, int y, const char* button) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  const std::string which = std::string(button) == "left" ? "" : std::string(" ") + button;
  return "move " + at + "\nwait 50\nclick " + at + which + "\nwait 50\n";
}

}  // namespace test_support
