/*
 * Keeps Alt shortcuts in step with a form: update collects the letters its controls mark now,
 * deletes the shortcuts whose letter is gone and creates the missing ones.
 */
#include "desktop/access_keys.h"

#include <set>

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "desktop/control_views.h"
#include "forms/operations.h"

namespace vornal::desktop {

AccessKeys::AccessKeys(QWidget& window, std::function<void(char)> pressed)
    : window_(window), pressed_(std::move(pressed)) {}

void AccessKeys::update(const forms::Form& form) {
  std::set<char> wanted;
  for (const auto& c : form.controls()) {
    if (!takesAccessKey(c->kind)) continue;
    if (const char key = forms::accessKeyOf(*c)) wanted.insert(key);
  }
  for (auto it = shortcuts_.begin(); it != shortcuts_.end();) {
    if (wanted.count(it->first) == 0) {
      delete it->second;
      it = shortcuts_.erase(it);
    } else {
      ++it;
    }
  }
  for (const char key : wanted) {
    if (shortcuts_.count(key) != 0) continue;
    auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))), &window_);
    shortcut->setContext(Qt::WindowShortcut);
    // The lambda holds this object while the connection ends with the window or the shortcut, so
    // the object must live as long as either can fire.
    QObject::connect(shortcut, &QShortcut::activated, &window_, [this, key] { pressed_(key); });
    shortcuts_[key] = shortcut;
  }
}

}  // namespace vornal::desktop
