/*
 * Answers Qt's accessibility queries for the widgets of the program's windows. interfaceFor is
 * installed as a factory and picks a wrapper class by the widget's dynamic type. The wrappers
 * share ControlAccessible, which reads name, access key and children from the widget and asks its
 * subclass, through hasText, shownText, ownAction and perform, what the widget shows and what can
 * be done with it. The wrappers hold only pointers or references to the widget and its parts, so
 * an answer follows the widget as it is at the moment of the call. Actions go back through the
 * widget's own callbacks, popup or slider value.
 */
#include "desktop/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

#include "desktop/control_widgets.h"
#include "desktop/form_window.h"
#include "desktop/history_window.h"
#include "desktop/label_cover.h"
#include "desktop/widgets/announcement_widget.h"

namespace vornal::desktop {
namespace {

// The widgets a screen reader should see under this one.
QList<QWidget*> shownChildren(const QWidget* parent) {
  QList<QWidget*> children;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // Windows of their own are left out even when this widget is their parent. Visibility is not
    // tested, so hiding a control does not shift the indices of the ones after it.
    if (w && !w->isWindow() && !onlyDraws(w) && !isLabelCover(w)) children << w;
  }
  return children;
}

// A text that cannot be edited or selected: what a readout or a list shows.
class ShownText : public QAccessibleTextInterface {
 public:
  // The one source of the text: length, attribute run and substrings are derived from it anew on
  // each call.
  virtual QString shownText() const = 0;

  // Both out parameters must be written, since the caller reads them; 0 and 0 mean an empty
  // selection.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // A negative or too large end means the end of the text, and an end before start gives an empty
  // string. With "12.5", the range 1 to 9 becomes 1 to 4 and yields "2.5"; 3 to 2 yields nothing.
  QString text(int start, int end) const override {
    const QString t = shownText();
    if (end < 0 || end > t.size()) end = static_cast<int>(t.size());
    return t.mid(start, std::max(0, end - start));
  }
  int characterCount() const override { return static_cast<int>(shownText().size()); }
  QRect characterRect(int) const override { return {}; }
  // No character positions are known here: -1 means no character at that point, as the empty
  // rectangle above means no place for one.
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // The whole text is one run without attributes, so a reader that steps from run to run is done
  // after the first.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }
};

// A widget of a window as a screen reader sees it.
class ControlAccessible : public QAccessibleWidget, public ShownText {
 public:
  ControlAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  using ShownText::text;
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        // Taken as it is, even when empty: Qt's own search for a name is not used.
        return widget()->accessibleName();
      case QAccessible::Accelerator:
        // The property holds the bare key, so "K" is announced as "Alt+K"; without a key the text
        // is empty, not a lone "Alt+".
        return accessKey().isEmpty() ? QString() : QStringLiteral("Alt+") + accessKey();
      case QAccessible::Value:
        return hasText() ? shownText() : QString();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  // childCount, child and indexOfChild must all use shownChildren, or an index from one would name
  // another widget in the next.
  int childCount() const override { return static_cast<int>(shownChildren(widget()).size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = shownChildren(widget());
    if (index < 0 || index >= children.size()) return nullptr;
    // Qt looks the child up in its cache or asks the installed factory, and keeps ownership of the
    // interface.
    return QAccessible::queryAccessibleInterface(children[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    // An object that is no widget casts to null, which is not in the list, so the answer is -1.
    return static_cast<int>(shownChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    // The control's own action is put before those Qt offers for any widget, such as setting the
    // focus.
    if (const QString own = ownAction(); !own.isEmpty()) names.prepend(own);
    return names;
  }
  void doAction(const QString& name) override {
    // The test for an empty action keeps an empty name from matching a control that has no action
    // of its own.
    if (!ownAction().isEmpty() && name == ownAction()) return perform();
    QAccessibleWidget::doAction(name);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == ownAction() && !accessKey().isEmpty()) return {text(QAccessible::Accelerator)};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast is needed before the pointer becomes void*: the text interface is a second base
    // class and lies at another address than the object's start. Controls without text fall
    // through, so that no reader is offered an empty text.
    if (t == QAccessible::TextInterface && hasText()) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // Lets types without text be created; those that show one override this together with hasText.
  QString shownText() const override { return {}; }

 protected:
  virtual bool hasText() const { return false; }
  virtual QString ownAction() const { return {}; }
  virtual void perform() {}

 private:
  // An unset property reads as an empty string, which the callers take as no access key.
  QString accessKey() const { return widget()->property(kAccessKeyProperty).toString(); }
};

class WindowAccessible : public ControlAccessible {
 public:
  explicit WindowAccessible(QWidget* w) : ControlAccessible(w, QAccessible::Window) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->windowTitle();
    return ControlAccessible::text(t);
  }
};

// A label is either a readout, with text and no action, or a choice, with a press and no text.
// isChoice decides this in every method, so the two sides cannot disagree.
class LabelAccessible : public ControlAccessible {
 public:
  explicit LabelAccessible(LabelWidget* w)
      : ControlAccessible(w, w->isChoice() ? QAccessible::Button : QAccessible::StaticText), label_(w) {}
  // Line breaks and runs of spaces become single spaces, so "12   dB" is read as "12 dB".
  QString shownText() const override { return label_->text().simplified(); }
  // Read each time: the window makes a label a choice after it was created.
  QAccessible::Role role() const override {
    return label_->isChoice() ? QAccessible::Button : QAccessible::StaticText;
  }
  QAccessible::State state() const override {
    QAccessible::State s = ControlAccessible::state();
    // Set here for a choice whatever Qt derives from the widget's focus policy.
    if (label_->isChoice()) s.focusable = true;
    return s;
  }

 protected:
  bool hasText() const override { return !label_->isChoice(); }
  QString ownAction() const override { return label_->isChoice() ? pressAction() : QString(); }
  void perform() override {
    // The callback is empty until bindInput sets it. The way of clicking travels with the action,
    // so the model can tell this press from others.
    if (label_->clicked) label_->clicked(session::ClickWay::assistive);
  }

 private:
  LabelWidget* label_;
};

// Buttons, and check boxes graphical or not: a press or a toggle, as their access key does.
class ButtonAccessible : public ControlAccessible {
 public:
  ButtonAccessible(QAbstractButton* w, const InputHooks& hooks)
      : ControlAccessible(w, w->isCheckable() ? QAccessible::CheckBox : QAccessible::Button),
        button_(w),
        hooks_(hooks) {}
  QAccessible::Role role() const override {
    return button_->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
  }
  QAccessible::State state() const override {
    QAccessible::State s = ControlAccessible::state();
    s.pressed = button_->isDown();
    if (button_->isCheckable()) {
      s.checkable = true;
      s.checked = button_->isChecked();
    }
    return s;
  }

 protected:
  QString ownAction() const override { return button_->isCheckable() ? toggleAction() : pressAction(); }
  void perform() override {
    // bindClicks makes this hook move the focus first and then click. The button's state is not
    // changed here.
    if (hooks_.activate) hooks_.activate();
  }

 private:
  QAbstractButton* button_;
  // A reference into the widget, not a copy: hooks bound after this object was made are still
  // found.
  const InputHooks& hooks_;
};

// Offers the current entry as its text and opening the popup as its action; an entry chosen there
// arrives through the signal bindInput connects.
class ListAccessible : public ControlAccessible {
 public:
  explicit ListAccessible(ListWidget* w) : ControlAccessible(w, QAccessible::ComboBox), list_(w) {}
  QString shownText() const override { return list_->currentText(); }
  QAccessible::State state() const override {
    QAccessible::State s = ControlAccessible::state();
    s.expandable = true;
    // The view is the popup's, visible only while the list is open.
    s.expanded = list_->view()->isVisible();
    return s;
  }

 protected:
  bool hasText() const override { return true; }
  QString ownAction() const override { return showMenuAction(); }
  void perform() override { list_->showPopup(); }

 private:
  ListWidget* list_;
};

// A scroll bar: its value, or the one the model tells a screen reader in its place, within its range.
class ScrollAccessible : public ControlAccessible, public QAccessibleValueInterface {
 public:
  explicit ScrollAccessible(ScrollWidget* bar) : ControlAccessible(bar, QAccessible::ScrollBar), bar_(bar) {}

  using ControlAccessible::text;
  QString text(QAccessible::Text t) const override {
    // A scroll bar has no text interface, so the base class would answer with an empty value.
    return t == QAccessible::Value ? currentValue().toString() : ControlAccessible::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // As with the text interface, the pointer must be converted to this base before it loses its
    // type.
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return ControlAccessible::interface_cast(t);
  }

  QVariant currentValue() const override {
    // An unset property is an invalid variant, and the bar's own value is used then. With 40 told
    // over a bar at 7, both the value and its text are 40.
    const QVariant told = bar_->property(kToldValueProperty);
    return told.isValid() ? told : QVariant(bar_->value());
  }
  // Takes the bar's own units. The slider keeps the value within its range, and its change signal
  // carries the new value to the model as a scroll.
  void setCurrentValue(const QVariant& value) override { bar_->setValue(value.toInt()); }
  QVariant maximumValue() const override { return bar_->maximum(); }
  QVariant minimumValue() const override { return bar_->minimum(); }
  QVariant minimumStepSize() const override { return bar_->singleStep(); }

 private:
  ScrollWidget* bar_;
};

// Where a window's answers are said: a status line named by the last of them.
class AnnouncementAccessible : public ControlAccessible {
 public:
  explicit AnnouncementAccessible(AnnouncementWidget* w)
      : ControlAccessible(w, QAccessible::StatusBar), announcement_(w) {}
  QString text(QAccessible::Text t) const override {
    // The name is what was last said, so a reader that asks for the status line's name gets the
    // message itself.
    return t == QAccessible::Name ? announcement_->said() : ControlAccessible::text(t);
  }

 private:
  AnnouncementWidget* announcement_;
};

// The class name Qt passes is ignored; the casts decide. Each new object is handed over to Qt.
QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (dynamic_cast<FormWindow*>(widget) || dynamic_cast<HistoryWindow*>(widget))
    return new WindowAccessible(widget);
  if (auto* label = dynamic_cast<LabelWidget*>(widget)) return new LabelAccessible(label);
  if (auto* button = dynamic_cast<ButtonWidget*>(widget)) return new ButtonAccessible(button, button->hooks);
  if (auto* check = dynamic_cast<CheckWidget*>(widget)) return new ButtonAccessible(check, check->hooks);
  if (auto* list = dynamic_cast<ListWidget*>(widget)) return new ListAccessible(list);
  if (auto* bar = dynamic_cast<ScrollWidget*>(widget)) return new ScrollAccessible(bar);
  if (dynamic_cast<FrameWidget*>(widget)) return new ControlAccessible(widget, QAccessible::Grouping);
  if (dynamic_cast<SurfaceAreaWidget*>(widget)) return new ControlAccessible(widget, QAccessible::Chart);
  if (dynamic_cast<HistoryChart*>(widget)) return new ControlAccessible(widget, QAccessible::Chart);
  if (auto* announcement = dynamic_cast<AnnouncementWidget*>(widget))
    return new AnnouncementAccessible(announcement);
  // Null leaves the widget to Qt's own interfaces.
  return nullptr;
}

}  // namespace

void installAccessibility() {
  QAccessible::installFactory(interfaceFor);
}

void startAccessibilityBridge() {
  // The answer is dropped; the call is made for the start it causes.
  QAccessible::isActive();
}

}  // namespace vornal::desktop
