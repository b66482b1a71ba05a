// A window of the model shown as a Qt window: one widget per control, laid out from twips at the scale
// that fills the window, the surface's lines kept and repainted where they change, the timers running. After
// every event it dispatches into the model it copies what changed back to the widgets; real input becomes
// the model's operator operations.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QImage>
#include <QWidget>

#include "desktop/form_picture.h"
#include "desktop/layout_scale.h"
#include "desktop/surface_image.h"
#include "desktop/tick_presenter.h"
#include "desktop/window_size.h"
#include "forms/form.h"
#include "session/operator_action.h"

namespace vornal::desktop {

class AccessKeys;
class AnnouncementWidget;
class LabelCover;
class LabelWidget;
class FormTimers;
class ScaledStyle;
struct ControlView;

struct FormWindowOptions {
  // The processing timer: it runs at the pace of the sampling instead of at its own interval, and the
  // surface's lines are painted after each of its ticks.
  const forms::Control* processingTimer = nullptr;
  FormPicture picture;
  // Runs after every sync, once the widgets show the model.
  std::function<void()> synced;
  // Told of every operator's action just before the model performs it, and of every timer's tick just
  // before its handler runs: the session as the model lives it, in its order.
  std::function<void(const session::OperatorAction&)> acting;
  std::function<void(const forms::Control&)> ticking;
};

class FormWindow : public QWidget {
 public:
  explicit FormWindow(forms::Form& form, FormWindowOptions options = {}, QWidget* parent = nullptr);
  ~FormWindow() override;

  forms::Form& form() const { return form_; }

  // Runs an event of the model (an operator's action, a timer's tick) and then mirrors what it changed.
  void dispatch(const std::function<void()>& event);
  // An operator's action on the model, as an event: every one the window passes on comes through here.
  void act(const session::OperatorAction& action);
  // Copies every changed control, the caption and the focus to the widgets and clears the change marks.
  void sync();
  // One tick of the processing timer: its handler, then its lines painted and the display region updated.
  void processingTick();
  // One tick of a timer of the form as its Qt timer would run it (a replay's ticks).
  void playTimer(forms::Control& timer);
  // Shown after the form's caption in the window's title (a replay's progress); empty: the caption alone.
  void setTitleSuffix(const QString& suffix);

  void startTimers();
  void stopTimers();

  // The widget of a control, or nullptr (timers have none).
  QWidget* widgetOf(std::string_view controlName) const;
  const LayoutScale& layoutScale() const { return layout_; }
  // The window's surface as the screen shows it, in device pixels (made on request).
  QImage surfaceImage() const { return surface_.windowImage(); }
  // The box round what the last processing tick changed on the surface, in the window's pixels.
  QRect lastDisplayRegion() const { return lastDisplayRegion_; }
  // What the last processing tick repainted for it: rectangles that do not overlap.
  std::span<const QRect> lastRepaintRects() const { return lastRepaintRects_; }
  long lastChangedPixels() const { return lastChangedPixels_; }  // device pixels
  // What puts the processing ticks' changes on the screen where Qt's own repaint would wait for the display
  // server: the display's into the display's own window, the readouts' into the window's; nullptr where it
  // does not.
  const TickPresenter* presenter() const { return presenter_.get(); }
  const TickPresenter* displayPresenter() const { return displayPresenter_.get(); }
  // The widget that shows the beam display, or nullptr for a window without one.
  QWidget* displayWidget() const { return display_; }

  // Shows the window maximised; without a window manager to maximise it, it takes the whole screen. Its
  // normal size, once a window manager un-maximises it, keeps the layout's proportions, centred, with
  // its title bar on the screen.
  void showMaximisedOnScreen();
  // The normal geometry for a screen's available area; the minimum size keeps the text readable where the
  // screen has room for it.
  QRect normalGeometryFor(const QRect& available) const;
  // The key reference window (F1), once opened.
  QWidget* keyReference() const { return keyReference_; }
  void showKeyReference();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createViews();
  void fireTimer(forms::Control& timer);
  void relayout();
  void fitMinimumToScreen();
  void apply(ControlView& view, int logicalDpi);
  void mirrorFocus();
  void applySurfaceArea();
  void applyAnnouncement();
  // The part of the surface's area that no control lies over, a rectangle.
  QRect displayBoxIn(QRect area) const;
  void paintSurface();
  // Whether the ticks' changes go through the presenter: it is made on the first tick of a window shown
  // where it pays.
  bool presenting();
  // Covers a label that the processing tick changes with a widget that shows it, opaque above it, so that
  // Qt leaves its repaints to the presenter.
  void cover(LabelWidget* label);
  void placeCovers();
  void presentPending();
  // Which of the tick's rectangles the display shows (into displayPending_ or its repaint) and which the
  // window beneath (into pendingPresent_ or its repaint).
  void routeRepaint(std::span<const QRect> rects);
  // Whether a child that paints every pixel of its box hides the rectangle from sight.
  bool hiddenByOpaqueChild(const QRect& rect) const;
  // The window's own pixels of the region, without its children's: the surface and the picture.
  void paintOwn(QPainter& painter, const QRegion& region);
  void paintOwn(QPainter& painter, const QRect& rect);
  void resetSurface();
  ControlView* viewOfWidget(const QObject* widget);
  ControlView* viewOf(const forms::Control* control);

  forms::Form& form_;
  FormWindowOptions options_;
  std::vector<ControlView> views_;  // one for each control but the timers, made once
  std::unordered_map<const QObject*, ControlView*> viewsByWidget_;
  std::unique_ptr<FormTimers> timers_;
  std::unique_ptr<AccessKeys> accessKeys_;
  QWidget* surfaceArea_ = nullptr;  // the surface's object for a screen reader, when it has a name
  AnnouncementWidget* announcement_ = nullptr;  // where the window's answers are said, when it gives any
  unsigned announced_ = 0;                      // the form's announcements said so far
  // With it, the widget that shows the display, and its box in the window's pixels: the area, less what
  // controls lie over.
  QWidget* display_ = nullptr;
  QRect displayBox_;
  std::vector<const QWidget*> opaqueChildren_;  // the window's children that paint every pixel of their box
  QWidget* keyReference_ = nullptr;             // owned by the window
  std::unique_ptr<ScaledStyle> scaledStyle_;    // of the scroll bars
  LayoutScale layout_;
  QSizeF extent_;
  QSize readableMinimum_;  // the size at which the smallest text is still readable
  SurfaceImage surface_;
  forms::Color surfaceBackground_ = 0;
  QRect lastDisplayRegion_;
  std::vector<QRect> lastRepaintRects_;
  long lastChangedPixels_ = 0;
  std::unique_ptr<TickPresenter> presenter_, displayPresenter_;
  struct Cover {
    QWidget* covered;
    LabelCover* cover;
  };
  std::vector<Cover> covers_;
  // What the presenters are to put on the screen, rectangles that do not overlap: the window's, in its
  // pixels, and the display's, in the display's.
  std::vector<QRect> pendingPresent_, displayPending_;
  bool inProcessingTick_ = false;
  std::vector<std::size_t> pendingCovers_;  // the covers whose labels changed since the last present
  // Kept from tick to tick, so that a tick allocates nothing for them.
  std::vector<QRect> presentRects_, displayRects_, windowRects_;
  int dispatchDepth_ = 0;
  bool syncing_ = false;
  bool accessKeysStale_ = true;  // an access-key caption changed since the keys were last made
  bool followsScreen_ = false;   // the minimum follows the screen's changes
  QString titleSuffix_;
};

}  // namespace vornal::desktop
