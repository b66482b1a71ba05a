// --replay: a scenario file played in the window at the real pace (or K times faster). The console the file
// names opens from the selector, each timer line ticks at its timer's own period, and each action goes
// through FormWindow::act, as the operator's input does. Meanwhile the operator's own input is ignored,
// but for Esc, which stops the replay and hands the console over, its timers running from that state. At
// the file's end the console rests, its timers held, in the state the file leaves, until Esc. The window's
// title tells the replay and its line while it runs, and is the console's own caption again once handed
// over.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include <QObject>
#include <QString>
#include <QTimer>

#include "desktop/replay_file.h"
#include "session/replay_steps.h"

namespace vornal {
struct Console;
}

namespace vornal::desktop {

class FormWindow;

class SessionReplay : public QObject {
 public:
  SessionReplay(script::ReplayScript script, double speed);
  ~SessionReplay() override;

  // Opens the file's console from the selector's window, once the event loop runs.
  void openFrom(FormWindow& selector);
  // The console is shown: plays the file's lines on it, its timers held until the hand-over. A line whose
  // control or value the console has not ends the program with kExitNotReplayable, naming the line.
  // contacted, when given, hears each contact line as it is carried out, for the recording.
  void begin(FormWindow& window, Console& console, std::function<void(const std::string&)> contacted = {});

  // The title's suffix while line k of n is the last played, or once the file has ended.
  // cutShort: the file is a recording that ends without its closing expectations, which the end's title says.
  static QString titleSuffix(long line, long lines, bool ended, bool cutShort);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Clock = std::chrono::steady_clock;
  void play();
  // The timer's period in the live window: the processing pace, or its interval.
  session::ReplayPace::Seconds periodOf(const forms::Control& timer) const;
  void handOver();
  bool isConsoles(QObject* object) const;

  script::ReplayScript script_;
  session::ReplayPace pace_;
  session::ReplaySteps steps_;
  std::size_t next_ = 0;  // the step to play
  int ticksDone_ = 0;     // of the next step, when it is a timer's
  long shownLine_ = 0;
  FormWindow* window_ = nullptr;
  Console* console_ = nullptr;
  std::function<void(const std::string&)> contacted_;
  const forms::Control* processing_ = nullptr;
  bool handedOver_ = false;
  bool escapeHeld_ = false;  // the Esc that stopped the replay, until it is released
  Clock::time_point start_;
  QTimer timer_;
};

}  // namespace vornal::desktop
