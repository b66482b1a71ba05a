// The widget of each control of a model's window, one view per kind of control, and the copying of a
// control's properties to its widget.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>

#include <QString>
#include <QWidget>

#include "desktop/control_placement.h"
#include "desktop/control_widgets.h"
#include "desktop/layout_scale.h"
#include "forms/form.h"

class QStyle;

namespace vornal::desktop {

struct LabelView {
  LabelWidget* widget;
};
struct FrameView {
  FrameWidget* widget;
};
struct CommandButtonView {
  ButtonWidget* widget;
};
// A graphical check box: a button that stays pressed while on.
struct GraphicalCheckView {
  ButtonWidget* widget;
};
struct CheckView {
  CheckWidget* widget;
};
struct ListView {
  ListWidget* widget;
};
struct ScrollView {
  ScrollWidget* widget;
};
struct LineView {
  LineWidget* widget;
};

using KindView = std::variant<LabelView, FrameView, CommandButtonView, GraphicalCheckView, CheckView,
                              ListView, ScrollView, LineView>;

// One function per kind for std::visit on a KindView.
template <class... Functions>
struct ForEachKind : Functions... {
  using Functions::operator()...;
};
// Spelt out: Clang 14 deduces no aggregate's template arguments by itself.
template <class... Functions>
ForEachKind(Functions...) -> ForEachKind<Functions...>;

// A text a widget takes anew on each change, written into whichever of two strings the widget does not hold
// now: that one is its writer's alone and is written over in place, so that a change allocates nothing once
// both have room.
struct ReusedText {
  std::array<QString, 2> strings;
  QString& unheld() { return strings[0].isNull() || strings[0].isDetached() ? strings[0] : strings[1]; }
};

struct ControlView {
  forms::Control* control;
  QWidget* widget;  // the one the kind's view holds
  KindView kind;
  // What the widget was last placed and sized from, and the caption it last took.
  std::optional<PlacedFrom> placedFrom;
  std::string appliedCaption;
  // The access key last given to the widget's property; none before the first.
  std::optional<char> appliedAccessKey;
  // Where the caption and the accessible name given to the widget are written.
  ReusedText captionText = {}, nameText = {};
};

// The view of a control, its widget made in parent and named after it; nothing for a timer, which has no
// widget. Scroll bars draw in scrollStyle.
std::optional<ControlView> createControlView(forms::Control& control, QWidget* parent, QStyle* scrollStyle);

// Copies the control's caption, value, entries, colours, state, accessible name, tooltip and access key to
// its widget, and places it. True when a caption that gives an access key changed.
bool applyControl(ControlView& view, const forms::Form& form, const LayoutScale& layout, int logicalDpi);

// Command buttons, check boxes and frames: their captions' access keys are the window's.
bool takesAccessKey(forms::ControlKind kind);

}  // namespace vornal::desktop
