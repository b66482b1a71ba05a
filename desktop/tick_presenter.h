// What a processing tick changed, put on the screen without waiting for the display server.
//
// On X11 with shared memory, Qt's backing store waits for the server (a round trip) before it paints over
// pixels it handed the server and has not yet seen read; a tick's repaint lands where the tick before's did,
// so every tick would wait once. The presenter instead draws a tick's few small rectangles into memory of
// its own and sends them to the window as pixels in the requests themselves, which the server has read once
// it has the request: nothing to wait for. Qt's store, with its shared memory, keeps every other repaint,
// large ones above all, where shared memory pays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QRect>

class QWindow;
struct xcb_connection_t;

namespace vornal::desktop {

// Whether the presenter pays here: the X11 platform with the server's shared memory in use, one device
// pixel a logical one, and a screen whose pixels are laid out as a 32-bit image's.
bool presenterPays(const QWindow& window);

class TickPresenter {
 public:
  explicit TickPresenter(QWindow& window);
  ~TickPresenter();
  TickPresenter(const TickPresenter&) = delete;
  TickPresenter& operator=(const TickPresenter&) = delete;

  // Paints each rectangle (the window's pixels) with paint, which draws the window's pixels of the rectangle
  // it is given into the painter as the window shows them, and queues them for the window. False, with
  // nothing done, for rectangles too large to be worth it: Qt is to repaint them.
  bool present(std::span<const QRect> rects, const std::function<void(QPainter&, const QRect&)>& paint);
  // Sends what is queued, for every presenter on the connection: once a tick's presenting is done.
  void flush();

  long rectanglesSent() const { return sent_; }
  // Whether it still sends to that window's platform window: Qt makes a new one when it shows a window again
  // after it hid or closed it.
  bool targets(const QWindow& window) const;

 private:
  QWindow& window_;
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t target_ = 0, gc_ = 0;  // the window's and the graphics context's X ids
  std::uint32_t maxRequestBytes_ = 0;
  // Kept from tick to tick, so that a tick allocates nothing for them: the rectangles as painted, and the
  // rows of one as a request carries them.
  QImage scratch_;
  std::unique_ptr<QPainter> painter_;  // active on scratch_ while it lives
  std::vector<std::uint32_t> pixels_;
  long sent_ = 0;
};

// The most pixels a tick's rectangles take before Qt repaints them instead, in its shared memory.
inline constexpr long kPresenterMaxPixels = 256 * 1024;

}  // namespace vornal::desktop
