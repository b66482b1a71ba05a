/*
 * Tries the candidate platforms in order and stops at the first that looks usable, leaving the
 * problem empty. Each failed one adds its reason, and the joined reasons become the problem only
 * when none is left.
 */
#include "desktop/display_check.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "scenario/characters.h"

namespace vornal::desktop {
namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The platform names of QT_QPA_PLATFORM, each without its ":options".
std::vector<std::string> platformsToTry() {
  const std::string list = variable("QT_QPA_PLATFORM");
  if (list.empty()) return {"xcb", "wayland"};
  std::vector<std::string> names;
  std::size_t start = 0;
  // A list ending in ';' gives an empty last name. For "wayland;xcb" end is 7, then 11, the failed
  // find being capped at the size, and start becomes 12, which ends the loop.
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    const std::string entry = list.substr(start, end - start);
    names.push_back(entry.substr(0, entry.find(':')));
    start = end + 1;
  }
  return names;
}

// As the Wayland client library finds its compositor: WAYLAND_DISPLAY, or wayland-0 in the runtime folder.
bool waylandDisplayNamed() {
  if (!variable("WAYLAND_DISPLAY").empty()) return true;
  const std::string runtime = variable("XDG_RUNTIME_DIR");
  // Tests only that the path exists; nothing connects to it.
  return !runtime.empty() && ::access((runtime + "/wayland-0").c_str(), F_OK) == 0;
}

}  // namespace

DisplayCheck::DisplayCheck() : connection_(nullptr, xcb_disconnect) {
  std::string reasons;
  for (const std::string& platform : platformsToTry()) {
    if (!reasons.empty()) reasons += ", ";
    if (platform == "xcb") {
      const std::string display = variable("DISPLAY");
      if (!display.empty()) {
        connection_.reset(xcb_connect(display.c_str(), nullptr));
        // xcb_connect returns an object even on failure, so the error is asked for separately and
        // the failed object still goes to xcb_disconnect.
        if (xcb_connection_has_error(connection_.get()) == 0) return;
        connection_.reset();
      }
      reasons += display.empty() ? "DISPLAY is not set"
                                 : "the X display '" + script::escapedText(display) + "' cannot be opened";
    } else if (std::string_view(platform).starts_with("wayland")) {
      if (waylandDisplayNamed()) return;
      reasons += "WAYLAND_DISPLAY is not set";
    } else {
      return;
    }
  }
  problem_ = "no display: " + reasons;
}

}  // namespace vornal::desktop
