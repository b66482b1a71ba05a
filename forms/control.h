// A control of a window as the console sees it: its design name, its properties and its event handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace forms {

// Colours are &H00BBGGRR values; &H8000000n values are system colours, resolved only when painted.
using Color = std::uint32_t;

inline constexpr Color kBlack = 0x00000000;
inline constexpr Color kRed = 0x000000FF;
inline constexpr Color kBlue = 0x00FF0000;
inline constexpr Color kYellow = 0x0000FFFF;
inline constexpr Color kBrightGreen = 0x0000FF00;
inline constexpr Color kDarkGreen = 0x00008000;
inline constexpr Color kCyan = 0x00FFFF00;
inline constexpr Color kLightGrey = 0x00C0C0C0;
inline constexpr Color kDarkGrey = 0x00808080;
inline constexpr Color kShadowGrey = 0x00404040;
inline constexpr Color kWhite = 0x00FFFFFF;
inline constexpr Color kSystemWindowBackground = 0x80000005;
inline constexpr Color kSystemWindowText = 0x80000008;
inline constexpr Color kSystemHighlightText = 0x8000000E;
inline constexpr Color kSystemButtonFace = 0x8000000F;
inline constexpr Color kSystemButtonText = 0x80000012;

constexpr bool isSystemColor(Color c) {
  return (c & 0x80000000u) != 0;
}

enum class ControlKind { label, frame, commandButton, checkBox, comboBox, hScrollBar, line, timer };

enum class MousePointer { standard, upArrow };

// An empty name is the toolkit's default font.
struct Font {
  std::string name;
  double size = 0;
  bool bold = false;
  bool italic = false;
};

struct MouseEvent {
  int button = 1;  // 1 left, 2 right, 4 middle
  int shift = 0;   // 1 Shift, 2 Ctrl, 4 Alt
  double x = 0;    // twips
  double y = 0;
};

// The Ctrl bit of a key or mouse event's shift state.
inline constexpr int kShiftCtrl = 2;

// Virtual-key codes the console handles.
inline constexpr int kKeyCtrl = 17;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;

struct Control {
  std::string name;
  ControlKind kind = ControlKind::label;
  std::string container;  // name of the containing frame; empty for the window itself

  std::string caption;
  Color backColor = kSystemButtonFace;
  Color foreColor = kSystemButtonText;
  Color maskColor = kSystemButtonFace;
  Font font;

  double left = 0, top = 0, width = 0, height = 0;  // twips, relative to the container
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;            // lines
  int borderWidth = 1;                              // lines

  bool enabled = true;
  bool visible = true;
  bool bordered = false;
  bool autoSize = false;
  bool graphical = false;
  MousePointer mousePointer = MousePointer::standard;

  int value = 0;  // check box 0/1, scroll bar position
  int min = 0, max = 0, smallChange = 1, largeChange = 1;
  std::vector<std::string> list;
  int listIndex = -1;
  int interval = 0;  // timers, milliseconds

  // What a screen reader and a tooltip say about the control; an empty name is the caption's. The access
  // key is one where the caption marks none (an upper-case letter, or 0).
  std::string accessibleName;
  std::string toolTip;
  char accessKey = 0;
  // The value a screen reader is told where the control's own value would mislead it (a scroll bar past
  // the beams its pointing may reach); -1: the value itself.
  int toldValue = -1;
  // Where each word of the caption stands: its centre, in twips from the control's left edge. Empty: the
  // caption is drawn as it stands, its blanks included.
  std::vector<double> captionAnchors;

  std::function<void()> onClick, onGotFocus, onChange, onTimer;
  std::function<void(const MouseEvent&)> onMouseDown, onMouseUp;
  std::function<void(int keyCode, int shift)> onKeyDown, onKeyUp;

  // Set by every property write; the desktop host copies changed controls to its widgets and clears it.
  bool changed = true;

  const std::string& text() const;  // a list's shown entry, or the caption
  bool canTakeFocus() const;
};

}  // namespace forms
