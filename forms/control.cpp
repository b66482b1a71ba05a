/*
 * Derives a control's shown text and its readiness for focus from its kind and current properties.
 */
#include "forms/control.h"

namespace forms {

const std::string& Control::text() const {
  // Static because text() returns a reference, which must outlive the call.
  static const std::string kNone;
  if (kind == ControlKind::comboBox) {
    return listIndex >= 0 && listIndex < static_cast<int>(list.size()) ? list[listIndex] : kNone;
  }
  return caption;
}

bool Control::canTakeFocus() const {
  switch (kind) {
    case ControlKind::commandButton:
    case ControlKind::checkBox:
    case ControlKind::comboBox:
    case ControlKind::hScrollBar:
      return enabled && visible;
    default:
      return false;
  }
}

}  // namespace forms
