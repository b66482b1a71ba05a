/*
 * Drives the real program's windows inside a measuring tool, collects timings and memory figures,
 * and prints them against budgets or against a separate floor program. A tool calls
 * choosePlatform, constructs the QApplication, calls setUpApplication, and only then builds a
 * DesktopSession and opens a console. Tick measurements come from a TickRecorder wrapped around a
 * timer's handler while runEventLoopFor keeps events flowing. The floor's figures take another
 * path: FloorRun turns its settings into command-line arguments, ChildRun spawns the program with
 * its output on a pipe, and finish parses the line it printed.
 */
#include "bench/desktop/measure_session.h"

#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "bench/desktop/expose_watch.h"
#include "desktop/look.h"
#include "forms/operations.h"
#include "model/console.h"
#include "model/profile.h"

extern char** environ;

namespace vornal::bench {

void choosePlatform() {
  // Qt reads QT_QPA_PLATFORM while the QApplication is being constructed, so setting it any later
  // has no effect. An empty variable counts as unset here.
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")) return;
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + VORNAL_OFFSCREEN_CONFIG);
}

void setUpApplication(QApplication& application) {
  desktop::setUpLook(application);
  // Must follow the construction of the QApplication, which on Unix sets the locale from the
  // environment. With a decimal comma in force, fixed would print "1,5", and strtod and sscanf
  // would stop reading at the point.
  std::setlocale(LC_NUMERIC, "C");
}

std::string platformDescription() {
  std::string text = QGuiApplication::platformName().toStdString();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    text += ' ';
    text += std::to_string(screen->size().width());
    text += 'x';
    text += std::to_string(screen->size().height());
  }
  return text;
}

TickRecorder::TickRecorder(forms::Control& timer, std::size_t reservedTicks)
    : timer_(timer), original_(timer.onTimer) {
  starts_.reserve(reservedTicks);
  handlerTimes_.reserve(reservedTicks);
  // The handler captures this, so the recorder must stay at one address, and the timer must
  // outlive it because the destructor writes to it again. Two recorders on one timer have to go in
  // reverse order of creation, or a handler pointing at a destroyed recorder is put back.
  timer_.onTimer = [this] {
    const TickClock::time_point start = TickClock::now();
    // Stored before the handler runs, so during a tick starts_ holds one entry more than
    // handlerTimes_. The time taken by beforeEach is counted in the handler's time.
    starts_.push_back(start);
    if (beforeEach) beforeEach();
    if (original_) original_();
    handlerTimes_.push_back(TickClock::now() - start);
  };
}

TickRecorder::~TickRecorder() {
  timer_.onTimer = original_;
}

DesktopSession::DesktopSession(std::uint64_t seed) : random(seed), application(random), host(application) {}

bool DesktopSession::showSelector() {
  desktop::FormWindow* selector = host.selectorWindow();
  if (!selector) return false;
  // Asking for the id forces the native window into being. Without it windowHandle() could still
  // be null, and the filter has to be in place before the window is shown so that the first
  // exposure is not missed.
  selector->winId();
  ExposeWatch watch;
  selector->windowHandle()->installEventFilter(&watch);
  host.showSelector();
  runEventLoopUntil([&watch] { return watch.exposedAt.has_value(); }, std::chrono::seconds(10));
  selector->windowHandle()->removeEventFilter(&watch);
  return watch.exposedAt.has_value();
}

desktop::FormWindow* DesktopSession::openConsole(ArrayConfiguration configuration) {
  if (!showSelector()) return nullptr;
  desktop::FormWindow* selector = host.selectorWindow();
  // The click the selector's label widget turns a real click into.
  forms::Control& label = application.selector.at(profileOf(configuration).selectorLabel);
  // The console window is looked up straight after this call, so a click that has opened none by
  // then ends in nullptr without waiting.
  selector->dispatch([this, &label] { forms::operatorClick(application.selector, label); });
  desktop::FormWindow* console = host.consoleWindow();
  if (!console) return nullptr;
  const bool exposed =
      runEventLoopUntil([console] { return console->windowHandle() && console->windowHandle()->isExposed(); },
                        std::chrono::seconds(10));
  return exposed ? console : nullptr;
}

void runEventLoopFor(TickClock::duration duration) {
  QEventLoop loop;
  QTimer end;
  end.setSingleShot(true);
  end.setTimerType(Qt::PreciseTimer);
  QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
  // QTimer counts whole milliseconds, and rounding up keeps the run from being shorter than asked:
  // 1.2 ms becomes 2 ms.
  end.start(std::chrono::ceil<std::chrono::milliseconds>(duration));
  loop.exec();
}

bool runEventLoopUntil(const std::function<bool()>& condition, TickClock::duration timeout) {
  // A condition that already holds returns without entering the loop, so no events are processed
  // in that case.
  if (condition()) return true;
  QEventLoop loop;
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  const TickClock::time_point end = TickClock::now() + timeout;
  // The condition is called about every 5 ms from inside the loop, so it should be cheap and free
  // of side effects. The deadline is checked at the same moments and can be overrun by about one
  // interval.
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (condition() || TickClock::now() >= end) loop.quit();
  });
  poll.start(std::chrono::milliseconds(5));
  loop.exec();
  // Asked once more rather than remembered, so a condition that comes true just at the deadline
  // still counts as met.
  return condition();
}

double milliseconds(TickClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

Distribution distributionOf(std::vector<double> values) {
  Distribution d;
  d.count = values.size();
  if (values.empty()) return d;
  std::sort(values.begin(), values.end());
  // The rank is p times the count, rounded up, held between 1 and the count, then made an index.
  // With 10 values p50 takes rank 5, index 4, while p99 gives 9.9, rank 10, which is the maximum.
  // The values must be sorted and not empty.
  const auto rank = [&values](double p) {
    const auto r = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(r, 1, values.size()) - 1];
  };
  d.p50 = rank(0.50);
  d.p99 = rank(0.99);
  d.max = values.back();
  return d;
}

unsigned coreCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The mask holds the cores this process may run on, so a run pinned to two cores reports 2 on a
  // larger machine. A failed call reports 1.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<unsigned>(CPU_COUNT(&set));
}

namespace {

std::string_view orNone(std::string_view text) {
  return text.empty() ? std::string_view("-") : text;
}

}  // namespace

void printFigure(std::string_view name, std::string_view value, std::string_view budget,
                 std::optional<double> ratio, bool within, int ratioDecimals) {
  const std::string ratioText = ratio ? fixed(*ratio, ratioDecimals) : "-";
  // A string_view need not end in a null, so each length is passed as the precision. Names are
  // padded to 28 columns, and longer ones are printed whole.
  std::printf("%-28.*s %.*s | budget %.*s | ratio %s | %s | %u cores\n", static_cast<int>(name.size()),
              name.data(), static_cast<int>(value.size()), value.data(), static_cast<int>(budget.size()),
              budget.data(), ratioText.c_str(), within ? "within" : "MISSED", coreCount());
  // Standard output is block buffered when it goes to a pipe or a file. Flushing keeps these lines
  // in order with those that child processes write to the same place.
  std::fflush(stdout);
}

void printNote(std::string_view name, std::string_view text) {
  const std::string_view shown = orNone(text);
  std::printf("%-28.*s %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(shown.size()),
              shown.data());
  std::fflush(stdout);
}

bool Options::has(std::string_view flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string> Options::value(std::string_view name) const {
  // The first match wins: after "--seconds 5 --seconds 9" the value is "5".
  for (const auto& [n, v] : values) {
    if (n == name) return v;
  }
  return std::nullopt;
}

std::optional<Options> parseOptions(int argc, char** argv, const std::vector<std::string_view>& valueNames,
                                    const std::vector<std::string_view>& flagNames) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, 2) != "--") {
      std::fprintf(stderr, "%s: unexpected argument %s\n", argv[0], argv[i]);
      return std::nullopt;
    }
    const std::string_view name = arg.substr(2);
    if (std::find(flagNames.begin(), flagNames.end(), name) != flagNames.end()) {
      options.flags.emplace_back(name);
    } else if (std::find(valueNames.begin(), valueNames.end(), name) != valueNames.end() && i + 1 < argc) {
      // Takes the next argument whatever it looks like, even one starting with dashes, and steps
      // over it. For "--seconds 5" the name is at index 1, the value at 2, and the loop resumes at
      // 3. A value name that comes last falls through to the error below.
      options.values.emplace_back(std::string(name), argv[++i]);
    } else {
      std::fprintf(stderr, "%s: unknown option or missing value: %s\n", argv[0], argv[i]);
      return std::nullopt;
    }
  }
  return options;
}

std::optional<ArrayConfiguration> consoleOption(const Options& options) {
  const std::optional<std::string> name = options.value("console");
  if (!name) return ArrayConfiguration::conformal;
  const std::optional<ArrayConfiguration> configuration = configurationNamed(*name);
  if (!configuration)
    std::fprintf(stderr, "no console named %s (conformal, circular, illumination)\n", name->c_str());
  return configuration;
}

std::optional<double> numberOption(const Options& options, std::string_view name, double fallback) {
  const std::optional<std::string> text = options.value(name);
  if (!text) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  // Rejects text with no number, trailing characters ("5s" stops at the s), zero, negatives and
  // infinity, which strtod also returns on overflow. Writing !(value > 0) instead of value <= 0
  // catches NaN too.
  if (end == text->c_str() || *end != '\0' || !(value > 0) || !std::isfinite(value)) {
    std::fprintf(stderr, "--%.*s wants a positive number, not %s\n", static_cast<int>(name.size()),
                 name.data(), text->c_str());
    return std::nullopt;
  }
  return value;
}

double cpuMilliseconds() {
  // RUSAGE_SELF leaves child processes out, so a floor program's CPU time does not enter this
  // figure. For example, 2 s and 500000 us give 2500 ms.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long statusKibibytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon makes the whole field name match, not just a prefix of it. stol skips the blanks
    // and stops at the unit, so "VmHWM:   81920 kB" gives 81920. The field must hold a number,
    // since stol throws on other text.
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

double megabytes(long kibibytes) {
  // Kibibytes of 1024 bytes become megabytes of 10^6: 78125 KiB is exactly 80 MB.
  return static_cast<double>(kibibytes) * 1024 / 1e6;
}

long long steadyNanoseconds(TickClock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

TickClock::time_point fromSteadyNanoseconds(long long nanoseconds) {
  return TickClock::time_point(
      std::chrono::duration_cast<TickClock::duration>(std::chrono::nanoseconds(nanoseconds)));
}

std::string executablePath() {
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  // readlink adds no terminating null, so the string is cut to the length returned. A failure
  // leaves it empty, which ChildRun takes as a reason not to start.
  self.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return self;
}

ChildRun::ChildRun(std::string_view program, std::vector<std::string> arguments,
                   std::vector<std::string> environment) {
  const std::string self = executablePath();
  if (self.empty()) return;
  // Keeps everything up to the last slash: "/a/bin/vornal-memory" with "vornal-floor" gives
  // "/a/bin/vornal-floor".
  std::string path = self.substr(0, self.rfind('/') + 1) + std::string(program);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  // The pointers lead into the strings themselves, so neither vector may change between here and
  // the spawn. That is why the path is inserted as argv[0] first. Both arrays must end in a null
  // pointer.
  const auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (std::string& t : texts)
      p.push_back(t.data());
    p.push_back(nullptr);
    return p;
  };
  arguments.insert(arguments.begin(), path);
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  pid_t child = 0;
  const bool spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(),
                                   environment.empty() ? environ : envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write end, or the read loop in finish would never see the end of
  // the output.
  close(pipeEnds[1]);
  if (!spawned) {
    close(pipeEnds[0]);
    return;
  }
  pid_ = child;
  output_ = pipeEnds[0];
}

ChildRun::~ChildRun() {
  // Still positive only if finish has not reaped the child. The guard matters because kill with -1
  // would signal every process this user may signal. The wait afterwards leaves no zombie.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
}

std::optional<std::string> ChildRun::finish() {
  if (pid_ <= 0) return std::nullopt;
  std::string text;
  char buffer[512];
  // Reads to the end before waiting: a child that filled the pipe would block on its write, and
  // waiting for it first would hang both.
  for (ssize_t n; (n = read(output_, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  int status = 0;
  waitpid(pid_, &status, 0);
  // Marks the child as reaped, so the destructor cannot kill a process that has since been given
  // the same id. A second call to finish returns nullopt.
  pid_ = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a program beside this one failed: %s\n", text.c_str());
    return std::nullopt;
  }
  return text;
}

namespace {

std::vector<std::string> floorArguments(FloorRegion region, double warmupSeconds, double seconds,
                                        std::optional<ArrayConfiguration> work) {
  // The clock is read while the arguments are built, before ChildRun spawns, so the stamp precedes
  // the child's start.
  std::vector<std::string> arguments{"--warmup",     fixed(warmupSeconds, 3),
                                     "--seconds",    fixed(seconds, 3),
                                     "--rects",      std::to_string(region.rects),
                                     "--pixels",     std::to_string(region.pixels),
                                     "--spawned-at", std::to_string(steadyNanoseconds(TickClock::now()))};
  if (work) {
    arguments.emplace_back("--console");
    arguments.emplace_back(nameOf(*work));
  }
  return arguments;
}

}  // namespace

FloorRun::FloorRun(FloorRegion region, double warmupSeconds, double seconds,
                   std::optional<ArrayConfiguration> work)
    : run_(work ? "vornal-work-floor" : "vornal-floor",
           floorArguments(region, warmupSeconds, seconds, work)) {}

std::optional<FloorFigures> FloorRun::finish() {
  const std::optional<std::string> text = run_.finish();
  if (!text) return std::nullopt;
  FloorFigures f;
  // The first word is skipped and not counted, which leaves five conversions. A line such as "x
  // launch_ms 120.5 cpu_ms 300 ticks 60 seconds 5 peak_kib 50000" fills all five; fewer discards
  // the whole result.
  if (std::sscanf(text->c_str(), "%*s launch_ms %lf cpu_ms %lf ticks %d seconds %lf peak_kib %ld",
                  &f.launchMs, &f.cpuMs, &f.ticks, &f.seconds, &f.peakKib) != 5) {
    std::fprintf(stderr, "the floor printed no figures: %s\n", text->c_str());
    return std::nullopt;
  }
  return f;
}

void printAgainstFloor(std::string_view name, double value, double floor, std::string_view unit, double limit,
                       int decimals) {
  // A floor of zero or less cannot be divided by, so the ratio prints as 0 and the figure still
  // counts as missed. With 75 against a floor of 60 the ratio is 1.25, within a limit of 1.3.
  const double ratio = floor > 0 ? value / floor : 0;
  const bool within = floor > 0 && ratio <= limit;
  printFigure(name,
              fixed(value, decimals) + " " + std::string(unit) + ", floor " + fixed(floor, decimals) + " " +
                  std::string(unit),
              "at most " + fixed(limit, 2) + " x the floor", ratio, within, 2);
}

std::string fixed(double value, int decimals) {
  char text[64];
  // snprintf rounds to the decimals asked for and writes at most 63 characters plus the null: 2.5
  // with three decimals gives "2.500".
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace vornal::bench
