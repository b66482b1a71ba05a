// The processing ticks' changes as the X server shows them, on an X server with shared memory: after
// hundreds of ticks put on the screen by the window's presenters (pixels sent in the requests to the
// display's own X window, covers over the readouts), the window's pixels in the server are those of the
// window drawn afresh. Run
// on an Xvfb of its own (presented_window_test.sh), at the screen's size.
#include <QApplication>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "app/application.h"
#include "app/console_window.h"
#include "desktop/desktop_host.h"
#include "desktop/look.h"
#include "model/random_source.h"

using namespace vornal;
using namespace vornal::desktop;

class PresentedWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    setUpLook(*qApp);
  }

  void serverShowsTheWindowDrawnAfresh_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("exposeAfter");
    QTest::addColumn<bool>("shownAgain");
    QTest::addColumn<double>("resizedTo");  // of the screen's size; 0: the size it opens at
    QTest::newRow("conformal") << "Label6" << false << false << 0.0;
    QTest::newRow("circular") << "Label4" << false << false << 0.0;
    QTest::newRow("illumination") << "Label7" << false << false << 0.0;
    QTest::newRow("conformal, then uncovered") << "Label6" << true << false << 0.0;
    QTest::newRow("circular, then uncovered") << "Label4" << true << false << 0.0;
    QTest::newRow("circular, closed and shown again") << "Label4" << false << true << 0.0;
    QTest::newRow("illumination, made smaller") << "Label7" << false << false << 0.6;
  }

  void serverShowsTheWindowDrawnAfresh() {
    QFETCH(QString, label);
    QFETCH(bool, exposeAfter);
    QFETCH(bool, shownAgain);
    QFETCH(double, resizedTo);
    RandomSource random(7);
    Application application(random);
    DesktopHost host(application);
    host.showSelector();
    QVERIFY(QTest::qWaitForWindowExposed(host.selectorWindow()));
    QWidget* choice = host.selectorWindow()->widgetOf(label.toStdString());
    QVERIFY(choice);
    QTest::mouseClick(choice, Qt::LeftButton);
    FormWindow* console = host.consoleWindow();
    QVERIFY(console);
    QVERIFY(QTest::qWaitForWindowExposed(console));
    console->stopTimers();
    QTest::qWait(100);
    const auto tick = [&](int i) {
      if (i % 17 == 0) console->dispatch([&] { Timer1_Timer(*application.console); });
      console->processingTick();
      QCoreApplication::processEvents();
    };
    // Resized, the window lays itself out again, and the display's widget takes its new box.
    if (resizedTo > 0) {
      for (int i = 0; i < 20; ++i)
        tick(i);
      const QRect before = console->displayWidget()->geometry();
      const QSize size = (QSizeF(console->screen()->availableGeometry().size()) * resizedTo)
                             .toSize()
                             .expandedTo(console->minimumSize());
      console->showNormal();
      console->resize(size);
      QTRY_COMPARE(console->size(), size);
      QVERIFY(console->displayWidget()->geometry() != before);
      QTest::qWait(100);
    }
    // Closed, the window loses its X windows; shown again, it has new ones, which the ticks must reach.
    if (shownAgain) {
      for (int i = 0; i < 20; ++i)
        tick(i);
      QVERIFY(console->displayPresenter() || console->devicePixelRatioF() != 1);
      const WId before = console->displayWidget()->winId();
      console->close();
      QCoreApplication::processEvents();
      console->show();
      QVERIFY(QTest::qWaitForWindowExposed(console));
      QVERIFY(console->displayWidget()->winId() != before);
      QTest::qWait(100);
    }

    // A second of the clock (the pointing and the readouts' first values), then ticks, each with the
    // events that follow it, as the program's loop runs them.
    constexpr int kTicks = 300;
    for (int i = 0; i < kTicks; ++i)
      tick(i);
    // At a scale Qt repaints the ticks' changes itself, into the display's window all the same.
    const bool presented = console->devicePixelRatioF() == 1;
    if (presented) {
      const TickPresenter* presenter = console->displayPresenter();
      QVERIFY2(presenter, "the ticks were not presented into the display's window");
      QVERIFY2(presenter->rectanglesSent() > kTicks / 2,
               "the presenter sent hardly any of the ticks' changes");
      QVERIFY(console->presenter());
    } else {
      QVERIFY(!console->displayPresenter());
    }
    QVERIFY(console->displayWidget()->internalWinId());
    // The display alone has an X window of its own, not the controls beside it.
    for (const QWidget* w : console->findChildren<QWidget*>()) {
      if (w != console->displayWidget() && !w->isWindow())
        QVERIFY2(!w->internalWinId(), qPrintable(w->objectName() + " has an X window of its own"));
    }

    // Another window over the display and the readouts, then gone: the server asks for what it uncovered,
    // which must be the window as it is now, not what Qt's store held before the presenter took the ticks.
    if (exposeAfter) {
      QWidget over(nullptr, Qt::ToolTip);
      const QRect box = console->geometry();
      over.setGeometry(box.x() + box.width() / 8, box.y(), box.width() * 3 / 4, box.height() * 3 / 4);
      over.show();
      QVERIFY(QTest::qWaitForWindowExposed(&over));
      QGuiApplication::sync();
      over.hide();
      QGuiApplication::sync();
      QTest::qWait(200);
    }

    // What the server holds, once it has read every request, against the window drawn afresh.
    QGuiApplication::sync();
    QTest::qWait(50);
    const QImage shown =
        console->screen()->grabWindow(console->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage afresh = console->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), afresh.size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixel(x, y) == afresh.pixel(x, y)) continue;
        if (differing++ == 0) first = QPoint(x, y);
      }
    }
    QVERIFY2(
        differing == 0,
        qPrintable(
            QString("%1 pixels differ, the first at %2,%3").arg(differing).arg(first.x()).arg(first.y())));
  }
};

QTEST_MAIN(PresentedWindowTest)
#include "presented_window_test.moc"
