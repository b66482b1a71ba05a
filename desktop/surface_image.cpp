#include "desktop/surface_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include <QPaintEngine>
#include <QPainter>

#include "desktop/colors.h"

namespace vornal::desktop {
namespace {

bool alongAnAxis(const forms::SurfaceLine& line) {
  return line.x1 == line.x2 || line.y1 == line.y2;
}

// The first and last logical pixels, along one axis, that hold the device pixels from first to last.
struct Pixels {
  int first, last;
};
Pixels logicalOf(int first, int last, qreal dpr) {
  if (dpr == 1) return {first, last};
  const qreal at = first / dpr;
  return {static_cast<int>(std::floor(at)), static_cast<int>(std::ceil(at + (last - first + 1) / dpr)) - 1};
}

// Device pixels to the logical pixels that hold them.
QRect logicalOf(const QRect& device, qreal dpr) {
  if (device.isEmpty()) return {};
  const Pixels x = logicalOf(device.left(), device.right(), dpr);
  const Pixels y = logicalOf(device.top(), device.bottom(), dpr);
  return QRect(QPoint(x.first, y.first), QPoint(x.last, y.last));
}

// Logical pixels to every device pixel they hold.
QRect deviceOf(const QRect& logical, qreal dpr) {
  if (logical.isEmpty()) return {};
  if (dpr == 1) return logical;
  const int left = static_cast<int>(std::floor(logical.left() * dpr));
  const int top = static_cast<int>(std::floor(logical.top() * dpr));
  const int right = static_cast<int>(std::ceil((logical.right() + 1) * dpr)) - 1;
  const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * dpr)) - 1;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The pixel values of a tick's few colours, each resolved once.
struct ColourCache {
  const QPalette& palette;
  std::array<std::pair<forms::Color, QRgb>, 4> known{};
  std::size_t size = 0;

  QRgb of(forms::Color colour) {
    std::size_t c = 0;
    while (c < size && known[c].first != colour)
      ++c;
    if (c == size) {
      c = std::min(size, known.size() - 1);
      known[c] = {colour, toQColor(colour, palette).rgb()};
      size = c + 1;
    }
    return known[c].second;
  }
};

// Room for this many runs a column to begin with: a column of the display shows three or four.
constexpr std::uint32_t kInitialRunRoom = 8;

}  // namespace

QRegion SurfaceChange::repaintRegion() const {
  QRegion region;
  region.setRects(repaint.data(), static_cast<int>(repaint.size()));
  return region;
}

void SurfaceImage::append(std::vector<Run>& runs, Run run) {
  if (runs.empty() || runs.back().colour != run.colour) runs.push_back(run);
}

void SurfaceImage::reset(QSize windowDevicePixels, qreal devicePixelRatio, QColor background) {
  windowSize_ = windowDevicePixels;
  devicePixelRatio_ = devicePixelRatio;
  background_ = background;
  band_ = {};
  strip_ = {};
  columns_.clear();
  columns_.shrink_to_fit();
  pool_.clear();
  pool_.shrink_to_fit();
  unusedRuns_ = 0;
  shownBars_.clear();
  previousBand_ = {};
}

std::span<const SurfaceImage::Run> SurfaceImage::shownIn(int column) const {
  const ColumnRuns& c = columns_[static_cast<std::size_t>(column)];
  return {pool_.data() + c.offset, c.size};
}

void SurfaceImage::store(int column, std::span<const Run> runs) {
  ColumnRuns& c = columns_[static_cast<std::size_t>(column)];
  const auto size = static_cast<std::uint32_t>(runs.size());
  if (size > c.capacity) {
    unusedRuns_ += c.capacity;
    c.capacity = std::max(kInitialRunRoom, 2 * size);
    c.offset = static_cast<std::uint32_t>(pool_.size());
    pool_.resize(pool_.size() + c.capacity);
  }
  std::copy(runs.begin(), runs.end(), pool_.begin() + c.offset);
  c.size = size;
  if (unusedRuns_ > pool_.size() / 2) compact();
}

void SurfaceImage::compact() {
  std::size_t total = 0;
  for (const ColumnRuns& c : columns_)
    total += std::max(kInitialRunRoom, 2 * c.size);
  std::vector<Run> pool(total);
  std::uint32_t offset = 0;
  for (ColumnRuns& c : columns_) {
    std::copy_n(pool_.begin() + c.offset, c.size, pool.begin() + offset);
    c.offset = offset;
    c.capacity = std::max(kInitialRunRoom, 2 * c.size);
    offset += c.capacity;
  }
  pool_ = std::move(pool);
  unusedRuns_ = 0;
}

void SurfaceImage::coverBand(const QRect& devicePixels) {
  if (band_.contains(devicePixels)) return;
  // The band always covers whole logical pixels, so that presenting it needs no partial pixels.
  const QRect window(QPoint(0, 0), windowSize_);
  const QRect grown =
      deviceOf(logicalOf(band_.isEmpty() ? devicePixels : band_ | devicePixels, devicePixelRatio_),
               devicePixelRatio_) &
      window;
  for (int column = 0; column < band_.width(); ++column)
    settle(column);
  const QRgb background = background_.rgb();
  std::vector<Run> pool;
  std::vector<ColumnRuns> columns(static_cast<std::size_t>(grown.width()));
  std::vector<Run>& runs = scratch_;
  for (int x = 0; x < grown.width(); ++x) {
    runs.clear();
    const int old = x + grown.left() - band_.left();
    if (band_.isEmpty() || old < 0 || old >= band_.width()) {
      runs.push_back({0, background});
    } else {
      // The old column, shifted down to the new top, with background above and below it.
      const int shift = band_.top() - grown.top();
      if (shift > 0) runs.push_back({0, background});
      for (const Run& r : shownIn(old))
        append(runs, {r.top + shift, r.colour});
      if (shift + band_.height() < grown.height()) append(runs, {shift + band_.height(), background});
    }
    const auto size = static_cast<std::uint32_t>(runs.size());
    ColumnRuns& c = columns[static_cast<std::size_t>(x)];
    c = {static_cast<std::uint32_t>(pool.size()), size, std::max(kInitialRunRoom, 2 * size)};
    pool.resize(pool.size() + c.capacity);
    std::copy(runs.begin(), runs.end(), pool.begin() + c.offset);
  }
  pool_ = std::move(pool);
  columns_ = std::move(columns);
  unusedRuns_ = 0;
  band_ = grown;
  // The rows moved under every column: what the last bars were is no longer known.
  shownBars_.assign(static_cast<std::size_t>(grown.width()), Bar{});
}

void SurfaceImage::render(QImage& target, const QRect& devicePixels) const {
  render(target.bits(), target.bytesPerLine(), devicePixels);
}

void SurfaceImage::render(uchar* bits, qsizetype bytesPerLine, const QRect& devicePixels) const {
  const int top = devicePixels.top() - band_.top();
  const int end = devicePixels.bottom() - band_.top() + 1;
  for (int x = devicePixels.left(); x <= devicePixels.right(); ++x) {
    const int column = x - devicePixels.left();
    // The rows [from, to) of the band, in one colour.
    const auto fill = [&](int from, int to, QRgb colour) {
      for (int y = std::max(from, top); y < std::min(to, end); ++y)
        reinterpret_cast<QRgb*>(bits + (y - top) * bytesPerLine)[column] = colour;
    };
    const std::span<const Run> runs = shownIn(x - band_.left());
    const Bar& bar = shownBars_[static_cast<std::size_t>(x - band_.left())];
    // Over a bar's rows the runs may be older than the bar.
    const bool hasBar = bar.top <= bar.bottom;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const int runEnd = r + 1 < runs.size() ? runs[r + 1].top : band_.height();
      if (hasBar) {
        fill(runs[r].top, std::min(runEnd, bar.top), runs[r].colour);
        fill(std::max(runs[r].top, bar.bottom + 1), runEnd, runs[r].colour);
      } else {
        fill(runs[r].top, runEnd, runs[r].colour);
      }
    }
    if (hasBar) {
      fill(bar.top, bar.split, bar.upper);
      fill(bar.split, bar.bottom + 1, bar.lower);
    }
  }
}

SurfaceImage::DevicePlacement SurfaceImage::placement(const LayoutScale& layout) const {
  return {layout.pixelsPerTwip() * devicePixelRatio_, layout.origin.x() * devicePixelRatio_,
          layout.origin.y() * devicePixelRatio_,
          std::max(1, static_cast<int>(std::lround(layout.scale * devicePixelRatio_))),
          QRect(QPoint(0, 0), windowSize_)};
}

SurfaceChange SurfaceImage::paint(std::span<const forms::SurfaceLine> lines, const LayoutScale& layout,
                                  const QPalette& palette) {
  if (isNull() || lines.empty()) return {};
  if (std::all_of(lines.begin(), lines.end(), alongAnAxis)) {
    if (std::optional<SurfaceChange> change = paintBars(lines, layout, palette)) return *change;
    return paintAlongAxes(lines, layout, palette);
  }
  return paintWithPainter(lines, layout, palette);
}

SurfaceChange SurfaceImage::paintAlongAxes(std::span<const forms::SurfaceLine> lines,
                                           const LayoutScale& layout, const QPalette& palette) {
  const QRect covered = placeFills(lines, placement(layout), palette);
  if (fills_.empty()) return {};
  coverBand(covered);
  threadSpansByColumn();
  changes_.clear();
  layColumns(covered.translated(-band_.topLeft()));
  std::swap(spans_, previousSpans_);
  std::swap(firstSpan_, previousFirstSpan_);
  previousBand_ = band_;
  if (changes_.empty()) return {};
  return recordedChange();
}

QRect SurfaceImage::placeFills(std::span<const forms::SurfaceLine> lines, const DevicePlacement& place,
                               const QPalette& palette) {
  const int pen = place.pen;
  const QRect& window = place.window;
  // Each line's pixels and colour; a tick uses a handful of colours, each resolved once. The box round them
  // is kept as its edges: a QRect union a line costs a call into Qt.
  QPoint first(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
  QPoint last(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
  fills_.clear();
  ColourCache colours{palette};
  for (const forms::SurfaceLine& line : lines) {
    const QRect rect = axisLinePixels(place.from(line), place.to(line), pen) & window;
    if (rect.isEmpty()) continue;
    first = {std::min(first.x(), rect.left()), std::min(first.y(), rect.top())};
    last = {std::max(last.x(), rect.right()), std::max(last.y(), rect.bottom())};
    fills_.push_back({rect, colours.of(line.color)});
  }
  return QRect(first, last);
}

std::optional<SurfaceChange> SurfaceImage::paintBars(std::span<const forms::SurfaceLine> lines,
                                                     const LayoutScale& layout, const QPalette& palette) {
  if (lines.size() % 2 != 0) return std::nullopt;
  const DevicePlacement place = placement(layout);
  ColourCache colours{palette};
  // Each pair of lines as the bar it makes over its columns, in the window's rows; none unless every pair
  // makes one and the pairs' columns follow one another left to right without sharing one.
  bars_.clear();
  int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const forms::SurfaceLine& lower = lines[i];
    const forms::SurfaceLine& upper = lines[i + 1];
    if (lower.x1 != lower.x2 || upper.x1 != upper.x2 || lower.x1 != upper.x1) return std::nullopt;
    const QRect a = axisLinePixels(place.from(lower), place.to(lower), place.pen) & place.window;
    const QRect b = axisLinePixels(place.from(upper), place.to(upper), place.pen) & place.window;
    if (a.isEmpty() || b.isEmpty() || a.left() != b.left() || a.right() != b.right()) return std::nullopt;
    if (!bars_.empty() && a.left() <= bars_.back().right) return std::nullopt;
    const std::optional<Bar> bar = barOf(Span{-1, a.top(), a.bottom(), colours.of(lower.color)},
                                         Span{-1, b.top(), b.bottom(), colours.of(upper.color)});
    if (!bar) return std::nullopt;
    bars_.push_back({a.left(), a.right(), *bar});
    top = std::min(top, bar->top);
    bottom = std::max(bottom, bar->bottom);
  }
  coverBand(QRect(QPoint(bars_.front().left, top), QPoint(bars_.back().right, bottom)));
  changes_.clear();
  const int shift = band_.top();
  for (const PlacedBar& placed : bars_) {
    const Bar bar{placed.bar.top - shift, placed.bar.split - shift, placed.bar.bottom - shift,
                  placed.bar.upper, placed.bar.lower};
    for (int x = placed.left; x <= placed.right; ++x)
      show(x - band_.left(), bar);
  }
  // The columns no longer show what the last spans made of them.
  previousBand_ = {};
  if (changes_.empty()) return SurfaceChange{};
  return recordedChange();
}

void SurfaceImage::threadSpansByColumn() {
  // Each column's spans in the order the lines were drawn (the last over a pixel has the last word), as
  // lists threaded through spans_.
  spans_.clear();
  firstSpan_.assign(static_cast<std::size_t>(band_.width()), -1);
  lastSpan_.resize(static_cast<std::size_t>(band_.width()));
  for (const Fill& f : fills_) {
    const QRect r = f.rect.translated(-band_.topLeft());
    for (int x = r.left(); x <= r.right(); ++x) {
      const int index = static_cast<int>(spans_.size());
      spans_.push_back({-1, r.top(), r.bottom(), f.colour});
      int& first = firstSpan_[static_cast<std::size_t>(x)];
      if (first < 0) {
        first = index;
      } else {
        spans_[static_cast<std::size_t>(lastSpan_[static_cast<std::size_t>(x)])].next = index;
      }
      lastSpan_[static_cast<std::size_t>(x)] = index;
    }
  }
}

void SurfaceImage::layColumns(const QRect& columnsCovered) {
  for (int column = columnsCovered.left(); column <= columnsCovered.right(); ++column) {
    int span = firstSpan_[static_cast<std::size_t>(column)];
    if (span < 0) continue;
    if (const std::optional<Bar> bar = barOf(span)) {
      show(column, *bar);
      continue;
    }
    settle(column);
    // Laying a column's spans again over what they made leaves it as it is: most columns of a tick get the
    // spans they got the tick before.
    if (sameSpansAsBefore(column)) continue;
    if (spansApart(span)) {
      // No span covers another: each changes what it covers from what was shown there.
      for (; span >= 0; span = spans_[static_cast<std::size_t>(span)].next) {
        const Span& s = spans_[static_cast<std::size_t>(span)];
        recordChanges(column, shownIn(column), s);
        layOver(shownIn(column), s.top, s.bottom, s.colour, scratch_);
        store(column, scratch_);
      }
      continue;
    }
    // The spans laid over the shown runs one after another, into the two buffers in turn.
    const std::span<const Run> shown = shownIn(column);
    std::span<const Run> laid = shown;
    std::vector<Run>* out = &runs_;
    std::vector<Run>* spare = &scratch_;
    for (; span >= 0; span = spans_[static_cast<std::size_t>(span)].next) {
      const Span& s = spans_[static_cast<std::size_t>(span)];
      layOver(laid, s.top, s.bottom, s.colour, *out);
      laid = *out;
      std::swap(out, spare);
    }
    // Most columns show what they showed.
    if (std::equal(shown.begin(), shown.end(), laid.begin(), laid.end())) continue;
    recordChanges(column, shown, laid);
    store(column, laid);
  }
}

void SurfaceImage::show(int column, const Bar& bar) {
  Bar& shownBar = shownBars_[static_cast<std::size_t>(column)];
  // The bar's rows show the bar alone, so against the last tick's bar only the rows between the two tops,
  // or those whose colour changed, take a new colour.
  if (bar == shownBar) return;
  if (shownBar.top == bar.top && shownBar.bottom == bar.bottom) {
    recordChanges(column, shownBar, bar);
  } else {
    settle(column);
    const std::span<const Run> shown = shownIn(column);
    layBar(shown, bar, runs_);
    recordChanges(column, shown, runs_);
    store(column, runs_);
  }
  shownBar = bar;
}

SurfaceChange SurfaceImage::recordedChange() {
  // The box round the changes kept as its edges: a QRect union a change costs a call into Qt.
  SurfaceChange change;
  int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
  for (const Change& c : changes_) {
    top = std::min(top, c.top);
    bottom = std::max(bottom, c.bottom);
    change.changedPixels += c.bottom - c.top + 1;
  }
  const QPoint at = band_.topLeft();
  change.changed =
      logicalOf(QRect(QPoint(changes_.front().column, top) + at, QPoint(changes_.back().column, bottom) + at),
                devicePixelRatio_);

  // The cells round the changes, in logical pixels: a row of cells at a time, left to right, so that the
  // rectangles form the bands a region is made of.
  const QRect bandLogical = logicalOf(band_, devicePixelRatio_);
  const int cellRows = (bandLogical.height() + kRepaintCellRows - 1) / kRepaintCellRows;
  cells_.resize(static_cast<std::size_t>(cellRows));
  for (auto& xs : cells_)
    xs.clear();
  for (const Change& c : changes_) {
    const Pixels x = logicalOf(c.column + at.x(), c.column + at.x(), devicePixelRatio_);
    const Pixels y = logicalOf(c.top + at.y(), c.bottom + at.y(), devicePixelRatio_);
    const int firstRow = (y.first - bandLogical.top()) / kRepaintCellRows;
    const int lastRow = (y.last - bandLogical.top()) / kRepaintCellRows;
    for (int row = firstRow; row <= lastRow; ++row) {
      auto& xs = cells_[static_cast<std::size_t>(row)];
      if (!xs.empty() && x.first - xs.back().second <= kRepaintGap) {
        xs.back().second = std::max(xs.back().second, x.last);
      } else {
        xs.emplace_back(x.first, x.last);
      }
    }
  }
  rects_.clear();
  for (int row = 0; row < cellRows; ++row) {
    const int top = bandLogical.top() + row * kRepaintCellRows;
    const int bottom = std::min(top + kRepaintCellRows, bandLogical.bottom() + 1) - 1;
    for (const auto& [left, right] : cells_[static_cast<std::size_t>(row)])
      rects_.emplace_back(QPoint(left, top), QPoint(right, bottom));
  }
  change.repaint = rects_;
  return change;
}

void SurfaceImage::layOver(std::span<const Run> runs, int top, int bottom, QRgb colour,
                           std::vector<Run>& out) const {
  out.clear();
  std::size_t i = 0;
  for (; i < runs.size() && runs[i].top < top; ++i)
    out.push_back(runs[i]);
  // The colour that shows again below the span: that of the last run starting at or above its end.
  std::size_t below = i;
  while (below < runs.size() && runs[below].top <= bottom + 1)
    ++below;
  const QRgb after = below > 0 ? runs[below - 1].colour : background_.rgb();
  append(out, {top, colour});
  if (bottom + 1 < band_.height()) append(out, {bottom + 1, after});
  for (; below < runs.size(); ++below)
    append(out, runs[below]);
}

bool SurfaceImage::sameSpansAsBefore(int column) const {
  if (previousBand_ != band_) return false;
  const auto at = static_cast<std::size_t>(column);
  int a = firstSpan_[at];
  int b = previousFirstSpan_[at];
  for (; a >= 0 && b >= 0;
       a = spans_[static_cast<std::size_t>(a)].next, b = previousSpans_[static_cast<std::size_t>(b)].next) {
    const Span& s = spans_[static_cast<std::size_t>(a)];
    const Span& t = previousSpans_[static_cast<std::size_t>(b)];
    if (s.top != t.top || s.bottom != t.bottom || s.colour != t.colour) return false;
  }
  return a < 0 && b < 0;
}

bool SurfaceImage::spansApart(int first) const {
  for (int a = first; a >= 0; a = spans_[static_cast<std::size_t>(a)].next) {
    const Span& s = spans_[static_cast<std::size_t>(a)];
    for (int b = s.next; b >= 0; b = spans_[static_cast<std::size_t>(b)].next) {
      const Span& t = spans_[static_cast<std::size_t>(b)];
      if (s.top <= t.bottom && t.top <= s.bottom) return false;
    }
  }
  return true;
}

SurfaceImage::Bar SurfaceImage::barOf(const Span& s) {
  return Bar{s.top, s.bottom + 1, s.bottom, s.colour, s.colour};
}

std::optional<SurfaceImage::Bar> SurfaceImage::barOf(const Span& a, const Span& b) {
  // The second span is drawn over the first.
  if (b.top > a.bottom + 1 || a.top > b.bottom + 1) return std::nullopt;
  if (b.top <= a.top && b.bottom >= a.bottom) return barOf(b);
  // The first span showing above and below the second makes three runs.
  if (b.top > a.top && b.bottom < a.bottom) return std::nullopt;
  Bar bar = b.top <= a.top ? Bar{b.top, b.bottom + 1, a.bottom, b.colour, a.colour}
                           : Bar{a.top, b.top, b.bottom, a.colour, b.colour};
  // One colour over all the rows has one form, so that equal bars compare equal.
  if (bar.upper == bar.lower) bar = {bar.top, bar.bottom + 1, bar.bottom, bar.upper, bar.upper};
  return bar;
}

std::optional<SurfaceImage::Bar> SurfaceImage::barOf(int first) const {
  const Span& a = spans_[static_cast<std::size_t>(first)];
  if (a.next < 0) return barOf(a);
  const Span& b = spans_[static_cast<std::size_t>(a.next)];
  if (b.next >= 0) return std::nullopt;
  return barOf(a, b);
}

void SurfaceImage::layBar(std::span<const Run> runs, const Bar& bar, std::vector<Run>& out) const {
  out.clear();
  std::size_t i = 0;
  for (; i < runs.size() && runs[i].top < bar.top; ++i)
    out.push_back(runs[i]);
  std::size_t below = i;
  while (below < runs.size() && runs[below].top <= bar.bottom + 1)
    ++below;
  const QRgb after = below > 0 ? runs[below - 1].colour : background_.rgb();
  if (bar.split > bar.top) append(out, {bar.top, bar.upper});
  if (bar.split <= bar.bottom) append(out, {bar.split, bar.lower});
  if (bar.bottom + 1 < band_.height()) append(out, {bar.bottom + 1, after});
  for (; below < runs.size(); ++below)
    append(out, runs[below]);
}

void SurfaceImage::settle(int column) {
  Bar& bar = shownBars_[static_cast<std::size_t>(column)];
  if (bar.top > bar.bottom) return;
  layBar(shownIn(column), bar, scratch_);
  store(column, scratch_);
  bar = {};
}

void SurfaceImage::recordChanges(int column, const Bar& before, const Bar& after) {
  // The rows fall in three parts: above both splits, between them, below both.
  const int high = std::min(before.split, after.split);
  const int low = std::max(before.split, after.split);
  const auto changed = [&](int top, int end, QRgb was, QRgb is) {
    if (top < end && was != is) recordChange(column, top, end);
  };
  changed(after.top, high, before.upper, after.upper);
  if (before.split < after.split) {
    changed(high, low, before.lower, after.upper);
  } else {
    changed(high, low, before.upper, after.lower);
  }
  changed(low, after.bottom + 1, before.lower, after.lower);
}

void SurfaceImage::recordChange(int column, int top, int end) {
  if (!changes_.empty() && changes_.back().column == column && changes_.back().bottom == top - 1) {
    changes_.back().bottom = end - 1;
  } else {
    changes_.push_back({column, top, end - 1});
  }
}

void SurfaceImage::recordChanges(int column, std::span<const Run> shown, const Span& span) {
  const int height = band_.height();
  for (std::size_t r = 0; r < shown.size(); ++r) {
    const int end = r + 1 < shown.size() ? shown[r + 1].top : height;
    if (end <= span.top) continue;
    if (shown[r].top > span.bottom) break;
    if (shown[r].colour != span.colour)
      recordChange(column, std::max(shown[r].top, span.top), std::min(end, span.bottom + 1));
  }
}

void SurfaceImage::recordChanges(int column, std::span<const Run> before, std::span<const Run> after) {
  const int height = band_.height();
  std::size_t a = 0, b = 0;
  for (int y = 0; y < height;) {
    const int endA = a + 1 < before.size() ? before[a + 1].top : height;
    const int endB = b + 1 < after.size() ? after[b + 1].top : height;
    const int end = std::min(endA, endB);
    if (before[a].colour != after[b].colour) recordChange(column, y, end);
    if (end == endA) ++a;
    if (end == endB) ++b;
    y = end;
  }
}

SurfaceChange SurfaceImage::paintWithPainter(std::span<const forms::SurfaceLine> lines,
                                             const LayoutScale& layout, const QPalette& palette) {
  // A slanted line among them: each line in turn through a painter, without antialiasing, and the columns
  // it touched read back.
  const DevicePlacement place = placement(layout);
  const int pen = place.pen;
  const QRect& window = place.window;
  const auto from = [&](const forms::SurfaceLine& l) { return place.from(l); };
  const auto to = [&](const forms::SurfaceLine& l) { return place.to(l); };
  const auto box = [&](const forms::SurfaceLine& l) {
    if (alongAnAxis(l)) return axisLinePixels(from(l), to(l), pen) & window;
    return QRectF(from(l), to(l)).normalized().toAlignedRect().adjusted(-pen, -pen, pen, pen) & window;
  };
  QRect dirty;
  for (const forms::SurfaceLine& line : lines)
    dirty |= box(line);
  if (dirty.isEmpty()) return {};
  coverBand(dirty);
  previousBand_ = {};  // the columns no longer show what the last tick's spans made of them
  const QRect area = dirty & band_;
  for (int x = area.left(); x <= area.right(); ++x)
    settle(x - band_.left());

  // The band's pixels there, the lines painted over them, and the columns read back.
  QImage image(area.size(), QImage::Format_RGB32);
  render(image, area);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.translate(-area.topLeft());
  for (const forms::SurfaceLine& line : lines) {
    const QColor colour = toQColor(line.color, palette);
    if (alongAnAxis(line)) {
      painter.fillRect(box(line), colour);
    } else {
      painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::FlatCap));
      painter.drawLine(from(line), to(line));
    }
  }
  painter.end();
  const uchar* bits = image.constBits();
  const qsizetype bytesPerLine = image.bytesPerLine();
  for (int x = 0; x < area.width(); ++x) {
    const int column = x + area.left() - band_.left();
    const std::span<const Run> shown = shownIn(column);
    runs_.assign(shown.begin(), shown.end());
    for (int y = 0; y < area.height(); ++y) {
      const QRgb colour = reinterpret_cast<const QRgb*>(bits + y * bytesPerLine)[x];
      const int row = y + area.top() - band_.top();
      layOver(runs_, row, row, colour, scratch_);
      runs_.swap(scratch_);
    }
    store(column, runs_);
  }
  const QRect logical = logicalOf(area, devicePixelRatio_);
  rects_.assign(1, logical);
  return {logical, rects_, static_cast<long>(area.width()) * area.height()};
}

std::optional<QPoint> SurfaceImage::directTarget(const QPainter& painter) const {
  if (devicePixelRatio_ != 1) return std::nullopt;
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
      engine->paintDevice()->devType() != QInternal::Image) {
    return std::nullopt;
  }
  const auto& image = static_cast<const QImage&>(*engine->paintDevice());
  const QImage::Format format = image.format();
  if (image.devicePixelRatio() != 1 || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
                                        format != QImage::Format_ARGB32_Premultiplied)) {
    return std::nullopt;
  }
  if (painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return std::nullopt;
  const QTransform t = painter.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
    return std::nullopt;
  return QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
}

void SurfaceImage::present(QPainter& painter, const QRegion& region) const {
  present(painter, std::span<const QRect>(region.begin(), region.end()));
}

void SurfaceImage::present(QPainter& painter, std::span<const QRect> rects) const {
  const QRect bandLogical = logicalOf(band_, devicePixelRatio_);
  const qreal dpr = devicePixelRatio_;
  // The band's pixels drawn from its runs a strip at a time, so that no image of the whole band is ever made.
  const auto drawBand = [&](const QRect& r) {
    for (int top = r.top(); top <= r.bottom(); top += kPresentRows) {
      const QRect rows(QPoint(r.left(), top),
                       QPoint(r.right(), std::min(r.bottom(), top + kPresentRows - 1)));
      const QRect device = deviceOf(rows, dpr) & band_;
      if (strip_.width() < device.width() || strip_.height() < device.height()) {
        strip_ = QImage(std::max(strip_.width(), device.width()), std::max(strip_.height(), device.height()),
                        QImage::Format_RGB32);
      }
      render(strip_, device);
      painter.drawImage(QRectF(rows), strip_,
                        QRectF(rows.x() * dpr - device.x(), rows.y() * dpr - device.y(), rows.width() * dpr,
                               rows.height() * dpr));
    }
  };
  // A tick's repaint lies inside the band; a window's exposure may reach beyond it, to the background.
  const bool withinBand = !band_.isEmpty() && std::all_of(rects.begin(), rects.end(), [&](const QRect& r) {
    return bandLogical.contains(r);
  });
  if (!withinBand) {
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    for (const QRect& r : region.subtracted(QRegion(bandLogical)))
      painter.fillRect(r, background_);
    if (band_.isEmpty()) return;
  }
  // The rectangles cut to the band; no rectangle of the band lies in more than one of them.
  const auto inBand = [&](const auto& each) {
    for (const QRect& r : rects) {
      const QRect within = withinBand ? r : r & bandLogical;
      if (!within.isEmpty()) each(within);
    }
  };
  // Where the painter paints straight into an image of 32-bit pixels, one device pixel a logical one, the
  // band's pixels are written there without a strip between.
  if (const std::optional<QPoint> offset = directTarget(painter)) {
    auto& target = static_cast<QImage&>(*painter.paintEngine()->paintDevice());
    const QRect bounds = target.rect().translated(-*offset);
    inBand([&](const QRect& r) {
      const QRect device = r & band_ & bounds;
      if (device.isEmpty()) return;
      const QPoint at = device.topLeft() + *offset;
      render(target.bits() + at.y() * target.bytesPerLine() + at.x() * qsizetype{sizeof(QRgb)},
             target.bytesPerLine(), device);
    });
    return;
  }
  inBand(drawBand);
}

QImage SurfaceImage::windowImage() const {
  QImage window(windowSize_, QImage::Format_RGB32);
  window.fill(background_);
  if (!band_.isEmpty()) {
    QImage band(band_.size(), QImage::Format_RGB32);
    render(band, band_);
    QPainter p(&window);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(band_.topLeft(), band);
  }
  window.setDevicePixelRatio(devicePixelRatio_);
  return window;
}

}  // namespace vornal::desktop
