// A label's pixels shown by another widget over it. Being opaque, it keeps Qt from repainting the label
// beneath it, whose changes the window puts on the screen itself (desktop/tick_presenter.h); the mouse
// reaches the label through it, and a screen reader finds the label, not it.
#pragma once

#include <QImage>
#include <QWidget>

namespace vornal::desktop {

class LabelCover : public QWidget {
 public:
  LabelCover(QWidget* label, QWidget* parent);

  // The label as it shows now, drawn into an image kept for it.
  const QImage& labelImage();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* label_;
  QImage image_;
};

// Whether the widget is such a cover, which draws only what lies beneath it.
bool isLabelCover(const QWidget* widget);

}  // namespace vornal::desktop
