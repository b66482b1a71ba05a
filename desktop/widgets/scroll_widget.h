// The horizontal scroll bar of the layout and the style that sizes its parts at the layout's scale.
#pragma once

#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOption>

#include "desktop/widgets/widget_base.h"

namespace vornal::desktop {

// The style of the scroll bars: the window's style with the sizes of a scroll bar's parts grown with the
// layout, so that its arrows and thumb are where they are painted and take the clicks there.
class ScaledStyle : public QProxyStyle {
 public:
  ScaledStyle();
  void setScale(double scale) { scale_ = scale; }
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

 private:
  double scale_ = 1;
};

// The horizontal scroll bar, drawn at the layout's scale with its parts where its (scaled) style puts
// them. Its keys go to the model, which moves the value itself after its key-down handler has run; Qt's
// own stepping never sees them.
class ScrollWidget : public HookedWidget<QScrollBar, QtInput::mouseOnly> {
 public:
  explicit ScrollWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ControlLook look_;
};

}  // namespace vornal::desktop
