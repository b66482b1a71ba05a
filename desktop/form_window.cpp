#include "desktop/form_window.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include <QAccessible>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

#include "desktop/colors.h"
#include "desktop/control_widgets.h"
#include "desktop/input_codes.h"
#include "desktop/key_reference_window.h"
#include "desktop/look.h"
#include "desktop/tick_pacer.h"
#include "desktop/window_manager.h"
#include "forms/operations.h"

namespace vornal::desktop {
namespace {

using forms::ControlKind;

QString toQString(const std::string& text) {
  return QString::fromStdString(text);
}

// A point is 4/3 pixel at scale 1 (96 dpi), as the layout's fonts are scaled.
constexpr double kPixelsPerPoint = 4.0 / 3.0;
// The share of the screen a console takes un-maximised: room for the title bar and the window's edges
// whatever the window manager draws.
constexpr double kNormalWidthShare = 0.9;
constexpr double kNormalHeightShare = 0.8;

bool takesAccessKey(ControlKind kind) {
  return kind == ControlKind::commandButton || kind == ControlKind::checkBox || kind == ControlKind::frame;
}

// Everything a widget's place, size and font follow from: a caption change alone leaves them as they are,
// except for an auto-size label, whose size is its text's.
struct PlacedFrom {
  QRectF twips;
  double x1, y1, x2, y2;
  int borderWidth;
  std::string fontName;
  double fontSize;
  bool bold, italic, autoSize;
  std::string autoSizeCaption;
  double scale;
  QPointF origin;
  int logicalDpi;

  bool operator==(const PlacedFrom&) const = default;
};

PlacedFrom placedFrom(const forms::Form& form, const forms::Control& c, const LayoutScale& layout,
                      int logicalDpi) {
  return {windowRectOf(form, c),
          c.x1,
          c.y1,
          c.x2,
          c.y2,
          c.borderWidth,
          c.font.name,
          c.font.size,
          c.font.bold,
          c.font.italic,
          c.autoSize,
          c.autoSize ? c.caption : std::string(),
          layout.scale,
          layout.origin,
          logicalDpi};
}

}  // namespace

struct FormWindow::View {
  forms::Control* control = nullptr;
  QWidget* widget = nullptr;  // none for timers
  LabelWidget* label = nullptr;
  FrameWidget* frame = nullptr;
  ButtonWidget* button = nullptr;  // command buttons and graphical check boxes
  CheckWidget* check = nullptr;
  ListWidget* list = nullptr;
  ScrollWidget* scroll = nullptr;
  LineWidget* line = nullptr;
  QTimer* timer = nullptr;  // owned by the window, named after the control
  std::unique_ptr<TickPacer> pacer;
  // What the widget was last placed and sized from, and the caption it last took.
  std::optional<PlacedFrom> placedFrom;
  std::string appliedCaption;
};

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
  createViews();
  if (!form_.surfaceName.empty()) {
    surfaceArea_ = new SurfaceAreaWidget(this);
    surfaceArea_->setObjectName(QStringLiteral("Surface"));
    surfaceArea_->lower();
  }
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  QObject::connect(help, &QShortcut::activated, this, [this] { showKeyReference(); });
  setMinimumSize(minimumLayoutSize());
  // Until the model gives a control the focus, the window keeps it: Qt must not hand it to the first
  // control when the window is activated.
  setFocus(Qt::OtherFocusReason);
  syncing_ = true;
  for (auto& v : views_)
    apply(*v);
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
    auto view = std::make_unique<View>();
    view->control = c.get();
    switch (c->kind) {
      case ControlKind::label:
        view->widget = view->label = new LabelWidget(this);
        break;
      case ControlKind::frame:
        view->widget = view->frame = new FrameWidget(this);
        break;
      case ControlKind::commandButton:
        view->widget = view->button = new ButtonWidget(this);
        break;
      case ControlKind::checkBox:
        if (c->graphical) {
          view->widget = view->button = new ButtonWidget(this);
          view->button->setCheckable(true);
        } else {
          view->widget = view->check = new CheckWidget(this);
        }
        break;
      case ControlKind::comboBox:
        view->widget = view->list = new ListWidget(this);
        break;
      case ControlKind::hScrollBar:
        view->widget = view->scroll = new ScrollWidget(this);
        view->scroll->setStyle(scaledStyle_.get());
        break;
      case ControlKind::line:
        view->widget = view->line = new LineWidget(this);
        break;
      case ControlKind::timer:
        if (c.get() == options_.processingTimer) {
          view->pacer = std::make_unique<TickPacer>([this] { processingTick(); });
        } else {
          view->timer = new QTimer(this);
          view->timer->setObjectName(toQString(c->name));
          view->timer->setTimerType(Qt::PreciseTimer);
          forms::Control* timer = c.get();
          QObject::connect(view->timer, &QTimer::timeout, this, [this, timer] {
            if (timer->onTimer) dispatch([timer] { timer->onTimer(); });
          });
        }
        break;
    }
    if (view->widget) {
      view->widget->setObjectName(toQString(c->name));
      viewsByWidget_[view->widget] = view.get();
    }
    views_.push_back(std::move(view));
  }

  // Into their frames, now that every frame exists.
  QWidget* previousFocusable = nullptr;
  for (auto& v : views_) {
    if (!v->widget) continue;
    if (View* container = viewOf(form_.find(v->control->container)); container && container->frame) {
      v->widget->setParent(container->frame);
    }
    if (v->line) v->widget->lower();  // lines lie beneath the other controls, as drawings do
    bindInput(*v);
    v->widget->installEventFilter(this);
    if (v->widget->focusPolicy() != Qt::NoFocus) {
      if (previousFocusable) QWidget::setTabOrder(previousFocusable, v->widget);
      previousFocusable = v->widget;
    }
  }
}

void FormWindow::bindInput(View& v) {
  forms::Control* c = v.control;
  // Tab moves the focus; it is no key of the controls'.
  const auto keyOf = [](const QKeyEvent* e) {
    return e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab ? 0 : virtualKeyOf(e->key());
  };
  const auto keyDown = [this, c, keyOf](QKeyEvent* e) {
    const int key = keyOf(e);
    const int shift = shiftStateOf(e->modifiers());
    if (key != 0) dispatch([this, c, key, shift] { forms::operatorKeyDown(form_, *c, key, shift); });
  };
  // A key comes up on the control that has the focus by then, as on a keyboard: after Space clicked a
  // control whose click moved the focus, that is another one.
  const auto keyUp = [this, c, keyOf](QKeyEvent* e) {
    const int key = keyOf(e);
    const int shift = shiftStateOf(e->modifiers());
    if (key == 0) return;
    dispatch([this, c, key, shift] {
      forms::Control* target = form_.focus() ? form_.focus() : c;
      forms::operatorKeyUp(form_, *target, key, shift);
    });
  };
  const auto focus = [this, c](QMouseEvent*) { dispatch([this, c] { forms::operatorFocus(form_, *c); }); };
  const auto click = [this, c] { dispatch([this, c] { forms::operatorClickEvent(form_, *c); }); };
  const auto activate = [this, c] {
    dispatch([this, c] {
      forms::operatorFocus(form_, *c);
      forms::operatorClickEvent(form_, *c);
    });
  };

  if (v.label) {
    View* view = &v;
    v.label->clicked = [this, view] {
      dispatch([this, view] { forms::operatorClick(form_, *view->control); });
    };
  } else if (v.button) {
    InputHooks& hooks = v.button->hooks;
    if (c->kind == ControlKind::commandButton) {
      View* view = &v;
      hooks.mouseDown = [this, view](QMouseEvent* e) {
        const forms::MouseEvent mouse = mouseEventOf(*e);
        dispatch([this, view, mouse] { forms::operatorMouseDown(form_, *view->control, mouse); });
      };
      hooks.mouseUp = [this, view](QMouseEvent* e) {
        const forms::MouseEvent mouse = mouseEventOf(*e);
        dispatch([this, view, mouse] { forms::operatorMouseUp(form_, *view->control, mouse); });
      };
    } else {
      hooks.mouseDown = focus;
    }
    hooks.keyDown = keyDown;
    hooks.keyUp = keyUp;
    hooks.click = click;
    hooks.activate = activate;
  } else if (v.check) {
    v.check->hooks.mouseDown = focus;
    v.check->hooks.keyDown = keyDown;
    v.check->hooks.keyUp = keyUp;
    v.check->hooks.click = click;
    v.check->hooks.activate = activate;
  } else if (v.list) {
    // A press moves the focus there even when the window is not active yet and Qt reports no focus move.
    v.list->hooks.mouseDown = focus;
    v.list->hooks.keyDown = keyDown;
    v.list->hooks.keyUp = keyUp;
    QObject::connect(v.list, &QComboBox::activated, this, [this, c](int index) {
      dispatch([this, c, index] { forms::operatorSelect(form_, *c, index); });
    });
  } else if (v.scroll) {
    v.scroll->hooks.mouseDown = focus;
    v.scroll->hooks.keyDown = keyDown;
    v.scroll->hooks.keyUp = keyUp;
    QObject::connect(v.scroll, &QAbstractSlider::valueChanged, this, [this, c](int value) {
      if (!syncing_) dispatch([this, c, value] { forms::operatorScroll(form_, *c, value); });
    });
  }
}

forms::MouseEvent FormWindow::mouseEventOf(const QMouseEvent& event) const {
  // A control's mouse position is relative to the control.
  const QPointF twips = event.position() / layout_.pixelsPerTwip();
  return {mouseButtonOf(event.button()), shiftStateOf(event.modifiers()), twips.x(), twips.y()};
}

FormWindow::View* FormWindow::viewOfWidget(const QObject* widget) {
  const auto it = viewsByWidget_.find(widget);
  return it == viewsByWidget_.end() ? nullptr : it->second;
}

FormWindow::View* FormWindow::viewOf(const forms::Control* control) {
  if (!control) return nullptr;
  for (auto& v : views_) {
    if (v->control == control) return v.get();
  }
  return nullptr;
}

QWidget* FormWindow::widgetOf(std::string_view controlName) const {
  for (const auto& v : views_) {
    if (v->control->name == controlName) return v->widget;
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
  for (auto& v : views_) {
    if (!v->control->changed) continue;
    apply(*v);
    v->control->changed = false;
    anyChanged = true;
  }
  if (form_.changed) {
    setWindowTitle(toQString(form_.caption));
    setAccessibleName(toQString(form_.caption));
    if (surfaceBackground_ != form_.backColor) resetSurface();
    applySurfaceArea();
    form_.changed = false;
  }
  mirrorFocus();
  if (anyChanged && accessKeysStale_) updateAccessKeys();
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
  const QString description = toQString(form_.surfaceDescription);
  if (surfaceArea_->accessibleDescription() != description) {
    surfaceArea_->setAccessibleDescription(description);
    if (QAccessible::isActive()) {
      QAccessibleEvent event(surfaceArea_, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&event);
    }
  }
}

void FormWindow::apply(View& v) {
  const forms::Control& c = *v.control;
  if (!v.widget) return applyTimer(v);

  const QSignalBlocker blocker(v.widget);
  const ControlLook look{c.backColor, c.foreColor, layout_.scale};
  const QString caption = toQString(c.caption);
  if (v.label) {
    const QString shown = v.label->text();
    v.label->setText(caption);
    std::vector<double> anchors;
    for (double twips : c.captionAnchors)
      anchors.push_back(twips * layout_.pixelsPerTwip());
    v.label->setAnchors(std::move(anchors));
    v.label->setChoice(static_cast<bool>(c.onClick));
    v.label->setLook(look, c.bordered, !c.autoSize);
    if (shown != caption && QAccessible::isActive()) {
      QAccessibleTextUpdateEvent event(v.label, 0, shown, caption);
      QAccessible::updateAccessibility(&event);
    }
  } else if (v.frame) {
    v.frame->setCaption(caption);
    v.frame->setLook(look);
    v.frame->setOnlyDraws(c.caption.empty() && c.accessibleName.empty() &&
                          v.frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
  } else if (v.button) {
    v.button->setCaption(caption);
    v.button->setLook(look);
    if (v.button->isCheckable()) v.button->setChecked(c.value != 0);
  } else if (v.check) {
    v.check->setCaption(caption);
    v.check->setLook(look);
    v.check->setChecked(c.value != 0);
  } else if (v.list) {
    QStringList entries;
    for (const std::string& entry : c.list)
      entries << toQString(entry);
    QStringList shown;
    for (int i = 0; i < v.list->count(); ++i)
      shown << v.list->itemText(i);
    if (entries != shown) {
      v.list->clear();
      v.list->addItems(entries);
    }
    if (v.list->currentIndex() != c.listIndex) {
      v.list->setCurrentIndex(c.listIndex);
      if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(v.list, v.list->currentText());
        QAccessible::updateAccessibility(&event);
      }
    }
    v.list->setLook(look);
  } else if (v.scroll) {
    v.scroll->setRange(c.min, c.max);
    v.scroll->setSingleStep(c.smallChange);
    v.scroll->setPageStep(c.largeChange);
    v.scroll->setValue(c.value);
    v.scroll->setLook(look);
  }

  v.widget->setEnabled(c.enabled);
  v.widget->setVisible(c.visible);
  if (c.mousePointer == forms::MousePointer::upArrow) v.widget->setCursor(Qt::UpArrowCursor);

  // A control is named by its caption unless the model names it otherwise; a readout's value is its text.
  QString name = toQString(c.accessibleName);
  if (name.isEmpty() && !v.line) name = withoutAccessMarks(caption).simplified();
  if (v.widget->accessibleName() != name) v.widget->setAccessibleName(name);
  const QString tip = toQString(c.toolTip);
  if (v.widget->toolTip() != tip) v.widget->setToolTip(tip);
  const char key = forms::accessKeyReaching(form_, c);
  v.widget->setProperty(kAccessKeyProperty, key != 0 ? QString(QChar(key)) : QString());

  if (c.caption != v.appliedCaption) {
    if (takesAccessKey(c.kind)) accessKeysStale_ = true;
    v.appliedCaption = c.caption;
  }
  // A line's colour is set with its ends.
  PlacedFrom placed = placedFrom(form_, c, layout_, logicalDpiY());
  if (v.line || v.placedFrom != placed) {
    v.placedFrom = std::move(placed);
    applyGeometry(v);
  }
}

void FormWindow::applyGeometry(View& v) {
  const forms::Control& c = *v.control;
  // Children are placed inside their frame's widget: the frame's own pixels are subtracted.
  QPoint parentOrigin;
  if (const forms::Control* container = form_.find(c.container)) {
    parentOrigin = layout_.toPixelRect(windowRectOf(form_, *container)).topLeft();
  }

  if (v.line) {
    const QRectF twips = windowRectOf(form_, c);
    const QPointF offset = twips.topLeft() - QPointF(std::min(c.x1, c.x2), std::min(c.y1, c.y2));
    const QPointF from = layout_.toPixels(QPointF(c.x1, c.y1) + offset);
    const QPointF to = layout_.toPixels(QPointF(c.x2, c.y2) + offset);
    const int pen = layout_.pixels(c.borderWidth);
    QRect pixels;
    if (from.x() == to.x() || from.y() == to.y()) {
      pixels = axisLinePixels(from, to, pen);
    } else {
      pixels = QRectF(from, to).normalized().toAlignedRect().adjusted(-pen, -pen, pen, pen);
    }
    v.widget->setGeometry(pixels.translated(-parentOrigin));
    v.line->setLine(from - pixels.topLeft(), to - pixels.topLeft(), pen, c.foreColor);
    return;
  }

  const QFont font = scaledFont(c.font, layout_.scale, logicalDpiY());
  if (v.widget->font() != font) v.widget->setFont(font);
  QRect pixels = layout_.toPixelRect(windowRectOf(form_, c));
  if (v.label && c.autoSize) pixels.setSize(v.label->fittedSize());
  v.widget->setGeometry(pixels.translated(-parentOrigin));
}

void FormWindow::applyTimer(View& v) {
  const forms::Control& c = *v.control;
  const bool run = timersRunning_ && c.enabled;
  if (v.pacer) {
    if (!run) {
      v.pacer->stop();
    } else if (!v.pacer->isActive()) {
      v.pacer->start();
    }
  } else if (v.timer) {
    if (c.interval > 0 && v.timer->interval() != c.interval) v.timer->setInterval(c.interval);
    // A timer without a handler would only wake the program up.
    if (!run || c.interval <= 0 || !c.onTimer) {
      v.timer->stop();
    } else if (!v.timer->isActive()) {
      v.timer->start();
    }
  }
}

void FormWindow::startTimers() {
  timersRunning_ = true;
  for (auto& v : views_) {
    if (!v->widget) applyTimer(*v);
  }
}

void FormWindow::stopTimers() {
  timersRunning_ = false;
  for (auto& v : views_) {
    if (!v->widget) applyTimer(*v);
  }
}

void FormWindow::mirrorFocus() {
  if (View* v = viewOf(form_.focus())) {
    if (v->widget && v->widget->isEnabled() && focusWidget() != v->widget) {
      v->widget->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  // Nobody's focus in the model: no control the model could give it to holds Qt's either.
  const View* held = viewOfWidget(focusWidget());
  if (held && held->control->canTakeFocus()) setFocus(Qt::OtherFocusReason);
}

void FormWindow::updateAccessKeys() {
  std::set<char> wanted;
  for (const auto& c : form_.controls()) {
    if (!takesAccessKey(c->kind)) continue;
    if (const char key = forms::accessKeyOf(*c)) wanted.insert(key);
  }
  for (auto it = accessKeys_.begin(); it != accessKeys_.end();) {
    if (wanted.count(it->first) == 0) {
      delete it->second;
      it = accessKeys_.erase(it);
    } else {
      ++it;
    }
  }
  for (const char key : wanted) {
    if (accessKeys_.count(key) != 0) continue;
    auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))), this);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [this, key] { dispatch([this, key] { forms::operatorAccessKey(form_, key); }); });
    accessKeys_[key] = shortcut;
  }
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
  for (auto& v : views_)
    apply(*v);
  applySurfaceArea();
  syncing_ = false;
  update();
}

QSize FormWindow::minimumLayoutSize() const {
  // The smallest font of the window sets the smallest scale.
  double smallest = 0;
  for (const auto& c : form_.controls()) {
    if (c->kind == ControlKind::line || c->kind == ControlKind::timer) continue;
    const double points = c->font.name.empty() || c->font.size <= 0 ? kDefaultFontSize : c->font.size;
    if (smallest == 0 || points < smallest) smallest = points;
  }
  if (smallest == 0) return {};
  const double scale = kMinimumTextPixels / (smallest * kPixelsPerPoint);
  return QSize(static_cast<int>(std::ceil(extent_.width() / kTwipsPerPixel * scale)),
               static_cast<int>(std::ceil(extent_.height() / kTwipsPerPixel * scale)));
}

QRect FormWindow::normalGeometryFor(const QRect& available) const {
  const double scale = std::min(available.width() * kNormalWidthShare / extent_.width(),
                                available.height() * kNormalHeightShare / extent_.height());
  QSize size(static_cast<int>(std::lround(extent_.width() * scale)),
             static_cast<int>(std::lround(extent_.height() * scale)));
  size = size.expandedTo(minimumSize());
  QRect normal(QPoint(0, 0), size);
  normal.moveCenter(available.center());
  return normal;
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
  if (!options_.picture) return;
  // The picture: one cell a bit, its edges on whole pixels.
  const auto edge = [this](double origin, int i) {
    return static_cast<int>(std::lround(origin + i * layout_.scale));
  };
  const QRect whole(QPoint(edge(layout_.origin.x(), 0), edge(layout_.origin.y(), 0)),
                    QPoint(edge(layout_.origin.x(), 32) - 1, edge(layout_.origin.y(), 32) - 1));
  if (!event->rect().intersects(whole)) return;
  p.fillRect(whole, toQColor(options_.pictureBackground, palette()));
  const QColor foreground = toQColor(options_.pictureForeground, palette());
  for (int row = 0; row < 32; ++row) {
    const std::uint32_t bits = (*options_.picture)[static_cast<std::size_t>(row)];
    for (int column = 0; column < 32; ++column) {
      if ((bits >> (31 - column) & 1u) == 0) continue;
      p.fillRect(
          QRect(QPoint(edge(layout_.origin.x(), column), edge(layout_.origin.y(), row)),
                QPoint(edge(layout_.origin.x(), column + 1) - 1, edge(layout_.origin.y(), row + 1) - 1)),
          foreground);
    }
  }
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
  if (View* v = viewOfWidget(watched)) {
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
