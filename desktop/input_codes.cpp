/*
 * Translates Qt's key, modifier and mouse button values into small integer codes, with 0 for what
 * has no code. The three functions are independent of each other and keep no state.
 */
#include "desktop/input_codes.h"

#include <array>

namespace vornal::desktop {
namespace {

struct KeyCode {
  int qtKey;
  int virtualKey;
};

// Return and the keypad's Enter are two keys to Qt and share code 13.
constexpr std::array<KeyCode, 31> kKeyCodes = {{
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},        {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},    {Qt::Key_Space, 32},  {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},       {Qt::Key_Home, 36},   {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},     {Qt::Key_Down, 40},   {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},      {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 190},     {Qt::Key_Slash, 111},    {Qt::Key_Comma, 188}, {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Meta, 91},      {Qt::Key_Menu, 93},
}};

}  // namespace

// The ranges need no table and are tried first: F1 gives 112 and F5 gives 112 + 4 = 116. A key
// found in neither the ranges nor the table gives 0.
int virtualKeyOf(int qtKey) {
  // Letters and digits are their upper-case ASCII codes, as Qt's key codes are.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  for (const KeyCode& k : kKeyCodes) {
    if (k.qtKey == qtKey) return k.virtualKey;
  }
  return 0;
}

// The values are bits and combine: Shift with Control gives 1 | 2 = 3.
int shiftStateOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
         (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

// Takes a single button; one other than these three gives 0.
int mouseButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

}  // namespace vornal::desktop
