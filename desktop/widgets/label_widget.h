// A label of the layout: its text, border and colours, its words anchored over the ticks where the layout
// anchors them, its click, and a choice's focus; the images of the texts it last showed.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPen>
#include <QString>

#include "desktop/widgets/text_announcer.h"
#include "desktop/widgets/widget_base.h"
#include "session/operator_action.h"

namespace vornal::desktop {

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
  // Draws the label as it shows now, as its paint event does, with its top left at the painter's origin.
  void drawShown(QPainter& painter);

  std::function<void(session::ClickWay)> clicked;
  // Its text changes as a screen reader hears of them: at most once a second.
  TextAnnouncer announcer{*this};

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
  mutable QPen forePen_;  // of the text, kept: a pen made from a colour allocates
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

}  // namespace vornal::desktop
