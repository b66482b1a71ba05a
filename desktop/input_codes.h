// Qt's keys, buttons and modifiers as the model's virtual-key codes, button numbers and shift states.
#pragma once

#include <Qt>

namespace vornal::desktop {

// The virtual-key code of a Qt key, or 0 for a key the console has no code for.
int virtualKeyOf(int qtKey);
// 1 Shift, 2 Ctrl, 4 Alt.
int shiftStateOf(Qt::KeyboardModifiers modifiers);
// 1 left, 2 right, 4 middle; 0 for any other button.
int mouseButtonOf(Qt::MouseButton button);

}  // namespace vornal::desktop
