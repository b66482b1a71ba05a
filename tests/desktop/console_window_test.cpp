// The program's windows as the operator meets them, on the offscreen platform: the selector, each console,
// its layout at two window sizes, its buttons' colours, the display click and the pointing keys.
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/application.h"
#include "app/console_window.h"
#include "desktop/control_widgets.h"
#include "desktop/desktop_host.h"
#include "desktop/history_window.h"
#include "desktop/look.h"
#include "forms/operations.h"
#include "model/random_source.h"

using namespace vornal;
using namespace vornal::desktop;

namespace {

// The console's layout covers 12030 x 8655 twips: the border strips' right edge and bottom.
constexpr double kConsoleWidth = 12030;
constexpr double kConsoleHeight = 8655;

// The placement the tests expect: ppt is pixels per twip and origin is the layout's top left
// corner in window pixels, so a layout point lies at origin + twips * ppt.
struct Scaled {
  double ppt;
  QPointF origin;
};

// Works the placement out apart from the window's own layoutScale(), so that the two can disagree.
// The layout is 802 x 577 units of 15 twips; the smaller ratio fits it whole and the space left
// over is split evenly. At 1920 x 1080 the height decides: 1080 / 577 gives a scale of about 1.87,
// a ppt of about 0.125 and side margins of about 209 pixels.
Scaled scaledFor(QSize window) {
  const double scale =
      std::min(window.width() / (kConsoleWidth / 15), window.height() / (kConsoleHeight / 15));
  const double ppt = scale / 15;
  return {ppt,
          QPointF((window.width() - kConsoleWidth * ppt) / 2, (window.height() - kConsoleHeight * ppt) / 2)};
}

// The colour a widget shows at a point of its own (logical) pixels, on any screen's pixel ratio.
QRgb pixelOf(QWidget* widget, QPoint at) {
  const QImage image = widget->grab().toImage();
  const qreal dpr = image.devicePixelRatio();
  // The alpha byte is forced to opaque so that the result compares equal to a qRgb() value.
  return image.pixel(QPoint(int(at.x() * dpr), int(at.y() * dpr))) | 0xFF000000u;
}

// The colour that covers most of a widget: a button's face whatever its caption and bevel.
QRgb faceOf(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  QHash<QRgb, int> count;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      ++count[image.pixel(x, y) | 0xFF000000u];
  }
  // Starts from 0, which no counted colour can equal because each carries full alpha;
  // count.value(face) is then 0 and the first colour met takes its place. Of two equally common
  // colours, the one met first stays.
  QRgb face = 0;
  for (auto it = count.begin(); it != count.end(); ++it) {
    if (it.value() > count.value(face)) face = it.key();
  }
  return face;
}

// A key goes down on a widget and comes up wherever the focus then is, as on a keyboard.
void pressAndRelease(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(widget, key, modifiers);
  // The press may move the focus, so the target is looked up only now. Some widget must hold the
  // focus at this point, since focusWidget() is null otherwise.
  QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

class ConsoleWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<RandomSource> random;
  std::unique_ptr<Application> application;
  std::unique_ptr<DesktopHost> host;

  // A console must have been opened before this is dereferenced, so widget() and control() belong
  // after open() or a choice made in the selector.
  FormWindow* console() const { return host->consoleWindow(); }
  QWidget* widget(const char* name) const { return console()->widgetOf(name); }
  // The model's side of a control, where widget() gives the Qt side. Tests that read both check
  // that the host carries a change from one to the other.
  forms::Control& control(const char* name) const { return application->console->form.at(name); }

  void start() {
    // Built afresh with a fixed value, so no test depends on how much of the random source an
    // earlier one has used.
    random = std::make_unique<RandomSource>(7);
    application = std::make_unique<Application>(*random);
    host = std::make_unique<DesktopHost>(*application);
    host->showSelector();
    QVERIFY(QTest::qWaitForWindowExposed(host->selectorWindow()));
  }

  // The label is the selector's control for a console: Label6 opens the conformal one, Label4 the
  // circular one and Label7 the illumination one, as the rows of selectorOpensTheConsole_data()
  // show.
  void open(const char* label) {
    start();
    QTest::mouseClick(host->selectorWindow()->widgetOf(label), Qt::LeftButton);
    QVERIFY(console());
    QVERIFY(QTest::qWaitForWindowExposed(console()));
    console()->stopTimers();  // the tests tick the console themselves
  }

  // The first clock tick: the start-up parameters point the console at 144 and focus the scroll bar.
  void firstSecond() {
    // Calls the handler of Timer1 by hand through the window's dispatch(), since open() has
    // stopped the real timer.
    console()->dispatch([this] { Timer1_Timer(*application->console); });
  }

  void resize(QSize size) {
    // The console opens maximised, so it is put back to normal before a size is asked for. The new
    // size can arrive with later events, hence the comparison that retries.
    console()->showNormal();
    console()->resize(size);
    QTRY_COMPARE(console()->size(), size);
  }

 private slots:
  void initTestCase() {
    setUpLook(*qApp);
    // Tests close their windows while the same QApplication goes on to the next one; without this,
    // closing the last window would ask it to quit.
    qApp->setQuitOnLastWindowClosed(false);
  }
  void cleanup() {
    // QtTest calls this after each data row as well, so rows share no console. The order undoes
    // that of start(): the host was built on the application, and the application on the random
    // source.
    host.reset();
    application.reset();
    random.reset();
  }

  // The selector's first choice (top) has the focus as the window opens: the keys act before any Tab.
  void selectorKeysActFromTheStart_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("windows");
    QTest::newRow("Return") << QList<int>{Qt::Key_Return} << "Form3";
    QTest::newRow("Space") << QList<int>{Qt::Key_Space} << "Form3";
    // One step down from the circular choice reaches the illumination console, Form4; one step up
    // from it wraps round to the conformal console, Form2.
    QTest::newRow("Down, Return") << QList<int>{Qt::Key_Down, Qt::Key_Return} << "Form4";
    QTest::newRow("Up, Return") << QList<int>{Qt::Key_Up, Qt::Key_Return} << "Form2";
  }
  void selectorKeysActFromTheStart() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, windows);
    start();
    FormWindow* selector = host->selectorWindow();
    selector->activateWindow();
    // A widget has the keyboard focus only while its window is active, so the focus is not
    // examined before the activation has arrived.
    QVERIFY(QTest::qWaitForWindowActive(selector));
    QCOMPARE(QApplication::focusWidget(), selector->widgetOf("Label4"));  // the circular console's, on top
    // The focus is looked up again for each key, because Down or Up moves it to another label
    // before Return is sent.
    for (int key : keys)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(console());
    QCOMPARE(QString::fromStdString(application->windows()), windows);
  }

  void selectorOpensTheConsole_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("waitCaption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("windows");
    QTest::newRow("conformal") << "Label6"
                               << "BASE CONFORME >>ATTENDERE CARICA MATRICI"
                               << "PROGETTO VORNAL PER BASE CONFORME "
                               << "Form2";
    QTest::newRow("circular") << "Label4"
                              << "BASE CIRCOLARE >>ATTENDERE CARICA MATRICI"
                              << "PROGETTO VORNAL PER BASE CIRCOLARE "
                              << "Form3";
    QTest::newRow("illumination") << "Label7"
                                  << "BASE D'ILLUMINAZIONE >>ATTENDERE CARICA MATRICI"
                                  << "PROGETTO VORNAL PER BASE D'ILLUMINAZIONE "
                                  << "Form4";
  }
  void selectorOpensTheConsole() {
    QFETCH(QString, label);
    QFETCH(QString, waitCaption);
    QFETCH(QString, title);
    QFETCH(QString, windows);
    start();
    // Opening a console ends in the selector's deletion. The QPointer then turns null, where a
    // plain pointer would be left dangling for the checks below.
    QPointer<FormWindow> selector = host->selectorWindow();
    QCOMPARE(selector->width(), 1920);  // maximised on the 1920 x 1080 screen
    QCOMPARE(selector->height(), 1080);
    auto* labelWidget = qobject_cast<QLabel*>(selector->widgetOf(label.toLatin1().constData()));
    // The wait caption is on the screen before the tables are built: the hook runs just before the build.
    QString shownWhileLoading;
    int widthWhileLoading = 0;
    // The host's own hook is kept and called first in the replacement, so the caption is painted
    // as usual before the label is read. The replacement refers to locals of this test and must
    // not run after it returns; the click below is where it is expected to run.
    const auto paintCaption = application->waitCaptionShown;
    application->waitCaptionShown = [&] {
      paintCaption();
      QVERIFY(!application->console);
      shownWhileLoading = labelWidget->text();
      widthWhileLoading = labelWidget->width();
    };
    QTest::mouseClick(labelWidget, Qt::LeftButton);
    QCOMPARE(shownWhileLoading, waitCaption);
    // The label has to widen for the longer wait caption, or the end of the text would be cut off
    // while the tables load.
    QVERIFY(widthWhileLoading >= QFontMetrics(labelWidget->font()).horizontalAdvance(waitCaption));

    QVERIFY(console());
    QCOMPARE(console()->windowTitle(), title);
    QVERIFY(console()->isVisible());
    QCOMPARE(console()->size(), QSize(1920, 1080));
    QCOMPARE(QString::fromStdString(application->windows()), windows);
    QCOMPARE(host->selectorWindow(), nullptr);
    // The selector may be hidden first and deleted later, so either state passes here; the next
    // check waits for the deletion itself.
    QVERIFY(!selector || !selector->isVisible());
    QTRY_VERIFY(selector.isNull());
    // The clock and the range readouts' clearing run on their own timers; the processing tick is paced.
    QCOMPARE(console()->findChild<QTimer*>("Timer1")->interval(), 1000);
    QCOMPARE(console()->findChild<QTimer*>("Timer3")->interval(), 100);
    QCOMPARE(console()->findChild<QTimer*>("Timer4")->interval(), 60000);
    QVERIFY(console()->findChild<QTimer*>("Timer1")->isActive());
    // This test does not go through open(), so the real timers are running; the readout is given
    // up to five seconds to show its first value.
    QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<QLabel*>(widget("Label6"))->text(), QString("   0'"), 5000);
  }

  // A point of Frame6 left of its scroll bar, inside the border.
  QPoint insideFrame6() const {
    // At about 0.125 pixels a twip, 70 twips come to 8 whole pixels from the frame's left edge at
    // 1920 x 1080.
    return QPoint(int(70 * console()->layoutScale().pixelsPerTwip()), widget("Frame6")->height() / 2);
  }

  void buttonColoursWhilePressed_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("buttonFace");  // the layout gives it the default colour, else light grey
    QTest::addColumn<bool>("cyanAfter");   // its click turns it cyan again after the release's grey
    QTest::addColumn<QString>("field");    // what its click changes
    QTest::addColumn<double>("value");
    QTest::newRow("Calcolo") << "Command1" << false << false << "Label7" << 0.0;
    // Starting from 750, G.video + divides and gives about 681.82. The state holds a float, so the
    // expected value is rounded to float first; the plain double would differ by more than
    // QCOMPARE tolerates between doubles.
    QTest::newRow("G.video +") << "Command8" << false << true << "videoGain" << double(float(750 / 1.1));
    QTest::newRow("Fz -") << "Command3" << true << true << "fzLevel" << double(float(1200 * 1.05));
  }
  void buttonColoursWhilePressed() {
    QFETCH(QString, button);
    QFETCH(bool, buttonFace);
    QFETCH(bool, cyanAfter);
    QFETCH(QString, field);
    QFETCH(double, value);
    open("Label6");
    firstSecond();
    QWidget* w = widget(button.toLatin1().constData());
    const QRgb atLoad = buttonFace ? w->palette().color(QPalette::Button).rgb() : qRgb(0xC0, 0xC0, 0xC0);
    QCOMPARE(faceOf(w), atLoad);
    // Press and release are sent separately so that the face can be read while the button is still
    // held down.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    QCOMPARE(faceOf(w), qRgb(0x00, 0xFF, 0xFF));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    QCOMPARE(faceOf(w), cyanAfter ? qRgb(0x00, 0xFF, 0xFF) : qRgb(0xC0, 0xC0, 0xC0));
    // The click ran, after the release moved the focus to the pointing.
    const ConsoleState& state = application->console->state;
    // The value column counts only for the two stepping buttons. For Command1 it is a filler, and
    // the proof that its click ran is a caption in Label7.
    if (field == "videoGain") QCOMPARE(double(state.videoGain), value);
    if (field == "fzLevel") QCOMPARE(double(state.fzLevel), value);
    if (field == "Label7") QVERIFY(!control("Label7").caption.empty());
    // The release gives the focus back to the pointing, and its frame lights up.
    QCOMPARE(QApplication::focusWidget(), widget("HScroll1"));
    QCOMPARE(pixelOf(widget("Frame6"), insideFrame6()), qRgb(0x00, 0xFF, 0xFF));
  }

  void graphicalCheckLooksPressedWhileOn() {
    open("Label6");
    // A check box drawn as a button: the widget has to be a checkable QPushButton, and its checked
    // state follows the model's value, which is 1 while it is on. For another widget class the
    // cast gives null, so the pointer is tested before use.
    auto* check = qobject_cast<QPushButton*>(widget("Check1"));
    QVERIFY(check && check->isCheckable());
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(control("Check1").value, 1);
    QVERIFY(check->isChecked());
    QCOMPARE(faceOf(check), qRgb(0x00, 0xFF, 0xFF));
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!check->isChecked());
  }

  void layoutScalesWithTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("twips");   // in the window's client area
    QTest::addColumn<double>("points");  // the font's size, 0 for none to check
    const struct {
      const char* name;
      QRectF twips;
      double points;
    } controls[] = {
        {"Frame1", {600, 5640, 10755, 3000}, 0},    {"Frame10", {720, 200, 1800, 900}, 9.6},
        {"Label1", {920, 570, 1000, 400}, 13.8},    {"Combo2", {960, 6290, 1215, 360}, 9.6},
        {"HScroll1", {4032, 6290, 2535, 375}, 0},   {"Command14", {8448, 7080, 1215, 615}, 9.6},
        {"Command1", {3940, 7860, 1200, 375}, 7.8}, {"Label7", {7795, 560, 735, 300}, 7.8},
    };
    // The height decides the scale at both sizes: for the smaller one 600 / 577 is about 1.04
    // while 1024 / 802 is about 1.28. Both therefore leave margins at the sides, which the
    // expected origin has to include.
    for (QSize size : {QSize(1920, 1080), QSize(1024, 600)}) {
      for (const auto& c : controls) {
        QTest::addRow("%dx%d %s", size.width(), size.height(), c.name)
            << size << c.name << c.twips << c.points;
      }
    }
  }
  void layoutScalesWithTheWindow() {
    QFETCH(QSize, size);
    QFETCH(QString, name);
    QFETCH(QRectF, twips);
    QFETCH(double, points);
    open("Label6");
    resize(size);
    const Scaled s = scaledFor(size);
    QWidget* w = widget(name.toLatin1().constData());
    // The table's twips count from the window's client area, so the offsets of any parents between
    // the control and the window are added up before comparing.
    const QPoint at = w->mapTo(console(), QPoint(0, 0));
    // One pixel of difference is allowed here and below, because the widgets' geometry is in whole
    // pixels and the expected value is not.
    QVERIFY2(qAbs(at.x() - (s.origin.x() + twips.x() * s.ppt)) <= 1, qPrintable(QString::number(at.x())));
    QVERIFY2(qAbs(at.y() - (s.origin.y() + twips.y() * s.ppt)) <= 1, qPrintable(QString::number(at.y())));
    QVERIFY(qAbs(w->width() - twips.width() * s.ppt) <= 1);
    QVERIFY(qAbs(w->height() - twips.height() * s.ppt) <= 1);
    // Points become pixels at 4/3, then grow with the layout, whose scale is ppt * 15: 9.6 points
    // are 12.8 pixels at scale 1 and about 24 at 1920 x 1080.
    if (points > 0) QVERIFY(qAbs(QFontInfo(w->font()).pixelSize() - points * 4 / 3 * s.ppt * 15) <= 1);
  }

  void captionsFitTheirControls_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QSize>("size");
    for (const char* label : {"Label6", "Label4", "Label7"}) {
      for (QSize size : {QSize(1920, 1080), QSize(1024, 600), QSize(3840, 2160)}) {
        QTest::addRow("%s %dx%d", qPrintable(QString::fromLatin1(label)), size.width(), size.height())
            << label << size;
      }
    }
  }
  void captionsFitTheirControls() {
    QFETCH(QString, label);
    QFETCH(QSize, size);
    open(label.toLatin1().constData());
    resize(size);
    // Goes through the model's own list, so a control added to a form is checked without a row in
    // a table. A control without a widget or without a caption has nothing to measure.
    for (const auto& c : application->console->form.controls()) {
      QWidget* w = console()->widgetOf(c->name);
      if (!w || c->caption.empty()) continue;
      const QString caption = QString::fromStdString(c->caption);
      const QFontMetrics fm(w->font());
      QSize needed;
      switch (c->kind) {
        case forms::ControlKind::commandButton:
        case forms::ControlKind::checkBox: {
          // Inside the bevel (or beside the box), wrapped as the caption is painted.
          const QRect room = w->rect().adjusted(4, 4, -4, -4);
          // The caption is wrapped to the width of room, but the rectangle returned can be larger
          // than room when a long word or the number of lines does not fit. The comparison after
          // the switch is with the widget's full size.
          needed = fm.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption)
                       .size();
          // A check box that is not drawn as a button also needs space for its box, counted as
          // half the control's height.
          if (!c->graphical) needed.rwidth() += w->height() / 2;
          break;
        }
        case forms::ControlKind::frame:
          // One font height is added to the caption's width as a margin at its ends.
          needed = QSize(fm.size(Qt::TextShowMnemonic, caption).width() + fm.height(), fm.height());
          break;
        case forms::ControlKind::label:
          // Measured as a single line: a label whose caption would have to wrap is reported as too
          // narrow.
          needed = QSize(fm.horizontalAdvance(caption), fm.height());
          break;
        default:
          // Goes on with the next control rather than leaving the switch, because needed has not
          // been set for this kind.
          continue;
      }
      QVERIFY2(needed.width() <= w->width() && needed.height() <= w->height(),
               qPrintable(QString("%1 \"%2\" needs %3x%4, has %5x%6")
                              .arg(c->name.c_str(), caption)
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(w->width())
                              .arg(w->height())));
    }
  }

  // No glyph of a label is cut, on every screen the console is made for at every scale the desktop gives
  // it: the ink of its text, descenders and commas' tails included, lies inside the label's border, drawn
  // where the label draws it (at the top left, wrapped where the label wraps).
  void labelInkInsideItsBorder_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QSize>("size");
    for (const char* label : {"Label6", "Label4", "Label7"}) {
      for (QSize screen : {QSize(1024, 600), QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160)}) {
        for (double scale : {1.0, 1.5, 2.0}) {
          const QSize size(int(screen.width() / scale), int(screen.height() / scale));
          QTest::addRow("%s %dx%d@%.1f", label, screen.width(), screen.height(), scale) << label << size;
        }
      }
    }
  }
  void labelInkInsideItsBorder() {
    QFETCH(QString, label);
    QFETCH(QSize, size);
    open(label.toLatin1().constData());
    // The window's least size follows its screen, larger here than the one the size stands for.
    console()->setMinimumSize(0, 0);
    resize(size);
    firstSecond();
    const double scale = scaledFor(size).ppt * 15;
    QStringList cut;
    for (const auto& c : application->console->form.controls()) {
      auto* w = dynamic_cast<LabelWidget*>(console()->widgetOf(c->name));
      if (!w || !w->isVisible() || onlyDraws(w) || !c->captionAnchors.empty()) continue;
      const QString caption = w->text();
      if (caption.trimmed().isEmpty()) continue;
      const QFontMetricsF fm(w->font());
      const double inset = c->bordered ? std::max(1.0, std::round(scale)) * 2 : 0;
      const QRectF room = QRectF(w->rect()).adjusted(inset, inset, -inset, -inset);
      QRectF ink = fm.tightBoundingRect(caption.trimmed());
      ink.translate(room.left() + fm.horizontalAdvance(caption.left(caption.indexOf(caption.trimmed()))),
                    room.top() + fm.ascent());
      // A wrapped caption's last line holds the lowest ink; its widest line the rightmost.
      if (!c->autoSize) {
        const QRectF lines = fm.boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
        ink.setBottom(ink.bottom() + lines.height() - fm.height());
        ink.setRight(std::min(ink.right(), room.left() + lines.width()));
      }
      if (!room.contains(ink))
        cut << QString("%1 \"%2\" ink %3,%4 to %5,%6 in %7x%8")
                   .arg(c->name.c_str(), caption)
                   .arg(ink.left(), 0, 'f', 1)
                   .arg(ink.top(), 0, 'f', 1)
                   .arg(ink.right(), 0, 'f', 1)
                   .arg(ink.bottom(), 0, 'f', 1)
                   .arg(room.width())
                   .arg(room.height());
    }
    // A frame's caption, on its top edge: inside the frame, clear of the controls in it, and drawn down to
    // the bottom of its ink (the caption's own box must not clip its descenders).
    const auto pixels = [scale](double design) { return std::max(1.0, double(std::lround(design * scale))); };
    for (const auto& c : application->console->form.controls()) {
      auto* w = dynamic_cast<FrameWidget*>(console()->widgetOf(c->name));
      if (!w || !w->isVisible() || c->caption.empty()) continue;
      const QString caption = QString::fromStdString(c->caption).remove(QLatin1Char('&'));
      const QFontMetricsF fm(w->font());
      const QRectF ink = fm.tightBoundingRect(caption).translated(pixels(6) + pixels(1), fm.ascent());
      QStringList over;
      for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && QRectF(child->geometry()).intersects(ink)) over << child->objectName();
      }
      // The caption drawn alone, unclipped, where the frame draws it: the frame must show its lowest row.
      const QImage image = w->grab().toImage();
      const double dpr = image.devicePixelRatio();
      QImage alone(image.size(), QImage::Format_RGB32);
      alone.setDevicePixelRatio(dpr);
      alone.fill(Qt::white);
      {
        QPainter painter(&alone);
        painter.setFont(w->font());
        painter.setPen(Qt::black);
        painter.drawText(QRectF(pixels(6) + pixels(1), 0, w->width(), w->height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextShowMnemonic,
                         QString::fromStdString(c->caption));
      }
      // Down to a row below the ink, above any control in the frame.
      int rows = int(std::ceil((ink.bottom() + 1) * dpr));
      for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect box = child->geometry();
        if (child->isVisible() && box.right() >= ink.left() && box.left() <= ink.right())
          rows = std::min(rows, int(box.top() * dpr));
      }
      const auto lowestInk = [&ink, dpr, rows](const QImage& picture) {
        int lowest = -1;
        for (int y = 0; y < std::min(rows, picture.height()); ++y) {
          for (int x = int(ink.left() * dpr);
               x < std::min(picture.width(), int(std::ceil(ink.right() * dpr))); ++x) {
            if (qGray(picture.pixel(x, y)) < 128) lowest = y;
          }
        }
        return lowest;
      };
      const int lowest = lowestInk(image);
      const int whole = lowestInk(alone);
      const bool drawnWhole = lowest >= whole;
      if (!QRectF(w->rect()).contains(ink) || !over.isEmpty() || !drawnWhole)
        cut << QString("%1 \"%2\" ink %3,%4 to %5,%6 in %7x%8, drawn to row %9 of %10, under %11")
                   .arg(c->name.c_str(), caption)
                   .arg(ink.left(), 0, 'f', 1)
                   .arg(ink.top(), 0, 'f', 1)
                   .arg(ink.right(), 0, 'f', 1)
                   .arg(ink.bottom(), 0, 'f', 1)
                   .arg(w->width())
                   .arg(w->height())
                   .arg(lowest)
                   .arg(whole)
                   .arg(over.join(QLatin1Char(',')));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
  }

  void displayClickPoints_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("beam");  // where the click lands, in columns
    QTest::addColumn<int>("pointed");
    QTest::newRow("conformal, column 150") << "Label6" << QSize(1920, 1080) << 150.0 << 150;
    QTest::newRow("conformal, small window") << "Label6" << QSize(1024, 600) << 171.2 << 171;
    // A click outside the sector is held to its nearest end: column 20 gives 96 and column 250
    // gives 192. The illumination sector begins at 16, so there column 2 gives 16.
    QTest::newRow("conformal, left of the sector") << "Label6" << QSize(1920, 1080) << 20.0 << 96;
    QTest::newRow("conformal, right of the sector") << "Label6" << QSize(1920, 1080) << 250.0 << 192;
    QTest::newRow("illumination, column 30") << "Label7" << QSize(1920, 1080) << 30.0 << 30;
    QTest::newRow("illumination, left edge") << "Label7" << QSize(1024, 600) << 2.0 << 16;
    // The expected 144 is simply the pointing that firstSecond() set, left as it was by the click.
    QTest::newRow("circular ignores it") << "Label4" << QSize(1920, 1080) << 100.0 << 144;
  }
  void displayClickPoints() {
    QFETCH(QString, label);
    QFETCH(QSize, size);
    QFETCH(double, beam);
    QFETCH(int, pointed);
    open(label.toLatin1().constData());
    resize(size);
    firstSecond();
    const Scaled s = scaledFor(size);
    // Column n is centred 692 + 36.5 * n twips from the layout's left edge. Column 150 lies at
    // 6167 twips, which at 1920 x 1080 is about 770 pixels plus the margin of 209, so the click
    // goes to x = 979.
    const QPoint at((s.origin + QPointF(692 + 36.5 * beam, 3000) * s.ppt).toPoint());
    // The press lands on the widget that shows the display, which leaves it to the window.
    QWidget* display = console()->displayWidget();
    QVERIFY(display);
    QVERIFY(display->geometry().contains(at));
    QTest::mouseClick(display, Qt::LeftButton, {}, display->mapFrom(console(), at));
    QCOMPARE(control("HScroll1").value, pointed);
    QCOMPARE(qobject_cast<QScrollBar*>(widget("HScroll1"))->value(), pointed);
    // The next ticks paint that column bright green.
    console()->processingTick();
    console()->processingTick();
    const QImage& image = console()->surfaceImage();
    // The picture is in device pixels, so the logical point is multiplied by its pixel ratio. A
    // height of 1300 twips lies a little below the display's top edge at 1140.
    const QPointF centre =
        (s.origin + QPointF(692 + 36.5 * pointed, 1300) * s.ppt) * image.devicePixelRatio();
    // Rounding down gives the pixel that contains the point; toPoint() would move to the next one
    // from half a pixel on.
    const QPoint column(int(std::floor(centre.x())), int(std::floor(centre.y())));
    QCOMPARE(image.pixel(column) | 0xFF000000u, qRgb(0x00, 0xFF, 0x00));
  }

  void pointingKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("value");
    // Counted from the 144 of the first tick: an arrow alone moves one column, and an arrow with
    // Ctrl moves twenty.
    QTest::newRow("right") << int(Qt::Key_Right) << false << 145;
    QTest::newRow("left") << int(Qt::Key_Left) << false << 143;
    QTest::newRow("ctrl right") << int(Qt::Key_Right) << true << 164;
    QTest::newRow("ctrl left") << int(Qt::Key_Left) << true << 124;
  }
  void pointingKeys() {
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(int, value);
    open("Label6");
    firstSecond();
    QWidget* scroll = widget("HScroll1");
    QCOMPARE(QApplication::focusWidget(), scroll);
    const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    // Control is pressed and released as a key of its own besides being passed as a modifier. Once
    // it is up, smallChange has to be 1 again, so that the next plain arrow moves a single column.
    if (ctrl) QTest::keyPress(scroll, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(scroll, Qt::Key(key), modifiers);
    if (ctrl) QTest::keyRelease(scroll, Qt::Key_Control, Qt::NoModifier);
    QCOMPARE(control("HScroll1").value, value);
    QCOMPARE(qobject_cast<QScrollBar*>(scroll)->value(), value);
    QCOMPARE(control("HScroll1").smallChange, 1);
  }

  void frameLightsWithTheScrollBarsFocus() {
    open("Label6");
    firstSecond();
    QWidget* frame = widget("Frame6");
    const QPoint inside = insideFrame6();
    QCOMPARE(pixelOf(frame, inside), qRgb(0x00, 0xFF, 0xFF));
    // A list taking the focus puts the frame back to the button face.
    QTest::mouseClick(widget("Combo1"), Qt::LeftButton);
    // Closes the list that the click dropped down, so that the grab and the click below meet the
    // console without an open popup.
    qobject_cast<QComboBox*>(widget("Combo1"))->hidePopup();
    QCOMPARE(control("Frame6").backColor, forms::kSystemButtonFace);
    QCOMPARE(pixelOf(frame, inside), frame->palette().color(QPalette::Button).rgb());
    QTest::mouseClick(widget("HScroll1"), Qt::LeftButton, {}, QPoint(widget("HScroll1")->width() / 3, 4));
    QCOMPARE(pixelOf(frame, inside), qRgb(0x00, 0xFF, 0xFF));
  }

  void accessKeysReachTheConsole() {
    open("Label6");
    firstSecond();
    // This test asks only that the gain changes at each access key; the exact steps are checked in
    // spaceStepsTheFocusedButton().
    const float gain = application->console->state.videoGain;
    // "&G.video         +": one click without mouse events.
    pressAndRelease(widget("HScroll1"), Qt::Key_G, Qt::AltModifier);
    QVERIFY(application->console->state.videoGain != gain);
    const float once = application->console->state.videoGain;
    // Alt+V also steps the gain. The result is compared with the value Alt+G left, not with the
    // first one, since a step in the opposite direction could end close to where it began.
    pressAndRelease(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    QVERIFY(application->console->state.videoGain != once);
    // "Integra&zione" takes the focus into its list.
    pressAndRelease(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), widget("Combo2"));
  }

  void readoutsHaveNames() {
    open("Label7");
    const struct {
      const char* control;
      const char* name;
    } names[] = {{"Label1", "S/N (dB)"},     {"Label3", "RC (Sec.)"},
                 {"Label5", "BRQ (gradi)"},  {"Label6", "Tempo di Acc."},
                 {"HScroll1", "Puntamento"}, {"Command14", "Puntam. Audio"},
                 {"Check4", "Simul."},       {"Frame7", "Calcoli di portata"},
                 {"Combo2", "Integrazione"}, {"Combo1", "Vb (Kn)"},
                 {"Combo3", "SS"},           {"Combo4", "Prop."}};
    for (const auto& n : names)
      QCOMPARE(widget(n.control)->accessibleName(), QString(n.name));
    // What a readout shows is its text, and follows it.
    const auto textOf = [this](const char* name) {
      // Works only for widgets whose accessible object offers a text interface; textInterface() is
      // null for others and would be dereferenced here.
      return QAccessible::queryAccessibleInterface(widget(name))->textInterface()->text(0, -1);
    };
    QCOMPARE(textOf("Label1"), QString("-4"));
    // The model pads the number with leading blanks, but a screen reader is to get it without
    // them: "   -12" is read as "-12".
    console()->dispatch([this] { forms::setCaption(control("Label1"), "   -12"); });
    QCOMPARE(textOf("Label1"), QString("-12"));
    // The start-up parameters arrive with the first tick, so the integration list is read only
    // after it.
    firstSecond();
    QCOMPARE(textOf("Combo2"), QString("RC=0,05"));
    // Every control a person operates or reads has a name and a tooltip.
    for (const auto& c : application->console->form.controls()) {
      QWidget* w = console()->widgetOf(c->name);
      // Widgets that only draw are passed over. Of the rest each needs a name, but a tooltip is
      // asked only of labels and of controls that can take the focus.
      if (!w || onlyDraws(w)) continue;
      QVERIFY2(!w->accessibleName().isEmpty(), c->name.c_str());
      if (c->canTakeFocus() || c->kind == forms::ControlKind::label)
        QVERIFY2(!w->toolTip().isEmpty(), c->name.c_str());
    }
    // The beam display is one object, its description the pointed beam and its bearing.
    QWidget* display = console()->findChild<QWidget*>("Surface");
    QVERIFY(display);
    QCOMPARE(display->accessibleName(), QString("Display dei fasci"));
    console()->processingTick();
    QCOMPARE(display->accessibleDescription(), QString("Fascio puntato 144, rilevamento 0 gradi"));
    QCOMPARE(int(QAccessible::queryAccessibleInterface(display)->role()), int(QAccessible::Chart));
    // The mouse over the display shows its tooltip, though clicks go through it to the window.
    const QPoint centre = display->geometry().center();
    QHelpEvent hover(QEvent::ToolTip, centre, console()->mapToGlobal(centre));
    QApplication::sendEvent(console(), &hover);
    QCOMPARE(QToolTip::text(), QString::fromStdString(application->console->form.surfaceToolTip));
    QVERIFY(QToolTip::text().contains("clic sul display punta"));
    // The tooltip belongs to the whole application and not to this console, so it would otherwise
    // stay on the screen into the next test.
    QToolTip::hideText();
  }

  // A button's focus mark goes round its caption clear of the glyphs, from the smallest window to 4K: the
  // pixels the mark changes lie a pixel or more outside the box of the caption's ink.
  void focusMarkClearsTheCaption_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("button");
    for (const QSize size : {QSize(1024, 600), QSize(1920, 1080), QSize(3840, 2160)}) {
      for (const char* button : {"Command2", "Command3", "Command1", "Command4", "Command8"}) {
        // newRow() takes a pointer to characters, so the joined name is held in a variable of its
        // own while the row is made.
        const QByteArray row =
            QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()) + " " + button;
        QTest::newRow(row.constData()) << size << QString(button);
      }
    }
  }
  // Grabs the button twice, with the focus and without it, so that the pixels that differ are the
  // mark. The caption's box is found in the picture without the focus, is widened by one pixel on
  // each side, and may not contain a pixel that differs.
  void focusMarkClearsTheCaption() {
    QFETCH(QSize, size);
    QFETCH(QString, button);
    const QByteArray name = button.toLatin1();
    open("Label6");
    firstSecond();
    resize(size);
    console()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(console()));
    QWidget* w = widget(name.constData());
    // The focus is moved in the model and the widget is then waited for, so the grab does not come
    // before the host has passed the change on.
    console()->dispatch([&] { forms::setFocus(application->console->form, control(name.constData())); });
    QTRY_VERIFY(w->hasFocus());
    const QImage marked = w->grab().toImage();
    console()->dispatch([&] { forms::setFocus(application->console->form, control("HScroll1")); });
    QTRY_VERIFY(!w->hasFocus());
    const QImage plain = w->grab().toImage();
    QCOMPARE(marked.size(), plain.size());
    // Keeps the bevel out of the search for the caption and grows with the button: a picture 46
    // pixels high gives 46 / 8 + 1 = 6.
    const int inset = plain.height() / 8 + 1;
    // A point just inside the bevel's corner stands for the button's face, so the caption must not
    // reach it; pixels of another colour within the inset count as ink.
    const QRgb face = plain.pixel(inset, inset);
    QRect ink;
    for (int y = inset; y < plain.height() - inset; ++y) {
      for (int x = inset; x < plain.width() - inset; ++x) {
        // Uniting with a null rectangle gives the other one, so the first inked pixel starts the
        // box and later ones widen it.
        if (plain.pixel(x, y) != face) ink |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY2(!ink.isEmpty(), "no caption drawn");
    // Clear of the glyphs: a pixel's gap at least, not touching them.
    ink.adjust(-1, -1, 1, 1);
    int markPixels = 0;
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        if (marked.pixel(x, y) == plain.pixel(x, y)) continue;
        ++markPixels;
        QVERIFY2(!ink.contains(x, y),
                 qPrintable(QString("the mark at %1,%2 is in the caption's ink %3,%4 %5x%6")
                                .arg(x)
                                .arg(y)
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())));
      }
    }
    // Without this check the test would also pass if the focus drew no mark at all.
    QVERIFY(markPixels > 0);
  }

  // The console's focus is nobody's until the first second: no key reaches a control before it.
  void noFocusBeforeTheConsoleGivesIt() {
    open("Label6");
    console()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(console()));
    QCOMPARE(application->console->form.focus(), nullptr);
    // While the model has no focused control, Qt's focus rests on the window itself, and that is
    // where the Down key below goes.
    QCOMPARE(QApplication::focusWidget(), console());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // -1 means that nothing is chosen in the list; a Down key that reached Combo2 could have moved
    // it to an entry.
    QCOMPARE(control("Combo2").listIndex, -1);
    firstSecond();
    QCOMPARE(QApplication::focusWidget(), widget("HScroll1"));
  }

  // Tab to a stepping button and Space: it steps, then its key-up gives the focus back to the pointing.
  void spaceStepsTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::newRow("G.video +") << "Command8"
                               << "videoGain" << double(float(750 / 1.1));
    QTest::newRow("G.video -") << "Command7"
                               << "videoGain" << double(float(750 * 1.1));
    // Works like the gain but with a factor of 1.05: Fz + divides 1200 to about 1142.86, and Fz -
    // multiplies it to 1260.
    QTest::newRow("Fz +") << "Command2"
                          << "fzLevel" << double(float(1200 / 1.05));
    QTest::newRow("Fz -") << "Command3"
                          << "fzLevel" << double(float(1200 * 1.05));
  }
  void spaceStepsTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(double, value);
    open("Label6");
    firstSecond();
    QWidget* target = widget(button.toLatin1().constData());
    // Tab is pressed as an operator would press it. The limit of 30 makes a button that Tab cannot
    // reach fail the next comparison instead of keeping the loop running for good.
    for (int i = 0; i < 30 && QApplication::focusWidget() != target; ++i)
      pressAndRelease(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);
    pressAndRelease(target, Qt::Key_Space);
    const ConsoleState& state = application->console->state;
    QCOMPARE(double(field == "videoGain" ? state.videoGain : state.fzLevel), value);
    // Space leaves the button light grey, whereas a mouse click leaves Command8 and Command3 cyan;
    // buttonColoursWhilePressed() checks that other case, so the two endings must be kept apart.
    QCOMPARE(control(button.toLatin1().constData()).backColor, forms::kLightGrey);
    QCOMPARE(QApplication::focusWidget(), widget("HScroll1"));
  }

  void keyReferenceOnF1() {
    open("Label4");
    QVERIFY(!console()->keyReference());
    // firstSecond() has not been called, so this also shows that F1 acts on the window before any
    // control has been given the focus.
    QTest::keyClick(console(), Qt::Key_F1);
    QWidget* reference = console()->keyReference();
    QVERIFY(reference && reference->isVisible());
    QCOMPARE(reference->windowTitle(), QString("Tasti della console VORNAL"));
    auto* table = reference->findChild<QTableWidget*>("KeyTable");
    QVERIFY(table && table->rowCount() > 10);
    QStringList keys;
    // Column 0 holds the keys' names, and each row must have an item there. The five names below
    // are looked for in any position, so rows may be added or reordered.
    for (int row = 0; row < table->rowCount(); ++row)
      keys << table->item(row, 0)->text();
    for (const char* key : {"Alt+G", "Alt+A", "Alt+D", "Alt+R", "F1"})
      QVERIFY2(keys.contains(key), key);
  }

  // Un-maximised, the console keeps its proportions, centred, inside the screen; at its minimum size the
  // smallest text is still 9 pixels high.
  void normalAndMinimumSize() {
    open("Label6");
    const QRect available = console()->screen()->availableGeometry();
    QCOMPARE(console()->size(), available.size());
    console()->showNormal();
    const QRect normal = console()->normalGeometryFor(available);
    QTRY_COMPARE(console()->geometry(), normal);
    QVERIFY(normal.width() < available.width() && normal.height() < available.height());
    QVERIFY(normal.top() - available.top() >= 50);  // room for a title bar above it
    // QRect::center() gives whole pixels, so two centred rectangles can differ by one.
    QVERIFY(qAbs(normal.center().x() - available.center().x()) <= 1);
    // The layout's ratio is about 1.39. Sides of whole pixels can only come near it, hence the
    // tolerance of 0.01.
    QVERIFY(qAbs(double(normal.width()) / normal.height() - kConsoleWidth / kConsoleHeight) < 0.01);
    // Asks for less than the window allows, so Qt holds it at minimumSize(), whose value need not
    // be written here.
    console()->resize(QSize(400, 250));
    QTRY_COMPARE(console()->size(), console()->minimumSize());
    // Label7 uses 7.8 points, the smallest size listed in layoutScalesWithTheWindow_data().
    // Together the two checks accept 9 or 10 pixels and refuse 8.
    QVERIFY(qAbs(QFontInfo(widget("Label7")->font()).pixelSize() - 9) <= 1);
    QVERIFY(QFontInfo(widget("Label7")->font()).pixelSize() >= 9);
  }

  void windowIcon() {
    start();
    const QIcon icon = host->selectorWindow()->windowIcon();
    QVERIFY(!icon.isNull());
    // Drawn at the sizes a window manager shows, not scaled from another.
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(64, 64)})
      QVERIFY2(icon.availableSizes().contains(size), qPrintable(QString::number(size.width())));
    // The icon's own pixels: some of it opaque, some clear.
    const QImage pixels = icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0, clear = 0;
    for (int y = 0; y < pixels.height(); ++y) {
      for (int x = 0; x < pixels.width(); ++x) {
        // The comparison adds 0 or 1. Half-transparent pixels at the edges of the drawing count
        // for neither sum.
        opaque += qAlpha(pixels.pixel(x, y)) == 255;
        clear += qAlpha(pixels.pixel(x, y)) == 0;
      }
    }
    QVERIFY(opaque > 0 && clear > 0);
  }

  // The bearing scale's captions stand centred on their tick lines at any size.
  void scaleCaptionsOnTheirTicks_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QSize>("size");
    for (const char* label : {"Label6", "Label4", "Label7"}) {
      for (QSize size : {QSize(1920, 1080), QSize(1024, 600)})
        QTest::addRow("%s %dx%d", qPrintable(QString::fromLatin1(label)), size.width(), size.height())
            << label << size;
    }
  }
  // Finds the captions in a picture of the scale as runs of inked columns, then pairs them from
  // left to right with the tick lines and compares the centres in window coordinates.
  void scaleCaptionsOnTheirTicks() {
    QFETCH(QString, label);
    QFETCH(QSize, size);
    open(label.toLatin1().constData());
    resize(size);
    // This Label4 is the open console's bearing scale, while the label column of the data names a
    // control of the selector.
    QWidget* scale = widget("Label4");
    const QImage image = scale->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    // The corner pixel is taken as the background, so this relies on no caption reaching the top
    // left corner.
    const QRgb back = image.pixel(0, 0);
    // Runs of columns with ink, merged across the gaps inside a caption.
    QList<QPair<double, double>> runs;
    // The widest gap still counted as inside one caption, in device pixels. It grows with the
    // layout, to about 11 pixels at scale 1.87 and about 6 at scale 1.04. It must stay above the
    // space between letters and below the space between captions.
    const double gap = 6 * console()->layoutScale().scale * dpr;
    for (int x = 0; x < image.width(); ++x) {
      bool ink = false;
      for (int y = 0; y < image.height() && !ink; ++y)
        ink = image.pixel(x, y) != back;
      if (!ink) continue;
      // With a gap of 11, ink in columns 40 to 44 and 50 to 54 makes one run from 40 to 54,
      // because 50 - 44 is 6; ink that begins at 90 starts a new run.
      if (!runs.isEmpty() && x - runs.last().second <= gap) {
        runs.last().second = x;
      } else {
        runs.append({double(x), double(x)});
      }
    }
    QStringList ticks;
    for (const char* tick : {"Line9", "Line3", "Line4", "Line5", "Line10"}) {
      // A console may lack some of these lines; widget() then gives null and the line is left out
      // of the expected count.
      if (widget(tick)) ticks << tick;
    }
    // The pairing below goes by index, so unequal counts have to end the test here before it reads
    // past the shorter list.
    QCOMPARE(runs.size(), ticks.size());
    QList<double> tickCentres;
    for (const QString& tick : ticks) {
      QWidget* line = widget(tick.toLatin1().constData());
      tickCentres << line->mapTo(console(), QPointF(line->width() / 2.0, 0)).x();
    }
    // The scan yields the runs from left to right, so the ticks are put in that order too,
    // whatever order their names were listed in.
    std::sort(tickCentres.begin(), tickCentres.end());
    for (qsizetype i = 0; i < runs.size(); ++i) {
      // The + 1 takes in the whole of the last column: a run from 40 to 54 covers 40 up to 55 and
      // is centred at 47.5. Dividing by dpr goes from the picture's pixels back to the widget's.
      const double centre =
          scale->mapTo(console(), QPointF((runs[i].first + runs[i].second + 1) / 2 / dpr, 0)).x();
      QVERIFY2(qAbs(centre - tickCentres[i]) <= 2,
               qPrintable(QString("caption %1 at %2, tick at %3").arg(i).arg(centre).arg(tickCentres[i])));
    }
  }

  // F2's history: each tick one new row at the top of the chart, in the ramp's colours, at the screen's
  // pixel ratio; the stored picture a pixel a level; a click on a column as the display's click.
  void historyRowsFollowTheTicks_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("consoleColours");
    QTest::newRow("conformal, uniform ramp") << "Label6" << false;
    QTest::newRow("illumination, console's colours") << "Label7" << true;
  }
  void historyRowsFollowTheTicks() {
    QFETCH(QString, label);
    QFETCH(bool, consoleColours);
    open(label.toLatin1().constData());
    firstSecond();
    QTest::keyClick(console(), Qt::Key_F2);
    HistoryWindow* history = host->historyWindow();
    QVERIFY(history);
    QVERIFY(QTest::qWaitForWindowExposed(history));
    QCOMPARE(history->windowTitle().left(25), QStringLiteral("Storia dei rilevamenti - "));
    if (consoleColours) QTest::keyClick(history, Qt::Key_C);
    const HistoryRamp ramp = consoleColours ? HistoryRamp::console : HistoryRamp::uniform;
    QCOMPARE(history->ramp(), ramp);
    const RampColours& colours = rampColours(ramp);
    const history::BeamHistory& stored = *application->history;
    for (int tick = 0; tick < 5; ++tick)
      console()->processingTick();
    QWidget* chart = history->findChild<QWidget*>(QStringLiteral("HistoryChart"));
    QVERIFY(chart);
    const QImage image = chart->grab().toImage();
    QCOMPARE(image.size(), history->chartPixels());
    QCOMPARE(stored.rows(), std::size_t{5});
    for (int row = 0; row < 5; ++row) {
      const auto codes = stored.row(static_cast<std::size_t>(row));
      for (int x = 0; x < image.width(); ++x) {
        const QRgb want = colours[codes[static_cast<std::size_t>(history->beamAtColumn(x))]] | 0xFF000000u;
        QVERIFY2((image.pixel(x, row) | 0xFF000000u) == want,
                 qPrintable(QString("row %1, x %2").arg(row).arg(x)));
      }
    }
    const QImage picture = history->storedPicture();
    QCOMPARE(picture.size(), QSize(289, 5));
    for (int c = 0; c < 289; ++c)
      QCOMPARE(picture.pixel(c, 4) | 0xFF000000u,
               colours[stored.row(4)[static_cast<std::size_t>(c)]] | 0xFF000000u);
    // Written as the save dialog writes it, the file says what its rows are and keeps every pixel.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(QImageWriter(&buffer, "png").write(picture));
    const QImage read = QImage::fromData(png, "png");
    QCOMPARE(read.text(QStringLiteral("Tick per riga")), QStringLiteral("1"));
    QCOMPARE(read.text(QStringLiteral("Inizio")),
             QStringLiteral("tick 1, 0,000 s dall'apertura della console"));
    QCOMPARE(read.text(QStringLiteral("Console")),
             QString::fromStdString(std::string(application->console->profile.selectorCaption)));
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
  }

  void historyClickPoints_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("beam");
    QTest::addColumn<int>("pointed");
    QTest::newRow("conformal, column 170") << "Label6" << 170 << 170;
    // The chart follows the display's rule: a click left of the sector is held to its first
    // column, 96.
    QTest::newRow("conformal, left of the sector") << "Label6" << 20 << 96;
    QTest::newRow("circular ignores it") << "Label4" << 100 << 144;
  }
  void historyClickPoints() {
    QFETCH(QString, label);
    QFETCH(int, beam);
    QFETCH(int, pointed);
    open(label.toLatin1().constData());
    firstSecond();
    host->toggleHistory();
    HistoryWindow* history = host->historyWindow();
    QVERIFY(QTest::qWaitForWindowExposed(history));
    QWidget* chart = history->findChild<QWidget*>(QStringLiteral("HistoryChart"));
    const double dpr = chart->devicePixelRatioF();
    int x = 0;
    // Finds the first pixel column that shows the wanted beam. This relies on beamAtColumn() not
    // falling as x grows and on the beam being inside the chart, since the loop has no other end.
    while (history->beamAtColumn(x) < beam)
      ++x;
    // x counts device pixels but a mouse position is logical. Rounding up keeps the click from
    // falling to the left, in the previous beam: x = 100 gives 101 at a pixel ratio of 1 and 51,
    // device pixel 102, at a ratio of 2.
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(static_cast<int>(std::ceil((x + 0.5) / dpr)), 10));
    QCOMPARE(control("HScroll1").value, pointed);
    QCOMPARE(application->console->state.pointedBeam, pointed);
  }

  // The wheel: a notch back a tenth of the chart, a touchpad's half notches adding up to one; Home to now.
  void historyWheelScrolls() {
    open("Label6");
    firstSecond();
    host->toggleHistory();
    HistoryWindow* history = host->historyWindow();
    QVERIFY(QTest::qWaitForWindowExposed(history));
    const int tenth = history->chartPixels().height() / 10;
    // Stores four tenths of a chart's height in rows, more than the three tenths that the wheel
    // goes back below, so the end of the history does not limit the offset.
    for (int tick = 0; tick < 4 * tenth; ++tick)
      console()->processingTick();
    // Wheel angles are in eighths of a degree, and an ordinary wheel's notch is 120 of them. A
    // positive angle goes back in time.
    const auto turn = [&](int eighths) {
      const QPointF at(history->width() / 2.0, history->height() / 2.0);
      QWheelEvent wheel(at, history->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(history, &wheel);
    };
    // Half a notch moves nothing yet but has to be remembered: the second 60 completes 120, and
    // the offset then moves by one tenth.
    turn(60);
    QCOMPARE(history->offset(), std::size_t{0});
    turn(60);
    QCOMPARE(history->offset(), std::size_t(tenth));
    // Two notches in one event count as two steps, from one tenth to three; the single notch
    // forward that follows leaves two.
    turn(240);
    QCOMPARE(history->offset(), std::size_t(3 * tenth));
    turn(-120);
    QCOMPARE(history->offset(), std::size_t(2 * tenth));
    QTest::keyClick(history, Qt::Key_Home);
    QCOMPARE(history->offset(), std::size_t{0});
  }

  // The widget that shows the display lies over the display's area down to the bearing scale's ticks, and
  // no control over any of it: a repaint of the display is its own.
  void nothingLiesOverTheDisplay_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QSize>("size");
    QTest::newRow("conformal") << "Label6" << QSize(1920, 1080);
    QTest::newRow("circular") << "Label4" << QSize(1920, 1080);
    QTest::newRow("illumination") << "Label7" << QSize(1920, 1080);
    QTest::newRow("circular, small window") << "Label4" << QSize(1024, 600);
    QTest::newRow("illumination, tall window") << "Label7" << QSize(1200, 1600);
  }
  void nothingLiesOverTheDisplay() {
    QFETCH(QString, label);
    QFETCH(QSize, size);
    open(label.toLatin1().constData());
    resize(size);
    firstSecond();
    for (int i = 0; i < 3; ++i)
      console()->processingTick();
    // Lets waiting layout and paint events run, so that the geometry read below is the settled
    // one.
    QCoreApplication::processEvents();
    const QWidget* display = console()->displayWidget();
    QVERIFY(display);
    const Scaled s = scaledFor(size);
    const QRect box = display->geometry();
    // Between the border strips, from the readout panel down to below the bars' bottom.
    QVERIFY(std::abs(box.left() - (s.origin.x() + 600 * s.ppt)) <= 1);
    QVERIFY(std::abs(box.top() - (s.origin.y() + 1140 * s.ppt)) <= 1);
    // QRect::right() is the last column inside the rectangle, so + 1 gives the edge that
    // corresponds to 11350 twips.
    QVERIFY(std::abs(box.right() + 1 - (s.origin.x() + 11350 * s.ppt)) <= 1);
    // The lower edge is only held to a range, from 4800 to less than 5200 twips. At 1920 x 1080
    // that is roughly 599 to 649 pixels below the layout's top.
    QVERIFY(box.bottom() >= s.origin.y() + 4800 * s.ppt);
    QVERIFY(box.bottom() < s.origin.y() + 5200 * s.ppt);
    const QWidget* area = console()->findChild<QWidget*>("Surface");
    // findChildren() also returns the widgets inside frames, so nested controls are checked too.
    // That is why each one's position is mapped to the window before it is compared with box.
    for (const QWidget* w : console()->findChildren<QWidget*>()) {
      // The area's screen-reader object lies beneath it and draws nothing.
      if (w == display || w == area || w->isWindow() || !w->isVisible()) continue;
      const QRect shown(w->mapTo(console(), QPoint(0, 0)), w->size());
      QVERIFY2(
          !shown.intersects(box),
          qPrintable(
              QString("%1 (%2) lies over the display").arg(w->objectName(), w->metaObject()->className())));
    }
  }

  void displayRegionOnly() {
    open("Label6");
    firstSecond();
    console()->processingTick();
    console()->processingTick();
    // From the second tick on the columns lie between the display's top and the bars' bottom.
    const Scaled s = scaledFor(console()->size());
    const QRect region = console()->lastDisplayRegion();
    QVERIFY(region.top() >= int(s.origin.y() + 1000 * s.ppt) - 1);
    QVERIFY(region.bottom() <= int(s.origin.y() + 4800 * s.ppt) + 1);
    // 692 and 11204 twips are the centres of columns 0 and 288, as 692 + 36.5 * 288 is 11204. Half
    // a column is 18.25 twips, about 2.3 pixels at this size, which the tolerance of 3 pixels
    // takes in on either side.
    QVERIFY(region.left() >= int(s.origin.x() + 692 * s.ppt) - 3);
    QVERIFY(region.right() <= int(s.origin.x() + 11204 * s.ppt) + 3);
  }
};

// Supplies main() with the QApplication that the widgets need, and runs the private slots as
// tests; a slot ending in _data only provides rows for its namesake. The .moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ConsoleWindowTest)
#include "console_window_test.moc"
