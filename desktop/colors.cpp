#include "desktop/colors.h"

#include <array>
#include <string_view>

namespace vornal::desktop {
namespace {

struct SystemColor {
  QPalette::ColorRole role;
  std::string_view styleSheetName;
};

// The system colour indices in order, each with the palette role that plays its part.
constexpr std::array<SystemColor, 25> kSystemColors = {{
    {QPalette::Button, "button"},                     // 0 scroll bars
    {QPalette::Window, "window"},                     // 1 desktop
    {QPalette::Highlight, "highlight"},               // 2 active title bar
    {QPalette::Mid, "mid"},                           // 3 inactive title bar
    {QPalette::Window, "window"},                     // 4 menu bar
    {QPalette::Base, "base"},                         // 5 window background
    {QPalette::Shadow, "shadow"},                     // 6 window frame
    {QPalette::WindowText, "window-text"},            // 7 menu text
    {QPalette::Text, "text"},                         // 8 window text
    {QPalette::HighlightedText, "highlighted-text"},  // 9 active title text
    {QPalette::Button, "button"},                     // A active border
    {QPalette::Button, "button"},                     // B inactive border
    {QPalette::Dark, "dark"},                         // C application workspace
    {QPalette::Highlight, "highlight"},               // D highlight
    {QPalette::HighlightedText, "highlighted-text"},  // E highlighted text
    {QPalette::Button, "button"},                     // F button face
    {QPalette::Dark, "dark"},                         // 10 button shadow
    {QPalette::Mid, "mid"},                           // 11 grey text
    {QPalette::ButtonText, "button-text"},            // 12 button text
    {QPalette::WindowText, "window-text"},            // 13 inactive title text
    {QPalette::Light, "light"},                       // 14 button highlight
    {QPalette::Shadow, "shadow"},                     // 15 3D dark shadow
    {QPalette::Midlight, "midlight"},                 // 16 3D light
    {QPalette::ToolTipText, "text"},                  // 17 tooltip text
    {QPalette::ToolTipBase, "base"},                  // 18 tooltip background
}};

const SystemColor& systemColorOf(forms::Color color) {
  const std::size_t index = color & 0xFFu;
  return kSystemColors[index < kSystemColors.size() ? index : 0x0F];
}

}  // namespace

QColor toQColor(forms::Color color, const QPalette& palette) {
  if (forms::isSystemColor(color)) return palette.color(systemColorOf(color).role);
  return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                static_cast<int>((color >> 16) & 0xFFu));
}

QString styleSheetColor(forms::Color color) {
  if (forms::isSystemColor(color)) {
    const std::string_view name = systemColorOf(color).styleSheetName;
    return QStringLiteral("palette(%1)")
        .arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  }
  return toQColor(color, QPalette()).name(QColor::HexRgb);
}

}  // namespace vornal::desktop
