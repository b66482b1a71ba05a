// The timers of a model's window: each a Qt timer at the control's interval, running its handler as an
// event of the window, except the processing timer, which runs at the pace of the sampling.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "desktop/tick_pacer.h"
#include "forms/form.h"

class QObject;
class QTimer;

namespace vornal::desktop {

class FormTimers {
 public:
  // fire runs a timer's handler as the window's event; processingTick is the processing timer's tick.
  FormTimers(forms::Form& form, const forms::Control* processingTimer, QObject* owner,
             std::function<void(forms::Control&)> fire, std::function<void()> processingTick);
  ~FormTimers();

  void start();
  void stop();
  // The timers whose controls changed follow their interval and enabled state; their change marks are
  // cleared.
  void sync();

 private:
  struct QtTimer {
    forms::Control* control;
    QTimer* timer;  // owned by the window, named after the control
  };
  void applyAll();
  void apply(QtTimer& t) const;
  void applyProcessing();

  forms::Control* processing_ = nullptr;
  std::unique_ptr<TickPacer> pacer_;
  std::vector<QtTimer> timers_;
  bool running_ = false;
};

}  // namespace vornal::desktop
