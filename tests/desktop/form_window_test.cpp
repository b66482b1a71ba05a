// The Qt host's own mechanics on a small window of the test's making: how operator input reaches the model,
// how the model's changes, colours and focus reach the widgets, how the surface is painted.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "desktop/control_widgets.h"
#include "desktop/form_window.h"
#include "desktop/input_codes.h"
#include "desktop/look.h"
#include "desktop/tick_pacer.h"
#include "forms/operations.h"

using namespace vornal::desktop;
using forms::ControlKind;

namespace {

constexpr double kFormWidth = 6000;  // twips
constexpr double kFormHeight = 4500;

forms::Control control(std::string name, ControlKind kind, std::string container, std::string caption,
                       double left, double top, double width, double height) {
  forms::Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.container = std::move(container);
  c.caption = std::move(caption);
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.font = {"MS Sans Serif", 9.6, true, false};
  return c;
}

// A window with one control of each kind; every handler writes what it saw into the log.
struct TestForm {
  forms::Form form{"FormT"};
  std::vector<std::string> log;
  forms::MouseEvent lastMouse;

  TestForm() {
    form.caption = "Finestra di prova";
    form.width = kFormWidth;
    form.height = kFormHeight;
    form.backColor = forms::kDarkGrey;
    form.add(control("FrameA", ControlKind::frame, "", "&Quadro", 300, 300, 3000, 1500));
    auto& button =
        form.add(control("Cmd", ControlKind::commandButton, "FrameA", "&Avvia", 120, 300, 1200, 450));
    button.graphical = true;
    button.backColor = forms::kLightGrey;
    auto& list = form.add(control("Lst", ControlKind::comboBox, "FrameA", "", 1500, 300, 1200, 360));
    list.list = {"uno", "due"};
    auto& scroll = form.add(control("Scr", ControlKind::hScrollBar, "", "", 300, 2100, 2535, 375));
    scroll.max = 288;
    scroll.value = 100;
    form.add(control("Chk", ControlKind::checkBox, "", "&Spunta", 3600, 300, 1200, 450));
    form.add(control("GChk", ControlKind::checkBox, "", "&Tasto", 3600, 900, 1200, 450)).graphical = true;
    auto& label = form.add(control("Lbl", ControlKind::label, "", "testo", 3600, 1500, 1500, 300));
    label.backColor = forms::kSystemHighlightText;
    auto& line = form.add(control("Ln", ControlKind::line, "", "", 0, 0, 0, 0));
    line.x1 = 300;
    line.y1 = 3000;
    line.x2 = 5700;
    line.y2 = 3000;
    line.borderWidth = 3;
    line.foreColor = forms::kWhite;
    form.add(control("TimerP", ControlKind::timer, "", "", 0, 0, 0, 0)).interval = 1;

    for (const char* name : {"Cmd", "Lst", "Scr", "Chk", "GChk", "Lbl"}) {
      forms::Control& c = form.at(name);
      const std::string n = name;
      c.onClick = [this, n] { log.push_back(n + ".Click"); };
      c.onGotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
      c.onMouseDown = [this, n](const forms::MouseEvent& m) {
        lastMouse = m;
        log.push_back(n + ".MouseDown");
      };
      c.onMouseUp = [this, n](const forms::MouseEvent&) { log.push_back(n + ".MouseUp"); };
      c.onKeyDown = [this, n](int key, int) { log.push_back(n + ".KeyDown " + std::to_string(key)); };
      c.onKeyUp = [this, n](int key, int) { log.push_back(n + ".KeyUp " + std::to_string(key)); };
      c.onChange = [this, n] { log.push_back(n + ".Change"); };
    }
    // Like the console's pointing: Ctrl held makes the scroll bar's steps larger.
    forms::Control& s = form.at("Scr");
    s.onKeyDown = [this, &s](int key, int) {
      log.push_back("Scr.KeyDown " + std::to_string(key));
      if (key == forms::kKeyCtrl) forms::setSmallChange(s, 20);
    };
    s.onKeyUp = [this, &s](int key, int) {
      log.push_back("Scr.KeyUp " + std::to_string(key));
      if (key == forms::kKeyCtrl) forms::setSmallChange(s, 1);
    };
    form.onMouseDown = [this](const forms::MouseEvent& m) {
      lastMouse = m;
      log.push_back("Form.MouseDown");
    };
  }
};

// A key goes down on a widget and comes up wherever the focus then is, as on a keyboard.
void pressAndRelease(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(widget, key, modifiers);
  QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
}

// The colour a widget shows at a point of its own (logical) pixels, on any screen's pixel ratio.
QRgb pixelOf(QWidget* widget, QPoint at) {
  const QImage image = widget->grab().toImage();
  const qreal dpr = image.devicePixelRatio();
  return image.pixel(QPoint(int(at.x() * dpr), int(at.y() * dpr))) | 0xFF000000u;
}

}  // namespace

class FormWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TestForm> model;
  std::unique_ptr<FormWindow> window;

  template <typename W = QWidget>
  W* widget(const char* name) {
    return qobject_cast<W*>(window->widgetOf(name));
  }

  void open(QSize size = {800, 600}) {
    model = std::make_unique<TestForm>();
    FormWindowOptions options;
    options.processingTimer = &model->form.at("TimerP");
    window = std::make_unique<FormWindow>(model->form, options);
    window->resize(size);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    model->log.clear();
  }

  QStringList log() const {
    QStringList l;
    for (const std::string& s : model->log)
      l << QString::fromStdString(s);
    return l;
  }

 private slots:
  void initTestCase() { setUpLook(*qApp); }
  void cleanup() {
    window.reset();
    model.reset();
  }

  void buttonGivesMouseDownUpThenClick() {
    open();
    auto* button = widget("Cmd");
    QTest::mousePress(button, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 10));
    QCOMPARE(log(), (QStringList{"Cmd.GotFocus", "Cmd.MouseDown"}));
    const double ppt = window->layoutScale().pixelsPerTwip();
    QCOMPARE(model->lastMouse.button, 1);
    QCOMPARE(model->lastMouse.shift, 1);
    QVERIFY(qAbs(model->lastMouse.x - 30 / ppt) < 1e-6);
    QVERIFY(qAbs(model->lastMouse.y - 10 / ppt) < 1e-6);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QCOMPARE(log(), (QStringList{"Cmd.GotFocus", "Cmd.MouseDown", "Cmd.MouseUp", "Cmd.Click"}));
    QCOMPARE(model->form.focus(), &model->form.at("Cmd"));
  }

  void accessKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("focus");
    // A button is clicked without mouse events, a check box toggled; a frame takes the focus into itself.
    QTest::newRow("button") << int(Qt::Key_A) << QStringList{"Cmd.GotFocus", "Cmd.Click"} << "Cmd";
    QTest::newRow("check box") << int(Qt::Key_S) << QStringList{"Chk.GotFocus", "Chk.Click"} << "Chk";
    QTest::newRow("graphical check box")
        << int(Qt::Key_T) << QStringList{"GChk.GotFocus", "GChk.Click"} << "GChk";
    QTest::newRow("frame") << int(Qt::Key_Q) << QStringList{"Cmd.GotFocus"} << "Cmd";
  }
  void accessKeys() {
    QFETCH(int, key);
    QFETCH(QStringList, events);
    QFETCH(QString, focus);
    open();
    // Sent to a control that takes keys; each access key must act exactly once.
    forms::setFocus(model->form, model->form.at("Scr"));
    window->sync();
    model->log.clear();
    pressAndRelease(widget("Scr"), Qt::Key(key), Qt::AltModifier);
    QStringList seen = log();
    seen.removeIf([](const QString& e) { return e.contains(".Key"); });
    QCOMPARE(seen, events);
    QCOMPARE(QString::fromStdString(model->form.focus()->name), focus);
    QCOMPARE(QApplication::focusWidget(), widget(focus.toLatin1().constData()));
  }

  void checkBoxToggles() {
    open();
    QTest::mouseClick(widget("GChk"), Qt::LeftButton);
    QCOMPARE(model->form.at("GChk").value, 1);
    QVERIFY(widget<QPushButton>("GChk")->isChecked());
    QCOMPARE(log(), (QStringList{"GChk.GotFocus", "GChk.Click"}));
    QTest::mouseClick(widget("Chk"), Qt::LeftButton);
    QCOMPARE(model->form.at("Chk").value, 1);
    QTest::mouseClick(widget("Chk"), Qt::LeftButton);
    QCOMPARE(model->form.at("Chk").value, 0);
  }

  void scrollBarKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("value");
    QTest::newRow("right") << int(Qt::Key_Right) << false << 101;
    QTest::newRow("left") << int(Qt::Key_Left) << false << 99;
    QTest::newRow("down") << int(Qt::Key_Down) << false << 101;
    QTest::newRow("up") << int(Qt::Key_Up) << false << 99;
    QTest::newRow("ctrl right") << int(Qt::Key_Right) << true << 120;
    QTest::newRow("ctrl left") << int(Qt::Key_Left) << true << 80;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << false << 100;
    QTest::newRow("home") << int(Qt::Key_Home) << false << 100;
  }
  void scrollBarKeys() {
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(int, value);
    open();
    auto* scroll = widget<QScrollBar>("Scr");
    // The model moves the value by its step after the key-down handler; Qt's stepping must not add to it.
    if (ctrl) QTest::keyPress(scroll, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(scroll, Qt::Key(key), ctrl ? Qt::ControlModifier : Qt::NoModifier);
    if (ctrl) QTest::keyRelease(scroll, Qt::Key_Control, Qt::NoModifier);
    QCOMPARE(model->form.at("Scr").value, value);
    QCOMPARE(scroll->value(), value);
    QCOMPARE(model->form.at("Scr").smallChange, 1);
    QVERIFY(log().contains("Scr.KeyDown " + QString::number(virtualKeyOf(key))));
    QVERIFY(log().contains("Scr.KeyUp " + QString::number(virtualKeyOf(key))));
  }

  void scrollBarDragIsOperatorScroll() {
    open();
    auto* scroll = widget<QScrollBar>("Scr");
    scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(model->form.at("Scr").value, 101);
    QVERIFY(log().contains("Scr.Change"));
  }

  void listPickIsOperatorSelect() {
    open();
    auto* list = widget<QComboBox>("Lst");
    list->setFocus(Qt::MouseFocusReason);
    emit list->activated(1);
    QCOMPARE(model->form.at("Lst").listIndex, 1);
    QCOMPARE(log(), (QStringList{"Lst.GotFocus", "Lst.Click"}));
    // Picking the entry already shown is a click too.
    emit list->activated(1);
    QCOMPARE(log().count("Lst.Click"), 2);
  }

  void focus() {
    open();
    // Showing and activating the window gives the model no focus.
    QCOMPARE(model->form.focus(), nullptr);
    QVERIFY(log().isEmpty());
    // Tab is the operator's focus move.
    widget("Cmd")->setFocus(Qt::OtherFocusReason);
    QVERIFY(log().isEmpty());
    pressAndRelease(widget("Cmd"), Qt::Key_Tab);
    QCOMPARE(model->form.focus(), &model->form.at("Lst"));
    QCOMPARE(log(), QStringList{"Lst.GotFocus"});
    // The model's focus moves the widgets' focus.
    window->dispatch([this] { forms::setFocus(model->form, model->form.at("Scr")); });
    QCOMPARE(QApplication::focusWidget(), widget("Scr"));
    QCOMPARE(log(), (QStringList{"Lst.GotFocus", "Scr.GotFocus"}));
    // Disabling the focused control lets Qt move its focus on; that is not the operator's move.
    window->dispatch([this] { forms::setEnabled(model->form.at("Scr"), false); });
    QCOMPARE(log().size(), 2);
  }

  void syncCopiesChanges() {
    open();
    forms::Control& label = model->form.at("Lbl");
    window->dispatch([&] {
      forms::setCaption(label, "nuovo testo");
      forms::setCaption(model->form.at("Cmd"), "&Ferma");
      model->form.caption = "Altro titolo";
      model->form.changed = true;
    });
    QCOMPARE(widget<QLabel>("Lbl")->text(), QString("nuovo testo"));
    QCOMPARE(widget<QPushButton>("Cmd")->accessibleName(), QString("Ferma"));
    QCOMPARE(window->windowTitle(), QString("Altro titolo"));
    QVERIFY(!label.changed);
    QVERIFY(!model->form.changed);
    // The new caption's access key works, the old one no longer does.
    model->log.clear();
    pressAndRelease(window.get(), Qt::Key_F, Qt::AltModifier);
    pressAndRelease(window.get(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(log().count("Cmd.Click"), 1);
  }

  void colours() {
    open();
    auto* button = widget("Cmd");
    const QPoint inside(button->width() / 10, button->height() / 2);
    QCOMPARE(pixelOf(button, inside), qRgb(0xC0, 0xC0, 0xC0));
    window->dispatch([this] { forms::setBackColor(model->form.at("Cmd"), forms::kCyan); });
    QCOMPARE(pixelOf(button, inside), qRgb(0x00, 0xFF, 0xFF));
    // System colours follow the palette when painted.
    auto* label = widget("Lbl");
    const QPoint labelInside(label->width() - 3, label->height() / 2);
    QCOMPARE(pixelOf(label, labelInside), label->palette().color(QPalette::HighlightedText).rgb());
    QPalette palette = label->palette();
    palette.setColor(QPalette::HighlightedText, QColor(0x12, 0x34, 0x56));
    label->setPalette(palette);
    QCOMPARE(pixelOf(label, labelInside), qRgb(0x12, 0x34, 0x56));
  }

  void formMouseDownInTwips_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("small window") << QSize(400, 300) << QPoint(200, 260);
    QTest::newRow("wide window") << QSize(1600, 600) << QPoint(1100, 500);
    QTest::newRow("tall window, margin above") << QSize(600, 1000) << QPoint(10, 20);
  }
  void formMouseDownInTwips() {
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    open(size);
    // The layout fills the window, aspect kept, centred.
    const double scale = std::min(size.width() / (kFormWidth / 15), size.height() / (kFormHeight / 15));
    const double left = (size.width() - kFormWidth / 15 * scale) / 2;
    const double top = (size.height() - kFormHeight / 15 * scale) / 2;
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::ControlModifier, at);
    QCOMPARE(log(), QStringList{"Form.MouseDown"});
    QVERIFY(qAbs(model->lastMouse.x - (at.x() - left) * 15 / scale) < 1e-6);
    QVERIFY(qAbs(model->lastMouse.y - (at.y() - top) * 15 / scale) < 1e-6);
    QCOMPARE(model->lastMouse.shift, 2);
    // Labels and frames take their own presses.
    QTest::mouseClick(widget("Lbl"), Qt::LeftButton);
    QTest::mouseClick(widget("FrameA"), Qt::LeftButton, {}, QPoint(5, widget("FrameA")->height() - 5));
    QCOMPARE(log(), (QStringList{"Form.MouseDown", "Lbl.Click"}));
  }

  void geometryAndFonts_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("3840x2160") << QSize(3840, 2160);
  }
  void geometryAndFonts() {
    QFETCH(QSize, size);
    open(size);
    const double scale = std::min(size.width() / (kFormWidth / 15), size.height() / (kFormHeight / 15));
    const double ppt = scale / 15;
    const QPointF origin((size.width() - kFormWidth * ppt) / 2, (size.height() - kFormHeight * ppt) / 2);
    // Cmd lies in FrameA: 300 + 120, 300 + 300.
    auto* button = widget("Cmd");
    const QPoint at = button->mapTo(window.get(), QPoint(0, 0));
    QVERIFY(qAbs(at.x() - (origin.x() + 420 * ppt)) <= 1);
    QVERIFY(qAbs(at.y() - (origin.y() + 600 * ppt)) <= 1);
    QVERIFY(qAbs(button->width() - 1200 * ppt) <= 1);
    QVERIFY(qAbs(button->height() - 450 * ppt) <= 1);
    QCOMPARE(QFontInfo(button->font()).family(), QString("Liberation Sans"));
    QVERIFY(qAbs(QFontInfo(button->font()).pixelSize() - 9.6 * 4 / 3 * scale) <= 1);
    // A line of width 3 is three design pixels wide, on whole pixels.
    auto* line = widget("Ln");
    QCOMPARE(line->height(), std::max(1, int(std::lround(3 * scale))));
    QVERIFY(qAbs(line->mapTo(window.get(), QPoint(0, 0)).x() - (origin.x() + 300 * ppt)) <= 1);
  }

  void surfaceIsPersistentAndPixelAligned() {
    open(QSize(400, 300));  // scale 1: a twip is 1/15 pixel
    QCOMPARE(window->layoutScale().scale, 1.0);
    forms::Control& timer = model->form.at("TimerP");
    int ticks = 0;
    timer.onTimer = [&] {
      model->form.surface.beginTick();
      if (ticks++ == 0) model->form.surface.line(1500, 3000, 1500, 1500, forms::kYellow);
      model->form.surface.line(3000, 3000, 3000, 2250,
                               ticks == 2 ? forms::kBlack : forms::kSystemHighlightText);
    };
    window->processingTick();
    // In device pixels: a design pixel is dpr of them, and the pen as wide.
    const int d = int(window->surfaceImage().devicePixelRatio());
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    const auto at = [&](int x, int y) { return window->surfaceImage().pixel(x, y) | 0xFF000000u; };
    QCOMPARE(at(100 * d, 150 * d), qRgb(0xFF, 0xFF, 0x00));
    QCOMPARE(at(100 * d + d - 1, 100 * d), qRgb(0xFF, 0xFF, 0x00));
    QCOMPARE(at(100 * d, 200 * d - 1), qRgb(0xFF, 0xFF, 0x00));
    QCOMPARE(at(100 * d, 200 * d), grey);
    QCOMPARE(at(100 * d - 1, 150 * d), grey);  // no antialiasing beside it
    QCOMPARE(at(100 * d + d, 150 * d), grey);
    QCOMPARE(at(200 * d, 160 * d), window->palette().color(QPalette::HighlightedText).rgb());
    QCOMPARE(window->lastDisplayRegion(), QRect(QPoint(100, 100), QPoint(200, 199)));
    // The next ticks draw only the second line: the first stays on the surface. Only what takes a new
    // colour is repainted.
    window->processingTick();
    QCOMPARE(at(100 * d, 150 * d), qRgb(0xFF, 0xFF, 0x00));
    QCOMPARE(at(200 * d, 160 * d), qRgb(0, 0, 0));
    QCOMPARE(window->lastDisplayRegion(), QRect(QPoint(200, 150), QPoint(200, 199)));
    window->processingTick();
    QCOMPARE(window->lastDisplayRegion(), QRect(QPoint(200, 150), QPoint(200, 199)));
    window->processingTick();
    QVERIFY(window->lastDisplayRegion().isEmpty());
  }

  void accessibleNames() {
    open();
    for (const auto& c : model->form.controls()) {
      QWidget* w = window->widgetOf(c->name);
      if (!w) continue;
      QVERIFY2(!w->accessibleName().isEmpty(), c->name.c_str());
      QVERIFY2(!w->accessibleName().contains('&'), c->name.c_str());
    }
    QCOMPARE(widget("FrameA")->accessibleName(), QString("Quadro"));
  }

  void tickDeadlines() {
    using std::chrono::milliseconds;
    const TickClock::time_point t0{};
    const TickClock::duration period = milliseconds(57);
    // On time, or a little late: the next deadline keeps the pace.
    QVERIFY(nextTickDeadline(t0, t0 + milliseconds(10), period) == t0 + period);
    // Late enough that the next deadline is near: never sooner than half a period after this tick.
    QVERIFY(nextTickDeadline(t0, t0 + milliseconds(40), period) == t0 + milliseconds(40) + period / 2);
    QVERIFY(nextTickDeadline(t0, t0 + milliseconds(100), period) == t0 + milliseconds(100) + period / 2);
    // More than a period behind the next deadline: start again a period from now, no burst.
    QVERIFY(nextTickDeadline(t0, t0 + milliseconds(200), period) == t0 + milliseconds(200 + 57));
    // 800 samples at 14 000 a second.
    QVERIFY(qAbs(std::chrono::duration<double, std::milli>(kTickPeriod).count() - 57.142857) < 1e-3);
  }
};

QTEST_MAIN(FormWindowTest)
#include "form_window_test.moc"
