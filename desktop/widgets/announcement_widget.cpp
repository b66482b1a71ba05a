/*
 * Stores the text in said_ first and only then raises a name-change event, so a reader answering
 * the event through said() gets the new text.
 */
#include "desktop/widgets/announcement_widget.h"

#include <QAccessible>

namespace vornal::desktop {

AnnouncementWidget::AnnouncementWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
}

void AnnouncementWidget::announce(const QString& text) {
  said_ = text;
  tell();
}

void AnnouncementWidget::withdraw() {
  // A second withdrawal in a row raises no event.
  if (said_.isEmpty()) return;
  said_.clear();
  tell();
}

void AnnouncementWidget::tell() {
  // Without an active accessibility client only the event is skipped; said_ has already changed.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace vornal::desktop
