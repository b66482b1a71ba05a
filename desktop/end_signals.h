// How the program ends when it is asked to (SIGTERM, SIGINT, SIGHUP, SIGQUIT): the first signal closes the
// windows and the recording through the event loop, as the window manager's close button does; a second
// one, or a first left unanswered for kEndDeadline, ends the process at once, keeping the recording's whole
// lines. Once the session is over, the toolkit's teardown is bounded the same way, since it can hang.
#pragma once

#include <sys/types.h>

#include <atomic>

class QApplication;

namespace vornal::desktop {

// How long the event loop has to close the windows and the recording after the first signal, and the
// toolkit to tear down after the session, before the process ends without them.
inline constexpr unsigned kEndDeadlineSeconds = 5;

// Catches the four signals from the first instant of main: a signal's byte waits in a socket until the
// event loop reads it, so that one sent while the toolkit starts ends the program as a later one does.
// Handlers rather than a blocked mask, which every process the toolkit starts meanwhile would inherit.
// Returns the socket's read end; -1 without a socket pair, the signals then keeping their default action.
int catchEndSignals();

// The event loop's part: on the first signal it closes every window and returns 0.
void endOnSignals(QApplication& qtApplication, int readEnd);

// A forced end cuts the file at fd back to whole bytes, the length of its whole lines, before the process
// ends: fd and whole must outlive the session (until sessionOver).
void keepWholeLinesOnForcedEnd(int fd, const std::atomic<off_t>& whole);

// The event loop has returned and the recording is closed: from now on a signal, or kEndDeadline, ends the
// process at once with status.
void sessionOver(int status);

// The status of a process ended at once by a signal: 128 plus the signal's number, as a shell reports it.
inline constexpr int forcedEndStatus(int signal) {
  return 128 + signal;
}

}  // namespace vornal::desktop
