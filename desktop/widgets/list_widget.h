// A drop-down list of the layout that only lets the operator pick an entry.
#pragma once

#include <QComboBox>

#include "desktop/widgets/widget_base.h"

namespace vornal::desktop {

// A drop-down list that only lets the operator pick an entry: a field in its back colour with the shown
// entry and the drop-down button at its right, drawn at the layout's scale. The wheel picks entries only
// while the list has the focus, as the arrow keys do.
class ListWidget : public HookedWidget<QComboBox, QtInput::all> {
 public:
  explicit ListWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  ControlLook look_;
};

}  // namespace vornal::desktop
