/*
 * Reads one property of a form's control for a script, from an expression such as HScroll1.Value.
 * A table ties each property name to the control kinds that have it and to a function that reads
 * it. readControlExpression finds the control, then the table row, checks the kind and only then
 * calls the reader. List stands outside the table because it needs an index, which the readers do
 * not take. Every mistake in the expression ends in a ScriptError.
 */
#include "tools/script/control_expressions.h"

#include <string>

#include "session/control_words.h"

namespace vornal::script {
namespace {

using forms::Control;
using forms::ControlKind;

using KindSet = unsigned;

// One bit a kind, so a set of kinds is an OR of these and membership is a single AND. The
// enumerators must stay below the number of bits in unsigned.
constexpr KindSet kindBit(ControlKind kind) {
  return 1u << static_cast<unsigned>(kind);
}

constexpr KindSet kLabel = kindBit(ControlKind::label);
constexpr KindSet kFrame = kindBit(ControlKind::frame);
constexpr KindSet kButton = kindBit(ControlKind::commandButton);
constexpr KindSet kCheck = kindBit(ControlKind::checkBox);
constexpr KindSet kList = kindBit(ControlKind::comboBox);
constexpr KindSet kScroll = kindBit(ControlKind::hScrollBar);
constexpr KindSet kLine = kindBit(ControlKind::line);
constexpr KindSet kTimer = kindBit(ControlKind::timer);
// A new kind has to be added here as well, or even Enabled and Visible are refused for it.
constexpr KindSet kAll = kLabel | kFrame | kButton | kCheck | kList | kScroll | kLine | kTimer;
constexpr KindSet kCaptioned = kLabel | kFrame | kButton | kCheck;
constexpr KindSet kPlaced = kAll & ~(kLine | kTimer);  // Left, Top, Width, Height
constexpr KindSet kLettered = kCaptioned | kList;      // has a font

// One row of the table. read may rely on the control being of one of kinds, because requireKind
// runs before it.
struct Property {
  std::string_view name;
  KindSet kinds;
  Value (*read)(const Control&);
};

Value twips(double v) {
  return plainValue(shortValueText(v));
}

// Searched from the top for an exact, case-sensitive name, so each name needs a single row. The
// lambdas capture nothing, which lets them convert to plain function pointers and the table be
// constexpr. A new row is picked up by both the reader and the list of names.
constexpr Property kProperties[] = {
    {"Caption", kCaptioned, [](const Control& c) { return textValue(c.caption); }},
    {"Text", kLettered, [](const Control& c) { return textValue(c.text()); }},
    {"BackColor", kAll & ~kTimer, [](const Control& c) { return plainValue(colorText(c.backColor)); }},
    {"ForeColor", kAll & ~kTimer, [](const Control& c) { return plainValue(colorText(c.foreColor)); }},
    {"Value", kCheck | kScroll, [](const Control& c) { return plainValue(std::to_string(c.value)); }},
    {"ListIndex", kList, [](const Control& c) { return plainValue(std::to_string(c.listIndex)); }},
    {"ListCount", kList, [](const Control& c) { return plainValue(std::to_string(c.list.size())); }},
    {"SmallChange", kScroll, [](const Control& c) { return plainValue(std::to_string(c.smallChange)); }},
    {"BorderStyle", kLabel | kFrame, [](const Control& c) { return plainValue(c.bordered ? "1" : "0"); }},
    {"Left", kPlaced, [](const Control& c) { return twips(c.left); }},
    {"Top", kPlaced, [](const Control& c) { return twips(c.top); }},
    {"Width", kPlaced, [](const Control& c) { return twips(c.width); }},
    {"Height", kPlaced, [](const Control& c) { return twips(c.height); }},
    {"X1", kLine, [](const Control& c) { return twips(c.x1); }},
    {"Y1", kLine, [](const Control& c) { return twips(c.y1); }},
    {"X2", kLine, [](const Control& c) { return twips(c.x2); }},
    {"Y2", kLine, [](const Control& c) { return twips(c.y2); }},
    {"FontName", kLettered, [](const Control& c) { return textValue(c.font.name); }},
    {"FontSize", kLettered, [](const Control& c) { return plainValue(shortValueText(c.font.size)); }},
    {"FontBold", kLettered, [](const Control& c) { return plainValue(boolText(c.font.bold)); }},
    {"FontItalic", kLettered, [](const Control& c) { return plainValue(boolText(c.font.italic)); }},
    {"Enabled", kAll, [](const Control& c) { return plainValue(boolText(c.enabled)); }},
    {"Visible", kAll, [](const Control& c) { return plainValue(boolText(c.visible)); }},
    {"AutoSize", kLabel, [](const Control& c) { return plainValue(boolText(c.autoSize)); }},
    {"Graphical", kButton | kCheck, [](const Control& c) { return plainValue(boolText(c.graphical)); }},
};

constexpr std::string_view kListProperty = "List";

// Lists the kinds in enumerator order for error messages. The loop ends at timer, so timer has to
// remain the last enumerator; a kind after it would be left out of the text.
std::string kindsText(KindSet kinds) {
  std::string out;
  for (unsigned k = 0; k <= static_cast<unsigned>(ControlKind::timer); ++k) {
    if ((kinds & (1u << k)) == 0) continue;
    if (!out.empty()) out += ", ";
    out += kindName(static_cast<ControlKind>(k));
  }
  return out;
}

// Returns quietly when the control's kind is in the set; otherwise the error names the control,
// its kind and the kinds that do have the property.
void requireKind(const Control& control, KindSet kinds, std::string_view property) {
  if ((kinds & kindBit(control.kind)) != 0) return;
  throw ScriptError(control.name + " is a " + std::string(kindName(control.kind)) + ", which has no ." +
                    std::string(property) + " (" + kindsText(kinds) + " only)");
}

}  // namespace

// "HScroll1.Value" splits at position 8 into the control and its property. The control is looked
// up first, so when both names are wrong the error is about the control.
Value readControlExpression(const forms::Form& form, std::string_view expression) {
  const std::size_t dot = expression.find('.');
  // Refuses a missing dot and also an empty name on either side of it, as in ".Value" or
  // "Check1.".
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == expression.size()) {
    throw ScriptError("cannot read " + echoWord(expression) + " (write NAME.PROPERTY)");
  }
  const Control& control = requireControl(form, expression.substr(0, dot));
  const IndexedName property = splitIndices(expression.substr(dot + 1));
  if (property.name == kListProperty) {
    requireKind(control, kList, kListProperty);
    // Exactly one index must be there before indices[0] is read; its range is then checked against
    // the list's present size.
    if (property.indices.size() != 1) throw ScriptError("write " + control.name + ".List[I], I from 0");
    return textValue(
        control.list[checkIndex(property.indices[0], control.list.size(), control.name + ".List")]);
  }
  for (const Property& p : kProperties) {
    if (p.name != property.name) continue;
    // Comes before the kind check, so an index on a table property is reported even if the control
    // lacks that property.
    if (!property.indices.empty()) throw ScriptError("." + std::string(p.name) + " takes no index");
    requireKind(control, p.kinds, p.name);
    return p.read(control);
  }
  throw ScriptError("unknown property ." + echoWord(property.name) + " of " + control.name);
}

// The views point at string literals and stay valid after the vector is gone. List is added by
// hand, written with its index, as the table does not hold it.
std::vector<std::string_view> controlPropertyNames() {
  std::vector<std::string_view> names;
  for (const Property& p : kProperties)
    names.push_back(p.name);
  names.push_back("List[I]");
  return names;
}

}  // namespace vornal::script
