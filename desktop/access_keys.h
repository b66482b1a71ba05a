// A window's access keys: one Alt shortcut for each letter that a caption of a button, a check box or a
// frame marks, handed to the model when pressed.
#pragma once

#include <functional>
#include <map>

#include "forms/form.h"

class QShortcut;
class QWidget;

namespace vornal::desktop {

class AccessKeys {
 public:
  AccessKeys(QWidget& window, std::function<void(char)> pressed);
  // The shortcuts follow the captions as they are now: new keys get one, keys no caption marks lose theirs.
  void update(const forms::Form& form);

 private:
  QWidget& window_;
  std::function<void(char)> pressed_;
  std::map<char, QShortcut*> shortcuts_;  // owned by the window
};

}  // namespace vornal::desktop
