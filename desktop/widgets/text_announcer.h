// A widget's text changes told to a screen reader at most once a second: a readout that changes on every
// tick would otherwise flood it. The text itself is always the widget's current one, read at any time.
#pragma once

#include <optional>

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace vornal::desktop {

class TextAnnouncer {
 public:
  static constexpr int kIntervalMs = 1000;

  explicit TextAnnouncer(QWidget& widget);
  // The widget's text has just changed from before: told now, or, within a second of the last telling, once
  // the second is up, from the text last told to the text then shown.
  void changed(const QString& before, const QString& now);

 private:
  void tell(const QString& now);

  QWidget& widget_;
  QTimer pending_;
  QElapsedTimer sinceTold_;
  std::optional<QString> toldText_;  // what the reader last heard, while a change waits
  QString latest_;
};

}  // namespace vornal::desktop
