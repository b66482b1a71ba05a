/*
 * Draws the strokes the widgets share, on a painter the caller has already opened. Later fills
 * cover earlier ones, so their order decides which tone gets a shared corner. Helpers that change
 * the pen, brush or antialiasing save and restore the painter, so a widget can mix them with its
 * own drawing; the others only fill rectangles.
 */
#include "desktop/widgets/painting.h"

#include <algorithm>
#include <initializer_list>

#include <QKeyEvent>
#include <QList>
#include <QPen>
#include <QPolygonF>

#include "desktop/colors.h"

namespace vornal::desktop {

bool isArrow(const QKeyEvent* event) {
  // key() carries no modifiers, so Shift+Left counts as an arrow too.
  const int k = event->key();
  return k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
}

void drawEdges(QPainter& p, const QRect& rect, int width, const QColor& topLeft, const QColor& bottomRight) {
  p.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), topLeft);
  p.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), topLeft);
  // Filled last, so the top right and bottom left corners take this colour. QRect::bottom() is the
  // last row inside: with bottom 9 and width 2 the strip starts at 8.
  p.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), bottomRight);
  p.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), bottomRight);
}

void drawFocusMark(QPainter& p, const QRect& rect, const QColor& color, int width) {
  QPen pen(color, width, Qt::DotLine);
  pen.setCosmetic(false);
  p.save();
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // A stroke straddles its path, so the path moves in by half the width: 1.5 for a width of 3,
  // which keeps the dots inside rect.
  p.drawRect(QRectF(rect).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
  p.restore();
}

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
  // x + w is the true right edge; rect.right() is one less.
  const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height(), b = width;
  const auto quad = [&p](const QColor& colour, std::initializer_list<QPointF> corners) {
    p.setBrush(colour);
    p.drawPolygon(QPolygonF(QList<QPointF>(corners)));
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // With a 20 by 10 face at the origin and width 2, the bottom left diagonal runs from (2, 8) to
  // (0, 10). The bottom and left quads share that edge, so neither tone covers the other.
  quad(bottomRight, {{x + b, y + h - b}, {x, y + h}, {x + w, y + h}, {x + w, y + h - b}});
  quad(bottomRight, {{x + w - b, y + b}, {x + w, y}, {x + w, y + h}, {x + w - b, y + h}});
  quad(topLeft, {{x, y}, {x + b, y}, {x + b, y + h - b}, {x, y + h}});
  quad(topLeft, {{x, y}, {x, y + b}, {x + w - b, y + b}, {x + w, y}});
  p.restore();
}

void drawBevel(QPainter& p, const QRect& rect, const QColor& face, bool raised, int width,
               const QPalette& palette) {
  p.fillRect(rect, face);
  const QColor light = palette.color(QPalette::Light);
  const QColor dark = palette.color(QPalette::Dark);
  const QColor shadow = palette.color(QPalette::Shadow);
  if (raised) {
    drawEdges(p, rect, width, light, shadow);
    // The inner ring's top and left are in the face colour, so only its dark bottom and right
    // show.
    drawEdges(p, rect.adjusted(width, width, -width, -width), width, face, dark);
  } else {
    drawEdges(p, rect, width, dark, dark);
  }
}

void drawArrow(QPainter& p, const QRect& rect, Qt::ArrowType direction, const QColor& color) {
  // A 16 by 20 rect gives 4.8: a triangle 9.6 across its base and 4.8 deep.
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

}  // namespace vornal::desktop
