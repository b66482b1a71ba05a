// A straight line of the layout, in its colour and width; clicks go through it.
#pragma once

#include <QPointF>
#include <QWidget>

#include "desktop/widgets/widget_base.h"

namespace vornal::desktop {

// A straight line of the layout. Clicks go through it to whatever lies beneath.
class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent = nullptr);
  // End points in the widget's own pixels, the pen's width in pixels.
  void setLine(QPointF from, QPointF to, int penWidth, forms::Color color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointF from_, to_;
  int penWidth_ = 1;
  forms::Color color_ = forms::kBlack;
};

}  // namespace vornal::desktop
