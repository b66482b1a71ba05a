/*
 * Keeps a copy of a ring image in a pixmap on the X server, so that drawing it from a moving start
 * row takes only server-side copies. The constructor uploads the whole ring, later sends replace
 * rows in the pixmap, and show() copies it into the window in ring order. Without an X11
 * connection, sending and showing do nothing and fits() is false.
 */
#include "desktop/history_presenter.h"

#include <xcb/xcb.h>

#include <algorithm>

#include <QGuiApplication>
#include <QWindow>

namespace vornal::desktop {

HistoryPresenter::HistoryPresenter(QWindow& window, const QImage& ring) : size_(ring.size()) {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  connection_ = x11 ? x11->connection() : nullptr;
  if (!connection_) return;
  window_ = static_cast<xcb_window_t>(window.winId());
  pixmap_ = xcb_generate_id(connection_);
  xcb_create_pixmap(connection_, 24, pixmap_, window_, static_cast<std::uint16_t>(size_.width()),
                    static_cast<std::uint16_t>(size_.height()));
  gc_ = xcb_generate_id(connection_);
  // Copies out of a pixmap are never obscured: no exposure events for them.
  const std::uint32_t noExposures = 0;
  xcb_create_gc(connection_, gc_, pixmap_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  // The server gives its limit in four-byte units; what remains after the request's header is room
  // for pixels.
  maxRequestBytes_ = xcb_get_maximum_request_length(connection_) * 4 - sizeof(xcb_put_image_request_t);
  sendAll(ring);
}

HistoryPresenter::~HistoryPresenter() {
  if (!connection_) return;
  xcb_free_gc(connection_, gc_);
  xcb_free_pixmap(connection_, pixmap_);
  xcb_flush(connection_);
}

// The handle is tested first because winId() would create a native window where there is none.
bool HistoryPresenter::fits(const QImage& ring, const QWindow& window) const {
  return connection_ && ring.size() == size_ && window.handle() && window.winId() == window_;
}

void HistoryPresenter::send(const QImage& ring, int firstRow, int rows) {
  const auto rowBytes = static_cast<std::uint32_t>(ring.bytesPerLine());
  // With room for 262,000 bytes and rows of 4,000, 65 rows go per request, so 150 rows go as 65,
  // 65 and 20.
  const int rowsPerRequest = static_cast<int>(std::max<std::uint32_t>(1, maxRequestBytes_ / rowBytes));
  for (int row = firstRow; row < firstRow + rows; row += rowsPerRequest) {
    const int count = std::min(rowsPerRequest, firstRow + rows - row);
    // The ring's rows lie one after another in its memory, as a request carries them.
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc_,
                  static_cast<std::uint16_t>(ring.width()), static_cast<std::uint16_t>(count), 0,
                  static_cast<std::int16_t>(row), 0, 24, rowBytes * static_cast<std::uint32_t>(count),
                  ring.constScanLine(row));
  }
}

void HistoryPresenter::sendRow(const QImage& ring, int slot) {
  if (connection_) send(ring, slot, 1);
}

void HistoryPresenter::sendAll(const QImage& ring) {
  if (connection_) send(ring, 0, ring.height());
}

// Row head lands at the top: with height 100 and head 30, rows 30 to 99 come first, then rows 0 to
// 29 from 70 down.
void HistoryPresenter::show(QPoint origin, int head) {
  if (!connection_) return;
  const auto width = static_cast<std::uint16_t>(size_.width());
  const int height = size_.height();
  xcb_copy_area(connection_, pixmap_, window_, gc_, 0, static_cast<std::int16_t>(head),
                static_cast<std::int16_t>(origin.x()), static_cast<std::int16_t>(origin.y()), width,
                static_cast<std::uint16_t>(height - head));
  if (head > 0) {
    xcb_copy_area(connection_, pixmap_, window_, gc_, 0, 0, static_cast<std::int16_t>(origin.x()),
                  static_cast<std::int16_t>(origin.y() + height - head), width,
                  static_cast<std::uint16_t>(head));
  }
  // Also pushes out rows that sendRow() left buffered, ahead of the copies.
  xcb_flush(connection_);
}

}  // namespace vornal::desktop
