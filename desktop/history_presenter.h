// The history's picture kept on the X server as well: its ring of rows as a pixmap there, a tick's one new
// row sent into it, and the chart shown from it in two copies that the server makes. A tick then costs the
// program one row's pixels, whatever the window's size; Qt's repaint of the whole chart would copy every
// pixel of it into its store each tick. Where the presenter does not pay (no X11, no shared memory, a
// device pixel ratio other than 1), the chart is repainted by Qt from the same ring.
#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QPoint>

class QWindow;
struct xcb_connection_t;

namespace vornal::desktop {

class HistoryPresenter {
 public:
  // A pixmap as large as ring, filled from it, for window.
  HistoryPresenter(QWindow& window, const QImage& ring);
  ~HistoryPresenter();
  HistoryPresenter(const HistoryPresenter&) = delete;
  HistoryPresenter& operator=(const HistoryPresenter&) = delete;

  // Whether it draws ring's size into window as it is now: Qt gives a window closed and shown again a new
  // X window, and a copy into the old one would fail on the server, each tick, with nothing shown.
  bool fits(const QImage& ring, const QWindow& window) const;
  // Row slot of the ring as it is now, sent into the pixmap.
  void sendRow(const QImage& ring, int slot);
  // The whole ring sent again.
  void sendAll(const QImage& ring);
  // The chart at origin (the window's pixels), its top row the ring's row head.
  void show(QPoint origin, int head);

 private:
  void send(const QImage& ring, int firstRow, int rows);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t window_ = 0, pixmap_ = 0, gc_ = 0;
  std::uint32_t maxRequestBytes_ = 0;
  QSize size_;
};

}  // namespace vornal::desktop
