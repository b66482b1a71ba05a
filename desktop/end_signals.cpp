#include "desktop/end_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <QApplication>
#include <QSocketNotifier>

namespace vornal::desktop {
namespace {

// What the handler reads. A signal handler sees nothing but statics, and only lock-free atomics among them
// are safe to share with it; each is set before the handler can need it.
struct EndState {
  int writeEnd = -1;
  std::atomic<int> firstSignal{0};
  std::atomic<int> recordingFd{-1};
  std::atomic<const std::atomic<off_t>*> whole{nullptr};
  std::atomic<int> finalStatus{-1};
};
EndState endState;

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

[[noreturn]] void endNow(int signal) {
  const int fd = endState.recordingFd.load();
  const std::atomic<off_t>* whole = endState.whole.load();
  if (fd >= 0 && whole) [[maybe_unused]]
    const int cut = ::ftruncate(fd, whole->load());
  ::_exit(forcedEndStatus(signal));
}

// Only async-signal-safe calls: alarm, ftruncate, write, _exit; errno as it was.
extern "C" void onEndSignal(int signal) {
  const int savedErrno = errno;
  const int status = endState.finalStatus.load();
  if (status >= 0) ::_exit(status);
  if (signal == SIGALRM) {
    const int first = endState.firstSignal.load();
    if (first != 0) endNow(first);
    errno = savedErrno;
    return;
  }
  int expected = 0;
  if (!endState.firstSignal.compare_exchange_strong(expected, signal)) endNow(signal);
  ::alarm(kEndDeadlineSeconds);
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(endState.writeEnd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

int catchEndSignals() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  endState.writeEnd = ends[0];
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  // A second signal during the first one's handler would find firstSignal set and end at once: that is
  // what it asks, so the handler need not block the others.
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndSignals)
    sigaction(signal, &action, nullptr);
  sigaction(SIGALRM, &action, nullptr);
  return ends[1];
}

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

void keepWholeLinesOnForcedEnd(int fd, const std::atomic<off_t>& whole) {
  endState.whole = &whole;
  endState.recordingFd = fd;
}

void sessionOver(int status) {
  endState.recordingFd = -1;
  endState.whole = nullptr;
  endState.finalStatus = status;
  ::alarm(kEndDeadlineSeconds);
}

}  // namespace vornal::desktop
