// The key reference a window's model carries, shown as a window of its own: a table of keys, where they
// act and what they do. Escape or the window's close button hides it.
#pragma once

#include <QDialog>

#include "forms/form.h"

namespace vornal::desktop {

class KeyReferenceWindow : public QDialog {
 public:
  KeyReferenceWindow(const forms::Form& form, QWidget* parent);
};

}  // namespace vornal::desktop
