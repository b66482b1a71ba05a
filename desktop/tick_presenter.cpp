#include "desktop/tick_presenter.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QPainter>
#include <QWindow>

namespace vornal::desktop {
namespace {

// Whether the X server offers shared memory: Qt's backing store uses it then, unless told not to.
bool serverSharesMemory() {
  if (std::getenv("QT_XCB_NO_MITSHM")) return false;
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  static constexpr char kName[] = "MIT-SHM";
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
      connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr);
  const bool present = reply && reply->present;
  std::free(reply);
  return present;
}

}  // namespace

bool presenterPays(const QWindow& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || window.devicePixelRatio() != 1) return false;
  static const bool shared = serverSharesMemory();
  return shared;
}

TickPresenter::TickPresenter(QWindow& window) : window_(window), store_(&window) {
  width_ = std::max(1, window.width());
  rows_ = kPresenterInitialRows;
  store_.resize(QSize(width_, rows_));
}

void TickPresenter::grow() {
  rows_ *= 2;
  store_.resize(QSize(width_, rows_));
}

QPoint TickPresenter::place(QSize size) {
  if (shelfLeft_ + size.width() > width_) {
    shelfTop_ += shelfHeight_;
    shelfLeft_ = 0;
    shelfHeight_ = 0;
  }
  const QPoint at(shelfLeft_, shelfTop_);
  shelfLeft_ += size.width();
  shelfHeight_ = std::max(shelfHeight_, size.height());
  return at;
}

bool TickPresenter::present(std::span<const QRect> rects,
                            const std::function<void(QPainter&, const QRect&)>& paint) {
  const QRect bounds(QPoint(0, 0), window_.size());
  // Each rectangle as strips of a shelf's height at most, so that the shelves waste no rows.
  strips_.clear();
  long pixels = 0;
  for (const QRect& r : rects) {
    const QRect shown = r & bounds;
    if (shown.isEmpty()) continue;
    pixels += static_cast<long>(shown.width()) * shown.height();
    for (int top = shown.top(); top <= shown.bottom(); top += kPresenterShelfRows)
      strips_.emplace_back(QPoint(shown.left(), top),
                           QPoint(shown.right(), std::min(shown.bottom(), top + kPresenterShelfRows - 1)));
  }
  if (strips_.empty()) return true;
  // A large change is Qt's to repaint: one wait for the server then costs less than the pixels' copy.
  if (pixels > static_cast<long>(bounds.width()) * kPresenterMaxRows / 4) return false;
  if (bounds.width() > width_) {
    width_ = bounds.width();
    store_.resize(QSize(width_, rows_));
  }
  // The tick's strips on the shelves after the last tick's; when they do not fit below it, from the ring's
  // top again, where the oldest pixels lie. A ring that comes round sooner than a turn's time grows.
  const auto placeAll = [&] {
    placed_.clear();
    for (const QRect& strip : strips_)
      placed_.push_back({strip, place(strip.size())});
    return shelfTop_ + shelfHeight_ <= rows_;
  };
  if (!placeAll()) {
    if (sinceWrap_.isValid() && sinceWrap_.elapsed() < kPresenterTurnMs && rows_ < kPresenterMaxRows) grow();
    sinceWrap_.start();
    ++wraps_;
    shelfTop_ = shelfHeight_ = shelfLeft_ = 0;
    while (!placeAll()) {
      grow();
      shelfTop_ = shelfHeight_ = shelfLeft_ = 0;
    }
  }
  if (placed_.empty()) return true;
  // Exactly the slots: Qt waits for the server only where they overlap pixels it has handed it.
  QRegion painted;
  for (const Placed& p : placed_)
    painted += QRect(p.at, p.window.size());
  store_.beginPaint(painted);
  {
    QPainter painter(store_.paintDevice());
    for (const Placed& p : placed_) {
      painter.save();
      painter.translate(p.at - p.window.topLeft());
      painter.setClipRect(p.window);
      paint(painter, p.window);
      painter.restore();
    }
  }
  store_.endPaint();
  for (const Placed& p : placed_)
    store_.flush(QRegion(p.window), &window_, p.at - p.window.topLeft());
  return true;
}

}  // namespace vornal::desktop
