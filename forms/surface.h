// The window's drawing surface: straight lines in twips, each in one colour, overwriting what lies beneath.
#pragma once

#include <vector>

#include "forms/control.h"

namespace forms {

struct SurfaceLine {
  float x1, y1, x2, y2;
  Color color;
};

// Holds the lines of the current processing tick; the host paints them into its persistent image.
struct Surface {
  std::vector<SurfaceLine> lines;

  void beginTick() { lines.clear(); }
  void line(float x1, float y1, float x2, float y2, Color color) { lines.push_back({x1, y1, x2, y2, color}); }
};

}  // namespace forms
