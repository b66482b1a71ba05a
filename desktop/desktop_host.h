// The program's windows on the desktop: the selector while it is open, then the one console. The host
// answers the application's hooks: it paints the wait caption before the console's tables are built,
// shows the loaded console maximised with its timers running, and closes the selector.
#pragma once

#include <memory>

#include <QPointer>

#include "app/application.h"
#include "desktop/form_window.h"
#include "desktop/history_window.h"

namespace vornal::session {
class SessionRecorder;
}

namespace vornal::desktop {

class SessionReplay;
class StateDumpFile;

class DesktopHost {
 public:
  // recorder, when there is one, writes the session of the console opened from the selector; replay, when
  // there is one, opens its console and plays on it, the console's timers held until it hands over.
  explicit DesktopHost(Application& application, session::SessionRecorder* recorder = nullptr,
                       SessionReplay* replay = nullptr);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  void showSelector();

  // The selector's window while it is open, the console's once it is shown; otherwise nullptr.
  FormWindow* selectorWindow() const { return selector_; }
  FormWindow* consoleWindow() const { return console_.get(); }
  // The console's history window (F2), once opened; the console's window owns it.
  HistoryWindow* historyWindow() const { return history_; }
  void toggleHistory();

 private:
  void showWaitCaption();
  void showConsole(Console& console);
  void closeSelector();

  Application& application_;
  session::SessionRecorder* recorder_;
  SessionReplay* replay_;
  QPointer<FormWindow> selector_;
  std::unique_ptr<StateDumpFile> stateDump_;  // declared before the console, which writes it
  std::unique_ptr<FormWindow> console_;
  QPointer<HistoryWindow> history_;
};

}  // namespace vornal::desktop
