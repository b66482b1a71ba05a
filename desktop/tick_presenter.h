// What a processing tick changed, put on the screen without waiting for the display server.
//
// On X11 with shared memory, Qt's backing store waits for the server (a round trip) before it paints over
// pixels it handed the server and has not yet seen read; a tick's repaint lands where the tick before's did,
// so every tick would wait once. The presenter instead paints a tick's rectangles into a backing store of
// its own on the same window, each into a part of that store that no recent tick used (a ring of rows,
// filled shelf after shelf), and hands the server each rectangle from there. Only when the ring comes round
// does Qt wait, and the ring grows until that happens at most about once a second.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <QBackingStore>
#include <QElapsedTimer>
#include <QRegion>

class QPainter;
class QWindow;

namespace vornal::desktop {

// Whether the presenter pays here: the X11 platform with the server's shared memory in use, one device
// pixel a logical one.
bool presenterPays(const QWindow& window);

class TickPresenter {
 public:
  explicit TickPresenter(QWindow& window);

  // Paints each rectangle (the window's pixels) with paint, which draws the window's pixels of the rectangle
  // it is given into the painter as the window shows them, and puts them on the screen. False, with nothing
  // done, for rectangles too large for the ring: Qt is to repaint them.
  bool present(std::span<const QRect> rects, const std::function<void(QPainter&, const QRect&)>& paint);

  // Rows of the ring, and how many times it came round.
  int ringRows() const { return rows_; }
  long wraps() const { return wraps_; }

 private:
  // Where in the ring a rectangle of that size goes.
  QPoint place(QSize size);
  void grow();

  QWindow& window_;
  QBackingStore store_;
  int width_ = 0, rows_ = 0;
  int shelfTop_ = 0, shelfHeight_ = 0, shelfLeft_ = 0;
  long wraps_ = 0;
  QElapsedTimer sinceWrap_;
  struct Placed {
    QRect window;
    QPoint at;
  };
  // Kept from tick to tick, so that a tick allocates nothing for them.
  std::vector<QRect> strips_;
  std::vector<Placed> placed_;
};

// Rows of the ring to begin with and at most, the rows of a shelf (the display's repaint cells are as
// high), and the least time between two of the ring's turns before it grows.
inline constexpr int kPresenterInitialRows = 64;
inline constexpr int kPresenterMaxRows = 1024;
inline constexpr int kPresenterShelfRows = 16;
inline constexpr qint64 kPresenterTurnMs = 1100;

}  // namespace vornal::desktop
