#include "desktop/widgets/label_widget.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "desktop/colors.h"
#include "desktop/widgets/painting.h"

namespace vornal::desktop {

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
      if (!event->isAutoRepeat() && clicked) clicked(session::ClickWay::keyboard);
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
  QPainter p(this);
  drawShown(p);
}

void LabelWidget::drawShown(QPainter& p) {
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
  // A copy of its own: the label's text is written over in place by whoever gives it the next one.
  const QString shown = text();
  DrawnText result{QString(shown.constData(), shown.size()), box.isEmpty() ? QImage() : full.copy(box),
                   box.topLeft() / dpr};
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
  const QColor fore = toQColor(look_.fore, palette());
  if (withText) {
    p.setFont(font());
    if (forePen_.color() != fore) forePen_ = QPen(fore);
    p.setPen(forePen_);
  }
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
    drawFocusMark(p, rect(), fore, look_.pixels(1));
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
  if (click && clicked) clicked(session::ClickWay::mouse);
}

}  // namespace vornal::desktop
