#include "desktop/form_window.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include "desktop/access_keys.h"
#include "desktop/colors.h"
#include "desktop/control_input.h"
#include "desktop/control_views.h"
#include "desktop/form_timers.h"
#include "desktop/input_codes.h"
#include "desktop/key_reference_window.h"
#include "desktop/label_cover.h"
#include "desktop/widgets/announcement_widget.h"
#include "desktop/window_manager.h"
#include "forms/operations.h"

namespace vornal::desktop {
namespace {

QString toQString(const std::string& text) {
  return QString::fromStdString(text);
}

QRegion regionOf(std::span<const QRect> rects) {
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

// The parts of a rectangle outside another that lies within it (or is empty), as rectangles that do not
// overlap: the rows above and below it, and beside it on its rows.
template <typename Use>
void forEachPartOutside(const QRect& whole, const QRect& inner, Use use) {
  if (inner.isEmpty()) {
    use(whole);
    return;
  }
  if (inner.top() > whole.top())
    use(QRect(whole.left(), whole.top(), whole.width(), inner.top() - whole.top()));
  if (inner.bottom() < whole.bottom())
    use(QRect(whole.left(), inner.bottom() + 1, whole.width(), whole.bottom() - inner.bottom()));
  if (inner.left() > whole.left())
    use(QRect(whole.left(), inner.top(), inner.left() - whole.left(), inner.height()));
  if (inner.right() < whole.right())
    use(QRect(inner.right() + 1, inner.top(), whole.right() - inner.right(), inner.height()));
}

}  // namespace

FormWindow::FormWindow(forms::Form& form, FormWindowOptions options, QWidget* parent)
    : QWidget(parent), form_(form), options_(options), scaledStyle_(std::make_unique<ScaledStyle>()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  extent_ = layoutExtent(form_);
  // Sized as it will be shown, maximised, so that its captions are measured at that size only.
  const QScreen* shownOn = screen();
  resize(shownOn ? shownOn->availableGeometry().size() : QSizeF(extent_ / kTwipsPerPixel).toSize());
  layout_ = fitLayout(size(), extent_);
  scaledStyle_->setScale(layout_.scale);
  timers_ = std::make_unique<FormTimers>(
      form_, options_.processingTimer, this, [this](forms::Control& timer) { fireTimer(timer); },
      [this] { processingTick(); });
  accessKeys_ = std::make_unique<AccessKeys>(*this, [this](char key) {
    act({session::OperatorAction::Kind::accessKey, nullptr, key});
  });
  createViews();
  if (!form_.surfaceName.empty()) {
    surfaceArea_ = new SurfaceAreaWidget(this);
    surfaceArea_->setObjectName(QStringLiteral("Surface"));
    surfaceArea_->lower();
    // On X11 a child's own window is an X window in the server, which Qt fills from the store it shares with
    // the window. Elsewhere the display stays part of the window, opaque, which Qt repaints on its own all
    // the same: under Wayland a native child would be a subsurface with buffers of its own.
    const bool native = QGuiApplication::platformName() == QLatin1String("xcb");
    display_ = new DisplayWidget(
        this, [this](QPainter& painter, const QRegion& region) { paintOwn(painter, region); }, native);
    display_->setObjectName(QStringLiteral("Display"));
    // Above every control, so that no sibling is left for Qt to look through when it repaints it.
    display_->raise();
  }
  for (QObject* o : children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (w && w != display_ && !w->isWindow() && w->testAttribute(Qt::WA_OpaquePaintEvent))
      opaqueChildren_.push_back(w);
  }
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  QObject::connect(help, &QShortcut::activated, this, [this] { showKeyReference(); });
  if (form_.onAnnounceRequest) {
    auto* announce = new QShortcut(QKeySequence(Qt::Key_F3), this);
    announce->setContext(Qt::WindowShortcut);
    // Not an operator action of the recording: an announcement changes no console state.
    QObject::connect(announce, &QShortcut::activated, this,
                     [this] { dispatch([this] { forms::operatorAnnounceRequest(form_); }); });
    announcement_ = new AnnouncementWidget(this);
    announcement_->setObjectName(QStringLiteral("Announcement"));
    announced_ = form_.announcements;
  }
  readableMinimum_ = minimumLayoutSize(form_, extent_);
  fitMinimumToScreen();
  // Until the model gives a control the focus, the window keeps it: Qt must not hand it to the first
  // control when the window is activated.
  setFocus(Qt::OtherFocusReason);
  syncing_ = true;
  const int dpi = logicalDpiY();
  for (ControlView& v : views_)
    apply(v, dpi);
  syncing_ = false;
  sync();
}

FormWindow::~FormWindow() {
  stopTimers();
  // The widgets go while the style they use is still there.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FormWindow::createViews() {
  for (const auto& c : form_.controls()) {
    if (std::optional<ControlView> view = createControlView(*c, this, scaledStyle_.get())) {
      views_.push_back(std::move(*view));
    }
  }
  const InputTarget input{this, [this](const session::OperatorAction& action) { act(action); },
                          [this](const QMouseEvent& event) {
                            // A control's mouse position is relative to the control.
                            const QPointF twips = event.position() / layout_.pixelsPerTwip();
                            return forms::MouseEvent{mouseButtonOf(event.button()),
                                                     shiftStateOf(event.modifiers()), twips.x(), twips.y()};
                          },
                          [this] { return syncing_; }};

  // Into their frames, now that every frame exists.
  QWidget* previousFocusable = nullptr;
  for (ControlView& v : views_) {
    viewsByWidget_[v.widget] = &v;
    if (const ControlView* container = viewOf(form_.find(v.control->container))) {
      if (const auto* frame = std::get_if<FrameView>(&container->kind)) v.widget->setParent(frame->widget);
    }
    // Lines lie beneath the other controls, as drawings do.
    if (std::holds_alternative<LineView>(v.kind)) v.widget->lower();
    bindInput(v, input);
    v.widget->installEventFilter(this);
    if (v.widget->focusPolicy() != Qt::NoFocus) {
      if (previousFocusable) QWidget::setTabOrder(previousFocusable, v.widget);
      previousFocusable = v.widget;
    }
  }
}

ControlView* FormWindow::viewOfWidget(const QObject* widget) {
  const auto it = viewsByWidget_.find(widget);
  return it == viewsByWidget_.end() ? nullptr : it->second;
}

ControlView* FormWindow::viewOf(const forms::Control* control) {
  if (!control) return nullptr;
  for (ControlView& v : views_) {
    if (v.control == control) return &v;
  }
  return nullptr;
}

QWidget* FormWindow::widgetOf(std::string_view controlName) const {
  for (const ControlView& v : views_) {
    if (v.control->name == controlName) return v.widget;
  }
  return nullptr;
}

void FormWindow::dispatch(const std::function<void()>& event) {
  ++dispatchDepth_;
  event();
  --dispatchDepth_;
  // A handler may raise further events inside itself; the widgets follow once the outermost one is done.
  if (dispatchDepth_ == 0) sync();
}

void FormWindow::sync() {
  syncing_ = true;
  bool anyChanged = false;
  // The screen's resolution is asked once a sync, not once a control: it goes through the window's screen.
  std::optional<int> dpi;
  for (ControlView& v : views_) {
    if (!v.control->changed) continue;
    if (!dpi) dpi = logicalDpiY();
    apply(v, *dpi);
    v.control->changed = false;
    anyChanged = true;
    // A readout that the processing tick changes is shown by the presenter from then on.
    const auto* label = std::get_if<LabelView>(&v.kind);
    if (presenter_ && inProcessingTick_ && label && !label->widget->isChoice()) cover(label->widget);
    for (std::size_t c = 0; c < covers_.size(); ++c) {
      if (covers_[c].covered != v.widget) continue;
      if (!presenter_) {
        covers_[c].cover->update();
      } else if (std::find(pendingCovers_.begin(), pendingCovers_.end(), c) == pendingCovers_.end()) {
        pendingCovers_.push_back(c);
      }
    }
  }
  timers_->sync();
  if (form_.changed) {
    setWindowTitle(toQString(form_.caption) + titleSuffix_);
    setAccessibleName(toQString(form_.caption));
    if (surfaceBackground_ != form_.backColor) resetSurface();
    applySurfaceArea();
    applyAnnouncement();
    form_.changed = false;
  }
  mirrorFocus();
  if (anyChanged && accessKeysStale_) accessKeys_->update(form_);
  accessKeysStale_ = false;
  syncing_ = false;
  if (anyChanged && !covers_.empty()) placeCovers();
  if (!inProcessingTick_) presentPending();
  if (options_.synced) options_.synced();
}

void FormWindow::applySurfaceArea() {
  if (!surfaceArea_) return;
  const QRect area = layout_.toPixelRect(
      QRectF(form_.surfaceLeft, form_.surfaceTop, form_.surfaceWidth, form_.surfaceHeight));
  surfaceArea_->setGeometry(area);
  displayBox_ = displayBoxIn(area);
  if (display_->geometry() != displayBox_) display_->setGeometry(displayBox_);
  const QString name = toQString(form_.surfaceName);
  if (surfaceArea_->accessibleName() != name) surfaceArea_->setAccessibleName(name);
  const QString tip = toQString(form_.surfaceToolTip);
  if (surfaceArea_->toolTip() != tip) surfaceArea_->setToolTip(tip);
  const QString description = toQString(form_.surfaceDescription);
  // Qt tells a screen reader of the change itself.
  if (surfaceArea_->accessibleDescription() != description)
    surfaceArea_->setAccessibleDescription(description);
}

void FormWindow::applyAnnouncement() {
  if (!announcement_) return;
  if (form_.announcements != announced_) {
    announced_ = form_.announcements;
    announcement_->announce(toQString(form_.announcement));
  } else if (form_.announcement.empty()) {
    announcement_->withdraw();
  }
}

QRect FormWindow::displayBoxIn(QRect area) const {
  // A control reaching into the area from below (the bearing scale's ticks) or above takes its rows.
  for (const QObject* o : children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w || w == display_ || w == surfaceArea_ || w->isWindow() || w->isHidden()) continue;
    const QRect box = w->geometry();
    if (!box.intersects(area)) continue;
    if (box.center().y() >= area.center().y()) {
      area.setBottom(box.top() - 1);
    } else {
      area.setTop(box.bottom() + 1);
    }
  }
  return area;
}

void FormWindow::apply(ControlView& view, int logicalDpi) {
  if (applyControl(view, form_, layout_, logicalDpi)) accessKeysStale_ = true;
}

void FormWindow::startTimers() {
  timers_->start();
}

void FormWindow::stopTimers() {
  timers_->stop();
}

void FormWindow::mirrorFocus() {
  if (const ControlView* v = viewOf(form_.focus())) {
    if (v->widget->isEnabled() && focusWidget() != v->widget) {
      v->widget->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  // Nobody's focus in the model: no control the model could give it to holds Qt's either.
  const ControlView* held = viewOfWidget(focusWidget());
  if (held && held->control->canTakeFocus()) setFocus(Qt::OtherFocusReason);
}

void FormWindow::act(const session::OperatorAction& action) {
  dispatch([this, action] {
    const session::OperatorAction now = session::resolved(form_, action);
    if (options_.acting) options_.acting(now);
    session::perform(form_, now);
  });
}

void FormWindow::fireTimer(forms::Control& timer) {
  dispatch([this, &timer] {
    if (options_.ticking) options_.ticking(timer);
    timer.onTimer();
  });
}

void FormWindow::processingTick() {
  const forms::Control* timer = options_.processingTimer;
  if (!timer) return;
  presenting();
  inProcessingTick_ = true;
  dispatch([this, timer] {
    if (!timer->enabled || !timer->onTimer) return;
    if (options_.ticking) options_.ticking(*timer);
    timer->onTimer();
  });
  inProcessingTick_ = false;
  paintSurface();
  presentPending();
}

void FormWindow::playTimer(forms::Control& timer) {
  if (&timer == options_.processingTimer) {
    processingTick();
  } else if (timer.onTimer) {
    fireTimer(timer);
  }
}

void FormWindow::setTitleSuffix(const QString& suffix) {
  if (suffix == titleSuffix_) return;
  titleSuffix_ = suffix;
  setWindowTitle(toQString(form_.caption) + titleSuffix_);
}

bool FormWindow::presenting() {
  QWindow* window = windowHandle();
  QWindow* display = display_ ? display_->windowHandle() : nullptr;
  if (presenter_ && window && presenter_->targets(*window) &&
      (!display || (displayPresenter_ && displayPresenter_->targets(*display)))) {
    return true;
  }
  // Shown again, the window has new platform windows: the old ones' ids are gone with them.
  presenter_.reset();
  displayPresenter_.reset();
  if (!window || !window->isExposed() || !presenterPays(*window)) return false;
  presenter_ = std::make_unique<TickPresenter>(*window);
  window->installEventFilter(this);
  if (display) {
    displayPresenter_ = std::make_unique<TickPresenter>(*display);
    display->installEventFilter(this);
  }
  return true;
}

void FormWindow::cover(LabelWidget* label) {
  for (const Cover& c : covers_) {
    if (c.covered == label) return;
  }
  auto* cover = new LabelCover(label, this);
  covers_.push_back({label, cover});
  cover->setGeometry(QRect(label->mapTo(this, QPoint(0, 0)), label->size()));
  cover->setVisible(label->isVisible());
  cover->raise();
}

void FormWindow::placeCovers() {
  for (const Cover& c : covers_) {
    const QRect shown(c.covered->mapTo(this, QPoint(0, 0)), c.covered->size());
    if (c.cover->geometry() != shown) c.cover->setGeometry(shown);
    if (c.cover->isVisible() != c.covered->isVisible()) c.cover->setVisible(c.covered->isVisible());
  }
}

void FormWindow::presentPending() {
  if (displayPresenter_ && !displayPending_.empty()) {
    const QPoint origin = displayBox_.topLeft();
    const bool presented =
        displayPresenter_->present(displayPending_, [this, origin](QPainter& painter, const QRect& rect) {
          painter.translate(-origin);
          paintOwn(painter, rect.translated(origin));
        });
    if (!presented) display_->update(regionOf(displayPending_));
    displayPending_.clear();
    // The display's presenter is made with the window's, on its connection: the window's flush sends both.
    if (pendingPresent_.empty() && pendingCovers_.empty()) presenter_->flush();
  }
  if (!presenter_ || (pendingPresent_.empty() && pendingCovers_.empty())) return;
  presentRects_.assign(pendingPresent_.begin(), pendingPresent_.end());
  for (const std::size_t c : pendingCovers_)
    presentRects_.push_back(covers_[c].cover->geometry());
  // The window's pixels as Qt would paint them. Within a cover, its label's, on top of everything there;
  // elsewhere the window's with whatever child lies there.
  const bool presented = presenter_->present(presentRects_, [this](QPainter& painter, const QRect& rect) {
    for (const std::size_t c : pendingCovers_) {
      const QRect box = covers_[c].cover->geometry();
      if (box.contains(rect)) {
        painter.translate(box.topLeft());
        covers_[c].cover->drawLabel(painter);
        painter.translate(-box.topLeft());
        return;
      }
    }
    render(&painter, rect.topLeft(), QRegion(rect), QWidget::DrawChildren);
  });
  presenter_->flush();
  if (!presented) {
    update(regionOf(pendingPresent_));
    for (const std::size_t c : pendingCovers_)
      covers_[c].cover->update();
  }
  pendingPresent_.clear();
  pendingCovers_.clear();
}

void FormWindow::paintSurface() {
  if (surface_.isNull() || surfaceBackground_ != form_.backColor) resetSurface();
  const SurfaceChange change = surface_.paint(form_.surface.lines, layout_, palette());
  lastDisplayRegion_ = change.changed;
  lastRepaintRects_.assign(change.repaint.begin(), change.repaint.end());
  lastChangedPixels_ = change.changedPixels;
  if (!change.repaint.empty()) routeRepaint(change.repaint);
}

void FormWindow::routeRepaint(std::span<const QRect> rects) {
  displayRects_.clear();
  windowRects_.clear();
  for (const QRect& r : rects) {
    const QRect shown = r & displayBox_;
    if (!shown.isEmpty()) displayRects_.push_back(shown.translated(-displayBox_.topLeft()));
    if (shown == r) continue;
    // Beyond the display the lines run under the readout panel, which hides them.
    forEachPartOutside(r, shown, [this](const QRect& part) {
      if (!hiddenByOpaqueChild(part)) windowRects_.push_back(part);
    });
  }
  // Presented before the surface paints again: a tick's rectangles only.
  if (displayPresenter_) {
    displayPending_.insert(displayPending_.end(), displayRects_.begin(), displayRects_.end());
  } else if (!displayRects_.empty()) {
    display_->update(regionOf(displayRects_));
  }
  if (presenter_) {
    pendingPresent_.insert(pendingPresent_.end(), windowRects_.begin(), windowRects_.end());
  } else if (!windowRects_.empty()) {
    update(regionOf(windowRects_));
  }
}

bool FormWindow::hiddenByOpaqueChild(const QRect& rect) const {
  return std::any_of(opaqueChildren_.begin(), opaqueChildren_.end(),
                     [&](const QWidget* w) { return !w->isHidden() && w->geometry().contains(rect); });
}

void FormWindow::resetSurface() {
  const qreal dpr = devicePixelRatioF();
  const QSize device(static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
  surface_.reset(device, dpr, toQColor(form_.backColor, palette()));
  surfaceBackground_ = form_.backColor;
}

void FormWindow::relayout() {
  // The presenters' stores follow the window's size.
  if (presenter_) {
    presenter_.reset();
    displayPresenter_.reset();
    presenting();
  }
  pendingPresent_.clear();
  displayPending_.clear();
  pendingCovers_.clear();
  layout_ = fitLayout(size(), extent_);
  scaledStyle_->setScale(layout_.scale);
  resetSurface();
  syncing_ = true;
  const int dpi = logicalDpiY();
  for (ControlView& v : views_)
    apply(v, dpi);
  applySurfaceArea();
  syncing_ = false;
  placeCovers();
  update();
  if (display_) display_->update();
}

QRect FormWindow::normalGeometryFor(const QRect& available) const {
  return desktop::normalGeometryFor(extent_, available, minimumSize());
}

void FormWindow::fitMinimumToScreen() {
  const QScreen* s = screen();
  setMinimumSize(s ? minimumWindowSize(readableMinimum_, s->availableGeometry()) : readableMinimum_);
}

void FormWindow::showMaximisedOnScreen() {
  fitMinimumToScreen();
  if (QScreen* s = screen()) {
    setGeometry(windowsGetMaximised() ? normalGeometryFor(s->availableGeometry()) : s->availableGeometry());
  }
  showMaximized();
  // Moved to another screen, or its screen resized or scaled anew, the window fits that screen.
  if (QWindow* w = windowHandle(); w && !followsScreen_) {
    followsScreen_ = true;
    const auto followScreen = [this](QScreen* s) {
      fitMinimumToScreen();
      if (s)
        connect(s, &QScreen::availableGeometryChanged, this, &FormWindow::fitMinimumToScreen,
                Qt::UniqueConnection);
    };
    connect(w, &QWindow::screenChanged, this, followScreen);
    followScreen(w->screen());
  }
}

void FormWindow::showKeyReference() {
  if (form_.keyHelp.empty()) return;
  if (!keyReference_) keyReference_ = new KeyReferenceWindow(form_, this);
  keyReference_->show();
  keyReference_->raise();
  keyReference_->activateWindow();
}

void FormWindow::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  paintOwn(p, event->region());
}

void FormWindow::paintOwn(QPainter& painter, const QRegion& region) {
  if (surface_.isNull() || surface_.devicePixelRatio() != devicePixelRatioF()) resetSurface();
  surface_.present(painter, region);
  paintPicture(painter, region.boundingRect(), options_.picture, layout_, palette());
}

void FormWindow::paintOwn(QPainter& painter, const QRect& rect) {
  surface_.present(painter, std::span<const QRect>(&rect, 1));
  paintPicture(painter, rect, options_.picture, layout_, palette());
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
  if (!isActiveWindow()) activateWindow();
  // Only presses that no control took reach the window surface.
  const QPointF twips = layout_.toTwips(event->position());
  const forms::MouseEvent mouse{mouseButtonOf(event->button()), shiftStateOf(event->modifiers()), twips.x(),
                                twips.y()};
  act({session::OperatorAction::Kind::formMouseDown, nullptr, 0, 0, mouse});
  event->accept();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  stopTimers();
  QWidget::closeEvent(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  const QWindow* display = display_ ? display_->windowHandle() : nullptr;
  if (watched == windowHandle() || (display && watched == display)) {
    // Qt answers an exposure from its store, which the presenters' ticks went past: repainting the window
    // there first puts what it shows now on the screen. Qt leaves opaque children out of their parent's
    // repaint, so each cover is repainted too: its label's changes reached the screen past the store, which
    // still holds the text the label had when Qt last painted the cover.
    if (event->type() == QEvent::Expose && presenter_) {
      if (watched == windowHandle()) {
        update();
        for (const Cover& c : covers_)
          c.cover->update();
      }
      if (display_) display_->update();
    }
    return QWidget::eventFilter(watched, event);
  }
  // A click into the window makes it the active one, window manager or not, so that keys reach it.
  if (event->type() == QEvent::MouseButtonPress && !isActiveWindow()) activateWindow();
  if (event->type() != QEvent::FocusIn || syncing_) return QWidget::eventFilter(watched, event);
  // Focus moves that Qt makes on its own (Tab, a click into a list) are the operator's; the ones it makes
  // for a window's activation or a closing popup are put back where the model has the focus.
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (const ControlView* v = viewOfWidget(watched)) {
    forms::Control* c = v->control;
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) {
      act({session::OperatorAction::Kind::focus, c});
    } else if (form_.focus() != c) {
      mirrorFocus();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vornal::desktop
