// Where a window says something to a screen reader unasked: an object with the role of a status line,
// whose name is the last thing said, so that a listener hears each new one as a change of name.
#pragma once

#include <QString>
#include <QWidget>

namespace vornal::desktop {

// It has no size and paints nothing: only a screen reader finds it.
class AnnouncementWidget : public QWidget {
 public:
  explicit AnnouncementWidget(QWidget* parent);
  // Told even when text is the text said last: the operator asked again.
  void announce(const QString& text);
  // Emptied without a word: what it said no longer holds.
  void withdraw();
  const QString& said() const { return said_; }

 private:
  void tell();

  QString said_;
};

}  // namespace vornal::desktop
