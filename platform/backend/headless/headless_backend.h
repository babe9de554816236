// The headless backend: a virtual clock, the input script, the screenshots.
#pragma once
#include <memory>
#include <string_view>

#include "platform/machine.h"
#include "platform/settings.h"

namespace platform {

// Throws SettingsError naming KAVOST_SCRIPT when the script cannot be read or
// parsed. `program` reads its own part of a script with `program` lines.
std::unique_ptr<Backend> make_headless_backend(const Settings& s, std::string_view program = {});

}  // namespace platform
