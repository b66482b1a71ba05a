/*
 * Tells whether maximising can be expected to take effect: a platform other than xcb answers yes
 * at once, while on xcb the first screen's root window is asked for a property.
 */
#include "desktop/window_manager.h"

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>
#include <QGuiApplication>

namespace vornal::desktop {
namespace {

// A window manager that follows the desktop conventions names its check window on the root window.
bool x11WindowManagerRuns(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
  if (!screen) return false;
  constexpr char kName[] = "_NET_SUPPORTING_WM_CHECK";
  // The 1 asks for the atom without creating it, so none means no client has named it yet.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr),
      &std::free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
                             nullptr),
      &std::free);
  // One 32-bit unit was requested, a window id of 4 bytes; a missing property has length 0.
  return property && xcb_get_property_value_length(property.get()) >= 4;
}

}  // namespace

bool windowsGetMaximised() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // With no connection to ask, the answer is yes.
  return !x11 || !x11->connection() || x11WindowManagerRuns(x11->connection());
}

}  // namespace vornal::desktop
