#include "desktop/control_input.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "desktop/input_codes.h"
#include "forms/operations.h"

namespace vornal::desktop {
namespace {

// Tab moves the focus; it is no key of the controls'.
int controlKeyOf(const QKeyEvent* e) {
  return e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab ? 0 : virtualKeyOf(e->key());
}

// The hooks every control with the focus has: keys, and a press that gives it the focus even when the
// window is not active yet and Qt reports no focus move.
void bindKeysAndFocus(InputHooks& hooks, forms::Control* c, const InputTarget& t) {
  forms::Form* form = t.form;
  const auto dispatch = t.dispatch;
  hooks.keyDown = [form, c, dispatch](QKeyEvent* e) {
    const int key = controlKeyOf(e);
    const int shift = shiftStateOf(e->modifiers());
    if (key != 0) dispatch([form, c, key, shift] { forms::operatorKeyDown(*form, *c, key, shift); });
  };
  // A key comes up on the control that has the focus by then, as on a keyboard: after Space clicked a
  // control whose click moved the focus, that is another one.
  hooks.keyUp = [form, c, dispatch](QKeyEvent* e) {
    const int key = controlKeyOf(e);
    const int shift = shiftStateOf(e->modifiers());
    if (key == 0) return;
    dispatch([form, c, key, shift] {
      forms::Control* target = form->focus() ? form->focus() : c;
      forms::operatorKeyUp(*form, *target, key, shift);
    });
  };
  hooks.mouseDown = [form, c, dispatch](QMouseEvent*) {
    dispatch([form, c] { forms::operatorFocus(*form, *c); });
  };
}

// Buttons and check boxes: keys, the click, and a screen reader's press, which is the click of an access key.
void bindClicks(InputHooks& hooks, forms::Control* c, const InputTarget& t) {
  bindKeysAndFocus(hooks, c, t);
  forms::Form* form = t.form;
  const auto dispatch = t.dispatch;
  hooks.click = [form, c, dispatch] { dispatch([form, c] { forms::operatorClickEvent(*form, *c); }); };
  hooks.activate = [form, c, dispatch] {
    dispatch([form, c] {
      forms::operatorFocus(*form, *c);
      forms::operatorClickEvent(*form, *c);
    });
  };
}

// A press is the control's own mouse-down, with where it happened and the keys held.
void bindMouseDown(InputHooks& hooks, forms::Control* c, const InputTarget& t) {
  forms::Form* form = t.form;
  const auto dispatch = t.dispatch;
  const auto mouseEventOf = t.mouseEventOf;
  hooks.mouseDown = [form, c, dispatch, mouseEventOf](QMouseEvent* e) {
    const forms::MouseEvent mouse = mouseEventOf(*e);
    dispatch([form, c, mouse] { forms::operatorMouseDown(*form, *c, mouse); });
  };
}

// A command button's presses and releases are its own events.
void bindMouseEvents(InputHooks& hooks, forms::Control* c, const InputTarget& t) {
  bindMouseDown(hooks, c, t);
  forms::Form* form = t.form;
  const auto dispatch = t.dispatch;
  const auto mouseEventOf = t.mouseEventOf;
  hooks.mouseUp = [form, c, dispatch, mouseEventOf](QMouseEvent* e) {
    const forms::MouseEvent mouse = mouseEventOf(*e);
    dispatch([form, c, mouse] { forms::operatorMouseUp(*form, *c, mouse); });
  };
}

}  // namespace

void bindInput(ControlView& view, const InputTarget& t) {
  forms::Control* c = view.control;
  forms::Form* form = t.form;
  const auto dispatch = t.dispatch;
  std::visit(
      ForEachKind{
          [&](LabelView& v) {
            v.widget->clicked = [form, c, dispatch] {
              dispatch([form, c] { forms::operatorClick(*form, *c); });
            };
          },
          [&](CommandButtonView& v) {
            bindClicks(v.widget->hooks, c, t);
            bindMouseEvents(v.widget->hooks, c, t);
          },
          [&](GraphicalCheckView& v) { bindClicks(v.widget->hooks, c, t); },
          [&](CheckView& v) { bindClicks(v.widget->hooks, c, t); },
          [&](ListView& v) {
            bindKeysAndFocus(v.widget->hooks, c, t);
            QObject::connect(v.widget, &QComboBox::activated, t.context, [form, c, dispatch](int index) {
              dispatch([form, c, index] { forms::operatorSelect(*form, *c, index); });
            });
          },
          [&](ScrollView& v) {
            bindKeysAndFocus(v.widget->hooks, c, t);
            // A press on the arrows or the track reaches the model, with the keys held, before the bar
            // steps by the small step the model leaves it.
            bindMouseDown(v.widget->hooks, c, t);
            const auto syncing = t.syncing;
            QObject::connect(v.widget, &QAbstractSlider::valueChanged, t.context,
                             [form, c, dispatch, syncing](int value) {
                               if (!syncing()) {
                                 dispatch([form, c, value] { forms::operatorScroll(*form, *c, value); });
                               }
                             });
          },
          [](FrameView&) {},
          [](LineView&) {},
      },
      view.kind);
}

}  // namespace vornal::desktop
