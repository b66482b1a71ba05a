// The surface drawn by difference against a full redraw: every console, a long seeded run of ticks with an
// operator moving the pointing, the gain and the switches, at several window sizes and device pixel ratios.
// After every tick the two images agree in every pixel, and every pixel that took a new colour lies in the
// region the surface asks to repaint.
#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "app/application.h"
#include "app/console_window.h"
#include "desktop/colors.h"
#include "desktop/layout_scale.h"
#include "desktop/surface_image.h"
#include "forms/operations.h"
#include "model/console.h"
#include "model/random_source.h"

using namespace vornal;
using namespace vornal::desktop;

namespace {

constexpr int kTicks = 700;

// Every line of the tick drawn in full over the last tick's image, pixel by pixel, in the lines' order.
void redraw(QImage& image, std::span<const forms::SurfaceLine> lines, const LayoutScale& layout, qreal dpr,
            const QPalette& palette) {
  const double k = layout.pixelsPerTwip() * dpr;
  const int pen = std::max(1, static_cast<int>(std::lround(layout.scale * dpr)));
  for (const forms::SurfaceLine& line : lines) {
    const QPointF from(layout.origin.x() * dpr + line.x1 * k, layout.origin.y() * dpr + line.y1 * k);
    const QPointF to(layout.origin.x() * dpr + line.x2 * k, layout.origin.y() * dpr + line.y2 * k);
    const QRect rect = axisLinePixels(from, to, pen) & image.rect();
    const QRgb colour = toQColor(line.color, palette).rgb();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = rect.left(); x <= rect.right(); ++x)
        row[x] = colour;
    }
  }
}

// One operator action now and then: the pointing, the video gain, interpolation and simulation.
void operate(Console& console, std::mt19937& random) {
  forms::Form& form = console.form;
  const ConsoleControls& c = console.controls;
  switch (std::uniform_int_distribution<int>(0, 11)(random)) {
    case 0:
    case 1:
      forms::operatorScroll(form, *c.HScroll1, std::uniform_int_distribution<int>(0, 288)(random));
      break;
    case 2:
      forms::operatorClick(form, *c.Command8);
      break;
    case 3:
      forms::operatorClick(form, *c.Command7);
      break;
    case 4:
      forms::operatorClick(form, *c.Check2);
      break;
    case 5:
      forms::operatorClick(form, *c.Check4);
      break;
    default:
      break;
  }
}

// Where a pixel took a new colour outside the repaint, as a message; empty where none did.
QString changeOutsideRepaint(const QImage& before, const QImage& after, const QRegion& repaint, qreal dpr) {
  for (int y = 0; y < after.height(); ++y) {
    const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
    const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
    for (int x = 0; x < after.width(); ++x) {
      const QPoint logical(static_cast<int>(std::floor(x / dpr)), static_cast<int>(std::floor(y / dpr)));
      if (was[x] != is[x] && !repaint.contains(logical)) return QString("pixel %1,%2").arg(x).arg(y);
    }
  }
  return {};
}

// A display of bars, as the beam display draws them: for each beam, its bar from the baseline up to its top
// in the bar's colour, then the rest up to the display's top in the beam's background, the first beam on
// the window's left edge and the last on its right one.
struct BarScript {
  const char* name;
  // Each beam's bar top (twips, 1000 the display's top, 4800 its baseline) and colours at a tick.
  float (*top)(int beam, int tick);
  forms::Color (*bar)(int beam, int tick);
  forms::Color (*background)(int beam, int tick);
};

constexpr int kBars = 289;
constexpr float kBarsWidth = 7600;

forms::Color yellowOrBlack(int beam, int) {
  return beam % 7 == 0 ? forms::kYellow : forms::kBlack;
}
forms::Color darkGreen(int, int) {
  return forms::kDarkGreen;
}

const BarScript kBarScripts[] = {
    {"growing", [](int beam, int tick) { return 4700.0f - 80.0f * static_cast<float>(tick) - 9.0f * beam; },
     yellowOrBlack, darkGreen},
    {"shrinking", [](int beam, int tick) { return 1100.0f + 80.0f * static_cast<float>(tick) + 9.0f * beam; },
     yellowOrBlack, darkGreen},
    {"colours change, heights stay", [](int beam, int) { return 1500.0f + 41.0f * static_cast<float>(beam); },
     [](int beam, int tick) { return (beam + tick) % 2 == 0 ? forms::kYellow : forms::kBlack; },
     [](int beam, int tick) { return beam == tick % kBars ? forms::kBrightGreen : forms::kDarkGreen; }},
    {"heights up and down by a pixel or a few",
     [](int beam, int tick) {
       return 3000.0f +
              static_cast<float>(((beam * 37 + tick * 11) % 9) - 4) * 7.0f * static_cast<float>(tick % 5);
     },
     yellowOrBlack,
     [](int beam, int tick) {
       return beam == 0 || beam == kBars - 1 || beam == tick % kBars ? forms::kBrightGreen
                                                                     : forms::kDarkGreen;
     }},
};

// Every line of the tick through a painter over the last tick's image, without antialiasing: a line along
// an axis as the pixels it covers, any other as a painter draws it.
void paintOver(QImage& image, std::span<const forms::SurfaceLine> lines, const LayoutScale& layout, qreal dpr,
               const QPalette& palette) {
  const double k = layout.pixelsPerTwip() * dpr;
  const int pen = std::max(1, static_cast<int>(std::lround(layout.scale * dpr)));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const forms::SurfaceLine& l : lines) {
    const QPointF from(layout.origin.x() * dpr + l.x1 * k, layout.origin.y() * dpr + l.y1 * k);
    const QPointF to(layout.origin.x() * dpr + l.x2 * k, layout.origin.y() * dpr + l.y2 * k);
    const QColor colour = toQColor(l.color, palette);
    if (l.x1 == l.x2 || l.y1 == l.y2) {
      p.fillRect(axisLinePixels(from, to, pen) & image.rect(), colour);
    } else {
      p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(from, to);
    }
  }
}

// The bars of a tick, each beam's from the baseline up to its top, then the rest up to the display's top.
std::vector<forms::SurfaceLine> barLines(int tick, float baseline = 4800) {
  std::vector<forms::SurfaceLine> lines;
  for (int beam = 0; beam < kBars; ++beam) {
    const float x = kBarsWidth * static_cast<float>(beam) / (kBars - 1);
    const float top = 1500.0f + static_cast<float>((beam * 53 + tick * 29) % 31) * 90.0f;
    lines.push_back({x, baseline, x, top + 1, (beam + tick) % 5 == 0 ? forms::kYellow : forms::kBlack});
    lines.push_back({x, top, x, 1000, beam == tick % kBars ? forms::kBrightGreen : forms::kDarkGreen});
  }
  return lines;
}

// Bars with other lines among them, a tick's paints in order.
using Paints = std::vector<std::vector<forms::SurfaceLine>>;
struct MixedScript {
  const char* name;
  Paints (*paints)(int tick);
};

const MixedScript kMixedScripts[] = {
    {"a line across the bars every other tick",
     [](int tick) {
       std::vector<forms::SurfaceLine> lines = barLines(tick);
       const float y = 2000.0f + 40.0f * static_cast<float>(tick);
       if (tick % 2 == 0) lines.push_back({0, y, kBarsWidth, y, forms::kBrightGreen});
       return Paints{lines};
     }},
    {"a line across the bars in a paint of its own",
     [](int tick) {
       const float y = 2000.0f + 40.0f * static_cast<float>(tick % 3);
       return Paints{barLines(tick), {{0, y, kBarsWidth, y, 0x000000FFu}}};
     }},
    {"some beams a span inside another",
     [](int tick) {
       std::vector<forms::SurfaceLine> lines = barLines(tick);
       // Every third beam's background over the whole display, then its bar short of both ends.
       for (std::size_t i = 0; i < lines.size(); i += 6) {
         const forms::SurfaceLine bar = lines[i];
         lines[i] = {bar.x1, 4800, bar.x1, 1000, lines[i + 1].color};
         lines[i + 1] = {bar.x1, 4600, bar.x1, bar.y2 + static_cast<float>(tick % 2) * 300, bar.color};
       }
       return Paints{lines};
     }},
    {"bar and background a few rows apart every other tick",
     [](int tick) {
       std::vector<forms::SurfaceLine> lines = barLines(tick);
       if (tick % 2 == 1) {
         for (std::size_t i = 0; i < lines.size(); i += 2)
           lines[i].y2 += 40;
       }
       return Paints{lines};
     }},
    {"the band grows above and below the bars",
     [](int tick) {
       std::vector<forms::SurfaceLine> lines = barLines(tick);
       if (tick == 10) lines.push_back({100, 400, 2000, 400, forms::kYellow});
       if (tick == 20) lines.push_back({3000, 5400, 3000, 5300, forms::kBlack});
       return Paints{lines};
     }},
    {"a slanted line now and then",
     [](int tick) {
       std::vector<forms::SurfaceLine> lines = barLines(tick);
       if (tick % 5 == 2) lines.push_back({0, 1200, kBarsWidth, 4500, forms::kYellow});
       return Paints{lines};
     }},
    {"bars drawn right to left",
     [](int tick) {
       std::vector<forms::SurfaceLine> lines = barLines(tick);
       for (std::size_t i = 0, j = lines.size() - 2; i < j; i += 2, j -= 2) {
         std::swap(lines[i], lines[j]);
         std::swap(lines[i + 1], lines[j + 1]);
       }
       return Paints{lines};
     }},
    {"a beam drawn twice, the second time lower",
     [](int tick) {
       std::vector<forms::SurfaceLine> lines = barLines(tick);
       const std::size_t i = 2 * static_cast<std::size_t>(tick % kBars);
       lines.push_back({lines[i].x1, 4800, lines[i].x1, 3001, forms::kYellow});
       lines.push_back({lines[i].x1, 3000, lines[i].x1, 1000, forms::kBrightGreen});
       return Paints{lines};
     }},
    {"a beam's background without its bar",
     [](int tick) {
       std::vector<forms::SurfaceLine> lines = barLines(tick);
       lines.erase(lines.begin() + 2 * (tick % kBars));
       return Paints{lines};
     }},
    {"the baseline moves",
     [](int tick) { return Paints{barLines(tick, 4800.0f - 70.0f * static_cast<float>(tick % 4))}; }},
};

// The window sizes and device pixel ratios the bar scripts run at, each script's rows named after both.
template <typename Script, std::size_t N>
void addBarRows(const Script (&scripts)[N]) {
  QTest::addColumn<int>("script");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<qreal>("dpr");
  const struct {
    QSize size;
    qreal dpr;
  } screens[] = {{QSize(640, 400), 1}, {QSize(333, 250), 1}, {QSize(500, 300), 1.5}, {QSize(320, 240), 2}};
  for (int script = 0; script < static_cast<int>(N); ++script) {
    for (const auto& screen : screens) {
      QTest::addRow("%s %dx%d dpr %g", scripts[script].name, screen.size.width(), screen.size.height(),
                    screen.dpr)
          << script << screen.size << screen.dpr;
    }
  }
}

// A surface beside a reference image of the same window, bars across its whole width: the last one in the
// last pixel column, the first in the first, the display's top (twips) two pixels below the window's.
struct BarWindow {
  BarWindow(QSize size, qreal dpr, float topTwips)
      : dpr(dpr),
        device(static_cast<int>(std::ceil(size.width() * dpr)),
               static_cast<int>(std::ceil(size.height() * dpr))),
        reference(device, QImage::Format_RGB32) {
    layout.scale = (size.width() - 0.5) / kBarsWidth * kTwipsPerPixel;
    layout.origin = QPointF(0, 2 - topTwips * layout.pixelsPerTwip());
    const QColor background(0x80, 0x80, 0x80);
    surface.reset(device, dpr, background);
    reference.fill(background);
  }
  // Paints the lines on both, the reference as drawn by draw; what went wrong, empty where nothing did.
  template <typename Draw>
  QString paint(std::span<const forms::SurfaceLine> lines, Draw draw) {
    const QImage before = reference;
    draw(reference, lines, layout, dpr, palette);
    const SurfaceChange change = surface.paint(lines, layout, palette);
    if (surface.windowImage() != reference) return "the images differ";
    const QString outside = changeOutsideRepaint(before, reference, change.repaintRegion(), dpr);
    return outside.isEmpty() ? QString() : outside + " changed outside the repaint";
  }

  const QPalette palette;
  qreal dpr;
  QSize device;
  LayoutScale layout;
  SurfaceImage surface;
  QImage reference;
};

}  // namespace

class SurfaceImageTest : public QObject {
  Q_OBJECT

 private slots:
  void sameAsAFullRedraw_data() {
    QTest::addColumn<int>("configuration");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("dpr");
    const struct {
      const char* name;
      ArrayConfiguration configuration;
    } consoles[] = {{"conformal", ArrayConfiguration::conformal},
                    {"circular", ArrayConfiguration::circular},
                    {"illumination", ArrayConfiguration::illumination}};
    const struct {
      QSize size;
      qreal dpr;
    } screens[] = {
        {QSize(1920, 1080), 1}, {QSize(1024, 600), 1}, {QSize(1280, 800), 1.5}, {QSize(960, 540), 2}};
    for (const auto& console : consoles) {
      for (const auto& screen : screens) {
        QTest::addRow("%s %dx%d dpr %g", console.name, screen.size.width(), screen.size.height(), screen.dpr)
            << static_cast<int>(console.configuration) << screen.size << screen.dpr;
      }
    }
  }

  void sameAsAFullRedraw() {
    QFETCH(int, configuration);
    QFETCH(QSize, size);
    QFETCH(qreal, dpr);
    RandomSource source(7);
    Application application(source);
    openConsole(application, static_cast<ArrayConfiguration>(configuration));
    Console& console = *application.console;
    Timer1_Timer(console);

    const QPalette palette;
    const LayoutScale layout = fitLayout(size, layoutExtent(console.form));
    const QSize device(static_cast<int>(std::ceil(size.width() * dpr)),
                       static_cast<int>(std::ceil(size.height() * dpr)));
    const QColor background = toQColor(console.form.backColor, palette);
    SurfaceImage surface;
    surface.reset(device, dpr, background);
    QImage reference(device, QImage::Format_RGB32);
    reference.fill(background);

    std::mt19937 operatorRandom(11);
    for (int tick = 0; tick < kTicks; ++tick) {
      if (tick % 3 == 0) operate(console, operatorRandom);
      Timer2_Timer(console);
      const QImage before = reference;
      redraw(reference, console.form.surface.lines, layout, dpr, palette);
      const SurfaceChange change = surface.paint(console.form.surface.lines, layout, palette);
      const QRegion repaint = change.repaintRegion();

      const QImage drawn = surface.windowImage();
      if (drawn != reference) QFAIL(qPrintable(QString("the images differ after tick %1").arg(tick)));
      for (int y = 0; y < device.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        if (std::memcmp(was, is, static_cast<std::size_t>(device.width()) * sizeof(QRgb)) == 0) continue;
        for (int x = 0; x < device.width(); ++x) {
          if (was[x] == is[x]) continue;
          const QPoint logical(static_cast<int>(std::floor(x / dpr)), static_cast<int>(std::floor(y / dpr)));
          if (!repaint.contains(logical) || !change.changed.contains(logical)) {
            QFAIL(qPrintable(
                QString("tick %1: pixel %2,%3 changed outside the repaint").arg(tick).arg(x).arg(y)));
          }
        }
      }
    }
  }

  // What present draws over a region is the window's image there, and nothing outside it: into a painter's
  // image straight (one device pixel a logical one, moved by whole pixels) or through a strip (scaled).
  void presentDrawsTheRegionOnly_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("RGB32") << int(QImage::Format_RGB32) << qreal(1) << QPoint(0, 0);
    QTest::newRow("RGB32 moved") << int(QImage::Format_RGB32) << qreal(1) << QPoint(7, 3);
    QTest::newRow("ARGB32 premultiplied")
        << int(QImage::Format_ARGB32_Premultiplied) << qreal(1) << QPoint(0, 0);
    QTest::newRow("RGB16, through a strip") << int(QImage::Format_RGB16) << qreal(1) << QPoint(0, 0);
    QTest::newRow("dpr 2, through a strip") << int(QImage::Format_RGB32) << qreal(2) << QPoint(0, 0);
  }
  void presentDrawsTheRegionOnly() {
    QFETCH(int, format);
    QFETCH(qreal, dpr);
    QFETCH(QPoint, offset);
    RandomSource source(3);
    Application application(source);
    openConsole(application, ArrayConfiguration::conformal);
    Console& console = *application.console;
    Timer1_Timer(console);
    const QPalette palette;
    const QSize size(800, 600);
    const LayoutScale layout = fitLayout(size, layoutExtent(console.form));
    const QSize device(static_cast<int>(size.width() * dpr), static_cast<int>(size.height() * dpr));
    SurfaceImage surface;
    surface.reset(device, dpr, QColor(0x80, 0x80, 0x80));
    QRegion repaint;
    for (int tick = 0; tick < 30; ++tick) {
      Timer2_Timer(console);
      repaint = surface.paint(console.form.surface.lines, layout, palette).repaintRegion();
    }
    QVERIFY(!repaint.isEmpty());
    const QRect band(QPointF(surface.band().topLeft()).toPoint() / dpr, surface.band().size() / dpr);
    // The last tick's cells, a block across the band's edge and one wholly outside it.
    const QRegion region = repaint.united(QRect(band.left() - 5, band.top() + 10, 40, 30))
                               .united(QRect(band.left() + 20, band.bottom() + 20, 15, 10));

    const QColor marker(0x12, 0x34, 0x56);
    QImage target(device + QSize(16, 16) * dpr, static_cast<QImage::Format>(format));
    target.setDevicePixelRatio(dpr);
    target.fill(marker);
    QImage expected = target;
    {
      QPainter p(&target);
      p.translate(offset);
      surface.present(p, region);
    }
    {
      QPainter p(&expected);
      p.translate(offset);
      p.setClipRegion(region);
      p.drawImage(QPoint(0, 0), surface.windowImage());
    }
    QCOMPARE(target, expected);
  }

  // Bars that grow, shrink, change colour only, or move by a pixel, the edge columns among them: what the
  // surface keeps is a full redraw's after every tick, and every pixel that took a new colour is repainted.
  void barsAsAFullRedrawDrawsThem_data() { addBarRows(kBarScripts); }
  void barsAsAFullRedrawDrawsThem() {
    QFETCH(int, script);
    QFETCH(QSize, size);
    QFETCH(qreal, dpr);
    const BarScript& bars = kBarScripts[script];
    BarWindow window(size, dpr, 1000);
    for (int tick = 0; tick < 30; ++tick) {
      std::vector<forms::SurfaceLine> lines;
      for (int beam = 0; beam < kBars; ++beam) {
        const float x = kBarsWidth * static_cast<float>(beam) / (kBars - 1);
        const float top = std::clamp(bars.top(beam, tick), 1000.0f, 4800.0f);
        lines.push_back({x, 4800, x, top + 1, bars.bar(beam, tick)});
        lines.push_back({x, top, x, 1000, bars.background(beam, tick)});
      }
      const QString fault = window.paint(lines, redraw);
      QVERIFY2(fault.isEmpty(), qPrintable(QString("tick %1: %2").arg(tick).arg(fault)));
    }
    // The edge columns were drawn.
    QVERIFY(window.surface.band().left() == 0);
    QVERIFY(window.surface.band().right() == window.device.width() - 1);
  }

  // Bars with other lines in their columns, over them or between their ticks, the band growing under them
  // and bars whose rows move: after every paint the surface is what a painter draws on the whole window,
  // and every pixel that took a new colour is repainted.
  void barsAmongOtherLinesAsAFullRedrawDrawsThem_data() { addBarRows(kMixedScripts); }
  void barsAmongOtherLinesAsAFullRedrawDrawsThem() {
    QFETCH(int, script);
    QFETCH(QSize, size);
    QFETCH(qreal, dpr);
    // The display's top lower in the window, so that lines above it grow the band.
    BarWindow window(size, dpr, 300);
    for (int tick = 0; tick < 30; ++tick) {
      for (const std::vector<forms::SurfaceLine>& lines : kMixedScripts[script].paints(tick)) {
        const QString fault = window.paint(lines, paintOver);
        QVERIFY2(fault.isEmpty(), qPrintable(QString("tick %1: %2").arg(tick).arg(fault)));
      }
    }
  }

  // Lines of any slope, through a painter: what the surface keeps is what a painter draws on a whole
  // window, and every pixel that took a new colour is repainted.
  void slantedLinesAsAPainterDrawsThem_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("dpr 1") << qreal(1);
    QTest::newRow("dpr 2") << qreal(2);
  }
  void slantedLinesAsAPainterDrawsThem() {
    QFETCH(qreal, dpr);
    const QPalette palette;
    const QSize size(400, 300);
    const LayoutScale layout = fitLayout(size, QSizeF(6000, 4500));
    const QSize device(static_cast<int>(size.width() * dpr), static_cast<int>(size.height() * dpr));
    const QColor background(0x80, 0x80, 0x80);
    SurfaceImage surface;
    surface.reset(device, dpr, background);
    QImage reference(device, QImage::Format_RGB32);
    reference.fill(background);
    const forms::Color colours[] = {forms::kYellow, forms::kBlack, 0x0000FF00u, 0x00008000u};

    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(0, 6000), y(0, 4500);
    for (int tick = 0; tick < 40; ++tick) {
      std::vector<forms::SurfaceLine> lines;
      for (int i = 0; i < 12; ++i) {
        const float x1 = x(random), y1 = y(random);
        const int kind = i % 3;  // vertical, horizontal, slanted
        const float x2 = kind == 0 ? x1 : x(random), y2 = kind == 1 ? y1 : y(random);
        lines.push_back({x1, y1, x2, y2, colours[(tick + i) % 4]});
      }
      const QImage before = reference;
      paintOver(reference, lines, layout, dpr, palette);
      const SurfaceChange change = surface.paint(lines, layout, palette);
      const QRegion repaint = change.repaintRegion();
      QVERIFY2(surface.windowImage() == reference,
               qPrintable(QString("the images differ after tick %1").arg(tick)));
      for (int py = 0; py < device.height(); ++py) {
        for (int px = 0; px < device.width(); ++px) {
          if (before.pixel(px, py) == reference.pixel(px, py)) continue;
          const QPoint logical(static_cast<int>(std::floor(px / dpr)),
                               static_cast<int>(std::floor(py / dpr)));
          QVERIFY2(repaint.contains(logical),
                   qPrintable(QString("tick %1: %2,%3").arg(tick).arg(px).arg(py)));
        }
      }
    }
  }
};

QTEST_MAIN(SurfaceImageTest)
#include "surface_image_test.moc"
