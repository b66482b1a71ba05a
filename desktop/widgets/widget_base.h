// What every widget of a control shares: the look the window copies from the model, the hooks that take
// the operator's raw input to the window, and the button and hooked-widget bases that hand it over.
#pragma once

#include <functional>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QString>

#include "forms/control.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace vornal::desktop {

// What a widget paints with, as the window copied it from the model.
struct ControlLook {
  forms::Color back = forms::kSystemButtonFace;
  forms::Color fore = forms::kSystemButtonText;
  double scale = 1;  // the layout's scale: borders and marks grow with it

  bool operator==(const ControlLook&) const = default;
  // A length in design pixels as whole pixels at this scale, at least one.
  int pixels(double designPixels) const;
};

struct InputHooks {
  std::function<void(QMouseEvent*)> mouseDown, mouseUp;
  std::function<void(QKeyEvent*)> keyDown, keyUp;  // key-ups of the keyboard's auto-repeat are left out
  std::function<void()> click;                     // buttons and check boxes
  std::function<void()> activate;                  // a screen reader's press: the click of an access key
};

// The press, release and click of a button or a check box, worked out from its own mouse and key events:
// a click is a left press and release inside it, or Space going down and up on it. Nothing depends on the
// widget keeping the focus in between, since a mouse-up handler may well move it.
class ClickTracker {
 public:
  void mousePress(QAbstractButton& button, QMouseEvent* event, const InputHooks& hooks);
  void mouseMove(QAbstractButton& button, QMouseEvent* event);
  void mouseRelease(QAbstractButton& button, QMouseEvent* event, const InputHooks& hooks);
  // Space: down, then on its release the click and then the key-up. False for other keys.
  bool keyPress(QAbstractButton& button, QKeyEvent* event, const InputHooks& hooks);
  bool keyRelease(QAbstractButton& button, QKeyEvent* event, const InputHooks& hooks);
  // The focus went elsewhere while Space was down: no click comes of it.
  void focusLost(QAbstractButton& button);

 private:
  bool mouseDown_ = false;
  bool spaceDown_ = false;
};

// The access key that reaches a control (one letter, or empty), as the window sets it on its widget.
inline constexpr const char* kAccessKeyProperty = "vornalAccessKey";
// The value a screen reader is told, where the model tells one (an int), as the window sets it.
inline constexpr const char* kToldValueProperty = "vornalToldValue";

// The caption without its access-key marks: "&Fz" is "Fz", "&&" is "&".
QString withoutAccessMarks(const QString& caption);

// Writes withoutAccessMarks(caption).simplified() into out, in out's own storage when that is unshared and
// large enough: a readout's name changes on every tick.
void writeSpokenName(QString& out, QStringView caption);

// The caption as drawn: where it marks no access key but holds the letter of the key it is given, its first
// such letter (either case) marked, so that it shows underlined. Only the drawing changes.
QString withAccessMark(const QString& caption, char key);

// A button or a check box: its clicks worked out by a ClickTracker from its own mouse and key events, every
// event handed to the hooks. Arrows do not walk the focus through the buttons: the model decides where the
// focus goes.
template <class QtButton>
class ClickableWidget : public QtButton {
 public:
  using QtButton::QtButton;

  InputHooks hooks;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  ClickTracker clicks_;
};

// What Qt's own handling of a widget with hooks sees after the hooks had the event.
enum class QtInput {
  all,        // presses and keys (a list drops down, picks entries)
  mouseOnly,  // presses, which then stay with the widget; the keys are the model's alone
};

// A widget whose mouse presses and keys go to its hooks first, then to Qt as qtInput says.
template <class QtWidget, QtInput qtInput>
class HookedWidget : public QtWidget {
 public:
  using QtWidget::QtWidget;

  InputHooks hooks;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

// Made once, in widget_base.cpp, for the widgets that derive from them.
extern template class ClickableWidget<QPushButton>;
extern template class ClickableWidget<QCheckBox>;
extern template class HookedWidget<QComboBox, QtInput::all>;
extern template class HookedWidget<QScrollBar, QtInput::mouseOnly>;

}  // namespace vornal::desktop
