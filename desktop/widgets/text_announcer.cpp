/*
 * Limits how often a widget's text changes reach a screen reader: changed either tells at once or
 * leaves the newest text for a single timer, and both ways end in tell.
 */
#include "desktop/widgets/text_announcer.h"

#include <QAccessible>

namespace vornal::desktop {

TextAnnouncer::TextAnnouncer(QWidget& widget) : widget_(widget) {
  pending_.setSingleShot(true);
  QObject::connect(&pending_, &QTimer::timeout, &widget_, [this] { tell(latest_); });
}

void TextAnnouncer::changed(const QString& before, const QString& now) {
  if (!QAccessible::isActive()) return;
  // Only the first change of a waiting run sets this, so A to B to C is told as A to C.
  if (!toldText_) toldText_ = before;
  latest_ = now;
  if (pending_.isActive()) return;
  if (sinceTold_.isValid() && sinceTold_.elapsed() < kIntervalMs) {
    // A change 300 ms after the last telling waits 700 ms.
    pending_.start(static_cast<int>(kIntervalMs - sinceTold_.elapsed()));
    return;
  }
  tell(now);
}

void TextAnnouncer::tell(const QString& now) {
  const QString before = toldText_.value_or(now);
  toldText_.reset();
  sinceTold_.start();
  // A run that ends where it began is not told.
  if (before == now) return;
  QAccessibleTextUpdateEvent event(&widget_, 0, before, now);
  QAccessible::updateAccessibility(&event);
}

}  // namespace vornal::desktop
