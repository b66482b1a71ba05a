/*
 * Plays a scenario file's steps in the live window at their timers' pace and holds back the
 * operator's input until Esc. openFrom installs the application's event filter and clicks the
 * selector's label; begin then binds the lines to the shown console and starts play, which arms a
 * single-shot timer again whenever it must wait or yield. next_ and ticksDone_ keep the position
 * between those turns. Esc reaches handOver through the filter, and handedOver_ then ends play and
 * lets input through.
 */
#include "desktop/session_replay.h"

#include <cstdio>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include "desktop/command_line.h"
#include "desktop/form_window.h"
#include "desktop/tick_pacer.h"
#include "model/console.h"
#include "model/profile.h"
#include "session/contact_line.h"

namespace vornal::desktop {
namespace {

// Work done between two turns of the event loop, so that a fast replay still paints and hears Esc.
constexpr auto kTurn = std::chrono::milliseconds(20);

// ShortcutOverride and Shortcut stand beside KeyPress because Qt offers a key to shortcuts before
// it delivers the press. Paint and close events are not listed, so they reach the window during a
// replay.
bool isOperatorInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// The cast is unchecked: callers must first have seen that the type is KeyPress or KeyRelease.
bool isEscape(QEvent* event) {
  return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

}  // namespace

SessionReplay::SessionReplay(script::ReplayScript script, double speed)
    : script_(std::move(script)), pace_(speed) {
  // Each start gives one turn of play, which arms the timer itself when more is to come.
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { play(); });
}

SessionReplay::~SessionReplay() {
  // The application object may be gone before this one, and then there is no filter to remove.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

QString SessionReplay::titleSuffix(long line, long lines, bool ended, bool cutShort) {
  if (ended && cutShort) {
    return QStringLiteral(
               " [riproduzione finita: riga %1 di %2, la registrazione si interrompe qui, senza le "
               "attese finali; Esc per i comandi]")
        .arg(line)
        .arg(lines);
  }
  if (ended)
    return QStringLiteral(" [riproduzione finita: riga %1 di %2; Esc per i comandi]").arg(line).arg(lines);
  return QStringLiteral(" [riproduzione: riga %1 di %2; Esc la interrompe]").arg(line).arg(lines);
}

void SessionReplay::openFrom(FormWindow& selector) {
  QCoreApplication::instance()->installEventFilter(this);
  forms::Control* label = selector.form().find(profileOf(script_.configuration).selectorLabel);
  if (!label) return;
  // The selector is the call's context: if it is destroyed first, Qt drops the call, and the
  // captured reference is not used.
  QTimer::singleShot(0, &selector, [&selector, label] {
    selector.act({session::OperatorAction::Kind::click, label});
  });
}

void SessionReplay::begin(FormWindow& window, Console& console,
                          std::function<void(const std::string&)> contacted) {
  // The steps hold pointers to this form's controls, so the console must outlive the replay.
  steps_ = session::replaySteps(script_, console.form);
  if (!steps_.problem.empty()) {
    std::fprintf(stderr, "vornal: --replay: %s\n", steps_.problem.c_str());
    // exit only asks the event loop to end, hence the return; window_ stays null, so nothing is
    // played.
    QCoreApplication::exit(kExitNotReplayable);
    return;
  }
  window_ = &window;
  console_ = &console;
  contacted_ = std::move(contacted);
  processing_ = console.controls.Timer2;
  shownLine_ = script_.openLine;
  window_->setTitleSuffix(titleSuffix(shownLine_, script_.lineCount, false, false));
  start_ = Clock::now();
  timer_.start(0);
}

// The interval is read anew for each tick, so a change made by an earlier step counts.
session::ReplayPace::Seconds SessionReplay::periodOf(const forms::Control& timer) const {
  if (&timer == processing_) return kTickPeriod;
  return std::chrono::milliseconds(timer.interval);
}

// Both early returns arm timer_ first; without that the replay would stand still.
void SessionReplay::play() {
  const Clock::time_point turnEnd = Clock::now() + kTurn;
  while (!handedOver_ && next_ < steps_.steps.size()) {
    const session::ReplayStep& step = steps_.steps[next_];
    const Clock::time_point now = Clock::now();
    // A turn is cut between steps, not inside one: a step begun at 19 ms runs to its end, and the
    // next pass yields.
    if (now > turnEnd) {
      window_->setTitleSuffix(titleSuffix(shownLine_, script_.lineCount, false, false));
      timer_.start(0);
      return;
    }
    if (!step.contact.empty()) {
      shownLine_ = step.line;
      ++next_;
      // Checked against the contacts the file's lines leave before any window opened: it cannot fail now.
      session::runContactLine(console_->contacts, step.contact);
      if (contacted_) contacted_(session::contactLine(step.contact));
      continue;
    }
    if (!step.timer) {
      shownLine_ = step.line;
      // Moved on before act runs, so the position already points past this step whatever act sets
      // off.
      ++next_;
      window_->act(*step.action);
      continue;
    }
    // A timer's step stays current until its ticks are played and is left one pass later: 3 ticks
    // take four passes. A step of 0 ticks is left at once.
    if (ticksDone_ == step.ticks) {
      ticksDone_ = 0;
      ++next_;
      continue;
    }
    const session::ReplayPace::Seconds period = periodOf(*step.timer);
    const session::ReplayPace::Seconds at = pace_.due(*step.timer, period);
    // The pace gives offsets from start_. With at 5 s and 6 s gone by, a lag above kTickPeriod
    // moves start_ on by 1 s, and later ticks keep their spacing from there.
    const Clock::time_point due = start_ + std::chrono::duration_cast<Clock::duration>(at);
    if (due > now) {
      window_->setTitleSuffix(titleSuffix(shownLine_, script_.lineCount, false, false));
      // Rounded up, since rounding down would wake too early: with 0.4 ms left, a wait of 0 would
      // come round again and again until the tick is due.
      timer_.start(std::chrono::ceil<std::chrono::milliseconds>(due - now));
      return;
    }
    // Fallen behind by more than a tick (a loaded machine): the ticks go on from now rather than in a burst.
    if (now - due > kTickPeriod) start_ = now - std::chrono::duration_cast<Clock::duration>(at);
    // Given the same period as due above, so the moment the pace keeps is the one just waited for.
    pace_.played(*step.timer, period);
    ++ticksDone_;
    shownLine_ = step.line;
    window_->playTimer(*step.timer);
  }
  // The file's end: the console rests in the state the file left, as it was when the session closed,
  // until Esc hands it over.
  if (!handedOver_ && next_ == steps_.steps.size())
    window_->setTitleSuffix(titleSuffix(script_.lineCount, script_.lineCount, true, script_.cutShort));
}

void SessionReplay::handOver() {
  // The flag also ends a play loop that is still running further up the stack.
  handedOver_ = true;
  timer_.stop();
  if (!window_) return;
  window_->setTitleSuffix({});
  // Comes after the replay's own timer is stopped, so the two do not both drive the console.
  window_->startTimers();
}

// Qt hands input to the native window, to a widget or to a QShortcut, so all three are recognised.
// A dialog is a window of its own, and its input is let through.
bool SessionReplay::isConsoles(QObject* object) const {
  if (!window_) return false;
  if (object == window_->windowHandle()) return true;
  if (const auto* widget = qobject_cast<QWidget*>(object)) return widget->window() == window_;
  if (qobject_cast<QShortcut*>(object)) {
    const auto* owner = qobject_cast<QWidget*>(object->parent());
    return owner && owner->window() == window_;
  }
  return false;
}

bool SessionReplay::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Until begin sets window_, input passes, so the selector still answers.
  if (!isOperatorInput(type) || !window_) return QObject::eventFilter(watched, event);
  if (handedOver_) {
    // The release of the Esc that stopped the replay is not the operator's first key.
    if (escapeHeld_ && type == QEvent::KeyRelease && isEscape(event)) {
      // Cleared at once, so later releases of Esc reach the console.
      escapeHeld_ = false;
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
  if (!isConsoles(watched)) return QObject::eventFilter(watched, event);
  if (type == QEvent::KeyPress && isEscape(event)) {
    escapeHeld_ = true;
    handOver();
  }
  // Accepted, so that no shortcut of the window acts on it.
  if (type == QEvent::ShortcutOverride) event->accept();
  // The Esc press that has just handed the console over is swallowed here too.
  return true;
}

}  // namespace vornal::desktop
