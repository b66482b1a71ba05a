// vornal-launch: how long the real program takes from its start until the X server maps its selector window
// and until the first drawing lands in it, against the floor's (vornal-floor: a plain Qt window) started the
// same way. Both are watched from outside, as any client of the display sees them: a connection of this
// tool's own is told of every top-level window created, mapped and drawn into (the X server's damage
// reports), and times each from the moment it started the program. The two are started in turn, each a
// fresh process ended once its window has been drawn into, as many times as asked; the medians compare.
//
//   vornal-launch [--runs 15] [--program PATH]   (PATH: the vornal program; the build's own without it)
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/desktop/measure_session.h"

extern char** environ;

namespace vornal::bench {
namespace {

constexpr double kFloorLimit = 1.3;
constexpr auto kLaunchTimeout = std::chrono::seconds(20);

// The damage extension's requests and its one event, as its protocol lays them out.
xcb_extension_t damageExtension = {"DAMAGE", 0};
constexpr std::uint8_t kDamageQueryVersion = 0;
constexpr std::uint8_t kDamageCreate = 1;
constexpr std::uint8_t kReportNonEmpty = 3;  // one report when a drawable's damage becomes non-empty

struct DamageQueryVersionRequest {
  std::uint8_t majorOpcode, minorOpcode;
  std::uint16_t length;
  std::uint32_t major, minor;
};
struct DamageCreateRequest {
  std::uint8_t majorOpcode, minorOpcode;
  std::uint16_t length;
  std::uint32_t damage, drawable;
  std::uint8_t level, pad[3];
};
struct DamageNotifyEvent {
  std::uint8_t responseType, level;
  std::uint16_t sequence;
  std::uint32_t drawable, damage, timestamp;
  std::int16_t area[4], geometry[4];
};
static_assert(sizeof(DamageQueryVersionRequest) == 12 && sizeof(DamageCreateRequest) == 16 &&
              sizeof(DamageNotifyEvent) == 32);

template <typename Request>
unsigned sendDamageRequest(xcb_connection_t* c, std::uint8_t opcode, Request& request, bool hasReply) {
  iovec parts[4];
  parts[2].iov_base = &request;
  parts[2].iov_len = sizeof request;
  parts[3].iov_base = nullptr;
  parts[3].iov_len = 0;
  xcb_protocol_request_t description = {2, &damageExtension, opcode, static_cast<std::uint8_t>(!hasReply)};
  return xcb_send_request(c, hasReply ? XCB_REQUEST_CHECKED : 0, parts + 2, &description);
}

// When a launched program's first top-level window was mapped and first drawn into, seen from the X server.
struct LaunchTimes {
  double mapMs = -1, paintMs = -1;
};

// A connection of its own to the display, watching the top-level windows.
class Observer {
 public:
  static std::unique_ptr<Observer> connect() {
    auto o = std::unique_ptr<Observer>(new Observer);
    if (xcb_connection_has_error(o->c_)) return nullptr;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(o->c_, &damageExtension);
    if (!damage || !damage->present) {
      std::fprintf(stderr, "the display has no damage extension\n");
      return nullptr;
    }
    o->damageEvent_ = damage->first_event;
    DamageQueryVersionRequest version{0, 0, 0, 1, 1};
    void* reply =
        xcb_wait_for_reply(o->c_, sendDamageRequest(o->c_, kDamageQueryVersion, version, true), nullptr);
    if (!reply) return nullptr;
    std::free(reply);
    o->root_ = xcb_setup_roots_iterator(xcb_get_setup(o->c_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(o->c_, o->root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(o->c_);
    return o;
  }
  ~Observer() { xcb_disconnect(c_); }
  Observer(const Observer&) = delete;
  Observer& operator=(const Observer&) = delete;

  // Starts the program and waits until its first mapped top-level window has been drawn into; ends it then.
  std::optional<LaunchTimes> launch(const std::vector<std::string>& command) {
    windows_.clear();
    mapped_ = XCB_NONE;
    const TickClock::time_point start = TickClock::now();
    const pid_t child = spawnQuietly(command);
    if (child <= 0) return std::nullopt;
    LaunchTimes times;
    const int fd = xcb_get_file_descriptor(c_);
    while (times.paintMs < 0 && TickClock::now() - start < kLaunchTimeout && !xcb_connection_has_error(c_)) {
      xcb_generic_event_t* event = xcb_poll_for_event(c_);
      if (!event) {
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 100);
        continue;
      }
      const TickClock::time_point at = TickClock::now();
      handle(*event, milliseconds(at - start), times);
      std::free(event);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    if (times.paintMs < 0) return std::nullopt;
    return times;
  }

 private:
  Observer() : c_(xcb_connect(nullptr, nullptr)) {}

  void handle(const xcb_generic_event_t& event, double ms, LaunchTimes& times) {
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      // Asked for at once: the window is drawn into only after it has been mapped and exposed.
      const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
      if (created.parent != root_) return;
      DamageCreateRequest request{0, 0, 0, xcb_generate_id(c_), created.window, kReportNonEmpty, {}};
      sendDamageRequest(c_, kDamageCreate, request, false);
      xcb_flush(c_);
      windows_.insert(created.window);
    } else if (type == XCB_MAP_NOTIFY) {
      const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
      if (mapped_ != XCB_NONE || !windows_.contains(map.window)) return;
      mapped_ = map.window;
      times.mapMs = ms;
    } else if (type == damageEvent_) {
      const auto& damage = reinterpret_cast<const DamageNotifyEvent&>(event);
      if (mapped_ != XCB_NONE && damage.drawable == mapped_ && times.paintMs < 0) times.paintMs = ms;
    }
  }

  static pid_t spawnQuietly(const std::vector<std::string>& command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? child : -1;
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = XCB_NONE;
  std::uint8_t damageEvent_ = 0;
  std::set<xcb_window_t> windows_;  // top-level windows created since the launch
  xcb_window_t mapped_ = XCB_NONE;  // the first of them mapped
};

// A program lying beside this tool.
std::string besideThisTool(const std::string& name) {
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  if (length <= 0) return name;
  self.resize(static_cast<std::size_t>(length));
  return self.substr(0, self.rfind('/') + 1) + name;
}

int measure(const std::string& program, int runs) {
  std::unique_ptr<Observer> observer = Observer::connect();
  if (!observer) {
    std::fprintf(stderr,
                 "vornal-launch watches an X display: none could be opened with its damage reports\n");
    return 2;
  }
  // The floor as long as it is needed: it is ended once drawn into.
  const std::vector<std::string> floorCommand = {besideThisTool("vornal-floor"), "--warmup", "0", "--seconds",
                                                 "60"};
  std::vector<double> consoleMap, consolePaint, floorMap, floorPaint;
  for (int i = 0; i < runs; ++i) {
    const std::optional<LaunchTimes> c = observer->launch({program});
    const std::optional<LaunchTimes> f = observer->launch(floorCommand);
    if (!c || !f) {
      std::fprintf(stderr, "a launch did not reach its window's first drawing (%s)\n",
                   c ? "floor" : "vornal");
      return 2;
    }
    consoleMap.push_back(c->mapMs);
    consolePaint.push_back(c->paintMs);
    floorMap.push_back(f->mapMs);
    floorPaint.push_back(f->paintMs);
  }
  const Distribution cm = distributionOf(consoleMap), cp = distributionOf(consolePaint);
  const Distribution fm = distributionOf(floorMap), fp = distributionOf(floorPaint);
  printNote("machine", std::to_string(coreCount()) + " cores (nproc), " + std::to_string(runs) +
                           " launches of each, in turn, seen from the X server; program " + program);
  printNote("launch to selector mapped, median", fixed(cm.p50, 1) + " ms, floor " + fixed(fm.p50, 1) +
                                                     " ms (" + fixed(cm.p50 / fm.p50, 2) + " x)");
  printAgainstFloor("launch to selector first drawn, median", cp.p50, fp.p50, "ms", kFloorLimit, 1);
  printNote("launch to selector first drawn, max",
            fixed(cp.max, 1) + " ms, floor " + fixed(fp.max, 1) + " ms");
  return cp.p50 <= kFloorLimit * fp.p50 ? 0 : 1;
}

}  // namespace
}  // namespace vornal::bench

int main(int argc, char** argv) {
  using namespace vornal::bench;
  const std::optional<Options> options = parseOptions(argc, argv, {"runs", "program"}, {});
  if (!options) return 2;
  const std::optional<double> runs = numberOption(*options, "runs", 15);
  if (!runs) return 2;
  const std::string program = options->value("program").value_or(VORNAL_PROGRAM);
  return measure(program, static_cast<int>(*runs));
}
