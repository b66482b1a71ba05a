#include "desktop/control_widgets.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "desktop/colors.h"

namespace vornal::desktop {
namespace {

constexpr int kTextFlags = Qt::TextShowMnemonic;

bool isArrow(const QKeyEvent* event) {
  const int k = event->key();
  return k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
}

// A rectangle's outline of that width inside rect, top and left in one colour, bottom and right in another.
void drawEdges(QPainter& p, const QRect& rect, int width, const QColor& topLeft, const QColor& bottomRight) {
  p.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), topLeft);
  p.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), topLeft);
  p.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), bottomRight);
  p.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), bottomRight);
}

// The dotted rectangle of the focus, just inside rect.
void drawFocusMark(QPainter& p, const QRect& rect, const QColor& color, int width) {
  QPen pen(color, width, Qt::DotLine);
  pen.setCosmetic(false);
  p.save();
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(rect).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
  p.restore();
}

// A command button's face: filled with its colour inside a border of that width, top and left in one
// colour, bottom and right in another, the two tones meeting along the diagonals of the top right and
// bottom left corners (smoothed). A border one pixel wide has no diagonal: it is four strips, the top and
// left ones over the others.
void drawButtonFace(QPainter& p, const QRect& rect, int width, const QColor& face, const QColor& topLeft,
                    const QColor& bottomRight) {
  p.fillRect(rect, face);
  if (width == 1) {
    p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    return;
  }
  const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height(), b = width;
  const auto quad = [&p](const QColor& colour, std::initializer_list<QPointF> corners) {
    p.setBrush(colour);
    p.drawPolygon(QPolygonF(QList<QPointF>(corners)));
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  quad(bottomRight, {{x + b, y + h - b}, {x, y + h}, {x + w, y + h}, {x + w, y + h - b}});
  quad(bottomRight, {{x + w - b, y + b}, {x + w, y}, {x + w, y + h}, {x + w - b, y + h}});
  quad(topLeft, {{x, y}, {x + b, y}, {x + b, y + h - b}, {x, y + h}});
  quad(topLeft, {{x, y}, {x, y + b}, {x + w - b, y + b}, {x + w, y}});
  p.restore();
}

// A raised (or, pressed, sunken) button face with its two-tone bevel, each tone width pixels wide.
void drawBevel(QPainter& p, const QRect& rect, const QColor& face, bool raised, int width,
               const QPalette& palette) {
  p.fillRect(rect, face);
  const QColor light = palette.color(QPalette::Light);
  const QColor dark = palette.color(QPalette::Dark);
  const QColor shadow = palette.color(QPalette::Shadow);
  if (raised) {
    drawEdges(p, rect, width, light, shadow);
    drawEdges(p, rect.adjusted(width, width, -width, -width), width, face, dark);
  } else {
    drawEdges(p, rect, width, dark, dark);
  }
}

// A filled triangle pointing that way, centred in rect.
void drawArrow(QPainter& p, const QRect& rect, Qt::ArrowType direction, const QColor& color) {
  const double size = std::min(rect.width(), rect.height()) * 0.3;
  const QPointF c = QRectF(rect).center();
  QPolygonF triangle;
  switch (direction) {
    case Qt::LeftArrow:
      triangle << QPointF(c.x() - size / 2, c.y()) << QPointF(c.x() + size / 2, c.y() - size)
               << QPointF(c.x() + size / 2, c.y() + size);
      break;
    case Qt::RightArrow:
      triangle << QPointF(c.x() + size / 2, c.y()) << QPointF(c.x() - size / 2, c.y() - size)
               << QPointF(c.x() - size / 2, c.y() + size);
      break;
    default:
      triangle << QPointF(c.x(), c.y() + size / 2) << QPointF(c.x() - size, c.y() - size / 2)
               << QPointF(c.x() + size, c.y() - size / 2);
      break;
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(triangle);
  p.restore();
}

QColor textColor(const QWidget& widget, forms::Color fore) {
  if (!widget.isEnabled()) return widget.palette().color(QPalette::Disabled, QPalette::ButtonText);
  return toQColor(fore, widget.palette());
}

}  // namespace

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

// Clicks of buttons and check boxes.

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

bool onlyDraws(const QWidget* widget) {
  if (dynamic_cast<const LineWidget*>(widget)) return true;
  const auto* frame = dynamic_cast<const FrameWidget*>(widget);
  return frame && frame->onlyDraws();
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

// Labels.

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void LabelWidget::setAnchors(std::vector<double> anchors) {
  if (anchors == anchors_) return;
  anchors_ = std::move(anchors);
  update();
}

void LabelWidget::setChoice(bool choice) {
  if (choice == choice_) return;
  choice_ = choice;
  setFocusPolicy(choice ? Qt::StrongFocus : Qt::NoFocus);
  update();
}

bool LabelWidget::anchored() const {
  return !anchors_.empty() &&
         text().split(u' ', Qt::SkipEmptyParts).size() == static_cast<qsizetype>(anchors_.size());
}

void LabelWidget::keyPressEvent(QKeyEvent* event) {
  if (!choice_) return QLabel::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      event->accept();
      if (!event->isAutoRepeat() && clicked) clicked();
      return;
    case Qt::Key_Down:
    case Qt::Key_Right:
      event->accept();
      return focusNeighbour(true);
    case Qt::Key_Up:
    case Qt::Key_Left:
      event->accept();
      return focusNeighbour(false);
    default:
      QLabel::keyPressEvent(event);
  }
}

void LabelWidget::focusNeighbour(bool next) {
  // The next (or previous) choice of the window, round and round.
  for (QWidget* w = next ? nextInFocusChain() : previousInFocusChain(); w && w != this;
       w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
    const auto* label = dynamic_cast<const LabelWidget*>(w);
    if (label && label->choice_ && label->isVisible() && label->isEnabled()) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

void LabelWidget::setLook(const ControlLook& look, bool bordered, bool wrap) {
  if (look == look_ && bordered == bordered_ && wrap == wrap_) return;
  look_ = look;
  bordered_ = bordered;
  wrap_ = wrap;
  update();
}

int LabelWidget::inset() const {
  return bordered_ ? look_.pixels(1) * 2 : 0;
}

QSize LabelWidget::fittedSize() const {
  const QFontMetrics fm(font());
  const int frame = inset();
  int width = fm.horizontalAdvance(text());
  if (anchored()) {
    const QStringList words = text().split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
      const double right = anchors_[static_cast<std::size_t>(i)] + fm.horizontalAdvance(words[i]) / 2.0;
      width = std::max(width, static_cast<int>(std::ceil(right)));
    }
  }
  return QSize(width + 2 * frame, fm.height() + 2 * frame);
}

void LabelWidget::paintEvent(QPaintEvent*) {
  // Once a label's text has changed, each text is drawn once into an image of the label and shown from it
  // while the label looks the same: a readout that comes back to a value it showed shapes and fills no
  // glyphs again. A label that has only ever shown one text is drawn directly: it is painted again only
  // when exposed, and an image of it would hold in memory what the window's backing store holds already.
  if (size().isEmpty()) return;
  const QString shown = text();
  if (!textChanges_) {
    textChanges_ = paintedText_ && *paintedText_ != shown;
    paintedText_ = textChanges_ ? std::nullopt : std::optional<QString>(shown);
  }
  if (!textChanges_) {
    QPainter p(this);
    drawLabel(p);
    return;
  }
  const qreal dpr = devicePixelRatioF();
  const LabelAppearance appearance{size(),
                                   dpr,
                                   font(),
                                   toQColor(look_.back, palette()).rgb(),
                                   toQColor(look_.fore, palette()).rgb(),
                                   palette().color(QPalette::Shadow).rgb(),
                                   look_.scale,
                                   bordered_,
                                   wrap_,
                                   anchors_,
                                   choice_ && hasFocus()};
  if (appearance != drawnAppearance_) {
    drawnTexts_.clear();
    drawnBytes_ = 0;
    drawnAppearance_ = appearance;
  }
  auto drawn = std::find_if(drawnTexts_.begin(), drawnTexts_.end(),
                            [&shown](const DrawnText& d) { return d.text == shown; });
  if (drawn == drawnTexts_.end()) {
    DrawnText text = drawText(dpr);
    const qsizetype bytes = text.image.sizeInBytes();
    while (!drawnTexts_.empty() &&
           (drawnTexts_.size() >= kDrawnTexts || drawnBytes_ + bytes > kDrawnTextBytes)) {
      drawnBytes_ -= drawnTexts_.back().image.sizeInBytes();
      drawnTexts_.pop_back();
    }
    drawnBytes_ += bytes;
    drawn = drawnTexts_.insert(drawnTexts_.begin(), std::move(text));
  }
  QPainter p(this);
  drawLabel(p, false);
  if (!drawn->image.isNull()) p.drawImage(drawn->at, drawn->image);
}

LabelWidget::DrawnText LabelWidget::drawText(qreal dpr) const {
  const QSize pixels(static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
  const auto drawn = [&](bool withText) {
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    QPainter ip(&image);
    drawLabel(ip, withText);
    return image;
  };
  const QImage full = drawn(true);
  // The image keeps only the box where the text changed the label's pixels, in whole logical pixels; the
  // rest is drawn as the label without its text, which is what it shows there. A fractional ratio keeps
  // the whole label, so that no box edge falls inside a logical pixel.
  QRect box = full.rect();
  if (dpr == std::floor(dpr)) {
    const QImage blank = drawn(false);
    box = QRect();
    for (int y = 0; y < full.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(full.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(blank.constScanLine(y));
      for (int x = 0; x < full.width(); ++x) {
        if (a[x] != b[x]) box |= QRect(x, y, 1, 1);
      }
    }
    const int step = static_cast<int>(dpr);
    if (!box.isEmpty()) {
      box = QRect(QPoint(box.left() / step * step, box.top() / step * step),
                  QPoint((box.right() / step + 1) * step - 1, (box.bottom() / step + 1) * step - 1)) &
            full.rect();
    }
  }
  DrawnText result{text(), box.isEmpty() ? QImage() : full.copy(box), box.topLeft() / dpr};
  result.image.setDevicePixelRatio(dpr);
  return result;
}

void LabelWidget::drawLabel(QPainter& p, bool withText) const {
  p.fillRect(rect(), toQColor(look_.back, palette()));
  if (bordered_) {
    const QColor line = palette().color(QPalette::Shadow);
    drawEdges(p, rect(), look_.pixels(1), line, line);
  }
  const int frame = inset();
  p.setFont(font());
  p.setPen(toQColor(look_.fore, palette()));
  const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
  if (withText && anchored()) {
    const QFontMetricsF fm(font());
    const QStringList words = text().split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
      const double left = anchors_[static_cast<std::size_t>(i)] - fm.horizontalAdvance(words[i]) / 2;
      p.drawText(QPointF(left, inside.top() + fm.ascent()), words[i]);
    }
  } else if (withText) {
    p.drawText(inside, Qt::AlignLeft | Qt::AlignTop | (wrap_ ? Qt::TextWordWrap : 0), text());
  }
  if (choice_ && hasFocus()) {
    drawFocusMark(p, rect(), toQColor(look_.fore, palette()), look_.pixels(1));
  }
}

void LabelWidget::mousePressEvent(QMouseEvent* event) {
  // A label takes its own presses: they are not the window surface's.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click && clicked) clicked();
}

// Frames.

FrameWidget::FrameWidget(QWidget* parent) : QGroupBox(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameWidget::setLook(const ControlLook& look) {
  if (look == look_) return;
  look_ = look;
  update();
}

void FrameWidget::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

void FrameWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor back = toQColor(look_.back, palette());
  p.fillRect(rect(), back);
  const QFontMetrics fm(font());
  const bool titled = !caption_.isEmpty();
  const int w = look_.pixels(1);
  const QRect edge = rect().adjusted(0, titled ? fm.height() / 2 : 0, 0, 0);
  const QColor dark = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  drawEdges(p, edge.adjusted(0, 0, -w, -w), w, dark, dark);
  drawEdges(p, edge.adjusted(w, w, 0, 0), w, light, light);
  if (!titled) return;
  const QSize text = fm.size(kTextFlags, caption_);
  const QRect title(look_.pixels(6), 0, text.width() + look_.pixels(2), fm.height());
  p.fillRect(title, back);
  p.setFont(font());
  p.setPen(textColor(*this, look_.fore));
  p.drawText(title.adjusted(look_.pixels(1), 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | kTextFlags, caption_);
}

void FrameWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

// Buttons.

ButtonWidget::ButtonWidget(QWidget* parent) : ClickableWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
}

void ButtonWidget::setLook(const ControlLook& look) {
  if (look == look_) return;
  look_ = look;
  update();
}

void ButtonWidget::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  // Qt's text carries no access mark: the window handles access keys, so Qt must not grab them too.
  setText(withoutAccessMarks(caption));
  update();
}

void ButtonWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The face looks the same whether the button is enabled or not: only its caption greys.
  QPalette active = palette();
  active.setCurrentColorGroup(QPalette::Active);
  const bool in = isDown() || isChecked();
  const QColor light = active.color(QPalette::Light);
  const QColor shadow = active.color(QPalette::Shadow);
  const int border = look_.pixels(2);
  drawButtonFace(p, rect(), border, toQColor(look_.back, active), in ? shadow : light, in ? light : shadow);
  QRect contents = rect().adjusted(border, border, -border, -border);
  if (in) contents.translate(look_.pixels(1), look_.pixels(1));
  p.setFont(font());
  p.setPen(textColor(*this, look_.fore));
  p.drawText(contents, Qt::AlignCenter | Qt::TextWordWrap | kTextFlags, caption_);
  if (hasFocus()) {
    const int m = look_.pixels(2);
    drawFocusMark(p, contents.adjusted(m, m, -m, -m), textColor(*this, look_.fore), look_.pixels(1));
  }
}

// Check boxes.

CheckWidget::CheckWidget(QWidget* parent) : ClickableWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CheckWidget::setLook(const ControlLook& look) {
  if (look == look_) return;
  look_ = look;
  update();
}

void CheckWidget::setCaption(const QString& caption) {
  if (caption == text()) return;
  setText(caption);
  // setText grabs the access key as a shortcut; the window handles access keys itself.
  setShortcut(QKeySequence());
}

void CheckWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(look_.back, palette()));
  // The box: sunken, white, with a check mark while on.
  const QPalette& pal = palette();
  const int size = look_.pixels(13);
  const int w = look_.pixels(1);
  const QRect box(look_.pixels(1), (height() - size) / 2, size, size);
  p.fillRect(box, pal.color(isEnabled() ? QPalette::Base : QPalette::Button));
  drawEdges(p, box, w, pal.color(QPalette::Dark), pal.color(QPalette::Light));
  drawEdges(p, box.adjusted(w, w, -w, -w), w, pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));
  if (isChecked()) {
    const QRectF mark = QRectF(box).adjusted(size * 0.22, size * 0.22, -size * 0.22, -size * 0.22);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pal.color(isEnabled() ? QPalette::Text : QPalette::Mid), size * 0.14, Qt::SolidLine,
                  Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF() << QPointF(mark.left(), mark.center().y())
                               << QPointF(mark.left() + mark.width() * 0.38, mark.bottom())
                               << QPointF(mark.right(), mark.top()));
    p.restore();
  }
  const int gap = look_.pixels(5);
  const QRect text(box.right() + gap, 0, std::max(0, width() - box.right() - gap), height());
  p.setFont(font());
  p.setPen(textColor(*this, look_.fore));
  QRect drawn;
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | kTextFlags, this->text(), &drawn);
  if (hasFocus()) {
    const int m = look_.pixels(1);
    drawFocusMark(p, drawn.adjusted(-m, 0, m, 0), textColor(*this, look_.fore), look_.pixels(1));
  }
}

// Lists.

ListWidget::ListWidget(QWidget* parent) : HookedWidget(parent) {
  setEditable(false);
  setFocusPolicy(Qt::StrongFocus);
  setInsertPolicy(QComboBox::NoInsert);
}

void ListWidget::setLook(const ControlLook& look) {
  if (look == look_) return;
  look_ = look;
  update();
}

void ListWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const int w = look_.pixels(1);
  p.fillRect(rect(), toQColor(look_.back, pal));
  // A sunken field: dark edges outside, shadow inside, top and left; light bottom and right.
  drawEdges(p, rect(), w, pal.color(QPalette::Dark), pal.color(QPalette::Light));
  const QRect inner = rect().adjusted(w, w, -w, -w);
  drawEdges(p, inner, w, pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));
  const QRect field = inner.adjusted(w, w, -w, -w);
  const QRect button(field.right() - std::min(look_.pixels(16), field.width()) + 1, field.top(),
                     std::min(look_.pixels(16), field.width()), field.height());
  drawBevel(p, button, pal.color(QPalette::Button), !(view()->isVisible()), w, pal);
  drawArrow(p, button, Qt::DownArrow,
            isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Mid));
  QRect text(field.left(), field.top(), std::max(0, button.left() - field.left()), field.height());
  if (hasFocus()) {
    const QRect selection = text.adjusted(w, w, -w, -w);
    p.fillRect(selection, pal.color(QPalette::Highlight));
    p.setPen(pal.color(QPalette::HighlightedText));
  } else {
    p.setPen(textColor(*this, look_.fore));
  }
  p.setFont(font());
  p.drawText(text.adjusted(look_.pixels(3), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, currentText());
}

void ListWidget::wheelEvent(QWheelEvent* event) {
  // A wheel turned over a list on the way elsewhere must not pick an entry.
  if (!hasFocus()) return event->ignore();
  QComboBox::wheelEvent(event);
}

// Scroll bars.

ScaledStyle::ScaledStyle() : QProxyStyle(QApplication::style()->name()) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
      return std::max(1, static_cast<int>(std::lround(base * scale_)));
    default:
      return base;
  }
}

ScrollWidget::ScrollWidget(QWidget* parent) : HookedWidget(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void ScrollWidget::setLook(const ControlLook& look) {
  if (look == look_) return;
  look_ = look;
  updateGeometry();
  update();
}

void ScrollWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  QStyleOptionSlider option;
  initStyleOption(&option);
  const auto part = [&](QStyle::SubControl sc) {
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, sc, this);
  };
  const auto pressed = [&](QStyle::SubControl sc) {
    return (option.activeSubControls & sc) != 0 && (option.state & QStyle::State_Sunken) != 0;
  };
  const int w = look_.pixels(1);
  const QColor face = pal.color(QPalette::Button);
  // The track: half way between the button face and white, as a dithered track looks from afar.
  const QColor light = pal.color(QPalette::Light);
  p.fillRect(rect(), QColor((face.red() + light.red()) / 2, (face.green() + light.green()) / 2,
                            (face.blue() + light.blue()) / 2));
  const QColor arrow = isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Mid);
  const QRect sub = part(QStyle::SC_ScrollBarSubLine);
  const QRect add = part(QStyle::SC_ScrollBarAddLine);
  drawBevel(p, sub, face, !pressed(QStyle::SC_ScrollBarSubLine), w, pal);
  drawArrow(p, sub, Qt::LeftArrow, arrow);
  drawBevel(p, add, face, !pressed(QStyle::SC_ScrollBarAddLine), w, pal);
  drawArrow(p, add, Qt::RightArrow, arrow);
  if (isEnabled() && maximum() > minimum()) {
    const QRect thumb = part(QStyle::SC_ScrollBarSlider);
    drawBevel(p, thumb, face, true, w, pal);
    if (hasFocus()) {
      const int m = look_.pixels(3);
      drawFocusMark(p, thumb.adjusted(m, m, -m, -m), pal.color(QPalette::ButtonText), w);
    }
  }
}

// The surface's area.

SurfaceAreaWidget::SurfaceAreaWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

// Lines.

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void LineWidget::setLine(QPointF from, QPointF to, int penWidth, forms::Color color) {
  if (from == from_ && to == to_ && penWidth == penWidth_ && color == color_) return;
  from_ = from;
  to_ = to;
  penWidth_ = penWidth;
  color_ = color;
  update();
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor color = toQColor(color_, palette());
  if (from_.x() == to_.x() || from_.y() == to_.y()) {
    // The widget is exactly the line's pixels.
    p.fillRect(rect(), color);
    return;
  }
  p.setPen(QPen(color, penWidth_, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(from_, to_);
}

}  // namespace vornal::desktop
