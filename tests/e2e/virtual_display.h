// A virtual X display (Xvfb) for tests of the real window, and captures of
// a window on it (xwd). Where either tool is missing or the server does not
// come up, the display says why, so that the test can skip itself.
#pragma once
#include <optional>
#include <string>

#include "e2e/reference_pictures.h"

namespace e2e {

class VirtualDisplay {
 public:
  VirtualDisplay();  // starts the server; see ready()
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool ready() const { return !name_.empty(); }
  const std::string& why_not() const { return why_not_; }
  const std::string& name() const { return name_; }  // for DISPLAY, such as ":3"

  // What the window of that title shows now; nothing when it has no such window yet.
  std::optional<Picture> capture(const std::string& title) const;

 private:
  int pid_ = -1;
  std::string name_, why_not_;
};

}  // namespace e2e
