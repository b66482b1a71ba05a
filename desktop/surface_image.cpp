#include "desktop/surface_image.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QPainter>

#include "desktop/colors.h"

namespace vornal::desktop {
namespace {

bool alongAnAxis(const forms::SurfaceLine& line) {
  return line.x1 == line.x2 || line.y1 == line.y2;
}

}  // namespace

void SurfaceImage::reset(QSize devicePixels, qreal devicePixelRatio, QColor background) {
  image_ = QImage(devicePixels, QImage::Format_RGB32);
  image_.setDevicePixelRatio(devicePixelRatio);
  image_.fill(background);
  devicePixelRatio_ = devicePixelRatio;
}

QRect SurfaceImage::paint(std::span<const forms::SurfaceLine> lines, const LayoutScale& layout,
                          const QPalette& palette) {
  if (image_.isNull() || lines.empty()) return {};
  const double k = layout.pixelsPerTwip() * devicePixelRatio_;
  const double ox = layout.origin.x() * devicePixelRatio_;
  const double oy = layout.origin.y() * devicePixelRatio_;
  const int pen = std::max(1, static_cast<int>(std::lround(layout.scale * devicePixelRatio_)));
  const QRect bounds = image_.rect();
  const auto pixels = [&](const forms::SurfaceLine& line) {
    return QPointF(ox + line.x1 * k, oy + line.y1 * k);
  };
  const auto endPixels = [&](const forms::SurfaceLine& line) {
    return QPointF(ox + line.x2 * k, oy + line.y2 * k);
  };

  QRect dirty;
  if (std::all_of(lines.begin(), lines.end(), alongAnAxis)) {
    fills_.clear();
    int top = bounds.bottom() + 1, bottom = -1;
    for (const forms::SurfaceLine& line : lines) {
      const QRect rect = axisLinePixels(pixels(line), endPixels(line), pen) & bounds;
      if (rect.isEmpty()) continue;
      fills_.push_back({rect, toQColor(line.color, palette).rgb(), -1, -1});
      top = std::min(top, rect.top());
      bottom = std::max(bottom, rect.bottom());
    }
    // Row by row, each line in its turn: the image is read and written a row at a time, as it lies in
    // memory, and the last line over a pixel still has the last word. Only pixels that take a new colour
    // count as changed: mostly the columns repaint themselves as they were.
    uchar* bits = image_.bits();  // detaches once
    const qsizetype bytesPerLine = image_.bytesPerLine();
    for (int y = top; y <= bottom; ++y) {
      auto* row = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
      for (Fill& f : fills_) {
        if (y < f.rect.top() || y > f.rect.bottom()) continue;
        bool changed = false;
        for (int x = f.rect.left(); x <= f.rect.right(); ++x) {
          changed |= row[x] != f.colour;
          row[x] = f.colour;
        }
        if (!changed) continue;
        if (f.firstChanged < 0) f.firstChanged = y;
        f.lastChanged = y;
      }
    }
    for (const Fill& f : fills_) {
      if (f.firstChanged >= 0) {
        dirty |= QRect(f.rect.left(), f.firstChanged, f.rect.width(), f.lastChanged - f.firstChanged + 1);
      }
    }
  } else {
    // A slanted line among them: each line in turn through a painter, without antialiasing.
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(1 / devicePixelRatio_, 1 / devicePixelRatio_);
    for (const forms::SurfaceLine& line : lines) {
      const QColor colour = toQColor(line.color, palette);
      const QPointF from = pixels(line), to = endPixels(line);
      if (alongAnAxis(line)) {
        const QRect rect = axisLinePixels(from, to, pen) & bounds;
        painter.fillRect(rect, colour);
        dirty |= rect;
      } else {
        painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(from, to);
        dirty |= QRectF(from, to).normalized().toAlignedRect().adjusted(-pen, -pen, pen, pen) & bounds;
      }
    }
  }
  if (dirty.isEmpty()) return {};
  // Device pixels to the logical pixels that contain them.
  const QRectF logical(dirty.left() / devicePixelRatio_, dirty.top() / devicePixelRatio_,
                       dirty.width() / devicePixelRatio_, dirty.height() / devicePixelRatio_);
  return logical.toAlignedRect();
}

}  // namespace vornal::desktop
