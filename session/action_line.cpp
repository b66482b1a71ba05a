/*
 * Renders an operator's action as one scenario command, choosing the command word by the action's
 * kind and writing its values so that they read back the same. The action must point to a control
 * for every kind but accessKey and formMouseDown, which do not touch it.
 */
#include "session/action_line.h"

#include <charconv>
#include <cstdio>

namespace vornal::session {
namespace {

// The shift state is written even when it is 0, as in "key NAME down 65 0", so that readKey takes
// it from the line and not from the Ctrl state it tracks.
std::string keyLine(const OperatorAction& a, const char* direction) {
  return "key " + a.control->name + " " + direction + " " + std::to_string(a.value) + " " +
         std::to_string(a.shift);
}

}  // namespace

std::string scenarioLine(const OperatorAction& a) {
  using Kind = OperatorAction::Kind;
  switch (a.kind) {
    case Kind::focus:
      return "focus " + a.control->name;
    case Kind::click:
      return "click " + a.control->name;
    case Kind::clickEvent:
      return "clicked " + a.control->name;
    case Kind::mouseDown:
      // A scroll bar's press tells the bar the keys held (Ctrl keeps its large step).
      if (a.control->kind == forms::ControlKind::hScrollBar)
        return "mousedown " + a.control->name + " " + std::to_string(a.mouse.shift);
      return "mousedown " + a.control->name;
    case Kind::mouseUp:
      return "mouseup " + a.control->name;
    case Kind::select: {
      const auto& list = a.control->list;
      // An index the list does not have does nothing; as a comment it keeps the file playable.
      if (a.value < 0 || a.value >= static_cast<int>(list.size()))
        return "# select " + a.control->name + " " + std::to_string(a.value);
      // The entry goes out by its text, and readSelect looks the index up again.
      return "select " + a.control->name + " " + scenarioText(list[static_cast<std::size_t>(a.value)]);
    }
    case Kind::scroll:
      return "scroll " + a.control->name + " " + std::to_string(a.value);
    case Kind::keyDown:
      return keyLine(a, "down");
    case Kind::keyUp:
      return keyLine(a, "up");
    case Kind::accessKey:
      // The value is the character's code, as readAlt stores it: 65 gives "alt A".
      return std::string("alt ") + static_cast<char>(a.value);
    case Kind::formMouseDown:
      return "mousedown form " + scenarioNumber(a.mouse.x) + " " + scenarioNumber(a.mouse.y);
  }
  return {};
}

std::string scenarioNumber(double v) {
  char text[32];
  // Without a precision to_chars writes the shortest text that reads back to the same double, at
  // most 24 characters.
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

std::string scenarioColour(forms::Color colour) {
  char text[16];
  // Zeros fill up to eight digits: 255 becomes &H000000FF.
  std::snprintf(text, sizeof text, "&H%08X", static_cast<unsigned>(colour));
  return text;
}

std::string scenarioNumber(float v) {
  char text[32];
  // Nine digits: every float's own, as the runner writes it.
  const auto end =
      std::to_chars(text, text + sizeof text, static_cast<double>(v), std::chars_format::general, 9).ptr;
  return std::string(text, end);
}

std::string scenarioText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace vornal::session
