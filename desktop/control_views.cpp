/*
 * Makes the widget for each control that has one and copies the control's state into it, from
 * model to widget only. createControlView picks the widget by kind and wraps it in a variant;
 * applyControl visits that variant for what differs by kind, then sets what the kinds share and
 * places the widget. Several updates are skipped by comparing with what the widget or its view
 * already holds.
 */
#include "desktop/control_views.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <QAccessible>
#include <QSignalBlocker>
#include <QStringList>

#include "forms/operations.h"

namespace vornal::desktop {
namespace {

using forms::ControlKind;

QString toQString(const std::string& text) {
  return QString::fromStdString(text);
}

// Writes the text into out, in out's own storage when that is unshared and large enough.
void assignText(QString& out, std::string_view text) {
  // Bytes below 0x80 are ASCII, each exactly one UTF-16 unit, so such text is widened straight
  // into out. A byte with its high bit set belongs to a longer UTF-8 sequence and has to be
  // decoded, which makes a new string.
  if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; })) {
    out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return;
  }
  out.resize(static_cast<qsizetype>(text.size()));
  std::copy(text.begin(), text.end(), out.data());
}

// The view of a control's kind with its widget made in parent; none for a timer.
std::optional<KindView> kindViewOf(const forms::Control& c, QWidget* parent, QStyle* scrollStyle) {
  switch (c.kind) {
    case ControlKind::label:
      return LabelView{new LabelWidget(parent)};
    case ControlKind::frame:
      return FrameView{new FrameWidget(parent)};
    case ControlKind::commandButton:
      return CommandButtonView{new ButtonWidget(parent)};
    case ControlKind::checkBox:
      if (c.graphical) {
        auto* button = new ButtonWidget(parent);
        button->setCheckable(true);
        return GraphicalCheckView{button};
      }
      return CheckView{new CheckWidget(parent)};
    case ControlKind::comboBox:
      return ListView{new ListWidget(parent)};
    case ControlKind::hScrollBar: {
      auto* scroll = new ScrollWidget(parent);
      scroll->setStyle(scrollStyle);
      return ScrollView{scroll};
    }
    case ControlKind::line:
      return LineView{new LineWidget(parent)};
    case ControlKind::timer:
      break;
  }
  return std::nullopt;
}

void applyLabel(LabelWidget& label, const forms::Control& c, const ControlLook& look, const QString& caption,
                const LayoutScale& layout) {
  // The old text is kept before setText replaces it: the announcer takes both, and is told last,
  // once the anchors and look are set too.
  const QString shown = label.text();
  if (shown != caption) label.setText(caption);
  std::vector<double> anchors;
  for (double twips : c.captionAnchors)
    anchors.push_back(twips * layout.pixelsPerTwip());
  label.setAnchors(std::move(anchors));
  label.setChoice(static_cast<bool>(c.onClick));
  label.setLook(look, c.bordered, !c.autoSize);
  if (shown != caption) label.announcer.changed(shown, caption);
}

void applyList(ListWidget& list, const forms::Control& c, const ControlLook& look) {
  QStringList entries;
  for (const std::string& entry : c.list)
    entries << toQString(entry);
  QStringList shown;
  for (int i = 0; i < list.count(); ++i)
    shown << list.itemText(i);
  if (entries != shown) {
    list.clear();
    list.addItems(entries);
  }
  // Compared after the refill, because clearing and adding entries moves the current index by
  // itself; the model's index is put back here.
  if (list.currentIndex() != c.listIndex) {
    list.setCurrentIndex(c.listIndex);
    if (QAccessible::isActive()) {
      QAccessibleValueChangeEvent event(&list, list.currentText());
      QAccessible::updateAccessibility(&event);
    }
  }
  list.setLook(look);
}

// std::visit compiles only if each kind in the variant has a function here, so a new kind cannot
// be forgotten. The one for lines is empty, as placeControl sets them.
void applyKind(KindView& kind, const forms::Control& c, const ControlLook& look, const QString& caption,
               const LayoutScale& layout) {
  std::visit(
      ForEachKind{
          [&](LabelView& v) { applyLabel(*v.widget, c, look, caption, layout); },
          [&](FrameView& v) {
            v.widget->setCaption(caption);
            v.widget->setLook(look);
            // Children are counted at this moment, so controls must already sit in their frames:
            // FormWindow::createViews moves them there before anything is applied.
            v.widget->setOnlyDraws(c.caption.empty() && c.accessibleName.empty() &&
                                   v.widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
          },
          [&](CommandButtonView& v) {
            v.widget->setCaption(withAccessMark(caption, c.accessKey));
            v.widget->setLook(look);
          },
          [&](GraphicalCheckView& v) {
            v.widget->setCaption(caption);
            v.widget->setLook(look);
            v.widget->setChecked(c.value != 0);
          },
          [&](CheckView& v) {
            v.widget->setCaption(caption);
            v.widget->setLook(look);
            v.widget->setChecked(c.value != 0);
          },
          [&](ListView& v) { applyList(*v.widget, c, look); },
          [&](ScrollView& v) {
            // A negative toldValue means none. With toldValue 40 and value 7 the property and the
            // event both carry 40; with toldValue -1 the property is cleared and the event carries
            // 7.
            const QVariant told = c.toldValue >= 0 ? QVariant(c.toldValue) : QVariant();
            if (v.widget->property(kToldValueProperty) != told) {
              v.widget->setProperty(kToldValueProperty, told);
              if (QAccessible::isActive()) {
                QAccessibleValueChangeEvent event(v.widget, told.isValid() ? told : QVariant(c.value));
                QAccessible::updateAccessibility(&event);
              }
            }
            // The range goes before the value, which is clamped to the range in force: with an old
            // range of 0 to 10, a new value of 50 set first would end as 10.
            v.widget->setRange(c.min, c.max);
            v.widget->setSingleStep(c.smallChange);
            v.widget->setPageStep(c.largeChange);
            v.widget->setValue(c.value);
            v.widget->setLook(look);
          },
          [](LineView&) {},
      },
      kind);
}

}  // namespace

std::optional<ControlView> createControlView(forms::Control& control, QWidget* parent, QStyle* scrollStyle) {
  std::optional<KindView> kind = kindViewOf(control, parent, scrollStyle);
  if (!kind) return std::nullopt;
  ControlView view{&control, nullptr, std::move(*kind), std::nullopt, {}, std::nullopt};
  view.widget = std::visit([](auto& v) -> QWidget* { return v.widget; }, view.kind);
  view.widget->setObjectName(toQString(control.name));
  return view;
}

bool applyControl(ControlView& view, const forms::Form& form, const LayoutScale& layout, int logicalDpi) {
  const forms::Control& c = *view.control;
  QWidget& widget = *view.widget;
  // Held until the function returns, so that values set below do not come back through the
  // widget's signals as if the operator had entered them.
  const QSignalBlocker blocker(widget);
  QString& caption = view.captionText.unheld();
  assignText(caption, c.caption);
  applyKind(view.kind, c, ControlLook{c.backColor, c.foreColor, layout.scale}, caption, layout);

  widget.setEnabled(c.enabled);
  widget.setVisible(c.visible);
  if (c.mousePointer == forms::MousePointer::upArrow) widget.setCursor(Qt::UpArrowCursor);

  // A control is named by its caption unless the model names it otherwise; a readout's value is its text.
  QString& name = view.nameText.unheld();
  if (c.accessibleName.empty() && !std::holds_alternative<LineView>(view.kind)) {
    writeSpokenName(name, caption);
  } else {
    assignText(name, c.accessibleName);
  }
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
  // Compares the UTF-16 tooltip with the model's UTF-8 directly, so no string is converted unless
  // the text differs.
  if (!QAnyStringView::equal(widget.toolTip(), QUtf8StringView(c.toolTip)))
    widget.setToolTip(toQString(c.toolTip));
  const char key = forms::accessKeyReaching(form, c);
  // Setting a dynamic property posts an event even when the value stays: set it only when it changes.
  if (view.appliedAccessKey != key) {
    widget.setProperty(kAccessKeyProperty, key != 0 ? QString(QChar(key)) : QString());
    view.appliedAccessKey = key;
  }

  bool accessKeyChanged = false;
  // The result tells FormWindow to renew its access keys. A new view's appliedCaption is empty, so
  // a control that starts without a caption reports no change.
  if (c.caption != view.appliedCaption) {
    accessKeyChanged = takesAccessKey(c.kind);
    view.appliedCaption = c.caption;
  }
  placeControl(view, form, layout, logicalDpi);
  return accessKeyChanged;
}

bool takesAccessKey(ControlKind kind) {
  return kind == ControlKind::commandButton || kind == ControlKind::checkBox || kind == ControlKind::frame;
}

}  // namespace vornal::desktop
