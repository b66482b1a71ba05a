// The bearing-time history in a window of its own: the display levels of the last ticks, newest at the top,
// one column a display beam under the console's bearing captions, through a colour ramp with its legend.
// It reads the console's history and changes nothing of the console; a click on a column is the operator's
// click on the console's display there, passed to the console's window as one. The picture is kept as a
// ring of rows in device pixels: a new tick writes one row and the window shows the ring in two copies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include "desktop/history_ramp.h"
#include "history/beam_history.h"
#include "model/console.h"

namespace vornal::desktop {

class FormWindow;
class HistoryPresenter;
class HistoryWindow;

// The chart itself, an object of its own for a screen reader: it shows the window's ring of rows.
class HistoryChart : public QWidget {
 public:
  explicit HistoryChart(HistoryWindow& window);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  HistoryWindow& window_;
};

class HistoryWindow : public QWidget {
 public:
  // console is the window the history's console is shown in; the history window is a window of its own
  // that it owns.
  HistoryWindow(const Console& console, const history::BeamHistory& history, FormWindow& consoleWindow);
  ~HistoryWindow() override;

  // After every event the console's window mirrors: the rows of the ticks since the last call, the pointed
  // beam's mark and, once a second, the chart's description.
  void follow();
  // Shows the window (a size of its own the first time), or closes it when shown.
  void toggle();

  // Ticks back of the chart's top row from the newest row when the picture stopped (0 while live).
  std::size_t offset() const { return offset_; }
  void scrollTo(std::size_t offset);
  // Live, the newest row at the top follows the ticks; held by the operator or paged back, the picture
  // stops where it is until Home.
  bool live() const { return !held_ && offset_ == 0; }
  void setHeld(bool held);
  void returnToLive();
  // The ticks one pixel row of the chart stands for (the strongest level of them).
  std::size_t ticksPerRow() const;
  void setCompression(int step);
  HistoryRamp ramp() const { return ramp_; }
  void setRamp(HistoryRamp ramp);
  // The range of levels the ramp is spread over, as codes (the strong end first).
  void setContrast(int strongCode, int weakCode);
  // The chart's rows and columns in device pixels.
  QSize chartPixels() const { return ring_.size(); }
  // The display beam shown in a column of the chart's device pixels.
  int beamAtColumn(int x) const;
  // The picture as shown, and every stored row (one pixel a level, newest at the top), in the ramp's colours.
  QImage shownPicture();
  QImage storedPicture() const;
  // What the window tests read: its title, the chart's place, the scroll, the ramp and the rows it shows.
  std::string stateDump() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class HistoryChart;
  void layOut();
  void rebuildRing();
  // Whether the ticks' rows go through the presenter; it is made once the window is on the screen.
  bool presenting();
  // Row y of the chart (0 its top) written into ring slot.
  void writeRow(int slot, int y);
  std::uint64_t newestTick() const;
  std::uint64_t topTick() const;  // the tick the chart's top row ends at
  // The newest tick of chart row y and how many of its ticks the history holds (0 for none).
  std::pair<std::uint64_t, std::size_t> ticksOfRow(int y) const;
  void paintChart(QPainter& painter);
  void pointAt(int deviceX, Qt::KeyboardModifiers modifiers);
  // The readout of what the pointer is over (device pixels of the chart), or the keys' help when it is off
  // the chart (a negative x).
  void hoverAt(QPoint device, QPoint global);
  void showStatus(const QString& text);
  QString helpText() const;
  void saveDialog();
  // The window's menu, from its button or a right click: every key's action by name.
  void fillMenu(QMenu& menu);
  void describe();
  std::size_t lastOffset() const;
  int beamX(double beam) const;  // the window's x of a beam column's centre (a fraction between columns)

  const Console& console_;
  const history::BeamHistory& history_;
  FormWindow& consoleWindow_;
  HistoryChart* chart_;
  QToolButton* menuButton_;
  QMenu* menu_;
  QLabel* status_;
  bool hovering_ = false;  // the pointer over a stored row: the status line reads it out
  QString clickSaid_;      // what the last click on the chart did, until the pointer moves
  HistoryRamp ramp_ = HistoryRamp::uniform;
  std::uint8_t strongCode_ = history::kStrongestCode, weakCode_ = history::kWeakestCode;
  RampColours shown_ = rampColours(HistoryRamp::uniform);  // the ramp over that range
  QImage ring_;                                            // device pixels: row head_ is the chart's top row
  std::unique_ptr<HistoryPresenter> presenter_;
  int head_ = 0;
  std::vector<int> beamOfColumn_;
  std::uint64_t drawnNewest_ = 0;  // tick of the newest row when the ring was last brought up to date
  std::size_t offset_ = 0;
  bool held_ = false;
  std::uint64_t stoppedNewest_ = 0;  // the newest tick when the picture stopped
  int compression_ = 0;              // index into the steps of ticks a row
  bool beforeNow_ = false;           // the time axis in time before now instead of the console's clock
  int drawnPointed_ = -1;
  std::uint64_t describedAt_ = 0;
  int wheelEighths_ = 0;  // of a degree, the wheel's turn not yet taken as a notch
  QRect scaleBox_, timeBox_, legendBox_, footBox_;
  bool sized_ = false;
  QString saveFolder_;  // where the last picture was saved, where the save dialog opens next
};

}  // namespace vornal::desktop
