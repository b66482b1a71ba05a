#include "desktop/widgets/widget_base.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>

#include "desktop/widgets/painting.h"

namespace vornal::desktop {

int ControlLook::pixels(double designPixels) const {
  return std::max(1, static_cast<int>(std::lround(designPixels * scale)));
}

QString withoutAccessMarks(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

void writeSpokenName(QString& out, QStringView caption) {
  out.resize(caption.size());
  QChar* text = out.data();
  qsizetype length = 0;
  bool blank = false;  // blanks seen since the last character written, after the first one
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    const QChar c = caption[i];
    if (c.isSpace()) {
      blank = length > 0;
      continue;
    }
    if (blank) text[length++] = u' ';
    blank = false;
    text[length++] = c;
  }
  out.truncate(length);
}

QString withAccessMark(const QString& caption, char key) {
  if (key == 0 ||
      withoutAccessMarks(caption) != QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")))
    return caption;
  const qsizetype at = caption.indexOf(QChar(key), 0, Qt::CaseInsensitive);
  if (at < 0) return caption;
  QString marked = caption;
  marked.insert(at, u'&');
  return marked;
}

void ClickTracker::mousePress(QAbstractButton& button, QMouseEvent* event, const InputHooks& hooks) {
  if (event->button() == Qt::LeftButton) {
    mouseDown_ = true;
    button.setDown(true);
  }
  if (hooks.mouseDown) hooks.mouseDown(event);
  event->accept();
}

void ClickTracker::mouseMove(QAbstractButton& button, QMouseEvent* event) {
  // Pressed-looking while the pointer is over it, as a push button is.
  if (mouseDown_) button.setDown(button.rect().contains(event->position().toPoint()));
  event->accept();
}

void ClickTracker::mouseRelease(QAbstractButton& button, QMouseEvent* event, const InputHooks& hooks) {
  event->accept();
  const bool left = event->button() == Qt::LeftButton;
  const bool click = left && mouseDown_ && button.rect().contains(event->position().toPoint());
  if (left) {
    mouseDown_ = false;
    button.setDown(false);
  }
  // Mouse-up, then click, whatever the mouse-up handler did with the focus. The hooks may run handlers
  // that change this widget; they never delete it.
  if (hooks.mouseUp) hooks.mouseUp(event);
  if (click && hooks.click) hooks.click();
}

bool ClickTracker::keyPress(QAbstractButton& button, QKeyEvent* event, const InputHooks& hooks) {
  if (event->key() != Qt::Key_Space) return false;
  if (hooks.keyDown) hooks.keyDown(event);
  if (!event->isAutoRepeat()) {
    spaceDown_ = true;
    button.setDown(true);
  }
  event->accept();
  return true;
}

bool ClickTracker::keyRelease(QAbstractButton& button, QKeyEvent* event, const InputHooks& hooks) {
  if (event->key() != Qt::Key_Space) return false;
  event->accept();
  if (event->isAutoRepeat()) return true;
  const bool click = spaceDown_;
  spaceDown_ = false;
  button.setDown(false);
  if (click && hooks.click) hooks.click();
  if (hooks.keyUp) hooks.keyUp(event);
  return true;
}

void ClickTracker::focusLost(QAbstractButton& button) {
  // A mouse press keeps going where the focus went: its release still decides the click.
  if (!spaceDown_) return;
  spaceDown_ = false;
  if (!mouseDown_) button.setDown(false);
}

// The input of buttons, check boxes, lists and scroll bars, handed to the hooks.

template <class QtButton>
void ClickableWidget<QtButton>::mousePressEvent(QMouseEvent* event) {
  clicks_.mousePress(*this, event, hooks);
}

template <class QtButton>
void ClickableWidget<QtButton>::mouseMoveEvent(QMouseEvent* event) {
  clicks_.mouseMove(*this, event);
}

template <class QtButton>
void ClickableWidget<QtButton>::mouseReleaseEvent(QMouseEvent* event) {
  clicks_.mouseRelease(*this, event, hooks);
}

template <class QtButton>
void ClickableWidget<QtButton>::focusOutEvent(QFocusEvent* event) {
  clicks_.focusLost(*this);
  // Not QAbstractButton's: it would let a mouse press go while the button is still held.
  QWidget::focusOutEvent(event);
}

template <class QtButton>
void ClickableWidget<QtButton>::keyPressEvent(QKeyEvent* event) {
  if (clicks_.keyPress(*this, event, hooks)) return;
  if (hooks.keyDown) hooks.keyDown(event);
  if (isArrow(event)) return event->accept();
  QtButton::keyPressEvent(event);
}

template <class QtButton>
void ClickableWidget<QtButton>::keyReleaseEvent(QKeyEvent* event) {
  if (clicks_.keyRelease(*this, event, hooks)) return;
  if (!event->isAutoRepeat() && hooks.keyUp) hooks.keyUp(event);
  if (isArrow(event)) return event->accept();
  QtButton::keyReleaseEvent(event);
}

template class ClickableWidget<QPushButton>;
template class ClickableWidget<QCheckBox>;

template <class QtWidget, QtInput qtInput>
void HookedWidget<QtWidget, qtInput>::mousePressEvent(QMouseEvent* event) {
  // Before a list drops down: the list has the focus while it is open.
  if (hooks.mouseDown) hooks.mouseDown(event);
  QtWidget::mousePressEvent(event);
  if (qtInput == QtInput::mouseOnly) event->accept();
}

template <class QtWidget, QtInput qtInput>
void HookedWidget<QtWidget, qtInput>::keyPressEvent(QKeyEvent* event) {
  if (hooks.keyDown) hooks.keyDown(event);
  if (qtInput == QtInput::all) return QtWidget::keyPressEvent(event);
  event->accept();
}

template <class QtWidget, QtInput qtInput>
void HookedWidget<QtWidget, qtInput>::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat() && hooks.keyUp) hooks.keyUp(event);
  if (qtInput == QtInput::all) return QtWidget::keyReleaseEvent(event);
  event->accept();
}

template class HookedWidget<QComboBox, QtInput::all>;
template class HookedWidget<QScrollBar, QtInput::mouseOnly>;

}  // namespace vornal::desktop
