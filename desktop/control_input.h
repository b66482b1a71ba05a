// The operator's input on a control's widget, turned into the model's operator actions.
#pragma once

#include <functional>

#include <QObject>

#include "desktop/control_views.h"
#include "forms/form.h"
#include "session/operator_action.h"

class QMouseEvent;

namespace vornal::desktop {

// Where a control's input goes: the window runs each operation as an event of its model and mirrors it.
struct InputTarget {
  QObject* context;  // the window: the connections to the widgets' signals end with it
  std::function<void(const session::OperatorAction&)> act;
  // A mouse event on a control in twips relative to the control.
  std::function<forms::MouseEvent(const QMouseEvent&)> mouseEventOf;
  // While the window copies the model to the widgets, their signals are no operator's.
  std::function<bool()> syncing;
};

void bindInput(ControlView& view, const InputTarget& target);

}  // namespace vornal::desktop
