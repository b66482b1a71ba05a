// A label's pixels shown by another widget over it. Being opaque, it keeps Qt from repainting the label
// beneath it, whose changes the window puts on the screen itself (desktop/tick_presenter.h); the mouse
// reaches the label through it, and a screen reader finds the label, not it.
#pragma once

#include <QWidget>

namespace vornal::desktop {

class LabelWidget;

class LabelCover : public QWidget {
 public:
  LabelCover(LabelWidget* label, QWidget* parent);

  // Draws the label as it shows now, with its top left at the painter's origin.
  void drawLabel(QPainter& painter) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LabelWidget* label_;
};

// Whether the widget is such a cover, which draws only what lies beneath it.
bool isLabelCover(const QWidget* widget);

}  // namespace vornal::desktop
