#include "desktop/form_window.h"

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include <QAccessible>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>

#include "desktop/access_keys.h"
#include "desktop/colors.h"
#include "desktop/control_input.h"
#include "desktop/control_views.h"
#include "desktop/form_timers.h"
#include "desktop/input_codes.h"
#include "desktop/key_reference_window.h"
#include "desktop/window_manager.h"
#include "forms/operations.h"

namespace vornal::desktop {
namespace {

QString toQString(const std::string& text) {
  return QString::fromStdString(text);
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
  const auto dispatchEvent = [this](const std::function<void()>& event) { dispatch(event); };
  timers_ = std::make_unique<FormTimers>(form_, options_.processingTimer, this, dispatchEvent,
                                         [this] { processingTick(); });
  accessKeys_ = std::make_unique<AccessKeys>(
      *this, [this](char key) { dispatch([this, key] { forms::operatorAccessKey(form_, key); }); });
  createViews();
  if (!form_.surfaceName.empty()) {
    surfaceArea_ = new SurfaceAreaWidget(this);
    surfaceArea_->setObjectName(QStringLiteral("Surface"));
    surfaceArea_->lower();
  }
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  QObject::connect(help, &QShortcut::activated, this, [this] { showKeyReference(); });
  if (form_.onAnnounceRequest) {
    auto* announce = new QShortcut(QKeySequence(Qt::Key_F3), this);
    announce->setContext(Qt::WindowShortcut);
    QObject::connect(announce, &QShortcut::activated, this,
                     [this] { dispatch([this] { forms::operatorAnnounceRequest(form_); }); });
  }
  setMinimumSize(minimumLayoutSize(form_, extent_));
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
  const InputTarget input{&form_, this, [this](const std::function<void()>& event) { dispatch(event); },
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
  }
  timers_->sync();
  if (form_.changed) {
    setWindowTitle(toQString(form_.caption));
    setAccessibleName(toQString(form_.caption));
    if (surfaceBackground_ != form_.backColor) resetSurface();
    applySurfaceArea();
    form_.changed = false;
  }
  mirrorFocus();
  if (anyChanged && accessKeysStale_) accessKeys_->update(form_);
  accessKeysStale_ = false;
  syncing_ = false;
  if (options_.synced) options_.synced();
}

void FormWindow::applySurfaceArea() {
  if (!surfaceArea_) return;
  surfaceArea_->setGeometry(layout_.toPixelRect(
      QRectF(form_.surfaceLeft, form_.surfaceTop, form_.surfaceWidth, form_.surfaceHeight)));
  const QString name = toQString(form_.surfaceName);
  if (surfaceArea_->accessibleName() != name) surfaceArea_->setAccessibleName(name);
  const QString tip = toQString(form_.surfaceToolTip);
  if (surfaceArea_->toolTip() != tip) surfaceArea_->setToolTip(tip);
  const QString description = toQString(form_.surfaceDescription);
  if (surfaceArea_->accessibleDescription() != description) {
    surfaceArea_->setAccessibleDescription(description);
    if (QAccessible::isActive()) {
      QAccessibleEvent event(surfaceArea_, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&event);
    }
  }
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

void FormWindow::processingTick() {
  const forms::Control* timer = options_.processingTimer;
  if (!timer) return;
  dispatch([timer] {
    if (timer->enabled && timer->onTimer) timer->onTimer();
  });
  paintSurface();
}

void FormWindow::paintSurface() {
  if (surface_.isNull() || surfaceBackground_ != form_.backColor) resetSurface();
  SurfaceChange change = surface_.paint(form_.surface.lines, layout_, palette());
  lastDisplayRegion_ = change.changed;
  lastRepaintRegion_ = std::move(change.repaint);
  lastChangedPixels_ = change.changedPixels;
  if (!lastRepaintRegion_.isEmpty()) update(lastRepaintRegion_);
}

void FormWindow::resetSurface() {
  const qreal dpr = devicePixelRatioF();
  const QSize device(static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
  surface_.reset(device, dpr, toQColor(form_.backColor, palette()));
  surfaceBackground_ = form_.backColor;
}

void FormWindow::relayout() {
  layout_ = fitLayout(size(), extent_);
  scaledStyle_->setScale(layout_.scale);
  resetSurface();
  syncing_ = true;
  const int dpi = logicalDpiY();
  for (ControlView& v : views_)
    apply(v, dpi);
  applySurfaceArea();
  syncing_ = false;
  update();
}

QRect FormWindow::normalGeometryFor(const QRect& available) const {
  return desktop::normalGeometryFor(extent_, available, minimumSize());
}

void FormWindow::showMaximisedOnScreen() {
  if (QScreen* s = screen()) {
    setGeometry(windowsGetMaximised() ? normalGeometryFor(s->availableGeometry()) : s->availableGeometry());
  }
  showMaximized();
}

void FormWindow::showKeyReference() {
  if (form_.keyHelp.empty()) return;
  if (!keyReference_) keyReference_ = new KeyReferenceWindow(form_, this);
  keyReference_->show();
  keyReference_->raise();
  keyReference_->activateWindow();
}

void FormWindow::paintEvent(QPaintEvent* event) {
  if (surface_.isNull() || surface_.devicePixelRatio() != devicePixelRatioF()) resetSurface();
  QPainter p(this);
  surface_.present(p, event->region());
  paintPicture(p, event->rect(), options_.picture, layout_, palette());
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
  dispatch([this, mouse] { forms::operatorFormMouseDown(form_, mouse); });
  event->accept();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  stopTimers();
  QWidget::closeEvent(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  // A click into the window makes it the active one, window manager or not, so that keys reach it.
  if (event->type() == QEvent::MouseButtonPress && !isActiveWindow()) activateWindow();
  if (event->type() != QEvent::FocusIn || syncing_) return QWidget::eventFilter(watched, event);
  // Focus moves that Qt makes on its own (Tab, a click into a list) are the operator's; the ones it makes
  // for a window's activation or a closing popup are put back where the model has the focus.
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (const ControlView* v = viewOfWidget(watched)) {
    forms::Control* c = v->control;
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) {
      dispatch([this, c] { forms::operatorFocus(form_, *c); });
    } else if (form_.focus() != c) {
      mirrorFocus();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vornal::desktop
