/*
 * Gives each timer control of the form a Qt timer, except the processing timer, which a TickPacer
 * drives. A timer runs only while running_ is set and its control's own state allows it; start and
 * stop apply this to all timers, sync to those whose controls are marked changed.
 */
#include "desktop/form_timers.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace vornal::desktop {

FormTimers::FormTimers(forms::Form& form, const forms::Control* processingTimer, QObject* owner,
                       std::function<void(forms::Control&)> fire, std::function<void()> processingTick) {
  for (const auto& c : form.controls()) {
    if (c->kind != forms::ControlKind::timer) continue;
    if (c.get() == processingTimer) {
      processing_ = c.get();
      pacer_ = std::make_unique<TickPacer>(processingTick);
      continue;
    }
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromStdString(c->name));
    timer->setTimerType(Qt::PreciseTimer);
    forms::Control* control = c.get();
    QObject::connect(timer, &QTimer::timeout, owner, [control, fire] {
      // Looked up at each timeout, since the handler may have been removed after the timer
      // started.
      if (control->onTimer) fire(*control);
    });
    timers_.push_back({control, timer});
  }
}

FormTimers::~FormTimers() = default;

void FormTimers::start() {
  running_ = true;
  applyAll();
}

void FormTimers::stop() {
  running_ = false;
  applyAll();
}

void FormTimers::applyAll() {
  if (pacer_) applyProcessing();
  for (QtTimer& t : timers_)
    apply(t);
}

void FormTimers::sync() {
  if (pacer_ && processing_->changed) {
    applyProcessing();
    processing_->changed = false;
  }
  for (QtTimer& t : timers_) {
    if (!t.control->changed) continue;
    apply(t);
    t.control->changed = false;
  }
}

void FormTimers::applyProcessing() {
  if (!running_ || !processing_->enabled) {
    pacer_->stop();
  } else if (!pacer_->isActive()) {
    pacer_->start();
  }
}

void FormTimers::apply(QtTimer& t) const {
  const forms::Control& c = *t.control;
  // Setting the interval of a running QTimer starts its period afresh, so an equal interval is
  // left alone and other changes to the control do not delay the next tick.
  if (c.interval > 0 && t.timer->interval() != c.interval) t.timer->setInterval(c.interval);
  // A timer without a handler would only wake the program up.
  if (!running_ || !c.enabled || c.interval <= 0 || !c.onTimer) {
    t.timer->stop();
  } else if (!t.timer->isActive()) {
    // Reached only when the timer is idle: starting an active one would also restart its period.
    t.timer->start();
  }
}

}  // namespace vornal::desktop
