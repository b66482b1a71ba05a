#include "ui/selector_layout.h"

#include <optional>
#include <string>
#include <string_view>

namespace vornal {
namespace {

// Every control of the selector is an auto-size label; colours left empty take the label's default.
struct SelectorLabel {
  std::string_view name;
  std::string_view caption;
  double left, top, width, height;
  double fontSize;
  std::optional<forms::Color> backColor;
  std::optional<forms::Color> foreColor;
};

constexpr std::string_view kSelectorFont = "MS Sans Serif";

constexpr SelectorLabel kSelectorLabels[] = {
    {"Label1", "SONAR VORNAL  -configurazioni-", 120, 240, 7716, 552, 24, std::nullopt, forms::kBlue},
    {"Label5", "CONFIGURAZIONE  IMPOSTATA:", 240, 1560, 4710, 360, 13.8, std::nullopt, std::nullopt},
    {"Label4", "BASE CIRCOLARE", 120, 2160, 2268, 300, 12, forms::kLightGrey, forms::kBlue},
    {"Label7", "BASE D' ILLUMINAZIONE", 120, 2880, 3060, 300, 12, forms::kLightGrey, forms::kBlue},
    {"Label6", "BASE CONFORME", 120, 3600, 2268, 300, 12, forms::kLightGrey, forms::kBlue},
};

}  // namespace

void buildSelectorLayout(forms::Form& form) {
  form.caption = "Console sonar VORNAL";
  form.left = 60;
  form.top = 348;
  form.width = 11880;
  form.height = 8592;
  form.maximised = true;
  form.changed = true;

  for (const SelectorLabel& row : kSelectorLabels) {
    forms::Control c;
    c.name = row.name;
    c.kind = forms::ControlKind::label;
    c.caption = row.caption;
    c.left = row.left;
    c.top = row.top;
    c.width = row.width;
    c.height = row.height;
    c.font = {std::string(kSelectorFont), row.fontSize, true, false};
    c.backColor = row.backColor.value_or(forms::kSystemButtonFace);
    c.foreColor = row.foreColor.value_or(forms::kSystemButtonText);
    c.autoSize = true;
    form.add(std::move(c));
  }
}

}  // namespace vornal
