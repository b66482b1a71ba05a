// The window's drawing surface as the screen keeps it: the band that the lines of the processing ticks
// cover, painted over tick after tick. It is never cleared as a whole: the display's columns overwrite
// themselves, and where nothing was ever drawn the window's background shows.
//
// Each pixel column of the band is kept as the runs of colour it shows, top to bottom: a few runs a column
// instead of an image of the band. A tick's lines are laid over those runs, and only where the runs differ
// is the window repainted; a repaint draws its pixels from the runs. A column that the tick's lines cover
// as a bar (one or two spans without a gap) is kept as that bar too, and compared bar with bar. A tick that
// draws only the beam display's pairs of lines, a bar and the rest above it, column after column, lays
// each pair's bar straight into its columns, with no spans between.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include "desktop/layout_scale.h"
#include "forms/surface.h"

class QPainter;

namespace vornal::desktop {

// What one tick changed, in the window's logical pixels.
struct SurfaceChange {
  QRect changed;  // the box round every pixel that took a new colour
  // What to repaint: those pixels, a few cells of them, rectangles that do not overlap, held by the surface
  // until it paints again (a region made afresh each tick would allocate).
  std::span<const QRect> repaint;
  long changedPixels = 0;  // device pixels that took a new colour

  QRegion repaintRegion() const;
};

class SurfaceImage {
 public:
  // A fresh surface for a window of that size in device pixels, all background; dpr is device pixels per
  // logical pixel.
  void reset(QSize windowDevicePixels, qreal devicePixelRatio, QColor background);

  // Paints the lines, given in twips, with the default pen: one design pixel wide, solid, pixel-aligned and
  // overwriting what lies beneath.
  SurfaceChange paint(std::span<const forms::SurfaceLine> lines, const LayoutScale& layout,
                      const QPalette& palette);

  // Draws the surface over the region (logical pixels) of the window: the band's pixels, the background
  // elsewhere.
  void present(QPainter& painter, const QRegion& region) const;
  // The same over rectangles that do not overlap.
  void present(QPainter& painter, std::span<const QRect> rects) const;

  // The whole window's surface as the screen shows it, in device pixels, made on request.
  QImage windowImage() const;

  bool isNull() const { return windowSize_.isEmpty(); }
  qreal devicePixelRatio() const { return devicePixelRatio_; }
  // The band the surface keeps, in the window's device pixels; empty until something is drawn.
  QRect band() const { return band_; }

 private:
  struct Run {
    int top;  // first row of the run, from the band's top; the run lasts until the next one starts
    QRgb colour;
    bool operator==(const Run&) const = default;
  };
  // Where a column's runs lie in the store: from offset in pool_, with room for capacity of them.
  struct ColumnRuns {
    std::uint32_t offset, size, capacity;
  };
  struct Span {
    int next;         // the column's next span in drawing order, or -1
    int top, bottom;  // rows of the band, inclusive
    QRgb colour;
  };
  struct Fill {
    QRect rect;  // device pixels of the window
    QRgb colour;
  };
  // A column that a tick's spans cover from one row to another in at most two colours, as a bar from a
  // baseline and what lies above it: upper over the rows [top, split), lower over [split, bottom]. Those rows
  // then show what the spans made, whatever they showed before. Default, it is no bar (bottom above top).
  struct Bar {
    int top = 0, split = 0, bottom = -1;
    QRgb upper = 0, lower = 0;
    bool operator==(const Bar&) const = default;
  };

  // Appends a run, joining it to the last one when it has the same colour.
  static void append(std::vector<Run>& runs, Run run);
  // A column's runs, valid until a column is next stored.
  std::span<const Run> shownIn(int column) const;
  // Makes those the column's runs, moving the column to the end of the store when it outgrows its room.
  void store(int column, std::span<const Run> runs);
  // Lays the store out afresh, a column after another, each with room for twice its runs.
  void compact();
  void coverBand(const QRect& devicePixels);
  // Writes the band's pixels of that rectangle (device pixels of the window) into the target from its top
  // left.
  void render(QImage& target, const QRect& devicePixels) const;
  // The same, into pixels from bits (the rectangle's top left) with that many bytes a line.
  void render(uchar* bits, qsizetype bytesPerLine, const QRect& devicePixels) const;
  // Where the painter's own image holds the window's pixel (0, 0), when the band's pixels can be written
  // into it as they are: a raster image of 32-bit opaque-capable pixels, one device pixel a logical one,
  // moved by whole pixels at most, painting plainly over.
  std::optional<QPoint> directTarget(const QPainter& painter) const;
  // The runs with a span of that colour laid over them, into out.
  void layOver(std::span<const Run> runs, int top, int bottom, QRgb colour, std::vector<Run>& out) const;
  // Whether the column gets the spans it got from the last tick's lines, over the same band.
  bool sameSpansAsBefore(int column) const;
  // Whether no two of a column's spans, from that one on, share a row.
  bool spansApart(int firstSpan) const;
  // The bar that a column's spans, from that one on, make, if they make one.
  std::optional<Bar> barOf(int firstSpan) const;
  static Bar barOf(const Span& span);
  // The bar of two spans, the second drawn over the first, if they make one.
  static std::optional<Bar> barOf(const Span& first, const Span& second);
  // Shows the bar in the column, recording the rows that take a new colour.
  void show(int column, const Bar& bar);
  // The runs with the bar laid over them, into out.
  void layBar(std::span<const Run> runs, const Bar& bar, std::vector<Run>& out) const;
  // Lays the column's bar into its runs, where it has one, and keeps no bar for it any more.
  void settle(int column);
  // Records the rows of a column that the bar after shows in another colour than the bar before, both over
  // the same rows.
  void recordChanges(int column, const Bar& before, const Bar& after);
  // Records the rows [top, end) of a column as changed.
  void recordChange(int column, int top, int end);
  // Records the pixels of the span that the runs show in another colour.
  void recordChanges(int column, std::span<const Run> shown, const Span& span);
  // Records the pixels where the runs after differ from the runs before.
  void recordChanges(int column, std::span<const Run> before, std::span<const Run> after);
  // Where a line in twips falls in device pixels, and the pen and window it is drawn with.
  struct DevicePlacement {
    double pixelsPerTwip, originX, originY;
    int pen;
    QRect window;
    QPointF from(const forms::SurfaceLine& l) const {
      return {originX + l.x1 * pixelsPerTwip, originY + l.y1 * pixelsPerTwip};
    }
    QPointF to(const forms::SurfaceLine& l) const {
      return {originX + l.x2 * pixelsPerTwip, originY + l.y2 * pixelsPerTwip};
    }
  };
  DevicePlacement placement(const LayoutScale& layout) const;
  SurfaceChange paintAlongAxes(std::span<const forms::SurfaceLine> lines, const LayoutScale& layout,
                               const QPalette& palette);
  // The steps of paintAlongAxes, in order. Each line's pixels and colour into fills_, returning the box
  // round them; then each column's spans threaded through spans_; then the spans laid over each column's
  // runs, the changes into changes_; then the change as changed pixels and the region to repaint.
  QRect placeFills(std::span<const forms::SurfaceLine> lines, const DevicePlacement& place,
                   const QPalette& palette);
  void threadSpansByColumn();
  void layColumns(const QRect& columnsCovered);
  SurfaceChange recordedChange();
  // A tick's lines in pairs, each a column's bar from its baseline and the rest above it, as the beam
  // display draws them: the bars laid straight into the columns, without spans. Nothing done, and none
  // returned, when the lines are not such pairs, columns left to right, no column in two pairs.
  std::optional<SurfaceChange> paintBars(std::span<const forms::SurfaceLine> lines, const LayoutScale& layout,
                                         const QPalette& palette);
  SurfaceChange paintWithPainter(std::span<const forms::SurfaceLine> lines, const LayoutScale& layout,
                                 const QPalette& palette);

  QSize windowSize_;  // device pixels
  qreal devicePixelRatio_ = 1;
  QColor background_;
  QRect band_;  // device pixels of the window
  // What each pixel column of the band shows, top to bottom: every column's runs in one store, so that a
  // tick after a long sleep finds them together instead of in a heap block per column.
  std::vector<Run> pool_;
  std::vector<ColumnRuns> columns_;  // per column of the band
  std::size_t unusedRuns_ = 0;       // room in the pool that no column holds any more
  // Per column of the band, the bar it shows over the bar's rows, where the runs may be older: a tick that
  // moves a bar over the same rows changes the bar alone. No bar once anything else draws in the column.
  std::vector<Bar> shownBars_;
  mutable QImage strip_;  // a strip of the band's pixels, as it is presented

  // Kept from tick to tick, so that a tick allocates nothing once the runs have their sizes.
  std::vector<Fill> fills_;
  struct PlacedBar {
    int left, right;  // device columns of the window
    Bar bar;          // in the window's rows
  };
  std::vector<PlacedBar> bars_;
  std::vector<Span> spans_;
  std::vector<int> firstSpan_, lastSpan_;  // per column of the band
  // The last tick's spans, over the band it had; an empty band once anything else changed the columns.
  std::vector<Span> previousSpans_;
  std::vector<int> previousFirstSpan_;
  QRect previousBand_;
  std::vector<Run> runs_, scratch_;
  struct Change {
    int column, top, bottom;
  };
  std::vector<Change> changes_;
  std::vector<std::vector<std::pair<int, int>>> cells_;  // per row of cells, the logical columns to repaint
  std::vector<QRect> rects_;
};

// The cells to repaint round the changed pixels (device pixels of the band, columns ascending): each
// change's rows rounded out to cells of kRepaintCellRows, and changes in one row of cells that lie fewer
// than kRepaintGap columns apart joined, so that the repaint takes a few dozen rectangles instead of one
// per pixel column and band. Cells of four rows measured cheaper than of sixteen in the running program:
// a bar's change is a few rows, and a few more rectangles cost less than writing and sending four times the
// pixels.
inline constexpr int kRepaintCellRows = 4;
inline constexpr int kRepaintGap = 12;
// Rows (logical pixels) of the strips a repaint is drawn in.
inline constexpr int kPresentRows = 32;

}  // namespace vornal::desktop
