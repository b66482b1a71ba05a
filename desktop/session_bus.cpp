#include "desktop/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace vornal::desktop {
namespace {

constexpr const char* kBusVariable = "DBUS_SESSION_BUS_ADDRESS";
// Not an address type the bus library knows: a connection to it fails while being parsed, with no socket
// opened and no process started.
constexpr const char* kNoBus = "disabled:";

bool userBusSocketExists() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat status {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

bool keepSessionBusUnstarted() {
  const char* named = std::getenv(kBusVariable);
  if ((named && *named) || userBusSocketExists()) return false;
  ::setenv(kBusVariable, kNoBus, 1);
  return true;
}

}  // namespace vornal::desktop
