#include "desktop/colors.h"

#include <array>

namespace vornal::desktop {
namespace {

// The system colour indices in order, each with the palette role that plays its part.
constexpr std::array<QPalette::ColorRole, 25> kSystemColors = {{
    QPalette::Button,           // 0 scroll bars
    QPalette::Window,           // 1 desktop
    QPalette::Highlight,        // 2 active title bar
    QPalette::Mid,              // 3 inactive title bar
    QPalette::Window,           // 4 menu bar
    QPalette::Base,             // 5 window background
    QPalette::Shadow,           // 6 window frame
    QPalette::WindowText,       // 7 menu text
    QPalette::Text,             // 8 window text
    QPalette::HighlightedText,  // 9 active title text
    QPalette::Button,           // A active border
    QPalette::Button,           // B inactive border
    QPalette::Dark,             // C application workspace
    QPalette::Highlight,        // D highlight
    QPalette::HighlightedText,  // E highlighted text
    QPalette::Button,           // F button face
    QPalette::Dark,             // 10 button shadow
    QPalette::Mid,              // 11 grey text
    QPalette::ButtonText,       // 12 button text
    QPalette::WindowText,       // 13 inactive title text
    QPalette::Light,            // 14 button highlight
    QPalette::Shadow,           // 15 3D dark shadow
    QPalette::Midlight,         // 16 3D light
    QPalette::ToolTipText,      // 17 tooltip text
    QPalette::ToolTipBase,      // 18 tooltip background
}};

QPalette::ColorRole systemColorOf(forms::Color color) {
  const std::size_t index = color & 0xFFu;
  return kSystemColors[index < kSystemColors.size() ? index : 0x0F];
}

}  // namespace

QColor toQColor(forms::Color color, const QPalette& palette) {
  if (forms::isSystemColor(color)) return palette.color(systemColorOf(color));
  return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                static_cast<int>((color >> 16) & 0xFFu));
}

}  // namespace vornal::desktop
