// Whether the window system the toolkit will ask for is there, told before the toolkit starts: without it
// the toolkit's start aborts the program.
#pragma once

#include <memory>
#include <string>

struct xcb_connection_t;

namespace vornal::desktop {

// Reads QT_QPA_PLATFORM (the toolkit's platforms to try, in turn; unset: X11 or Wayland, as the session
// has), DISPLAY (connecting to it) and WAYLAND_DISPLAY. A platform other than those two (offscreen, for the
// tests) is left to the toolkit.
class DisplayCheck {
 public:
  DisplayCheck();
  // One line saying why no window can be opened, or empty when one may be.
  const std::string& problem() const { return problem_; }

 private:
  std::string problem_;
  // The X connection that found the display, kept until this check ends: an X server with no other
  // client resets when its last one leaves, and would refuse the toolkit's connection while it does.
  std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection_;
};

}  // namespace vornal::desktop
