/*
 * Draws the stored beam rows as a scrolling picture, newest tick at the top and beams across, kept
 * in a QImage used as a ring of rows in device pixels. follow() is the steady path: while live it
 * writes just the rows that changed and has the presenter or Qt show them. Changes of view
 * (scrolling, holding, compression, colours, size) go through rebuildRing(), which writes every
 * row again. Both paths share head_, the slot of the top row, and drawnNewest_, the tick accounted
 * for so far. ticksOfRow() decides which ticks a chart row stands for, in drawing, hovering and
 * dumping alike.
 */
#include "desktop/history_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QBuffer>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>
#include <QWindow>

#include "app/history_view.h"
#include "desktop/form_window.h"
#include "desktop/history_presenter.h"
#include "desktop/history_save_dialog.h"
#include "desktop/input_codes.h"
#include "desktop/state_dump.h"
#include "desktop/tick_presenter.h"
#include "desktop/write_problem_text.h"
#include "files/replace_file.h"
#include "model/display_beams.h"
#include "session/operator_action.h"

namespace vornal::desktop {
namespace {

constexpr QRgb kNoRow = qRgb(0x30, 0x30, 0x30);  // where no tick has been stored yet
const QColor kWindowBack(0x20, 0x20, 0x20);
const QColor kText(0xE0, 0xE0, 0xE0);
const QColor kSector(0xFF, 0xFF, 0x00);
const QColor kPointed(0x00, 0xFF, 0x00);
constexpr double kLegendLevels[] = {0.97, 1.5, 2.0, 2.5, 3.16};
// Candidate spacings of the time axis in seconds. They have to stay in rising order: paintEvent()
// takes the first that leaves room for the text and falls back on the last.
constexpr int kSecondSteps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600};
// Ticks a pixel row; the last step fits the whole ring into the chart's height.
constexpr std::size_t kTicksPerRow[] = {1, 2, 5, 10, 30, 60, 0};
// The 0 in the last place is no divisor: it tells ticksPerRow() to work the number out from the
// history's capacity, and fillMenu() to name the entry as the whole history.
constexpr int kCompressions = static_cast<int>(std::size(kTicksPerRow));
const QColor kStopped(0xD0, 0x30, 0x30);
constexpr int kDumpedRows = 120;
// Qt gives wheel turns in eighths of a degree, and a usual notch is 15 degrees: 15 * 8 = 120.
constexpr int kWheelNotch = 120;

QString toQString(const std::string& text) {
  return QString::fromStdString(text);
}

// Two decimals with a decimal comma, so 1.5 gives "1,50". QString::number() writes a point
// whatever the locale, hence the replacement.
QString levelText(double level) {
  return QString::number(level, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

HistoryChart::HistoryChart(HistoryWindow& window) : QWidget(&window), window_(window) {
  setObjectName(QStringLiteral("HistoryChart"));
  // paintChart() covers the whole widget from the ring, so Qt need not clear it first; a paint
  // that left pixels out would show stale ones.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(toQString(std::string(kHistoryTitle)));
  setCursor(Qt::CrossCursor);
  // Without tracking Qt sends moves only while a button is held, and the readout would not follow
  // the pointer.
  setMouseTracking(true);
}

void HistoryChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  window_.paintChart(painter);
}

// The ring and the column table count device pixels while Qt reports logical ones, so the position
// is scaled: x = 100.5 at a ratio of 2 is column 201. The global position stays logical, for the
// tooltip.
void HistoryChart::mouseMoveEvent(QMouseEvent* event) {
  const qreal dpr = devicePixelRatioF();
  window_.hoverAt(
      QPoint(static_cast<int>(event->position().x() * dpr), static_cast<int>(event->position().y() * dpr)),
      event->globalPosition().toPoint());
  event->accept();
}

// Negative coordinates tell hoverAt() that no row is pointed at, so it hides the tooltip and puts
// the help or the last click's text back.
void HistoryChart::leaveEvent(QEvent*) {
  window_.hoverAt(QPoint(-1, -1), QPoint());
}

void HistoryChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    window_.pointAt(static_cast<int>(event->position().x() * devicePixelRatioF()), event->modifiers());
  }
  event->accept();
}

HistoryWindow::HistoryWindow(const Console& console, const history::BeamHistory& history,
                             FormWindow& consoleWindow)
    // A dialog of the console's for the window manager (transient for it, so kept above it, a click on the
    // console included), with the buttons of a window of its own.
    : QWidget(&consoleWindow, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      console_(console),
      history_(history),
      consoleWindow_(consoleWindow),
      chart_(new HistoryChart(*this)),
      menuButton_(new QToolButton(this)),
      menu_(new QMenu(this)),
      status_(new QLabel(this)) {
  setObjectName(QStringLiteral("History"));
  setWindowTitle(toQString(historyWindowTitle(console_.profile)));
  setAccessibleName(windowTitle());
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Small enough for any screen at any scale: 1024 x 600 at a scale of 2 leaves 512 x 300.
  setMinimumSize(240, 160);
  menuButton_->setText(QStringLiteral("Menu"));
  menuButton_->setAccessibleName(QStringLiteral("Menu della storia"));
  menuButton_->setPopupMode(QToolButton::InstantPopup);
  menuButton_->setFocusPolicy(Qt::NoFocus);
  menuButton_->setMenu(menu_);
  status_->setObjectName(QStringLiteral("HistoryStatus"));
  QPalette palette = status_->palette();
  palette.setColor(QPalette::WindowText, kText);
  status_->setPalette(palette);
  // Filled again at each opening, so that the check marks follow what keys and wheel have changed
  // since the last one.
  QObject::connect(menu_, &QMenu::aboutToShow, this, [this] { fillMenu(*menu_); });
  // F1 here as on the console: the console's key reference.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  QObject::connect(help, &QShortcut::activated, this, [this] { consoleWindow_.showKeyReference(); });
}

// Builds the menu from the present state. The text after a tab is merely shown as the shortcut:
// the keys themselves are handled in keyPressEvent() and by the F1 shortcut, so a key changed
// there has to be changed here as well.
void HistoryWindow::fillMenu(QMenu& menu) {
  menu.clear();
  QAction* hold =
      menu.addAction(QStringLiteral("&Ferma l'immagine\tSpazio"), this, [this] { setHeld(!held_); });
  hold->setCheckable(true);
  hold->setChecked(!live());
  menu.addAction(QStringLiteral("&Torna ad adesso\tHome"), this, [this] { returnToLive(); });
  QMenu* rows = menu.addMenu(QStringLiteral("Tick per &riga"));
  for (int step = 0; step < kCompressions; ++step) {
    const QString name = kTicksPerRow[step] == 0 ? QStringLiteral("Tutta la storia")
                                                 : QStringLiteral("%1 tick").arg(kTicksPerRow[step]);
    QAction* a = rows->addAction(name, this, [this, step] { setCompression(step); });
    a->setCheckable(true);
    a->setChecked(step == compression_);
  }
  QAction* axis = menu.addAction(QStringLiteral("Tempo &prima di adesso\tT"), this, [this] {
    beforeNow_ = !beforeNow_;
    update();
  });
  axis->setCheckable(true);
  axis->setChecked(beforeNow_);
  QAction* colours = menu.addAction(QStringLiteral("&Colori della console\tC"), this, [this] {
    setRamp(ramp_ == HistoryRamp::uniform ? HistoryRamp::console : HistoryRamp::uniform);
  });
  colours->setCheckable(true);
  colours->setChecked(ramp_ == HistoryRamp::console);
  QMenu* contrast = menu.addMenu(QStringLiteral("C&ontrasto"));
  // Codes grow as the signal weakens, so moving an end to the weaker side adds 10 and to the
  // stronger side takes 10 away. setContrast() keeps the result in range, so no entry needs a
  // check of its own.
  contrast->addAction(QStringLiteral("Estremo forte più debole\t1"), this,
                      [this] { setContrast(strongCode_ + 10, weakCode_); });
  contrast->addAction(QStringLiteral("Estremo forte più forte\t2"), this,
                      [this] { setContrast(strongCode_ - 10, weakCode_); });
  contrast->addAction(QStringLiteral("Estremo debole più forte\t3"), this,
                      [this] { setContrast(strongCode_, weakCode_ - 10); });
  contrast->addAction(QStringLiteral("Estremo debole più debole\t4"), this,
                      [this] { setContrast(strongCode_, weakCode_ + 10); });
  contrast->addAction(QStringLiteral("Tutti i livelli\t0"), this,
                      [this] { setContrast(history::kStrongestCode, history::kWeakestCode); });
  menu.addSeparator();
  menu.addAction(QStringLiteral("&Salva l'immagine...\tCtrl+S"), this, [this] { saveDialog(); });
  menu.addAction(QStringLiteral("T&asti\tF1"), this, [this] { consoleWindow_.showKeyReference(); });
  menu.addAction(QStringLiteral("C&hiudi\tEsc"), this, [this] { close(); });
}

void HistoryWindow::contextMenuEvent(QContextMenuEvent* event) {
  fillMenu(*menu_);
  menu_->popup(event->globalPos());
  event->accept();
}

// Defined here, where HistoryPresenter is a complete type, which the smart pointer presenter_
// needs to delete it.
HistoryWindow::~HistoryWindow() = default;

// Tells follow() whether rows can go straight to the window, making the presenter on demand. One
// that still fits the ring and window is reused; one that does not is dropped before a new one is
// tried, and with no exposed window, or where presenterPays() says no, drawing stays with Qt. The
// answer is judged again after making it, since a new presenter may not fit either. Installing the
// event filter again for a later presenter does not double it, as Qt keeps one entry per filter
// object.
bool HistoryWindow::presenting() {
  QWindow* window = windowHandle();
  if (presenter_ && window && presenter_->fits(ring_, *window)) return true;
  presenter_.reset();
  if (!window || !window->isExposed() || !presenterPays(*window)) return false;
  presenter_ = std::make_unique<HistoryPresenter>(*window, ring_);
  // Qt answers an exposure from its store, which the presenter's ticks went past.
  window->installEventFilter(this);
  return presenter_->fits(ring_, *window);
}

// Only asks for a repaint and lets the event go on to Qt; swallowing the exposure would keep the
// rest of the window from being drawn. The repaint takes its rows from ring_, which follow() keeps
// current even when the presenter shows them.
bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && presenter_) chart_->update();
  return QWidget::eventFilter(watched, event);
}

// Opens or closes the window. follow() does nothing while it is hidden, so the ring is out of date
// by the next opening and is rebuilt before show().
void HistoryWindow::toggle() {
  if (isVisible()) {
    close();
    return;
  }
  if (!sized_) {
    // Beside the console, a third of its screen; any size after that is the operator's.
    const QScreen* s = consoleWindow_.screen();
    // Two thirds of each side, at least 640 x 400 but no more than the screen has: 1920 x 1080
    // gives 1280 x 720, and a width of 800 gives 640 rather than 533.
    const QRect available = s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
    resize(std::min(available.width(), std::max(640, available.width() * 2 / 3)),
           std::min(available.height(), std::max(400, available.height() * 2 / 3)));
    sized_ = true;
  }
  rebuildRing();
  show();
  raise();
  activateWindow();
}

// Row 0 of the history is the newest and higher indices go back in time. An empty history gives 0,
// which the callers take as no tick at all, as ticks count from 1.
std::uint64_t HistoryWindow::newestTick() const {
  return history_.rows() == 0 ? 0 : history_.tickOf(0);
}

// The tick at the top of the chart, offset_ ticks back from the newest one, or from the tick where
// the picture stopped. The comparison keeps the unsigned subtraction from wrapping; 0 means there
// is nothing to show.
std::uint64_t HistoryWindow::topTick() const {
  const std::uint64_t newest = live() ? newestTick() : stoppedNewest_;
  return newest > offset_ ? newest - offset_ : 0;
}

// The furthest scrollTo() may go back. With tick 101 the oldest held and the picture stopped at
// 500 it is 399, which puts 101 on the top row.
std::size_t HistoryWindow::lastOffset() const {
  // The oldest row held, seen from where the picture stops.
  if (history_.rows() == 0) return 0;
  const std::uint64_t oldest = history_.tickOf(history_.rows() - 1);
  const std::uint64_t newest = live() ? newestTick() : stoppedNewest_;
  return newest > oldest ? static_cast<std::size_t>(newest - oldest) : 0;
}

// For the last step, the capacity divided by the chart's device rows, rounded up so that no tick
// falls off the bottom: 100000 ticks in 600 rows need (100000 + 599) / 600 = 167. It does not go
// below the 60 of the step before, so a further step of compression does not widen the picture
// again.
std::size_t HistoryWindow::ticksPerRow() const {
  const std::size_t step = kTicksPerRow[compression_];
  if (step != 0) return step;
  const auto height = static_cast<std::size_t>(std::max(1, ring_.height()));
  return std::max<std::size_t>(kTicksPerRow[kCompressions - 2], (history_.capacity() + height - 1) / height);
}

// Moves the top of the chart to offset ticks, not rows, before the newest or the stopped tick.
// stoppedNewest_ has to be taken before offset_ changes, because topTick() and lastOffset()
// measure from it once the picture is no longer live.
void HistoryWindow::scrollTo(std::size_t offset) {
  // Paging back stops the picture at the tick it showed, so that the rows stay while the operator reads.
  if (live() && offset > 0) stoppedNewest_ = newestTick();
  offset = std::min(offset, lastOffset());
  if (offset == offset_) return;
  offset_ = offset;
  rebuildRing();
  describe();
  update();
}

// Holding a picture that is already paged back leaves stoppedNewest_ alone, so the rows being read
// do not jump. On release the ring is rebuilt, because follow() marks ticks as accounted for
// without writing them while the picture is stopped.
void HistoryWindow::setHeld(bool held) {
  if (held == held_) return;
  if (held && live()) stoppedNewest_ = newestTick();
  held_ = held;
  rebuildRing();
  describe();
  update();
}

// Clears both things that stop the picture, the hold and the offset. The rebuild brings in the
// rows that arrived meanwhile, which follow() did not write.
void HistoryWindow::returnToLive() {
  held_ = false;
  offset_ = 0;
  rebuildRing();
  describe();
  update();
}

// The step is clamped, so + and - at either end of the table change nothing. offset_ counts ticks
// and keeps its value, so the same tick stays at the top under any compression.
void HistoryWindow::setCompression(int step) {
  step = std::clamp(step, 0, kCompressions - 1);
  if (step == compression_) return;
  compression_ = step;
  rebuildRing();
  describe();
  update();
}

// shown_ has to be made anew before the rebuild, since writeRow() takes its colours from it; the
// ring holds finished colours, not codes, and cannot be recoloured in place.
void HistoryWindow::setRamp(HistoryRamp ramp) {
  if (ramp == ramp_) return;
  ramp_ = ramp;
  shown_ = contrastColours(ramp_, strongCode_, weakCode_);
  rebuildRing();
  update();
}

// Takes ints, so that a step below 0 or past the last code is clamped before it is narrowed to a
// byte. The strong end is settled first and the weak end is held at least 20 codes above it. From
// 100 and 120, moving the strong end to 110 therefore pushes the weak one to 130 if the codes
// reach that far, while moving the weak end to 110 brings it back to 120 and nothing changes.
void HistoryWindow::setContrast(int strongCode, int weakCode) {
  // A range of at least a fifth of a level, within the codes.
  constexpr int kNarrowest = 20;
  strongCode = std::clamp(strongCode, 0, static_cast<int>(history::kWeakestCode) - kNarrowest);
  weakCode = std::clamp(weakCode, strongCode + kNarrowest, static_cast<int>(history::kWeakestCode));
  if (strongCode == strongCode_ && weakCode == weakCode_) return;
  strongCode_ = static_cast<std::uint8_t>(strongCode);
  weakCode_ = static_cast<std::uint8_t>(weakCode);
  shown_ = contrastColours(ramp_, strongCode_, weakCode_);
  rebuildRing();
  update();
}

// The beam under a device column, or -1 before the table has been built. Columns outside the chart
// count as the nearest edge, so a position off the side still gives a valid beam.
int HistoryWindow::beamAtColumn(int x) const {
  if (beamOfColumn_.empty()) return -1;
  return beamOfColumn_[static_cast<std::size_t>(
      std::clamp(x, 0, static_cast<int>(beamOfColumn_.size()) - 1))];
}

// Splits the window into time axis on the left, captions above, legend on the right, status line
// below and the chart in what remains, at least one pixel each way. The margins leave room for the
// widest expected labels in the present font. QRect::right() and bottom() name the last pixel
// inside, hence the + 1 where a neighbour begins.
void HistoryWindow::layOut() {
  const QFontMetrics fm(font());
  const int line = fm.height();
  const int left = fm.horizontalAdvance(QStringLiteral("000:00")) + 12;
  const int legend = 18 + 6 + fm.horizontalAdvance(QStringLiteral("0,00")) + 12;
  const int top = 2 * line + 10;
  const int foot = line + 8;
  const QRect chart(left, top, std::max(1, width() - left - legend), std::max(1, height() - top - foot));
  chart_->setGeometry(chart);
  scaleBox_ = QRect(chart.left(), 0, chart.width(), top);
  // The menu's button in the corner over the time axis, as wide as its word needs.
  const QSize button = menuButton_->sizeHint();
  menuButton_->setGeometry(2, 2, std::min(button.width(), std::max(left, button.width())),
                           std::min(button.height(), top - 4));
  timeBox_ = QRect(0, chart.top(), left, chart.height());
  legendBox_ = QRect(chart.right() + 1, chart.top(), legend, chart.height());
  footBox_ = QRect(0, chart.bottom() + 1, width(), foot);
}

// Writes the whole picture anew from the history and the present view. The image and the column
// table are made again together when size or pixel ratio changes, so beamAtColumn() and writeRow()
// agree with the ring's width.
void HistoryWindow::rebuildRing() {
  const qreal dpr = chart_->devicePixelRatioF();
  const QSize device(std::max(1, static_cast<int>(std::lround(chart_->width() * dpr))),
                     std::max(1, static_cast<int>(std::lround(chart_->height() * dpr))));
  if (ring_.size() != device || ring_.devicePixelRatio() != dpr) {
    ring_ = QImage(device, QImage::Format_RGB32);
    ring_.setDevicePixelRatio(dpr);
    beamOfColumn_.resize(static_cast<std::size_t>(device.width()));
    // Spreads the beams evenly over the columns, rounding down: were there 4 beams on 10 columns,
    // column 3 would show beam 3 * 4 / 10 = 1. The product is 64 bits wide so that it cannot
    // overflow, and the last column stays below the number of beams.
    for (int x = 0; x < device.width(); ++x)
      beamOfColumn_[static_cast<std::size_t>(x)] =
          static_cast<int>(static_cast<long long>(x) * history::kHistoryBeams / device.width());
  }
  // With the head at 0, slot and chart row are the same number, which the loop below relies on.
  // Every slot is written, as a new QImage starts with undefined pixels.
  head_ = 0;
  for (int y = 0; y < device.height(); ++y)
    writeRow(y, y);
  // From here follow() counts the new rows. A presenter that still fits gets the whole ring at
  // once, as its own copy of the rows is out of date.
  drawnNewest_ = newestTick();
  if (presenter_ && windowHandle() && presenter_->fits(ring_, *windowHandle())) presenter_->sendAll(ring_);
  chart_->update();
}

// Gives the newest tick of chart row y and how many ticks it covers; a count of 0 means an empty
// row. With the top tick at 23 and 5 ticks a row, row 0 covers 21 to 23 and gives {23, 3}, row 1
// covers 16 to 20 and gives {20, 5}, and row 5 lies before the first tick. If 18 is the oldest
// tick held, row 1 shrinks to {20, 3}.
std::pair<std::uint64_t, std::size_t> HistoryWindow::ticksOfRow(int y) const {
  // Rows hold whole groups of ticks counted from the console's first, so that a row keeps its ticks as the
  // chart moves on; the top row holds those of its group up to the top tick.
  const std::uint64_t top = topTick();
  if (top == 0 || history_.rows() == 0) return {0, 0};
  const std::uint64_t perRow = ticksPerRow();
  const std::uint64_t topGroup = (top - 1) / perRow;
  if (static_cast<std::uint64_t>(y) > topGroup) return {0, 0};
  const std::uint64_t group = topGroup - static_cast<std::uint64_t>(y);
  const std::uint64_t newest = std::min(top, (group + 1) * perRow);
  const std::uint64_t oldestHeld = std::max(history_.tickOf(history_.rows() - 1), group * perRow + 1);
  // Rows whose ticks have all left the history are empty, and so are rows stopped at a tick the
  // history no longer reaches. Without this test the unsigned count would wrap to a huge number.
  if (newest > newestTick() || newest < oldestHeld) return {0, 0};
  return {newest, static_cast<std::size_t>(newest - oldestHeld + 1)};
}

// slot is the line in the ring's memory, y the row on the chart; they differ once follow() has
// turned the ring. Each beam gets the strongest code of the row's ticks, so a short strong signal
// survives compression.
void HistoryWindow::writeRow(int slot, int y) {
  auto* pixels = reinterpret_cast<QRgb*>(ring_.scanLine(slot));
  const int width = ring_.width();
  const auto [newest, count] = ticksOfRow(y);
  if (count == 0) {
    std::fill(pixels, pixels + width, kNoRow);
    return;
  }
  const RampColours& colours = shown_;
  // strongestOf() counts from the newest stored row, so the start is measured from newestTick()
  // even when the chart's top lies further back.
  const history::HistoryRow codes =
      history::strongestOf(history_, static_cast<std::size_t>(newestTick() - newest), count);
  for (int x = 0; x < width; ++x)
    pixels[x] = colours[codes[static_cast<std::size_t>(beamOfColumn_[static_cast<std::size_t>(x)])]];
}

// Brings the picture up to the newest tick at the cost of the rows that changed. It leaves a
// hidden window alone, because toggle() rebuilds the ring on opening.
void HistoryWindow::follow() {
  if (!isVisible()) return;
  const std::uint64_t newest = newestTick();
  if (newest != drawnNewest_ && !live()) {
    // Stopped: the picture stays as it is; only the oldest rows' leaving the ring can change it.
    drawnNewest_ = newest;
  } else if (newest != drawnNewest_) {
    const std::uint64_t perRow = ticksPerRow();
    // Counts the groups begun since the last drawing: at 5 ticks a row, going from tick 23 to 31
    // gives 30 / 5 - 22 / 5 = 2. A history that went back, or nothing drawn yet, gives the largest
    // number and so a full rebuild; this also keeps a tick of 0 away from the subtraction of 1.
    const std::uint64_t fresh = newest < drawnNewest_ || drawnNewest_ == 0
                                    ? UINT64_MAX
                                    : (newest - 1) / perRow - (drawnNewest_ - 1) / perRow;
    const int height = ring_.height();
    if (fresh >= static_cast<std::uint64_t>(height)) {
      rebuildRing();
    } else {
      // The ring turns by a row a group of ticks: the top row the tick's group joined again, then the new top
      // rows, oldest of them first, over the bottom ones.
      const bool server = presenting();
      // The old top row was still filling, so it is written again at its new place on the chart.
      // Going from tick 23 to 31, slot head_ is now row 2 and covers 21 to 25. Had the last tick
      // been 25 its group would be complete and the row could stay.
      if (drawnNewest_ % perRow != 0) {
        writeRow(head_, static_cast<int>(fresh));
        if (server) presenter_->sendRow(ring_, head_);
      }
      // The head steps back one slot, wrapping from 0 to the end, and the new row overwrites the
      // oldest one there. From tick 23 to 31, k = 1 writes ticks 26 to 30 and then k = 0 writes 31
      // at the top.
      for (auto k = static_cast<int>(fresh); k-- > 0;) {
        head_ = (head_ + height - 1) % height;
        writeRow(head_, k);
        if (server) presenter_->sendRow(ring_, head_);
      }
      drawnNewest_ = newest;
      if (server) {
        presenter_->show(chart_->geometry().topLeft(), head_);
      } else {
        chart_->update();
      }
    }
  }
  if (console_.state.pointedBeam != drawnPointed_) {
    drawnPointed_ = console_.state.pointedBeam;
    update(scaleBox_);
  }
  // The description is renewed about once a second of ticks rather than at each one, and at once
  // if the tick count has gone back.
  if (newest >= describedAt_ + static_cast<std::uint64_t>(std::lround(historyTicksPerSecond())) ||
      newest < describedAt_) {
    describe();
    // Stopped, time before now goes on while the picture stays.
    if (!live() && beforeNow_) update(timeBox_);
  }
}

// Describes the span of history the chart has room for. first is the top tick's distance from the
// newest; the min() keeps it from wrapping when the stopped tick lies past what is stored.
void HistoryWindow::describe() {
  describedAt_ = newestTick();
  const std::uint64_t top = topTick();
  const std::size_t first = static_cast<std::size_t>(describedAt_ - std::min(describedAt_, top));
  QString text = toQString(historyDescription(
      console_, history_, first, static_cast<std::size_t>(std::max(0, ring_.height())) * ticksPerRow()));
  text += QStringLiteral("; %1 tick per riga").arg(ticksPerRow());
  if (!live()) text += QStringLiteral("; fermo, non in tempo reale");
  // Qt tells a screen reader of the change itself.
  if (chart_->accessibleDescription() != text) chart_->setAccessibleDescription(text);
}

// A window moved to a screen of another scale may be painted before any resize, so the ratio is
// checked here first. Targets are logical and sources are image pixels: with 600 rows, head_ at
// 200 and a ratio of 2, slots 200 to 599 go to y = 0 and slots 0 to 199 to y = 400 / 2 = 200.
void HistoryWindow::paintChart(QPainter& painter) {
  if (ring_.devicePixelRatio() != chart_->devicePixelRatioF()) rebuildRing();
  // The ring in two copies: from its head to its end at the top, then its start.
  const int rows = ring_.height();
  const qreal dpr = ring_.devicePixelRatio();
  painter.drawImage(QPointF(0, 0), ring_, QRectF(0, head_, ring_.width(), rows - head_));
  if (head_ > 0)
    painter.drawImage(QPointF(0, (rows - head_) / dpr), ring_, QRectF(0, 0, ring_.width(), head_));
}

// The middle of a beam's columns in window coordinates. Half a beam less or more gives its edges,
// as the sector bars use it: with 4 beams on 100 pixels, beams 1 to 2 run from 25 to 75.
int HistoryWindow::beamX(double beam) const {
  const QRect chart = chart_->geometry();
  return chart.left() + static_cast<int>(std::lround((beam + 0.5) * chart.width() / history::kHistoryBeams));
}

// Draws everything around the chart, which paints itself. The whole background is filled first
// because the widget is opaque to Qt; the clip keeps a partial update, such as that of the scale
// box alone, to its own area.
void HistoryWindow::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setClipRegion(event->region());
  p.fillRect(rect(), kWindowBack);
  p.setPen(kText);
  const QFontMetrics fm(font());
  const int line = fm.height();

  // The bearing captions over their beams, the sector the console shows, the pointed beam.
  for (const HistoryScaleCaption& c : historyScaleCaptions(console_.profile)) {
    const QString text = toQString(c.text);
    const int x = beamX(c.beam);
    p.drawText(QRect(x - 100, 2, 200, line), Qt::AlignHCenter | Qt::AlignTop, text);
    p.drawLine(x, line + 2, x, scaleBox_.bottom());
  }
  const int band = line + 6;
  for (const BeamRange& r : console_.profile.yellowBars) {
    const int x0 = beamX(r.first - 0.5);
    const int x1 = beamX(r.last + 0.5);
    p.fillRect(QRect(x0, band, x1 - x0, 3), kSector);
    p.fillRect(QRect(x0, band - 3, 1, 9), kSector);
    p.fillRect(QRect(x1 - 1, band - 3, 1, 9), kSector);
  }
  const int pointedX = beamX(console_.state.pointedBeam);
  const QPoint mark[] = {{pointedX - 5, scaleBox_.bottom() - 7},
                         {pointedX + 5, scaleBox_.bottom() - 7},
                         {pointedX, scaleBox_.bottom()}};
  p.setBrush(kPointed);
  p.setPen(Qt::NoPen);
  p.drawPolygon(mark, 3);
  p.setPen(kText);
  p.setBrush(Qt::NoBrush);

  // The time axis at a round step that leaves room for the text: the console's clock (minutes and seconds
  // since it opened, at the end of each row's ticks), or the time before now.
  const double perSecond = historyTicksPerSecond();
  // Logical pixels per second, the ring's rows being device pixels. With 10 ticks a second, 2
  // ticks a row and a ratio of 2 it is 2.5; text 16 pixels high needs 48 between labels, so 15 s
  // (37.5) is too tight and 30 s (75) is taken.
  const double rowsPerSecond = perSecond / static_cast<double>(ticksPerRow()) / ring_.devicePixelRatio();
  int step = kSecondSteps[std::size(kSecondSteps) - 1];
  for (const int s : kSecondSteps) {
    if (s * rowsPerSecond >= 3 * line) {
      step = s;
      break;
    }
  }
  const double topSecond = static_cast<double>(topTick()) / perSecond;
  const double nowSecond = static_cast<double>(newestTick()) / perSecond;
  const double span = timeBox_.height() / rowsPerSecond;
  const double first = beforeNow_ ? nowSecond - topSecond : topSecond;  // the axis's value at the chart's top
  const double direction = beforeNow_ ? 1 : -1;                         // as y grows
  // The first round value at or below the chart's top. With a step of 30 s, a clock reading 127 s
  // at the top starts at 120 and goes down, while 7 s before now starts at 30 and goes up. The
  // clock axis ends at 0, when the console opened.
  const double from = beforeNow_ ? std::ceil(first / step) * step : std::floor(first / step) * step;
  for (double t = from; beforeNow_ ? t <= first + span : t >= std::max(0.0, first - span);
       t += direction * step) {
    const int y = timeBox_.top() + static_cast<int>(std::lround(direction * (t - first) * rowsPerSecond));
    p.drawLine(timeBox_.right() - 4, y, timeBox_.right(), y);
    p.drawText(QRect(0, y - line / 2, timeBox_.width() - 6, line), Qt::AlignRight | Qt::AlignVCenter,
               toQString(minutesSeconds(t)));
  }

  // The legend, titled in the operator's words: the levels shown from the strong end at the top to the weak
  // end, with level values at both ends and between.
  p.drawText(QRect(legendBox_.left(), 2, width() - legendBox_.left(), line), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("Segnale"));
  p.drawText(QRect(legendBox_.left(), line + 2, width() - legendBox_.left(), line),
             Qt::AlignLeft | Qt::AlignTop, QStringLiteral("forte \u25B2"));
  const QRect bar(legendBox_.left() + 6, legendBox_.top(), 18, legendBox_.height());
  // Both ends count, so codes 10 to 29 make 20. Over a height of 200 the last line, 199, gives 10
  // + 199 * 20 / 200 = 29, so the index stays within the shown range.
  const int codes = weakCode_ - strongCode_ + 1;
  for (int y = 0; y < bar.height(); ++y) {
    const auto code =
        static_cast<std::size_t>(strongCode_ + static_cast<long long>(y) * codes / bar.height());
    p.fillRect(QRect(bar.left(), bar.top() + y, bar.width(), 1), QColor(shown_[code]));
  }
  // Both ends get a label; a level between them gets one only if it lies more than an eighth of
  // the range from either end, so that the labels do not run into each other.
  std::vector<double> levels = {history::levelOfCode(strongCode_), history::levelOfCode(weakCode_)};
  for (const double level : kLegendLevels) {
    const int code = history::levelCode(static_cast<float>(level));
    if (code > strongCode_ + codes / 8 && code < weakCode_ - codes / 8) levels.push_back(level);
  }
  for (const double level : levels) {
    const int code = history::levelCode(static_cast<float>(level)) - strongCode_;
    const int y = bar.top() + std::min(code * bar.height() / codes, bar.height() - 1);
    p.drawLine(bar.right() + 1, y, bar.right() + 4, y);
    p.drawText(QRect(bar.right() + 6, y - line / 2, legendBox_.right() - bar.right() - 6, line),
               Qt::AlignLeft | Qt::AlignVCenter, levelText(level));
  }
  QRect foot = footBox_.adjusted(8, 0, -8, 0);
  if (!live()) {
    // The stopped picture says so before anything else.
    const QString mark = QStringLiteral(" FERMO: non in tempo reale (Home) ");
    const QRect box(foot.left(), foot.top() + 2, fm.horizontalAdvance(mark), foot.height() - 4);
    p.fillRect(box, kStopped);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, mark);
    p.setPen(kText);
    foot.setLeft(box.right() + 8);
  }
  // Placed here rather than in layOut(), because the stopped notice takes part of the line. The
  // width has to be set before showStatus() shortens the text to it. While the pointer is on a row
  // its readout stays.
  status_->setGeometry(foot);
  if (!hovering_) showStatus(clickSaid_.isEmpty() ? helpText() : clickSaid_);
}

// The order matters: layOut() gives the chart its size, rebuildRing() takes the ring's size from
// the chart, and describe() needs the ring's height.
void HistoryWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
  rebuildRing();
  describe();
}

void HistoryWindow::keyPressEvent(QKeyEvent* event) {
  // A page is the chart's full height in ticks. Going down, offset_ is compared with it first,
  // since the unsigned subtraction would wrap to a far offset.
  const auto page = static_cast<std::size_t>(std::max(1, ring_.height())) * ticksPerRow();
  if (event->matches(QKeySequence::Save)) {
    saveDialog();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F2:
      close();
      return;
    case Qt::Key_PageUp:
      scrollTo(offset_ + page);
      return;
    case Qt::Key_PageDown:
      scrollTo(offset_ > page ? offset_ - page : 0);
      return;
    case Qt::Key_Home:
      returnToLive();
      return;
    case Qt::Key_Space:
      setHeld(!held_);
      return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      setCompression(compression_ + 1);
      return;
    case Qt::Key_Minus:
      setCompression(compression_ - 1);
      return;
    case Qt::Key_1:
    case Qt::Key_2:
      // 1 and 2: the strong end a tenth of a level weaker or stronger; 3 and 4 the weak end likewise.
      setContrast(strongCode_ + (event->key() == Qt::Key_1 ? 10 : -10), weakCode_);
      return;
    case Qt::Key_3:
    case Qt::Key_4:
      setContrast(strongCode_, weakCode_ + (event->key() == Qt::Key_3 ? -10 : 10));
      return;
    case Qt::Key_0:
      setContrast(history::kStrongestCode, history::kWeakestCode);
      return;
    case Qt::Key_T:
      beforeNow_ = !beforeNow_;
      update();
      return;
    case Qt::Key_C:
      setRamp(ramp_ == HistoryRamp::uniform ? HistoryRamp::console : HistoryRamp::uniform);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void HistoryWindow::wheelEvent(QWheelEvent* event) {
  // A notch moves a tenth of the chart; towards the operator is back in time. A touchpad's small steps add
  // up to notches.
  wheelEighths_ += event->angleDelta().y();
  // Division rounds towards zero and the rest is kept with its sign: three steps of 50 add up to
  // 150, which makes one notch and leaves 30. Below a full notch nothing scrolls.
  const int notches = wheelEighths_ / kWheelNotch;
  wheelEighths_ -= notches * kWheelNotch;
  // Counts ticks despite its name, as offset_ does: a tenth of the chart's rows, at least one,
  // times the ticks in each, for each notch.
  const auto rows = static_cast<std::size_t>(std::max(1, ring_.height() / 10)) * ticksPerRow() *
                    static_cast<std::size_t>(std::abs(notches));
  if (notches > 0) scrollTo(offset_ + rows);
  if (notches < 0) scrollTo(offset_ > rows ? offset_ - rows : 0);
  event->accept();
}

QString HistoryWindow::helpText() const {
  return QStringLiteral(
             "%1 tick per riga, tempo %2; %3; Spazio ferma, + / - comprimono il tempo, T cambia l'asse dei "
             "tempi, "
             "C i colori, 1-4 il contrasto (0 tutto), PagSu / PagGiù scorrono, Home torna ad adesso, Ctrl+S "
             "salva, un clic punta la "
             "console")
      .arg(ticksPerRow())
      .arg(beforeNow_ ? QStringLiteral("prima di adesso") : QStringLiteral("dall'apertura della console"))
      .arg(QString::fromUtf8(rampName(ramp_)));
}

// paintEvent() calls this, so an unchanged text must not be set again: setText() would ask for
// another repaint, which could lead straight back here.
void HistoryWindow::showStatus(const QString& text) {
  const QString shown =
      status_->fontMetrics().elidedText(text, Qt::ElideRight, std::max(1, status_->width()));
  if (status_->text() != shown) status_->setText(shown);
  // The whole text for a screen reader, whatever the line's width shows of it; Qt tells it of the change.
  if (status_->accessibleName() != text) status_->setAccessibleName(text);
}

// Shows the level under the pointer. device.y() is a chart row, which ticksOfRow() takes directly
// with no regard to head_. Over an empty row the status line falls back to the last click's text
// or the help, and the first row with ticks clears the click's text.
void HistoryWindow::hoverAt(QPoint device, QPoint global) {
  const int y = device.y();
  const std::pair<std::uint64_t, std::size_t> row = device.x() < 0 || y < 0 || y >= ring_.height()
                                                        ? std::pair<std::uint64_t, std::size_t>{0, 0}
                                                        : ticksOfRow(y);
  hovering_ = row.second != 0;
  if (!hovering_) {
    QToolTip::hideText();
    showStatus(clickSaid_.isEmpty() ? helpText() : clickSaid_);
    return;
  }
  clickSaid_.clear();
  const int beam = beamAtColumn(device.x());
  const history::HistoryRow codes =
      history::strongestOf(history_, static_cast<std::size_t>(newestTick() - row.first), row.second);
  const double perSecond = historyTicksPerSecond();
  const double seconds = beforeNow_ ? static_cast<double>(newestTick() - row.first) / perSecond
                                    : static_cast<double>(row.first) / perSecond;
  const QString text =
      toQString(historyReadout(console_, beam, seconds, beforeNow_, codes[static_cast<std::size_t>(beam)]));
  showStatus(text);
  if (!global.isNull()) QToolTip::showText(global, text, chart_);
}

// Passes a click on the chart to the console as a press on its own display. The result is read
// from console_ after act(), so it tells what the click really did. hovering_ is cleared so that
// the next paint keeps this text rather than treating the line as a readout.
void HistoryWindow::pointAt(int deviceX, Qt::KeyboardModifiers modifiers) {
  const int beam = beamAtColumn(deviceX);
  if (beam < 0) return;
  // The console's own display click at that beam's column, halfway up its display.
  const forms::Form& form = consoleWindow_.form();
  const forms::MouseEvent mouse{1, shiftStateOf(modifiers), columnX(beam),
                                form.surfaceTop + form.surfaceHeight / 2};
  consoleWindow_.act({session::OperatorAction::Kind::formMouseDown, nullptr, 0, 0, mouse});
  // The click re-points the console where its configuration lets it: said, so that it is no surprise.
  clickSaid_ = toQString(historyPointingSaid(console_));
  hovering_ = false;
  QToolTip::hideText();
  showStatus(clickSaid_);
}

// grab() runs the paint code again into an image, so the chart comes from ring_ even when the
// presenter has been drawing it on the screen.
QImage HistoryWindow::shownPicture() {
  return grab().toImage();
}

// One pixel for each beam and stored tick, newest at the top, whatever the chart's scroll or
// compression. It uses the full ramp instead of shown_, so the contrast set for viewing does not
// alter the file. An empty history gives one blank row, since a QImage of no height would be null
// and could not be saved.
QImage HistoryWindow::storedPicture() const {
  const auto rows = static_cast<int>(history_.rows());
  QImage image(history::kHistoryBeams, std::max(1, rows), QImage::Format_RGB32);
  image.fill(kNoRow);
  const RampColours& colours = rampColours(ramp_);
  for (int y = 0; y < rows; ++y) {
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
    const history::HistoryRow codes = history_.row(static_cast<std::size_t>(y));
    for (int x = 0; x < history::kHistoryBeams; ++x)
      pixels[x] = colours[codes[static_cast<std::size_t>(x)]];
  }
  if (rows > 0) {
    for (const history::PngText& text : historyPictureTexts(console_, history_, 1))
      image.setText(toQString(text.keyword), toQString(text.text));
  }
  return image;
}

// The picture is taken once the dialog has closed, so it shows the state at that moment. It is
// encoded in memory first, so a failed encoding touches no file.
void HistoryWindow::saveDialog() {
  const std::optional<HistorySaveChoice> choice = askHistorySave(*this, saveFolder_);
  if (!choice) return;
  const QString& path = choice->path;
  const QImage picture = choice->wholeHistory ? storedPicture() : shownPicture();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // Judged again at the last moment: the folder may have changed since the dialog accepted it.
  if (const QString refusal = historySaveRefusal(path); !refusal.isEmpty()) {
    QMessageBox::warning(this, windowTitle(), refusal);
    return;
  }
  std::string problem;
  if (!writer.write(picture)) {
    // Qt's own reason is in English; the picture is made in memory, so only its size can fail it.
    problem = "l'immagine non si è potuta comporre in PNG";
  } else {
    problem = italianWriteProblem(files::writeRegularFile(
        path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  }
  if (!problem.empty()) {
    // The two-argument arg() fills both places in one pass, so a "%2" within the path is left as
    // it is; two calls in a row would replace it.
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("Immagine non salvata in «%1»: %2.").arg(path, toQString(problem)));
    return;
  }
  // Remembered only after a successful write, so the next dialog opens in a folder that worked.
  saveFolder_ = QFileInfo(path).absolutePath();
}

// Writes the window's state as lines of a name and its value. Nothing is recomputed for it: the
// rows go through the same ticksOfRow() and strongestOf() as the drawing.
std::string HistoryWindow::stateDump() const {
  std::string out;
  const QRect chart = chart_->geometry();
  out += "history.rows " + std::to_string(history_.rows()) + '\n';
  out += "history.window.Title \"" + windowTitle().toStdString() + "\"\n";
  out += "history.window.Visible " + std::string(isVisible() ? "True" : "False") + '\n';
  out += "history.window.Chart " + std::to_string(chart.x()) + ' ' + std::to_string(chart.y()) + ' ' +
         std::to_string(chart.width()) + ' ' + std::to_string(chart.height()) + '\n';
  out += "history.window.DevicePixelRatio " + dumpNumber(ring_.devicePixelRatio()) + '\n';
  out += "history.window.ChartPixels " + std::to_string(ring_.width()) + ' ' +
         std::to_string(ring_.height()) + '\n';
  out += "history.window.Offset " + std::to_string(offset_) + '\n';
  out += "history.window.Live " + std::string(live() ? "True" : "False") + '\n';
  out += "history.window.TicksPerRow " + std::to_string(ticksPerRow()) + '\n';
  out += "history.window.Contrast " + std::to_string(strongCode_) + ' ' + std::to_string(weakCode_) + '\n';
  out += "history.window.TimeAxis " + std::string(beforeNow_ ? "beforeNow" : "clock") + '\n';
  out += "history.window.Ramp " + std::string(ramp_ == HistoryRamp::uniform ? "uniform" : "console") + '\n';
  out += "history.window.Description \"" + chart_->accessibleDescription().toStdString() + "\"\n";
  // The accessible name holds the whole text, while the label's own may be cut to its width.
  out += "history.window.Status \"" + status_->accessibleName().toStdString() + "\"\n";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string colours;
  for (const QRgb c : shown_) {
    char text[8];
    // The mask drops the alpha byte, leaving six digits that fit the buffer with their end mark.
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(c & 0xFFFFFF));
    colours += colours.empty() ? "" : " ";
    colours += text;
  }
  out += "history.window.RampColours " + colours + '\n';
  // The rows the chart's top shows, newest first, each with its tick and its codes in hexadecimal, while it
  // shows them.
  // A row of many ticks is dumped with its newest tick and their strongest codes.
  for (int k = 0; isVisible() && k < kDumpedRows; ++k) {
    const auto [newest, count] = ticksOfRow(k);
    if (count == 0) break;
    std::string hex;
    // Two digits for each beam, high half first, so code 171 is written "ab" and a beam's digits
    // stand at twice its index.
    for (const std::uint8_t code :
         history::strongestOf(history_, static_cast<std::size_t>(newestTick() - newest), count)) {
      hex += kHex[code >> 4];
      hex += kHex[code & 15];
    }
    out += "history.shown." + std::to_string(k) + ' ' + std::to_string(newest) + ' ' + hex + '\n';
  }
  return out;
}

}  // namespace vornal::desktop
