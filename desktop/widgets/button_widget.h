// A graphical button or check box of the layout, painted flat in its back colour with its bevel.
#pragma once

#include <QPushButton>
#include <QRect>
#include <QString>

#include "desktop/widgets/widget_base.h"

namespace vornal::desktop {

// A graphical button, or a graphical check box (checkable, and pressed-looking while on). The back colour
// and the bevel come from a style sheet, so the colour shows flat and exact; the caption is painted here,
// wrapped to the button and with its access key underlined.
class ButtonWidget : public ClickableWidget<QPushButton> {
 public:
  explicit ButtonWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look);
  void setCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Round the caption, clear of its glyphs.
  QRect focusMarkRect(const QRect& contents) const;

  ControlLook look_;
  QString caption_;
};

}  // namespace vornal::desktop
