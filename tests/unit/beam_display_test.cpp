/*
 * Checks the vertical lines that correlazione draws on the console's surface: how many there are,
 * where they stand and how they are coloured. The tests load a console, then either run a
 * processing tick or set levels and pointed beam by hand and call correlazione directly. Columns
 * are read back from the surface's line list through columnOf, which relies on two consecutive
 * lines per drawn beam, starting at the first drawn beam.
 */
#include <gtest/gtest.h>

#include "case_names.h"
#include "console_fixture.h"
#include "dsp/beam_display.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

// The lines of one column: bar then background.
struct Column {
  forms::SurfaceLine bar, background;
};

// Finds a beam's two lines by its distance from the first drawn beam. In the illumination console,
// drawn from beam 16, beam 100 has its bar at index 2 * (100 - 16) = 168 and its background at
// 169. The lines are copied, so a Column keeps its values when the surface is drawn again.
Column columnOf(const Console& console, int beam) {
  const auto& lines = console.form.surface.lines;
  const int index = 2 * (beam - console.profile.drawn.first);
  return {lines.at(static_cast<std::size_t>(index)), lines.at(static_cast<std::size_t>(index) + 1)};
}

TEST(Correlazione, SegmentCountsAndGeometry) {
  // Two lines a beam: 289 beams give 578 lines, and the 257 beams from 16 to 272 give 514.
  const std::pair<ArrayConfiguration, std::size_t> counts[] = {
      {conformal, 578}, {circular, 578}, {illumination, 514}};
  for (const auto& [configuration, count] : counts) {
    LoadedConsole c(configuration);
    c.ticks(1);
    EXPECT_EQ(c->form.surface.lines.size(), count) << nameOf(configuration);
  }
  LoadedConsole c(circular);
  // The expected bar ends fit 60 + 1500 * level: 3.16 gives 4800, a bar of no height, and 0.97
  // gives 1515. The background starts one unit above that end, at 4799 and 1514. Columns are 36.5
  // apart, so beam 288 stands at 728.5 + 287 * 36.5 = 11204.
  c.state().displayLevel[1] = 3.16f;
  c.state().displayLevel[2] = 0.97f;
  correlazione(*c);
  const Column one = columnOf(*c, 1), two = columnOf(*c, 2), last = columnOf(*c, 288);
  EXPECT_EQ(one.bar.x1, 728.5f);
  EXPECT_EQ(two.bar.x1, 765.0f);
  EXPECT_EQ(last.bar.x1, 11204.0f);
  EXPECT_EQ(one.bar.y1, 4800.0f);
  EXPECT_EQ(one.bar.y2, 4800.0f);
  EXPECT_EQ(one.background.y1, 4799.0f);
  EXPECT_EQ(one.background.y2, 1000.0f);
  EXPECT_EQ(two.bar.y2, 1515.0f);
  EXPECT_EQ(two.background.y1, 1514.0f);
  // Before any computation every level is 0: a full-height bar up to 60.
  EXPECT_EQ(last.bar.y2, 60.0f);
}

struct Colour {
  ArrayConfiguration configuration;
  int beam;
  forms::Color bar;
};

// gtest finds this overload by argument-dependent lookup, and PrintedName builds the test's name
// from its output. Two cases with the same configuration and beam would therefore clash, whatever
// their colours.
void PrintTo(const Colour& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " beam " << c.beam;
}

class BarColours : public testing::TestWithParam<Colour> {};

TEST_P(BarColours, SectorEdges) {
  const Colour& e = GetParam();
  LoadedConsole c(e.configuration);
  c.ticks(1);
  EXPECT_EQ(columnOf(*c, e.beam).bar.color, e.bar) << e.beam;
}

// The cases sit on both sides of the sector limits, such as 95 and 96 or 192 and 193 for
// conformal, so a limit shifted by one beam fails.
INSTANTIATE_TEST_SUITE_P(
    Edges, BarColours,
    testing::Values(Colour{conformal, 0, forms::kBlack}, Colour{conformal, 95, forms::kBlack},
                    Colour{conformal, 96, forms::kYellow}, Colour{conformal, 192, forms::kYellow},
                    Colour{conformal, 193, forms::kBlack}, Colour{circular, 0, forms::kYellow},
                    Colour{circular, 288, forms::kYellow}, Colour{illumination, 16, forms::kYellow},
                    Colour{illumination, 30, forms::kYellow}, Colour{illumination, 31, forms::kBlack},
                    Colour{illumination, 84, forms::kYellow}, Colour{illumination, 204, forms::kYellow},
                    Colour{illumination, 205, forms::kBlack}, Colour{illumination, 257, forms::kBlack},
                    Colour{illumination, 258, forms::kYellow}, Colour{illumination, 272, forms::kYellow}),
    testing_support::PrintedName());

TEST(Correlazione, PointedColumnIsBrightGreen) {
  LoadedConsole c(illumination);
  c.state().pointedBeam = 100;
  correlazione(*c);
  int bright = 0;
  for (int beam = 16; beam <= 272; ++beam) {
    const forms::Color colour = columnOf(*c, beam).background.color;
    bright += colour == forms::kBrightGreen;
    EXPECT_EQ(colour, beam == 100 ? forms::kBrightGreen : forms::kDarkGreen) << beam;
  }
  EXPECT_EQ(bright, 1);
  // No column matches beam 10, since drawing starts at 16, so the redraw must also clear the
  // highlight left on beam 100.
  c.state().pointedBeam = 10;  // outside the drawn range
  correlazione(*c);
  for (const auto& line : c->form.surface.lines)
    EXPECT_NE(line.color, forms::kBrightGreen);
}

}  // namespace
}  // namespace vornal
