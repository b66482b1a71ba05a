// A window's small two-colour picture, painted at the top left of its layout.
#pragma once

#include <array>
#include <cstdint>

#include <QPalette>
#include <QRect>

#include "desktop/layout_scale.h"
#include "forms/control.h"

class QPainter;

namespace vornal::desktop {

struct FormPicture {
  // 32 x 32 cells: one row a word, bit 31 leftmost, set bits in the foreground colour. None without it.
  const std::array<std::uint32_t, 32>* rows = nullptr;
  forms::Color foreground = forms::kBlack;
  forms::Color background = forms::kWhite;
};

// Paints the picture, one cell a design pixel, if it reaches into the exposed part of the window.
void paintPicture(QPainter& painter, const QRect& exposed, const FormPicture& picture,
                  const LayoutScale& layout, const QPalette& palette);

}  // namespace vornal::desktop
