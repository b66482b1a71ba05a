#include "desktop/tick_presenter.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <QWindow>

namespace vornal::desktop {
namespace {

xcb_connection_t* connectionOf() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Whether the X server offers shared memory, which Qt's backing store then uses unless told not to, and
// lays out the pixels of a 24-bit window as a 32-bit image does, least significant byte first.
bool serverSharesMemoryWithImagePixels() {
  if (std::getenv("QT_XCB_NO_MITSHM")) return false;
  xcb_connection_t* connection = connectionOf();
  if (!connection) return false;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool thirtyTwoBits = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
    if (f.data->depth == 24) thirtyTwoBits = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
  }
  if (!thirtyTwoBits) return false;
  static constexpr char kName[] = "MIT-SHM";
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
      connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr);
  const bool present = reply && reply->present;
  std::free(reply);
  return present;
}

}  // namespace

bool presenterPays(const QWindow& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || window.devicePixelRatio() != 1 ||
      window.format().hasAlpha()) {
    return false;
  }
  static const bool shared = serverSharesMemoryWithImagePixels();
  return shared;
}

TickPresenter::TickPresenter(QWindow& window) : window_(window), connection_(connectionOf()) {
  if (!connection_) return;
  target_ = static_cast<xcb_window_t>(window.winId());
  gc_ = xcb_generate_id(connection_);
  // Without graphics exposures the server answers no request with an event: a NoExpose event for each
  // rectangle would be one more event for Qt to read and for the X library to allocate.
  const std::uint32_t noExposures = 0;
  xcb_create_gc(connection_, gc_, target_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  // In bytes, less the request's own header.
  maxRequestBytes_ = xcb_get_maximum_request_length(connection_) * 4 - sizeof(xcb_put_image_request_t);
}

TickPresenter::~TickPresenter() {
  painter_.reset();
  if (connection_ && gc_) xcb_free_gc(connection_, gc_);
}

bool TickPresenter::targets(const QWindow& window) const {
  return &window == &window_ && window.handle() && window.winId() == target_;
}

bool TickPresenter::present(std::span<const QRect> rects,
                            const std::function<void(QPainter&, const QRect&)>& paint) {
  if (!connection_ || rects.empty()) return true;
  const QRect bounds(QPoint(0, 0), window_.size());
  long pixels = 0;
  for (const QRect& r : rects)
    pixels += static_cast<long>((r & bounds).width()) * (r & bounds).height();
  if (pixels > kPresenterMaxPixels) return false;
  // Every rectangle painted in turn into one image as large as the largest, by one painter, then sent row
  // after row from there.
  QSize largest;
  for (const QRect& r : rects)
    largest = largest.expandedTo((r & bounds).size());
  if (scratch_.width() < largest.width() || scratch_.height() < largest.height()) {
    painter_.reset();
    scratch_ = QImage(largest.expandedTo(scratch_.size()), QImage::Format_RGB32);
  }
  // One painter kept on the image from tick to tick: beginning one allocates its state each time.
  if (!painter_) painter_ = std::make_unique<QPainter>(&scratch_);
  QPainter& painter = *painter_;
  for (const QRect& r : rects) {
    const QRect shown = r & bounds;
    if (shown.isEmpty()) continue;
    // Whatever paint draws beyond the rectangle is drawn over before it is sent.
    painter.setTransform(QTransform::fromTranslate(-shown.left(), -shown.top()));
    paint(painter, shown);
    // As many rows a request as the server takes; rows as long as the rectangle's, one after another.
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(shown.width()) * 4;
    const int rowsPerRequest = static_cast<int>(std::max<std::uint32_t>(1, maxRequestBytes_ / rowBytes));
    const std::size_t rowPixels = static_cast<std::size_t>(shown.width());
    for (int row = 0; row < shown.height(); row += rowsPerRequest) {
      const int rows = std::min(rowsPerRequest, shown.height() - row);
      if (pixels_.size() < rowPixels * static_cast<std::size_t>(rows))
        pixels_.resize(rowPixels * static_cast<std::size_t>(rows));
      for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(scratch_.constScanLine(row + y));
        std::copy_n(line, rowPixels, pixels_.begin() + static_cast<std::ptrdiff_t>(rowPixels * y));
      }
      xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, target_, gc_,
                    static_cast<std::uint16_t>(shown.width()), static_cast<std::uint16_t>(rows),
                    static_cast<std::int16_t>(shown.left()), static_cast<std::int16_t>(shown.top() + row), 0,
                    24, rowBytes * static_cast<std::uint32_t>(rows),
                    reinterpret_cast<const std::uint8_t*>(pixels_.data()));
    }
    ++sent_;
  }
  return true;
}

void TickPresenter::flush() {
  if (connection_) xcb_flush(connection_);
}

}  // namespace vornal::desktop
