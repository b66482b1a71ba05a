#include "desktop/desktop_host.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QEventLoop>
#include <QShortcut>
#include <QWidget>

#include "app/selector_picture.h"
#include "desktop/session_replay.h"
#include "desktop/state_dump.h"
#include "session/session_recorder.h"

namespace vornal::desktop {

DesktopHost::DesktopHost(Application& application, session::SessionRecorder* recorder, SessionReplay* replay)
    : application_(application), recorder_(recorder), replay_(replay) {
  FormWindowOptions options;
  options.picture = {&selectorPicture(), kSelectorPictureForeground, kSelectorPictureBackground};
  if (recorder_)
    options.acting = [this](const session::OperatorAction& action) { recorder_->choosing(action); };
  selector_ = new FormWindow(application_.selector, options);
  application_.waitCaptionShown = [this] { showWaitCaption(); };
  application_.consoleShown = [this](Console& console) { showConsole(console); };
  application_.selectorClosed = [this] { closeSelector(); };
}

DesktopHost::~DesktopHost() {
  application_.waitCaptionShown = nullptr;
  application_.consoleShown = nullptr;
  application_.selectorClosed = nullptr;
  delete selector_.data();
}

void DesktopHost::showSelector() {
  if (!selector_) return;
  selector_->showMaximisedOnScreen();
  // The first choice has the focus, and its mark, from the start: Return, Space and the arrows act before
  // any Tab. The model keeps no focus for the selector's labels; Qt's is theirs alone.
  for (QWidget* w = selector_->nextInFocusChain(); w && w != selector_; w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isEnabled() && w->isVisibleTo(selector_)) {
      w->setFocus(Qt::TabFocusReason);
      break;
    }
  }
  if (replay_) replay_->openFrom(*selector_);
}

void DesktopHost::showWaitCaption() {
  if (!selector_) return;
  // The table build that follows keeps the event loop away for a while: paint the caption now.
  selector_->sync();
  selector_->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DesktopHost::showConsole(Console& console) {
  FormWindowOptions options;
  options.processingTimer = console.controls.Timer2;
  if (const char* path = std::getenv(kStateDumpVariable); path && *path)
    stateDump_ = std::make_unique<StateDumpFile>(path);
  options.synced = [this, &console] {
    if (history_) history_->follow();
    if (stateDump_) stateDump_->write(console, history_ ? history_->stateDump() : std::string());
  };
  if (recorder_) {
    recorder_->opened(console);
    options.acting = [this](const session::OperatorAction& action) { recorder_->acting(action); };
    options.ticking = [this](const forms::Control& timer) { recorder_->ticking(timer); };
  }
  console_ = std::make_unique<FormWindow>(console.form, options);
  auto* history = new QShortcut(QKeySequence(Qt::Key_F2), console_.get());
  history->setContext(Qt::WindowShortcut);
  QObject::connect(history, &QShortcut::activated, console_.get(), [this] { toggleHistory(); });
  console_->showMaximisedOnScreen();
  if (replay_) {
    std::function<void(const std::string&)> contacted;
    if (recorder_) contacted = [this](const std::string& line) { recorder_->contacting(line); };
    replay_->begin(*console_, console, std::move(contacted));
  } else {
    console_->startTimers();
  }
}

void DesktopHost::toggleHistory() {
  if (!console_ || !application_.history || !application_.console) return;
  if (!history_) history_ = new HistoryWindow(*application_.console, *application_.history, *console_);
  history_->toggle();
}

void DesktopHost::closeSelector() {
  if (!selector_) return;
  // This runs inside the selector's own click: the window goes now, its widgets once the click is over.
  FormWindow* window = selector_;
  selector_ = nullptr;
  window->close();
  window->deleteLater();
}

}  // namespace vornal::desktop
