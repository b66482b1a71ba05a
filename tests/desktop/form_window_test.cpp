// The Qt host's own mechanics on a small window of the test's making: how operator input reaches the model,
// how the model's changes, colours and focus reach the widgets, how the surface is painted.
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <string>
#include <vector>

#include "desktop/colors.h"
#include "desktop/control_widgets.h"
#include "desktop/form_window.h"
#include "desktop/input_codes.h"
#include "desktop/look.h"
#include "desktop/tick_pacer.h"
#include "desktop/widgets/widget_base.h"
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
    list.accessibleName = "Elenco";
    scroll.accessibleName = "Barra";
    form.at("Cmd").toolTip = "Avvia la prova (Alt+A)";
    // A button whose caption marks no access key, but which is given one.
    form.add(control("Cmd2", ControlKind::commandButton, "", "Ferma", 3600, 2100, 1200, 450)).accessKey = 'E';
    form.add(control("Lbl2", ControlKind::label, "", "altro", 3600, 2700, 1500, 300));
    auto& readout = form.add(control("Out", ControlKind::label, "", "   -4", 300, 3300, 1000, 300));
    readout.accessibleName = "Lettura";
    readout.bordered = true;
    form.add(control("FrameB", ControlKind::frame, "", "", 300, 3900, 1500, 300));
    // Two words, each centred at its anchor whatever the font's widths.
    auto& scale = form.add(
        control("Scala", ControlKind::label, "", "   A                   B ", 1500, 3300, 3000, 300));
    scale.captionAnchors = {750, 2250};
    scale.autoSize = true;

    for (const char* name : {"Cmd", "Lst", "Scr", "Chk", "GChk", "Lbl", "Cmd2", "Lbl2"}) {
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
    return dynamic_cast<W*>(window->widgetOf(name));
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

  // A caption that marks no access key shows its key's letter underlined where it holds it; the caption
  // the model holds is not touched.
  void accessKeyLetterUnderlined_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("lower-case letter inside") << "Calcolo" << int('L') << "Ca&lcolo";
    QTest::newRow("first letter") << "Riprist.  param." << int('R') << "&Riprist.  param.";
    QTest::newRow("letter not held") << "Fz +" << int('A') << "Fz +";
    QTest::newRow("caption's own mark") << "&Simul." << int('S') << "&Simul.";
    QTest::newRow("caption's own mark, another key") << "G.&video" << int('G') << "G.&video";
    QTest::newRow("escaped ampersand") << "a && b" << int('B') << "a && &b";
    QTest::newRow("no key") << "Calcolo" << 0 << "Calcolo";
  }
  void accessKeyLetterUnderlined() {
    QFETCH(QString, caption);
    QFETCH(int, key);
    QFETCH(QString, drawn);
    QCOMPARE(withAccessMark(caption, char(key)), drawn);
    QCOMPARE(withoutAccessMarks(withAccessMark(caption, char(key))), withoutAccessMarks(caption));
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
    // Nor does Qt's own: while the model's focus is nobody's, the window keeps Qt's.
    QCOMPARE(QApplication::focusWidget(), window.get());
    widget("Lst")->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(QApplication::focusWidget(), window.get());
    QTest::keyClick(window.get(), Qt::Key_Down);
    QCOMPARE(model->form.at("Lst").listIndex, -1);
    QVERIFY(log().isEmpty());
    // Tab is the operator's focus move.
    pressAndRelease(window.get(), Qt::Key_Tab);
    QCOMPARE(model->form.focus(), &model->form.at("Cmd"));
    pressAndRelease(widget("Cmd"), Qt::Key_Tab);
    QCOMPARE(model->form.focus(), &model->form.at("Lst"));
    QCOMPARE(log(), (QStringList{"Cmd.GotFocus", "Lst.GotFocus"}));
    // The model's focus moves the widgets' focus.
    window->dispatch([this] { forms::setFocus(model->form, model->form.at("Scr")); });
    QCOMPARE(QApplication::focusWidget(), widget("Scr"));
    QCOMPARE(log(), (QStringList{"Cmd.GotFocus", "Lst.GotFocus", "Scr.GotFocus"}));
    // Disabling the focused control lets Qt move its focus on; that is not the operator's move.
    window->dispatch([this] { forms::setEnabled(model->form.at("Scr"), false); });
    QCOMPARE(log().size(), 3);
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

  // The name a screen reader is given for a caption, written into a string that held another text, and into
  // one that a copy shares, which keeps its own text.
  void spokenName_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("plain") << "Fermo"
                           << "Fermo";
    QTest::newRow("readout's blanks") << "  -12.5  "
                                      << "-12.5";
    QTest::newRow("access mark") << "&Ferma"
                                 << "Ferma";
    QTest::newRow("doubled ampersand") << "A && B"
                                       << "A & B";
    QTest::newRow("blanks and a tab within") << "S/N \t  dB"
                                             << "S/N dB";
    QTest::newRow("mark before a blank") << "a& b"
                                         << "a b";
    QTest::newRow("ampersand at the end") << "x&"
                                          << "x&";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("accented") << QString::fromUtf8(" citt\u00e0  \u00b0 ")
                              << QString::fromUtf8("citt\u00e0 \u00b0");
  }
  void spokenName() {
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QCOMPARE(withoutAccessMarks(caption).simplified(), spoken);
    QString written = QStringLiteral("un testo piu lungo di ogni nome della tabella");
    writeSpokenName(written, caption);
    QCOMPARE(written, spoken);
    const QString before = written;
    const QString copy = written;
    writeSpokenName(written, QStringLiteral("  altro  "));
    QCOMPARE(written, QStringLiteral("altro"));
    QCOMPARE(copy, before);
  }

  // A label's caption is written over in place from tick to tick: a text taken from the label before keeps
  // what it said.
  void captionsTakenBeforeKeepTheirText() {
    open();
    forms::Control& label = model->form.at("Lbl");
    auto* shown = widget<QLabel>("Lbl");
    const std::vector<const char*> captions = {"  -12", "  -13", "  -7", "  -130", "  -12"};
    std::vector<std::pair<QString, QString>> taken;  // the label's text and its name, for each caption
    for (const char* caption : captions) {
      window->dispatch([&] { forms::setCaption(label, caption); });
      QCOMPARE(shown->text(), QString(caption));
      QCOMPARE(shown->accessibleName(), QString(caption).simplified());
      taken.emplace_back(shown->text(), shown->accessibleName());
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
      QCOMPARE(taken[i].first, QString(captions[i]));
      QCOMPARE(taken[i].second, QString(captions[i]).simplified());
    }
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

  // A button's border: light above and left, dark below and right, the other way round while it is down
  // or checked; enabled or not, the face stays as it is.
  void buttonFaceShowsItsState_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("in");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("raised") << "Cmd" << false << true;
    QTest::newRow("held down") << "Cmd" << true << true;
    QTest::newRow("graphical check box, checked") << "GChk" << true << true;
    QTest::newRow("disabled") << "Cmd" << false << false;
  }
  void buttonFaceShowsItsState() {
    QFETCH(QString, name);
    QFETCH(bool, in);
    QFETCH(bool, enabled);
    open();
    auto* button = widget<QPushButton>(qPrintable(name));
    if (in) button->isCheckable() ? button->setChecked(true) : button->setDown(true);
    button->setEnabled(enabled);
    const QRgb light = button->palette().color(QPalette::Active, QPalette::Light).rgb();
    const QRgb shadow = button->palette().color(QPalette::Active, QPalette::Shadow).rgb();
    QCOMPARE(pixelOf(button, QPoint(1, 1)), in ? shadow : light);
    QCOMPARE(pixelOf(button, QPoint(button->width() - 2, button->height() - 2)), in ? light : shadow);
    const QRgb face = toQColor(model->form.at(name.toStdString()).backColor, button->palette()).rgb();
    QCOMPARE(pixelOf(button, QPoint(button->width() / 10, button->height() / 2)), face);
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
      if (!w || c->kind == ControlKind::line || c->name == "FrameB") continue;
      QVERIFY2(!w->accessibleName().isEmpty(), c->name.c_str());
      QVERIFY2(!w->accessibleName().contains('&'), c->name.c_str());
    }
    QCOMPARE(widget("FrameA")->accessibleName(), QString("Quadro"));
  }

  // A mouse-up handler that moves the focus elsewhere must not cost the click.
  void clickWhenTheMouseUpMovesTheFocus_data() {
    QTest::addColumn<QPoint>("release");  // relative to the button's centre
    QTest::addColumn<QStringList>("events");
    const QStringList upAndAway{"Cmd.GotFocus", "Cmd.MouseDown", "Cmd.MouseUp", "Scr.GotFocus"};
    QTest::newRow("released inside") << QPoint(5, 2) << (upAndAway + QStringList{"Cmd.Click"});
    QTest::newRow("released outside") << QPoint(0, 400) << upAndAway;
  }
  void clickWhenTheMouseUpMovesTheFocus() {
    QFETCH(QPoint, release);
    QFETCH(QStringList, events);
    open();
    forms::Control& scroll = model->form.at("Scr");
    model->form.at("Cmd").onMouseUp = [this, &scroll](const forms::MouseEvent&) {
      model->log.push_back("Cmd.MouseUp");
      forms::setFocus(model->form, scroll);
    };
    QWidget* button = widget("Cmd");
    const QPoint centre = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(button, Qt::LeftButton, {}, centre + release);
    QCOMPARE(log(), events);
    QCOMPARE(QApplication::focusWidget(), widget("Scr"));
  }

  // Space clicks the focused button or check box, then its key-up goes where the focus is by then.
  void spaceClicks_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("clickMovesFocus");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("value");
    QTest::newRow("button") << "Cmd" << false << QStringList{"Cmd.KeyDown 32", "Cmd.Click", "Cmd.KeyUp 32"}
                            << 0;
    QTest::newRow("check box") << "Chk" << false << QStringList{"Chk.KeyDown 32", "Chk.Click", "Chk.KeyUp 32"}
                               << 1;
    QTest::newRow("graphical check box, focus moved by its click")
        << "GChk" << true << QStringList{"GChk.KeyDown 32", "GChk.Click", "Scr.GotFocus", "Scr.KeyUp 32"}
        << 1;
  }
  void spaceClicks() {
    QFETCH(QString, control);
    QFETCH(bool, clickMovesFocus);
    QFETCH(QStringList, events);
    QFETCH(int, value);
    open();
    forms::Control& c = model->form.at(control.toStdString());
    if (clickMovesFocus) {
      c.onClick = [this, &c] {
        model->log.push_back(c.name + ".Click");
        forms::setFocus(model->form, model->form.at("Scr"));
      };
    }
    window->dispatch([&] { forms::setFocus(model->form, c); });
    model->log.clear();
    pressAndRelease(widget(control.toLatin1().constData()), Qt::Key_Space);
    QCOMPARE(log(), events);
    QCOMPARE(c.value, value);
    // Return is no click of a button outside a dialog.
    window->dispatch([&] { forms::setFocus(model->form, c); });
    model->log.clear();
    pressAndRelease(widget(control.toLatin1().constData()), Qt::Key_Return);
    QVERIFY(!log().contains(control + ".Click"));
  }

  void wheelPicksOnlyInAFocusedList_data() {
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("index");
    QTest::newRow("list without the focus") << false << -1;
    QTest::newRow("list with the focus") << true << 0;
  }
  void wheelPicksOnlyInAFocusedList() {
    QFETCH(bool, focused);
    QFETCH(int, index);
    open();
    forms::Control& scroll = model->form.at("Scr");
    window->dispatch([&] { forms::setFocus(model->form, focused ? model->form.at("Lst") : scroll); });
    model->log.clear();
    QWidget* list = widget("Lst");
    const QPointF at = list->rect().center();
    QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    QCOMPARE(model->form.at("Lst").listIndex, index);
    QCOMPARE(log().contains("Lst.Click"), focused);
    QCOMPARE(model->form.focus(), focused ? &model->form.at("Lst") : &scroll);
  }

  // Labels that answer clicks are choices: Tab and the arrows reach them, Return and Space click them.
  void choicesByKeyboard() {
    open();
    auto* first = widget<LabelWidget>("Lbl");
    QVERIFY(first->isChoice());
    QVERIFY(!widget<LabelWidget>("Out")->isChoice());
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), widget("Lbl2"));
    QTest::keyClick(widget("Lbl2"), Qt::Key_Down);  // round to the first
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), widget("Lbl2"));
    model->log.clear();
    QTest::keyClick(widget("Lbl2"), Qt::Key_Return);
    QTest::keyClick(widget("Lbl2"), Qt::Key_Space);
    QCOMPARE(log(), (QStringList{"Lbl2.Click", "Lbl2.Click"}));
    // The focus shows: the focused choice paints otherwise than the unfocused one.
    const QImage focusedLook = widget("Lbl2")->grab().toImage();
    first->setFocus(Qt::TabFocusReason);
    QVERIFY(widget("Lbl2")->grab().toImage() != focusedLook);
  }

  void accessibleInterfaces_data() {
    QTest::addColumn<QString>("control");  // empty: the window
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accelerator");
    QTest::addColumn<QString>("value");
    QTest::newRow("window") << "" << int(QAccessible::Window) << "Finestra di prova"
                            << ""
                            << "";
    QTest::newRow("button") << "Cmd" << int(QAccessible::Button) << "Avvia"
                            << "Alt+A"
                            << "";
    QTest::newRow("given access key") << "Cmd2" << int(QAccessible::Button) << "Ferma"
                                      << "Alt+E"
                                      << "";
    QTest::newRow("check box") << "Chk" << int(QAccessible::CheckBox) << "Spunta"
                               << "Alt+S"
                               << "";
    QTest::newRow("graphical check box") << "GChk" << int(QAccessible::CheckBox) << "Tasto"
                                         << "Alt+T"
                                         << "";
    QTest::newRow("list") << "Lst" << int(QAccessible::ComboBox) << "Elenco"
                          << ""
                          << "";
    QTest::newRow("frame") << "FrameA" << int(QAccessible::Grouping) << "Quadro"
                           << "Alt+Q"
                           << "";
    QTest::newRow("choice") << "Lbl" << int(QAccessible::Button) << "testo"
                            << ""
                            << "";
    QTest::newRow("readout") << "Out" << int(QAccessible::StaticText) << "Lettura"
                             << ""
                             << "-4";
  }
  void accessibleInterfaces() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, accelerator);
    QFETCH(QString, value);
    open();
    QWidget* w = control.isEmpty() ? window.get() : widget(control.toLatin1().constData());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QVERIFY(a);
    QCOMPARE(int(a->role()), role);
    QCOMPARE(a->text(QAccessible::Name), name);
    QCOMPARE(a->text(QAccessible::Accelerator), accelerator);
    if (!value.isEmpty()) {
      QVERIFY(a->textInterface());
      QCOMPARE(a->textInterface()->text(0, -1), value);
    }
  }

  void accessibleTree() {
    open();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
    QStringList children;
    for (int i = 0; i < root->childCount(); ++i)
      children << root->child(i)->object()->objectName();
    // Lines and frames that only draw are no objects for a screen reader.
    QVERIFY(!children.contains("Ln"));
    QVERIFY(!children.contains("FrameB"));
    QVERIFY(children.contains("FrameA"));
    QVERIFY(children.contains("Scr"));
    for (int i = 0; i < root->childCount(); ++i)
      QCOMPARE(root->indexOfChild(root->child(i)), i);
    // The tooltip is what the control's description says.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(widget("Cmd"));
    QCOMPARE(widget("Cmd")->toolTip(), QString("Avvia la prova (Alt+A)"));
    QCOMPARE(button->text(QAccessible::Description), QString("Avvia la prova (Alt+A)"));
    // A screen reader's press is the click of the access key.
    model->log.clear();
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(log(), (QStringList{"Cmd.GotFocus", "Cmd.Click"}));
    QCOMPARE(button->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{"Alt+A"});
    // The readout's text follows its caption.
    window->dispatch([this] { forms::setCaption(model->form.at("Out"), "   -12"); });
    QCOMPARE(QAccessible::queryAccessibleInterface(widget("Out"))->textInterface()->text(0, -1),
             QString("-12"));
  }

  void givenAccessKeyActs() {
    open();
    pressAndRelease(window.get(), Qt::Key_E, Qt::AltModifier);
    QVERIFY(log().contains("Cmd2.Click"));
  }

  void anchoredWordsStandCentred() {
    open(QSize(400, 300));  // scale 1: 15 twips a pixel
    auto* scale = widget<LabelWidget>("Scala");
    const QImage image = scale->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const QRgb back = image.pixel(0, 0);
    // The ink's extent left and right of the middle: each word's centre.
    const auto centreOfInk = [&](int from, int to) {
      int first = -1, last = -1;
      for (int x = int(from * dpr); x < int(to * dpr); ++x) {
        for (int y = 0; y < image.height(); ++y) {
          if (image.pixel(x, y) != back) {
            if (first < 0) first = x;
            last = x;
            break;
          }
        }
      }
      return (first + last) / 2.0 / dpr;
    };
    QVERIFY(qAbs(centreOfInk(0, 100) - 50) <= 2);
    QVERIFY(qAbs(centreOfInk(100, scale->width()) - 150) <= 2);
    QVERIFY(scale->width() >= 150 + QFontMetrics(scale->font()).horizontalAdvance("B") / 2);
  }

  // A label shows a text the same whether it draws it directly (its first text) or from the image it kept
  // once its text began to change, and never an image of another text.
  void labelShowsEachTextAlike_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("other");
    QTest::newRow("plain") << "Lbl"
                           << "nuovo testo";
    QTest::newRow("bordered readout") << "Out"
                                      << "  -12";
    QTest::newRow("anchored words") << "Scala"
                                    << "   C                   D ";
  }
  void labelShowsEachTextAlike() {
    QFETCH(QString, label);
    QFETCH(QString, other);
    open();
    QWidget* shown = widget(qPrintable(label));
    forms::Control& control = model->form.at(label.toStdString());
    const std::string first = control.caption;
    const auto showCaption = [&](const std::string& caption) {
      window->dispatch([&] { forms::setCaption(control, caption); });
      return shown->grab().toImage();
    };
    const QImage firstLook = shown->grab().toImage();
    const QImage otherLook = showCaption(other.toStdString());
    QVERIFY(otherLook != firstLook);
    QCOMPARE(showCaption(first), firstLook);
    QCOMPARE(showCaption(other.toStdString()), otherLook);
  }

  void minimumAndNormalSize() {
    open();
    // The smallest text is 9 pixels high at the minimum size.
    window->resize(window->minimumSize());
    QTRY_COMPARE(window->size(), window->minimumSize());
    QVERIFY(QFontInfo(widget("Cmd")->font()).pixelSize() >= 9);
    window->resize(QSize(100, 80));
    QVERIFY(window->width() >= window->minimumWidth() && window->height() >= window->minimumHeight());
    // The normal size keeps the layout's proportions, inside the screen and centred on it.
    const QRect screen(0, 0, 1920, 1080);
    const QRect normal = window->normalGeometryFor(screen);
    QVERIFY(screen.contains(normal));
    QVERIFY(normal.height() <= 1080 * 8 / 10 + 1);
    QVERIFY(qAbs(normal.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(normal.center().y() - screen.center().y()) <= 1);
    QVERIFY(qAbs(double(normal.width()) / normal.height() - kFormWidth / kFormHeight) < 0.01);
  }

  // However small the screen, the window asks for no more than a normal window's share of it, so that,
  // with a title bar and the desktop's panels, it fits maximised and not; its normal geometry lies inside the
  // screen with room above it for a title bar. A screen with room keeps the size at which text is readable.
  void minimumFitsTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080);
    QTest::newRow("1920x1080 at 200 %") << QRect(0, 0, 960, 540);
    QTest::newRow("1280x800 at 150 %") << QRect(0, 0, 853, 533);
    QTest::newRow("1366x768 at 150 %, below a panel") << QRect(0, 27, 910, 485);
    QTest::newRow("1024x600 at 150 %") << QRect(0, 0, 683, 400);
    QTest::newRow("1024x600 at 200 %") << QRect(0, 0, 512, 300);
    QTest::newRow("second screen, right of the first") << QRect(1920, 0, 800, 480);
  }
  void minimumFitsTheScreen() {
    QFETCH(QRect, available);
    const QSizeF extent(12030, 8655);  // a console's, twips
    const QSize readable(694, 500);    // its smallest text 9 pixels high
    const QSize minimum = minimumWindowSize(readable, available);
    QVERIFY(minimum.width() <= available.width() * 9 / 10 && minimum.height() <= available.height() * 8 / 10);
    if (readable.width() <= available.width() * 9 / 10 && readable.height() <= available.height() * 8 / 10)
      QCOMPARE(minimum, readable);
    const QRect normal = normalGeometryFor(extent, available, minimum);
    QVERIFY2(available.contains(normal), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                        .arg(normal.width())
                                                        .arg(normal.height())
                                                        .arg(normal.x())
                                                        .arg(normal.y())));
    QVERIFY(normal.top() - available.top() >= available.height() / 10 - 1);
    QVERIFY(normal.width() >= minimum.width() && normal.height() >= minimum.height());
  }

  // The pace's timer ticks, and once stopped, from a tick or from outside, ticks no more.
  void pacerTicksAndStops_data() {
    QTest::addColumn<bool>("fromTheTick");
    QTest::newRow("stopped from outside") << false;
    QTest::newRow("stopped by its tick") << true;
  }
  void pacerTicksAndStops() {
    QFETCH(bool, fromTheTick);
    int ticks = 0;
    std::unique_ptr<TickPacer> pacer;
    pacer = std::make_unique<TickPacer>(
        [&] {
          ++ticks;
          if (fromTheTick && ticks == 3) pacer->stop();
        },
        std::chrono::milliseconds(5));
    pacer->start();
    QVERIFY(pacer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 10000);
    if (!fromTheTick) pacer->stop();
    QVERIFY(!pacer->isActive());
    const int stoppedAt = ticks;
    // Ten periods and more with nothing due: no tick comes.
    QTest::qWait(60);
    QCOMPARE(ticks, stoppedAt);
    // Started again, it ticks again.
    pacer->start();
    QTRY_VERIFY_WITH_TIMEOUT(ticks > stoppedAt, 10000);
    pacer->stop();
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
