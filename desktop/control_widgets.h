// The Qt widgets that show the model's controls. Each paints itself from the colours the window copies
// from the model, resolving system colours from the palette as it paints, and hands the operator's raw
// input to the window through its hooks; the window turns that input into the model's operator operations.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include "forms/control.h"

class QFocusEvent;
class QKeyEvent;
class QPainter;
class QMouseEvent;
class QWheelEvent;

namespace vornal::desktop {

// What a widget paints with, as the window copied it from the model.
struct ControlLook {
  forms::Color back = forms::kSystemButtonFace;
  forms::Color fore = forms::kSystemButtonText;
  double scale = 1;  // the layout's scale: borders and marks grow with it

  bool operator==(const ControlLook&) const = default;
  // A length in design pixels as whole pixels at this scale, at least one.
  int pixels(double designPixels) const;
};

struct InputHooks {
  std::function<void(QMouseEvent*)> mouseDown, mouseUp;
  std::function<void(QKeyEvent*)> keyDown, keyUp;  // key-ups of the keyboard's auto-repeat are left out
  std::function<void()> click;                     // buttons and check boxes
  std::function<void()> activate;                  // a screen reader's press: the click of an access key
};

// The press, release and click of a button or a check box, worked out from its own mouse and key events:
// a click is a left press and release inside it, or Space going down and up on it. Nothing depends on the
// widget keeping the focus in between, since a mouse-up handler may well move it.
class ClickTracker {
 public:
  void mousePress(QAbstractButton& button, QMouseEvent* event, const InputHooks& hooks);
  void mouseMove(QAbstractButton& button, QMouseEvent* event);
  void mouseRelease(QAbstractButton& button, QMouseEvent* event, const InputHooks& hooks);
  // Space: down, then on its release the click and then the key-up. False for other keys.
  bool keyPress(QAbstractButton& button, QKeyEvent* event, const InputHooks& hooks);
  bool keyRelease(QAbstractButton& button, QKeyEvent* event, const InputHooks& hooks);
  // The focus went elsewhere while Space was down: no click comes of it.
  void focusLost(QAbstractButton& button);

 private:
  bool mouseDown_ = false;
  bool spaceDown_ = false;
};

// Lines and frames that only draw: not for a screen reader.
bool onlyDraws(const QWidget* widget);

// The access key that reaches a control (one letter, or empty), as the window sets it on its widget.
inline constexpr const char* kAccessKeyProperty = "vornalAccessKey";

// The caption without its access-key marks: "&Fz" is "Fz", "&&" is "&".
QString withoutAccessMarks(const QString& caption);

// A label: background, optional single-line border, text at the top left, or each word centred at its
// anchor. Its click is a mouse button released over it after it went down there. A label that answers
// clicks is a choice: it takes the focus (Tab, arrows), shows it, and Return or Space click it.
class LabelWidget : public QLabel {
 public:
  explicit LabelWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look, bool bordered, bool wrap);
  // x of each word's centre in the widget's pixels; empty for the text as it stands.
  void setAnchors(std::vector<double> anchors);
  void setChoice(bool choice);
  bool isChoice() const { return choice_; }
  // The size that fits the text, for an auto-size label.
  QSize fittedSize() const;

  std::function<void()> clicked;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int inset() const;
  bool anchored() const;
  void focusNeighbour(bool next);
  // The label as it shows its text, or without it: background, border and focus mark only.
  void drawLabel(QPainter& painter, bool withText = true) const;
  ControlLook look_;
  std::vector<double> anchors_;
  bool bordered_ = false;
  bool wrap_ = false;
  bool pressed_ = false;
  bool choice_ = false;

  // What the label's pixels follow from besides its text.
  struct LabelAppearance {
    QSize size;
    qreal dpr;
    QFont font;
    QRgb back, fore, border;
    double scale;
    bool bordered, wrap;
    std::vector<double> anchors;
    bool focusMarked;
    bool operator==(const LabelAppearance&) const = default;
  };
  struct DrawnText {
    QString text;
    QImage image;  // the pixels where the text differs from the label without it; null where none do
    QPoint at;     // where they lie in the label
  };
  // The label's text drawn over it, and the part of it that the text changed.
  DrawnText drawText(qreal dpr) const;
  // The texts a label last showed, newest first: enough for a readout's whole range of values, within a
  // bound on their images' bytes.
  static constexpr std::size_t kDrawnTexts = 32;
  static constexpr qsizetype kDrawnTextBytes = 512 * 1024;
  std::optional<LabelAppearance> drawnAppearance_;
  std::vector<DrawnText> drawnTexts_;
  qsizetype drawnBytes_ = 0;  // of their images
  // The one text painted so far, until the text changes; from then on the label keeps images.
  std::optional<QString> paintedText_;
  bool textChanges_ = false;
};

// A frame: an etched border with its caption over the top edge; the access key is the window's to handle.
class FrameWidget : public QGroupBox {
 public:
  explicit FrameWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look);
  void setCaption(const QString& caption);
  // A frame with no caption, no name and no control inside only draws.
  void setOnlyDraws(bool onlyDraws) { onlyDraws_ = onlyDraws; }
  bool onlyDraws() const { return onlyDraws_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ControlLook look_;
  QString caption_;
  bool onlyDraws_ = false;
};

// A button or a check box: its clicks worked out by a ClickTracker from its own mouse and key events, every
// event handed to the hooks. Arrows do not walk the focus through the buttons: the model decides where the
// focus goes.
template <class QtButton>
class ClickableWidget : public QtButton {
 public:
  using QtButton::QtButton;

  InputHooks hooks;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  ClickTracker clicks_;
};

// What Qt's own handling of a widget with hooks sees after the hooks had the event.
enum class QtInput {
  all,        // presses and keys (a list drops down, picks entries)
  mouseOnly,  // presses, which then stay with the widget; the keys are the model's alone
};

// A widget whose mouse presses and keys go to its hooks first, then to Qt as qtInput says.
template <class QtWidget, QtInput qtInput>
class HookedWidget : public QtWidget {
 public:
  using QtWidget::QtWidget;

  InputHooks hooks;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

// Made once, in control_widgets.cpp, for the widgets below.
extern template class ClickableWidget<QPushButton>;
extern template class ClickableWidget<QCheckBox>;
extern template class HookedWidget<QComboBox, QtInput::all>;
extern template class HookedWidget<QScrollBar, QtInput::mouseOnly>;

// A graphical button, or a graphical check box (checkable, and pressed-looking while on). The back colour
// and the bevel come from a style sheet, so the colour shows flat and exact; the caption is painted here,
// wrapped to the button and with its access key underlined.
class ButtonWidget : public ClickableWidget<QPushButton> {
 public:
  explicit ButtonWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look);
  void setCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ControlLook look_;
  QString caption_;
};

// A check box that is not graphical: the box and its caption on the back colour.
class CheckWidget : public ClickableWidget<QCheckBox> {
 public:
  explicit CheckWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look);
  void setCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ControlLook look_;
};

// The style of the scroll bars: the window's style with the sizes of a scroll bar's parts grown with the
// layout, so that its arrows and thumb are where they are painted and take the clicks there.
class ScaledStyle : public QProxyStyle {
 public:
  ScaledStyle();
  void setScale(double scale) { scale_ = scale; }
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

 private:
  double scale_ = 1;
};

// A drop-down list that only lets the operator pick an entry: a field in its back colour with the shown
// entry and the drop-down button at its right, drawn at the layout's scale. The wheel picks entries only
// while the list has the focus, as the arrow keys do.
class ListWidget : public HookedWidget<QComboBox, QtInput::all> {
 public:
  explicit ListWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  ControlLook look_;
};

// The horizontal scroll bar, drawn at the layout's scale with its parts where its (scaled) style puts
// them. Its keys go to the model, which moves the value itself after its key-down handler has run; Qt's
// own stepping never sees them.
class ScrollWidget : public HookedWidget<QScrollBar, QtInput::mouseOnly> {
 public:
  explicit ScrollWidget(QWidget* parent = nullptr);
  void setLook(const ControlLook& look);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ControlLook look_;
};

// The part of the window the surface draws something worth naming in (the beam display): an object for a
// screen reader, with the name and description the window copies from the model. It paints nothing and
// clicks go through it.
class SurfaceAreaWidget : public QWidget {
 public:
  explicit SurfaceAreaWidget(QWidget* parent = nullptr);
};

// A straight line of the layout. Clicks go through it to whatever lies beneath.
class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent = nullptr);
  // End points in the widget's own pixels, the pen's width in pixels.
  void setLine(QPointF from, QPointF to, int penWidth, forms::Color color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointF from_, to_;
  int penWidth_ = 1;
  forms::Color color_ = forms::kBlack;
};

}  // namespace vornal::desktop
