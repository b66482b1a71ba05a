// A check box of the layout that is not graphical: the box and its caption on the back colour.
#pragma once

#include <QCheckBox>
#include <QString>

#include "desktop/widgets/widget_base.h"

namespace vornal::desktop {

// A check box that is not graphical: the box and its caption on the back colour.
class CheckWidget : public ClickableWidget<QCheckBox> {
 public:
  explicit CheckWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look);
  void setCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ControlLook look_;
};

}  // namespace vornal::desktop
