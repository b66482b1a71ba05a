/*
 * Fills the selector form with its window settings, two fixed titles and one label for each
 * configuration profile. Both kinds of label pass through SelectorLabel rows, which add() turns
 * into form controls. The profile rows are gathered and sorted first, because the order in which
 * they are added matters.
 */
#include "ui/selector_layout.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/profile.h"

namespace vornal {
namespace {

// Every control of the selector is an auto-size label; colours left empty take the label's default.
struct SelectorLabel {
  // The texts are views that own nothing, so what they point at must outlive the row.
  std::string_view name;
  std::string_view caption;
  TwipBox box;
  double fontSize;
  std::optional<forms::Color> backColor;
  std::optional<forms::Color> foreColor;
  std::string_view toolTip = {};
};

constexpr std::string_view kSelectorFont = "MS Sans Serif";

constexpr SelectorLabel kTitles[] = {
    {"Label1", "SONAR VORNAL  -configurazioni-", {120, 240, 7716, 552}, 24, std::nullopt, forms::kBlue},
    {"Label5", "CONFIGURAZIONE  IMPOSTATA:", {240, 1560, 4710, 360}, 13.8, std::nullopt, std::nullopt},
};

// A configuration's label, as its profile gives it.
SelectorLabel labelOf(const ConfigurationProfile& p) {
  return {p.selectorLabel,   p.selectorCaption, p.selectorBox,    12,
          forms::kLightGrey, forms::kBlue,      p.selectorToolTip};
}

void add(forms::Form& form, const SelectorLabel& row) {
  forms::Control c;
  c.name = row.name;
  c.kind = forms::ControlKind::label;
  c.caption = row.caption;
  c.left = row.box.left;
  c.top = row.box.top;
  c.width = row.box.width;
  c.height = row.box.height;
  c.font = {std::string(kSelectorFont), row.fontSize, true, false};
  // An empty colour is resolved here: Label5 gets both system colours, Label1 only the background.
  c.backColor = row.backColor.value_or(forms::kSystemButtonFace);
  c.foreColor = row.foreColor.value_or(forms::kSystemButtonText);
  c.autoSize = true;
  c.toolTip = row.toolTip;
  form.add(std::move(c));
}

}  // namespace

void buildSelectorLayout(forms::Form& form) {
  form.caption = "Console sonar VORNAL";
  form.left = 60;
  form.top = 348;
  form.width = 11880;
  form.height = 8592;
  form.maximised = true;
  form.changed = true;

  for (const SelectorLabel& row : kTitles)
    add(form, row);
  // The configurations' labels top to bottom, which is also their order on the keyboard.
  std::vector<SelectorLabel> labels;
  // The rows are used after this loop ends, so the profiles' texts must stay alive until the last
  // add.
  for (const ConfigurationProfile& profile : profiles())
    labels.push_back(labelOf(profile));
  // Sorting by the top edge frees the layout from the order of the profile table: tops of 900, 300
  // and 600 are added as 300, 600, 900. std::sort does not keep the order of equal tops, so labels
  // that share one may come out either way.
  std::sort(labels.begin(), labels.end(),
            [](const SelectorLabel& a, const SelectorLabel& b) { return a.box.top < b.box.top; });
  for (const SelectorLabel& row : labels)
    add(form, row);
}

}  // namespace vornal
