/*
 * Checks the bearing table that buildBearingTable writes into a console state, as numbers for
 * conformal and illumination and as display texts for circular. No console is loaded: a state
 * sized from the profile's preformed beams is enough, and the table is built before it is read.
 */
#include <gtest/gtest.h>

#include "case_names.h"
#include "console_fixture.h"
#include "tables/bearing_table.h"

namespace vornal {
namespace {

using enum ArrayConfiguration;

struct DegreeEntry {
  ArrayConfiguration configuration;
  int beam;
  float degrees;
};

void PrintTo(const DegreeEntry& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " beam " << c.beam;
}

class BearingDegrees : public testing::TestWithParam<DegreeEntry> {};

TEST_P(BearingDegrees, StatedEntries) {
  const DegreeEntry& e = GetParam();
  const ConfigurationProfile& p = profileOf(e.configuration);
  ConsoleState s(p.preformedBeams.size());
  buildBearingTable(s, p);
  // The comparison is exact, so the table must hold the very float of the two-decimal literal and
  // not the unrounded bearing.
  EXPECT_EQ(s.bearingTable.degrees[e.beam], e.degrees) << e.beam;
}

// Conformal beams are 1.25 degrees apart: 96 is 300, 143 is 300 + 47 * 1.25 = 358.75, and 144
// wraps from 360 to 0. Illumination fits steps of 360 / 256 from 180 at beam 16, with the excess
// decimals dropped: beam 84 is 180 + 68 * 1.40625 = 275.625, held as 275.62. Beams outside the
// sectors hold 0, the same number as the true bearing of beam 144.
INSTANTIATE_TEST_SUITE_P(
    Entries, BearingDegrees,
    testing::Values(DegreeEntry{conformal, 96, 300}, DegreeEntry{conformal, 97, 301.25f},
                    DegreeEntry{conformal, 143, 358.75f}, DegreeEntry{conformal, 144, 0},
                    DegreeEntry{conformal, 145, 1.25f}, DegreeEntry{conformal, 192, 60},
                    DegreeEntry{conformal, 95, 0}, DegreeEntry{conformal, 193, 0},
                    DegreeEntry{illumination, 16, 180}, DegreeEntry{illumination, 17, 181.4f},
                    DegreeEntry{illumination, 31, 201.09f}, DegreeEntry{illumination, 84, 275.62f},
                    DegreeEntry{illumination, 143, 358.59f}, DegreeEntry{illumination, 145, 1.4f},
                    DegreeEntry{illumination, 146, 2.81f}, DegreeEntry{illumination, 204, 84.37f},
                    DegreeEntry{illumination, 257, 158.9f}, DegreeEntry{illumination, 272, 180},
                    DegreeEntry{illumination, 32, 0}, DegreeEntry{illumination, 83, 0},
                    DegreeEntry{illumination, 205, 0}, DegreeEntry{illumination, 256, 0}),
    testing_support::PrintedName());

TEST(BearingTexts, CircularSuffixes) {
  const ConfigurationProfile& p = profileOf(circular);
  ConsoleState s(p.preformedBeams.size());
  buildBearingTable(s, p);
  // The texts start with two spaces and use a decimal comma with two digits. Beam 144 reaches 180
  // + 144 * 1.25 = 360 and is written as 0,00; entries past beam 288 stay empty.
  const std::pair<int, const char*> cases[] = {{0, "  180,00"}, {1, "  181,25"},   {2, "  182,50"},
                                               {3, "  183,75"}, {143, "  358,75"}, {144, "  0,00"},
                                               {145, "  1,25"}, {146, "  2,50"},   {288, "  180,00"},
                                               {289, ""},       {300, ""}};
  for (const auto& [beam, text] : cases)
    EXPECT_EQ(s.bearingTable.text[beam], text) << beam;
}

}  // namespace
}  // namespace vornal
