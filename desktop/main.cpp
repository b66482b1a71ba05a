// The desktop program: the selector window, then the chosen console, until its window is closed or the
// program is asked to end (SIGTERM, SIGINT).
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <random>

#include <QApplication>
#include <QSocketNotifier>

#include "app/application.h"
#include "desktop/desktop_host.h"
#include "desktop/look.h"
#include "model/random_source.h"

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

// On SIGTERM or SIGINT the event loop closes every window, as the window manager's close button does, and
// ends the program with status 0. Without the socket pair the signals keep their default action.
void endOnSignals(QApplication& qtApplication) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) return;
  signalWriteEnd = ends[0];
  auto* notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, &qtApplication);
  QObject::connect(notifier, &QSocketNotifier::activated, &qtApplication, [readEnd = ends[1]] {
    char bytes[16];
    while (::read(readEnd, bytes, sizeof bytes) > 0) {
    }
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  // Ties the windows to the installed menu entry and its icon.
  QGuiApplication::setDesktopFileName("org.vornal.console");
  vornal::desktop::setUpLook(qtApplication);
  endOnSignals(qtApplication);

  // Seeded once per run; never reseeded.
  std::random_device device;
  const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) | device();
  vornal::RandomSource random(seed);

  vornal::Application application(random);
  vornal::desktop::DesktopHost host(application);
  host.showSelector();
  return qtApplication.exec();
}
