// A frame of the layout: an etched border with its caption over the top edge.
#pragma once

#include <QGroupBox>
#include <QString>

#include "desktop/widgets/widget_base.h"

namespace vornal::desktop {

// A frame: an etched border with its caption over the top edge; the access key is the window's to handle.
class FrameWidget : public QGroupBox {
 public:
  explicit FrameWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look);
  void setCaption(const QString& caption);
  // A frame with no caption, no name and no control inside only draws.
  void setOnlyDraws(bool onlyDraws) { onlyDraws_ = onlyDraws; }
  bool onlyDraws() const { return onlyDraws_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ControlLook look_;
  QString caption_;
  bool onlyDraws_ = false;
};

}  // namespace vornal::desktop
