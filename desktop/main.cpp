// The desktop program: the selector window, then the chosen console, until its window is closed or the
// program is asked to end (SIGTERM, SIGINT, SIGHUP, SIGQUIT).
#include <cerrno>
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

#include "app/application.h"
#include "desktop/accessibility.h"
#include "desktop/command_line.h"
#include "desktop/desktop_host.h"
#include "desktop/display_check.h"
#include "desktop/end_signals.h"
#include "desktop/font_warm_up.h"
#include "desktop/look.h"
#include "desktop/session_bus.h"
#include "desktop/session_replay.h"
#include "desktop/standard_descriptors.h"
#include "desktop/toolkit_language.h"
#include "files/replace_file.h"
#include "model/random_source.h"
#include "scenario/characters.h"
#include "scenario/replay_lines.h"
#include "session/session_recorder.h"

namespace {

// The help or the version on stdout; a write that fails (a full disk, a closed pipe, a descriptor closed at
// the start and since held by /dev/null) is an error.
int printOut(const std::string& text, bool closedAtStart) {
  if (closedAtStart) errno = EBADF;
  if (closedAtStart || std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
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
  std::fprintf(stderr, "vornal: no window can be opened: %s\n",
               vornal::script::escapedText(firstLine.toStdString()).c_str());
  std::fflush(stderr);
  std::_Exit(vornal::desktop::kExitNoDisplay);
}

// The file of --record, taken once a window can open: locked, emptied only when the user said so, and its
// first lines written; nullptr, said in one line, when it cannot be.
vornal::files::ExistingContents existingContents(const vornal::desktop::CommandLine& commandLine) {
  return commandLine.overwrite ? vornal::files::ExistingContents::replace
                               : vornal::files::ExistingContents::keep;
}

// "vornal: --record FILE: why", with how to have a file that holds something emptied.
void sayRecordingRefused(const std::string& path, std::string problem) {
  if (problem.ends_with(vornal::files::kNotOverwritten))
    problem += " (give a new name, or --overwrite to empty it)";
  std::fprintf(stderr, "vornal: --record %s: %s\n", vornal::script::escapedText(path).c_str(),
               problem.c_str());
}

std::unique_ptr<vornal::session::SessionRecorder> takeRecording(
    const vornal::desktop::CommandLine& commandLine, std::uint64_t seed) {
  const std::string& path = commandLine.recordPath;
  const vornal::files::GrowingFile file = vornal::files::openGrowingFile(path, existingContents(commandLine));
  if (file.fd < 0) {
    sayRecordingRefused(path, file.problem);
    return nullptr;
  }
  auto recorder = std::make_unique<vornal::session::SessionRecorder>(file.fd, path);
  const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
  const std::string date = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
  if (!recorder->begin(date, screen.width(), screen.height(), seed)) {
    sayRecordingRefused(path, std::string("its first lines cannot be written: ") + std::strerror(errno) +
                                  "; no window opened");
    if (file.made) vornal::files::removeIfStillOurs(path, file.fd);
    return nullptr;
  }
  return recorder;
}

// The session is over and its files are closed: the process ends with status. Wayland's teardown can wait
// for good on the toolkit's event thread, so there the process ends without it; elsewhere the teardown runs,
// bounded by sessionOver's deadline.
int endProcess(int status) {
  vornal::desktop::sessionOver(status);
  std::fflush(nullptr);
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) std::_Exit(status);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const vornal::desktop::ClosedDescriptors closed = vornal::desktop::openClosedStandardDescriptors();
  const int signalReadEnd = vornal::desktop::catchEndSignals();
  // Before any thread: it may set the environment.
  const bool noSessionBus = vornal::desktop::keepSessionBusUnstarted();

  using vornal::desktop::CommandLineAction;
  const vornal::desktop::CommandLine commandLine = vornal::desktop::parseCommandLine(argc, argv);
  switch (commandLine.action) {
    case CommandLineAction::showHelp:
      return printOut(vornal::desktop::helpText(), closed.output);
    case CommandLineAction::showVersion:
      return printOut(vornal::desktop::versionText(), closed.output);
    case CommandLineAction::wrongUsage:
      std::fputs(vornal::desktop::usageHint().c_str(), stderr);
      return vornal::desktop::kExitWrongUsage;
    case CommandLineAction::run:
    case CommandLineAction::record:
    case CommandLineAction::overwrite:
    case CommandLineAction::seed:
    case CommandLineAction::replay:
    case CommandLineAction::speed:
      break;
  }
  // The recording's file is looked at before anything else, changing nothing: one that cannot be taken is a
  // clear error at once. It is taken only once a window can open, so that a refusal leaves it as it was.
  if (!commandLine.recordPath.empty()) {
    const std::string problem =
        vornal::files::checkGrowingFile(commandLine.recordPath, existingContents(commandLine));
    if (!problem.empty()) {
      sayRecordingRefused(commandLine.recordPath, problem);
      return vornal::desktop::kExitNoRecording;
    }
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
  vornal::desktop::speakItalianInToolkitTexts(*qtApplication);
  fonts->toolkitStarted();
  const QString platform = QGuiApplication::platformName();
  const bool bridged = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
  if (!noSessionBus) {
    vornal::desktop::startAccessibilityBridge();
  } else if (bridged) {
    std::fputs("vornal: no session bus (DBUS_SESSION_BUS_ADDRESS): no screen reader can reach the program\n",
               stderr);
  }
  vornal::desktop::endOnSignals(*qtApplication, signalReadEnd);

  // Seeded once per run; never reseeded. A fresh seed fits a scenario's seed line.
  std::random_device device;
  const std::uint64_t seed =
      replayScript ? replayScript->seed
                   : commandLine.seed.value_or(((static_cast<std::uint64_t>(device()) << 32) | device()) &
                                               vornal::desktop::kLargestSeed);
  vornal::RandomSource random(seed);
  std::unique_ptr<vornal::session::SessionRecorder> recorder;
  if (!commandLine.recordPath.empty()) {
    recorder = takeRecording(commandLine, seed);
    if (!recorder) return endProcess(vornal::desktop::kExitNoRecording);
    vornal::desktop::keepWholeLinesOnForcedEnd(recorder->fd(), recorder->wholeBytes());
  }

  std::unique_ptr<vornal::desktop::SessionReplay> replay;
  if (replayScript)
    replay = std::make_unique<vornal::desktop::SessionReplay>(std::move(*replayScript), commandLine.speed);

  vornal::Application application(random);
  vornal::desktop::DesktopHost host(application, recorder.get(), replay.get());
  host.showSelector();
  int status = qtApplication->exec();
  if (recorder) {
    if (application.console) recorder->closed(*application.console);
    if (!recorder->finish() && status == 0) status = vornal::desktop::kExitRecordingCut;
  }
  return endProcess(status);
}
