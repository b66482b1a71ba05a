// The desktop session's message bus, through which a screen reader reaches the program. Without one the
// bus library would start one itself (its "autolaunch"), forking the multi-threaded program, a fork whose
// child can deadlock before it execs; the program never has a bus started for it.
#pragma once

namespace vornal::desktop {

// When the environment names no session bus (DBUS_SESSION_BUS_ADDRESS unset and no socket at
// $XDG_RUNTIME_DIR/bus), names an address that cannot be parsed, so that every attempt to reach the bus
// fails at once instead of starting one; returns true then. Call before any thread starts: it sets the
// environment.
bool keepSessionBusUnstarted();

}  // namespace vornal::desktop
