// The SDL backend: a real window, keyboard, mouse, and (later) sound.
#pragma once
#include <memory>

#include "platform/machine.h"
#include "platform/settings.h"

namespace platform {

// Throws std::runtime_error when the display cannot be opened.
std::unique_ptr<Backend> make_sdl_backend(const Settings& s, const char* title);

}  // namespace platform
