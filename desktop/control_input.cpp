#include "desktop/control_input.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "desktop/input_codes.h"

namespace vornal::desktop {
namespace {

using Kind = session::OperatorAction::Kind;

// Tab moves the focus; it is no key of the controls'.
int controlKeyOf(const QKeyEvent* e) {
  return e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab ? 0 : virtualKeyOf(e->key());
}

// The hooks every control with the focus has: keys, and a press that gives it the focus even when the
// window is not active yet and Qt reports no focus move.
void bindKeysAndFocus(InputHooks& hooks, forms::Control* c, const InputTarget& t) {
  const auto act = t.act;
  hooks.keyDown = [c, act](QKeyEvent* e) {
    const int key = controlKeyOf(e);
    if (key != 0) act({Kind::keyDown, c, key, shiftStateOf(e->modifiers())});
  };
  // A key comes up on the control that has the focus by then, as on a keyboard: after Space clicked a
  // control whose click moved the focus, that is another one.
  hooks.keyUp = [c, act](QKeyEvent* e) {
    const int key = controlKeyOf(e);
    if (key != 0) act({Kind::keyUp, c, key, shiftStateOf(e->modifiers()), {}, true});
  };
  hooks.mouseDown = [c, act](QMouseEvent*) { act({Kind::focus, c}); };
}

// Buttons and check boxes: keys, the click, and a screen reader's press, which is the click of an access key.
void bindClicks(InputHooks& hooks, forms::Control* c, const InputTarget& t) {
  bindKeysAndFocus(hooks, c, t);
  const auto act = t.act;
  hooks.click = [c, act] { act({Kind::clickEvent, c}); };
  hooks.activate = [c, act] {
    act({Kind::focus, c});
    act({Kind::clickEvent, c});
  };
}

// A press is the control's own mouse-down, with where it happened and the keys held.
void bindMouseDown(InputHooks& hooks, forms::Control* c, const InputTarget& t) {
  const auto act = t.act;
  const auto mouseEventOf = t.mouseEventOf;
  hooks.mouseDown = [c, act, mouseEventOf](QMouseEvent* e) {
    act({Kind::mouseDown, c, 0, 0, mouseEventOf(*e)});
  };
}

// A command button's presses and releases are its own events.
void bindMouseEvents(InputHooks& hooks, forms::Control* c, const InputTarget& t) {
  bindMouseDown(hooks, c, t);
  const auto act = t.act;
  const auto mouseEventOf = t.mouseEventOf;
  hooks.mouseUp = [c, act, mouseEventOf](QMouseEvent* e) { act({Kind::mouseUp, c, 0, 0, mouseEventOf(*e)}); };
}

}  // namespace

void bindInput(ControlView& view, const InputTarget& t) {
  forms::Control* c = view.control;
  const auto act = t.act;
  std::visit(ForEachKind{
                 [&](LabelView& v) {
                   v.widget->clicked = [c, act](session::ClickWay way) {
                     act({Kind::click, c, static_cast<int>(way)});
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
                   QObject::connect(v.widget, &QComboBox::activated, t.context, [c, act](int index) {
                     act({Kind::select, c, index});
                   });
                 },
                 [&](ScrollView& v) {
                   bindKeysAndFocus(v.widget->hooks, c, t);
                   // A press on the arrows or the track reaches the model, with the keys held, before the
                   // bar steps by the small step the model leaves it.
                   bindMouseDown(v.widget->hooks, c, t);
                   const auto syncing = t.syncing;
                   QObject::connect(v.widget, &QAbstractSlider::valueChanged, t.context,
                                    [c, act, syncing](int value) {
                                      if (!syncing()) act({Kind::scroll, c, value});
                                    });
                 },
                 [](FrameView&) {},
                 [](LineView&) {},
             },
             view.kind);
}

}  // namespace vornal::desktop
