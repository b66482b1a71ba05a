// The desktop program: the selector window, then the chosen console, until its window is closed or the
// program is asked to end (SIGTERM, SIGINT).
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <QApplication>
#include <QDateTime>
#include <QScreen>
#include <QSocketNotifier>

#include "app/application.h"
#include "desktop/accessibility.h"
#include "desktop/command_line.h"
#include "desktop/desktop_host.h"
#include "desktop/display_check.h"
#include "desktop/font_warm_up.h"
#include "desktop/look.h"
#include "desktop/session_recorder.h"
#include "desktop/session_replay.h"
#include "files/replace_file.h"
#include "model/random_source.h"
#include "scenario/replay_lines.h"

namespace {

// The write end of the socket pair through which a signal reaches the event loop. A signal handler sees
// nothing but statics; this one is set once, before the handlers are installed.
int signalWriteEnd = -1;

// Only async-signal-safe calls: one byte into the socket, errno as it was.
extern "C" void onEndSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &byte, 1);
  errno = savedErrno;
}

// Catches SIGTERM and SIGINT from the first instant of main: a signal's byte waits in the socket until the
// event loop reads it, so that one sent while the toolkit starts ends the program as a later one does.
// Handlers rather than a blocked mask, which every process the toolkit starts meanwhile would inherit.
// Returns the socket's read end; -1 without a socket pair, the signals then keeping their default action.
int catchEndSignals() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  signalWriteEnd = ends[0];
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  return ends[1];
}

// On SIGTERM or SIGINT the event loop closes every window, as the window manager's close button does, and
// ends the program with status 0.
void endOnSignals(QApplication& qtApplication, int readEnd) {
  if (readEnd < 0) return;
  auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, &qtApplication);
  QObject::connect(notifier, &QSocketNotifier::activated, &qtApplication, [readEnd] {
    char bytes[16];
    while (::read(readEnd, bytes, sizeof bytes) > 0) {
    }
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
  });
}

// The help or the version on stdout; a write that fails (a full disk, a closed pipe) is an error.
int printOut(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "vornal: cannot write to standard output: %s\n", std::strerror(errno));
    return vornal::desktop::kExitNoDisplay;
  }
  return 0;
}

// While the toolkit starts, a fatal message (no platform plugin could start) ends the program with one
// line and the no-display status, instead of the abort the toolkit would make of it. The toolkit's handler
// API takes a plain function, so the one it replaces is kept here.
QtMessageHandler toolkitHandler = nullptr;

void onStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    toolkitHandler(type, context, message);
    return;
  }
  const QString firstLine = message.section(QLatin1Char('\n'), 0, 0);
  std::fprintf(stderr, "vornal: no window can be opened: %s\n", firstLine.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(vornal::desktop::kExitNoDisplay);
}

}  // namespace

int main(int argc, char** argv) {
  const int signalReadEnd = catchEndSignals();

  using vornal::desktop::CommandLineAction;
  const vornal::desktop::CommandLine commandLine = vornal::desktop::parseCommandLine(argc, argv);
  switch (commandLine.action) {
    case CommandLineAction::showHelp:
      return printOut(vornal::desktop::helpText());
    case CommandLineAction::showVersion:
      return printOut(vornal::desktop::versionText());
    case CommandLineAction::wrongUsage:
      std::fputs(vornal::desktop::usageHint().c_str(), stderr);
      return vornal::desktop::kExitWrongUsage;
    case CommandLineAction::run:
    case CommandLineAction::record:
    case CommandLineAction::seed:
    case CommandLineAction::replay:
    case CommandLineAction::speed:
      break;
  }
  // The recording's file before any window: one that cannot be made is a clear error and no window.
  std::unique_ptr<vornal::desktop::SessionRecorder> recorder;
  if (!commandLine.recordPath.empty()) {
    const vornal::files::GrowingFile file = vornal::files::openGrowingFile(commandLine.recordPath);
    if (file.fd < 0) {
      std::fprintf(stderr, "vornal: --record %s: %s\n", commandLine.recordPath.c_str(), file.problem.c_str());
      return vornal::desktop::kExitNoRecording;
    }
    recorder = std::make_unique<vornal::desktop::SessionRecorder>(file.fd, commandLine.recordPath);
  }
  // The replay's file too: one the window cannot play is refused before any window, naming its line.
  std::optional<vornal::script::ReplayScript> replayScript;
  if (!commandLine.replayPath.empty()) {
    vornal::script::ReplayRead read = vornal::script::readReplayScript(commandLine.replayPath);
    if (!read.script) {
      std::fprintf(stderr, "vornal: --replay: %s\n", read.problem.c_str());
      return vornal::desktop::kExitNotReplayable;
    }
    replayScript = std::move(read.script);
  }
  // The toolkit's own options are not the program's: its command line is the program's name alone.
  int toolkitArgc = 1;
  std::unique_ptr<QApplication> qtApplication;
  // After the application object, so that it ends first: its thread uses the toolkit's font database.
  std::optional<vornal::desktop::FontWarmUp> fonts;
  {
    const vornal::desktop::DisplayCheck display;
    if (!display.problem().empty()) {
      std::fprintf(stderr, "vornal: %s\n", display.problem().c_str());
      return vornal::desktop::kExitNoDisplay;
    }
    fonts.emplace(vornal::desktop::kDefaultFontName);
    toolkitHandler = qInstallMessageHandler(onStartMessage);
    qtApplication = std::make_unique<QApplication>(toolkitArgc, argv);
    qInstallMessageHandler(toolkitHandler);
  }
  // Ties the windows to the installed menu entry and its icon.
  QGuiApplication::setDesktopFileName("org.vornal.console");
  vornal::desktop::setUpLook(*qtApplication);
  fonts->toolkitStarted();
  vornal::desktop::startAccessibilityBridge();
  endOnSignals(*qtApplication, signalReadEnd);

  // Seeded once per run; never reseeded. A fresh seed fits a scenario's seed line.
  std::random_device device;
  const std::uint64_t seed =
      replayScript ? replayScript->seed
                   : commandLine.seed.value_or(((static_cast<std::uint64_t>(device()) << 32) | device()) &
                                               vornal::desktop::kLargestSeed);
  vornal::RandomSource random(seed);
  if (recorder) {
    const QSize screen =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    const std::string date = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    recorder->begin(date, screen.width(), screen.height(), seed);
  }

  std::unique_ptr<vornal::desktop::SessionReplay> replay;
  if (replayScript)
    replay = std::make_unique<vornal::desktop::SessionReplay>(std::move(*replayScript), commandLine.speed);

  vornal::Application application(random);
  vornal::desktop::DesktopHost host(application, recorder.get(), replay.get());
  host.showSelector();
  const int status = qtApplication->exec();
  if (recorder && application.console) recorder->closed(*application.console);
  return status;
}
