// The window icon's pixels, built into the program at build time (vornal_icon_pixels), so that showing the
// icon decodes no image file and loads no image library.
#pragma once

#include <cstdint>
#include <span>

namespace vornal::desktop {

// One size of the icon: size x size pixels, premultiplied ARGB32 (QImage::Format_ARGB32_Premultiplied),
// row by row from the top.
struct IconPixels {
  int size;
  const std::uint32_t* pixels;
};

// Every size of the window icon, smallest first.
std::span<const IconPixels> windowIconPixels();

}  // namespace vornal::desktop
