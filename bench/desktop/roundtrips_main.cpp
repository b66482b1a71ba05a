// vornal-roundtrips: how often the real program waits for the X server, and what it allocates, per
// processing tick. It opens a console as the operator does and counts, over the measured seconds, the calls
// of xcb_get_input_focus_reply (the reply Qt's xcb platform waits for in each of its syncs with the server:
// a blocking round trip) and the heap allocations of the whole process (malloc, calloc, realloc and the
// aligned forms, every thread). Both are counted in this process by definitions of those functions that
// this executable exports and that pass each call on to the real one, so that Qt's libraries and the
// program's code reach them as they would reach the originals. It also counts the ticks from whose start to
// the next one's nothing at all was allocated.
//
// Beside it, over the same seconds on the same display, run the same console in a copy of this tool with
// the X server's shared memory unused by Qt (QT_XCB_NO_MITSHM=1), and the floor (vornal-floor, a plain
// window repainting a region of the same size at the same pace). It prints the round trips a second and a
// tick of both, their CPU per tick and each against the floor's.
//
//   vornal-roundtrips [--seconds 10] [--warmup 2] [--console conformal] [--alone]
//
// --alone leaves out the copy and the floor (the copy runs with it, printing one line of figures).
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/desktop/measure_session.h"

extern char** environ;

// The counted calls. Their definitions live in this executable, which exports them; each passes the call
// on to the next definition in the lookup order, the real one.
namespace {

std::atomic<long> syncReplies{0};
std::atomic<long> allocations{0};

using FocusReply = xcb_get_input_focus_reply_t* (*)(xcb_connection_t*, xcb_get_input_focus_cookie_t,
                                                    xcb_generic_error_t**);

}  // namespace

extern "C" {

xcb_get_input_focus_reply_t* xcb_get_input_focus_reply(xcb_connection_t* connection,
                                                       xcb_get_input_focus_cookie_t cookie,
                                                       xcb_generic_error_t** error) {
  static const auto next = reinterpret_cast<FocusReply>(dlsym(RTLD_NEXT, "xcb_get_input_focus_reply"));
  syncReplies.fetch_add(1, std::memory_order_relaxed);
  return next(connection, cookie, error);
}

void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(pointer, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* pointer) {
  __libc_free(pointer);
}

}  // extern "C"

namespace vornal::bench {
namespace {

struct Counts {
  long syncs = 0, allocations = 0, ticks = 0;
  long quietTicks = 0;  // ticks from whose start to the next one's nothing was allocated
  double cpuMs = 0, seconds = 0;
  double perSecond() const { return seconds > 0 ? static_cast<double>(syncs) / seconds : 0; }
  double perTick() const { return ticks > 0 ? static_cast<double>(syncs) / static_cast<double>(ticks) : 0; }
  double cpuPerTickMs() const { return ticks > 0 ? cpuMs / static_cast<double>(ticks) : 0; }
  double allocationsPerTick() const {
    return ticks > 0 ? static_cast<double>(allocations) / static_cast<double>(ticks) : 0;
  }
};

constexpr const char* kLine =
    "roundtrips syncs %ld allocations %ld ticks %ld quiet %ld cpu_ms %lf seconds %lf";

// This tool again, on the same console and seconds, with Qt's use of shared memory turned off.
std::vector<std::string> unsharedEnvironment() {
  std::vector<std::string> environment = {"QT_XCB_NO_MITSHM=1"};
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "QT_XCB_NO_MITSHM=", 17) != 0) environment.emplace_back(*e);
  }
  return environment;
}

std::optional<Counts> unsharedCounts(ChildRun& run) {
  const std::optional<std::string> text = run.finish();
  if (!text) return std::nullopt;
  Counts c;
  const std::size_t at = text->find("roundtrips ");
  if (at == std::string::npos || std::sscanf(text->c_str() + at, kLine, &c.syncs, &c.allocations, &c.ticks,
                                             &c.quietTicks, &c.cpuMs, &c.seconds) != 6) {
    std::fprintf(stderr, "the copy without shared memory printed no figures: %s\n", text->c_str());
    return std::nullopt;
  }
  return c;
}

std::string countsText(const Counts& c) {
  return std::to_string(c.syncs) + " in " + fixed(c.seconds, 2) + " s, " + std::to_string(c.ticks) +
         " ticks: " + fixed(c.perSecond(), 2) + " a second, " + fixed(c.perTick(), 3) + " a tick";
}

int run(const Options& options) {
  const std::optional<double> seconds = numberOption(options, "seconds", 10);
  const std::optional<double> warmup = numberOption(options, "warmup", 2);
  const std::optional<ArrayConfiguration> configuration = consoleOption(options);
  if (!seconds || !warmup || !configuration) return 2;
  const bool alone = options.has("alone");
  const auto span = [](double s) {
    return std::chrono::duration_cast<TickClock::duration>(std::chrono::duration<double>(s));
  };

  DesktopSession session;
  if (!session.openConsole(*configuration)) {
    std::fprintf(stderr, "the console window did not appear\n");
    return 2;
  }
  TickRecorder ticks(*session.console().controls.Timer2);
  const std::string console(nameOf(*configuration));
  if (!alone) {
    printNote("machine", std::to_string(coreCount()) + " cores (nproc), platform " + platformDescription() +
                             ", console " + console +
                             (qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM") ? ", QT_XCB_NO_MITSHM set" : ""));
  }
  runEventLoopFor(span(*warmup));

  // The region the console repaints, from a second of its ticks: the floor repaints as much.
  RegionSampler regions;
  if (!alone) {
    ticks.beforeEach = [&] {
      regions.sample(session.window().lastRepaintRects(), session.window().lastChangedPixels());
    };
    runEventLoopFor(span(1));
    ticks.beforeEach = nullptr;
  }
  const FloorRegion region = regions.average();
  constexpr double kSideWarmup = 3;
  std::optional<FloorRun> floor;
  std::optional<ChildRun> unshared;
  if (!alone) {
    floor.emplace(region, kSideWarmup, *seconds);
    // The copy opens its own console first, then warms up as long.
    const std::string self = executablePath();
    unshared.emplace(self.substr(self.rfind('/') + 1),
                     std::vector<std::string>{"--alone", "--console", console, "--warmup",
                                              fixed(kSideWarmup - 1, 3), "--seconds", fixed(*seconds, 3)},
                     unsharedEnvironment());
    runEventLoopFor(span(kSideWarmup));
  }

  // Each tick start's count against the last one's: the ticks that allocated nothing at all. Set before the
  // counting starts, since making the hook allocates.
  long quiet = 0, atLastTick = -1;
  ticks.beforeEach = [&] {
    const long now = allocations.load(std::memory_order_relaxed);
    if (now == atLastTick) ++quiet;
    atLastTick = now;
  };
  const TickClock::time_point start = TickClock::now();
  const std::size_t ticksBefore = ticks.starts().size();
  const double cpuBefore = cpuMilliseconds();
  const long syncsBefore = syncReplies.load();
  const long allocationsBefore = allocations.load();
  runEventLoopFor(span(*seconds));
  ticks.beforeEach = nullptr;
  Counts own;
  own.quietTicks = quiet;
  own.allocations = allocations.load() - allocationsBefore;
  own.syncs = syncReplies.load() - syncsBefore;
  own.cpuMs = cpuMilliseconds() - cpuBefore;
  own.seconds = std::chrono::duration<double>(TickClock::now() - start).count();
  own.ticks = static_cast<long>(ticks.starts().size() - ticksBefore);
  if (alone) {
    std::printf(kLine, own.syncs, own.allocations, own.ticks, own.quietTicks, own.cpuMs, own.seconds);
    std::printf("\n");
    return 0;
  }

  const std::optional<Counts> other = unsharedCounts(*unshared);
  const std::optional<FloorFigures> f = floor->finish();
  // At most one wait a second: the display's ticks never wait for the server.
  const bool syncsWithin = own.perSecond() <= 1;
  printFigure("sync round trips", countsText(own), "1 a second", own.perSecond(), syncsWithin, 2);
  if (const desktop::TickPresenter* presenter = session.window().presenter()) {
    const desktop::TickPresenter* display = session.window().displayPresenter();
    printNote("presenter", std::to_string(presenter->rectanglesSent()) + " rectangles sent as pixels" +
                               (display ? ", and " + std::to_string(display->rectanglesSent()) +
                                              " into the display's own window"
                                        : std::string()));
  } else {
    printNote("presenter", "none: Qt repaints the ticks' changes");
  }
  printNote("allocations", std::to_string(own.allocations) + " in " + std::to_string(own.ticks) +
                               " ticks: " + fixed(own.allocationsPerTick(), 2) + " a tick; " +
                               std::to_string(own.quietTicks) + " ticks allocated nothing");
  printNote("cpu per tick", fixed(own.cpuPerTickMs(), 3) + " ms (" +
                                fixed(own.cpuPerTickMs() / kPeriodMs * 100, 2) + " % of the period)");
  if (other) {
    printNote("unshared sync round trips", countsText(*other));
    printNote("unshared allocations", fixed(other->allocationsPerTick(), 2) + " a tick; " +
                                          std::to_string(other->quietTicks) + " ticks allocated nothing");
    // The console with shared memory at most as costly as without it.
    printFigure("cpu per tick vs unshared",
                fixed(own.cpuPerTickMs(), 3) + " ms, unshared " + fixed(other->cpuPerTickMs(), 3) + " ms",
                "at most the unshared", own.cpuPerTickMs() / other->cpuPerTickMs(),
                own.cpuPerTickMs() <= other->cpuPerTickMs(), 2);
  }
  if (f) {
    printAgainstFloor("cpu per tick vs floor", own.cpuPerTickMs(), f->cpuPerTickMs(), "ms", 1.5, 3);
    if (other) printAgainstFloor("unshared vs floor", other->cpuPerTickMs(), f->cpuPerTickMs(), "ms", 1.5, 3);
  }
  return syncsWithin && other && f && own.cpuPerTickMs() <= other->cpuPerTickMs() ? 0 : 1;
}

}  // namespace
}  // namespace vornal::bench

int main(int argc, char** argv) {
  using namespace vornal::bench;
  const std::optional<Options> options =
      parseOptions(argc, argv, {"seconds", "warmup", "console"}, {"alone"});
  if (!options) return 2;
  choosePlatform();
  QApplication application(argc, argv);
  setUpApplication(application);
  return run(*options);
}
