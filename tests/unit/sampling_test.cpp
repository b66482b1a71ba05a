#include <gtest/gtest.h>

#include <cmath>

#include "case_names.h"
#include "console_fixture.h"
#include "dsp/sampling.h"
#include "model/display_beams.h"
#include "tables/coincidence_tables.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

TEST(FormIndices, WorkedExample) {
  struct Case {
    ArrayConfiguration configuration;
    SnapshotIndices expected;
  };
  const Case cases[] = {{conformal, {165, 60, 2, 3237, 4581, 0, 0}},
                        {circular, {165, 60, 2, 15525, 572, 75, 662}},
                        {illumination, {165, 60, 2, 13, 4581, 572, 0}}};
  for (const Case& c : cases)
    EXPECT_EQ(formIndices(c.configuration, 165, 60, 2), c.expected) << nameOf(c.configuration);
}

// The largest bytes keep every index inside its table.
TEST(FormIndices, StayInsideTheirTables) {
  for (ArrayConfiguration configuration : kConfigurations) {
    const ConfigurationProfile& p = profileOf(configuration);
    for (std::uint32_t b : {0u, 127u, 254u}) {
      const SnapshotIndices idx = formIndices(configuration, 254, b, 254);
      for (const PreformedBeam& beam : p.preformedBeams) {
        const CoincidenceRule& rule = p.coincidenceRules[beam.table - 1];
        EXPECT_LE(idx[static_cast<std::size_t>(beam.index)], static_cast<std::uint32_t>(rule.lastFilled));
      }
    }
  }
}

TEST(SampleByte, NeverReaches255) {
  EXPECT_EQ(sampleByte(0.0), 0u);
  EXPECT_EQ(sampleByte(0.6471), 165u);
  EXPECT_EQ(sampleByte(std::nextafter(1.0, 0.0)), 254u);
  RandomSource random(7);
  for (int i = 0; i < 100000; ++i) {
    const double d = random.next();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
}

TEST(ClampDisplayLevel, BothClamps) {
  const std::pair<float, float> cases[] = {{0.97f, 0.97f}, {3.16f, 3.16f}, {3.13f, 3.13f}, {3.17f, 3.1f},
                                           {0.5f, 0.97f},  {-2.0f, 0.97f}, {1.5f, 1.5f}};
  for (const auto& [in, out] : cases)
    EXPECT_EQ(clampDisplayLevel(in), out) << in;
}

// With integrationFactor 0 each accumulator holds the table byte of the last sample only.
TEST(Calcolo, WorkedExampleWithoutIntegration) {
  for (ArrayConfiguration configuration : kConfigurations) {
    LoadedConsole c(configuration);
    c.random.cycle({0.6471, 0.2353, 0.0079});
    calcolo(*c);
    const SnapshotIndices idx = formIndices(configuration, 165, 60, 2);
    const auto& beams = c->profile.preformedBeams;
    for (std::size_t k = 0; k < beams.size(); ++k) {
      const int byte =
          c.state().coincidenceTable[beams[k].table - 1][idx[static_cast<std::size_t>(beams[k].index)]];
      EXPECT_EQ(c.state().beamAccumulator[k], static_cast<float>(byte)) << nameOf(configuration) << " " << k;
    }
  }
}

TEST(Calcolo, ConformalWorkedExampleBytes) {
  LoadedConsole c(conformal);
  c.random.cycle({0.6471, 0.2353, 0.0079});
  calcolo(*c);
  // I1 = 3237 = 0b110010100101, I2 = 4581 = 0b1000111100101, scored by hand from the pair lists.
  const float expected[] = {0, 3, 2, 1, 1, 2, 3, 1, 1, 3, 1, 1, 3};
  for (int k = 0; k < 13; ++k)
    EXPECT_EQ(c.state().beamAccumulator[k], expected[k]) << k;
}

TEST(Calcolo, DefaultsBeforeTheStartUpParameters) {
  LoadedConsole c(conformal);
  calcolo(*c);
  EXPECT_EQ(c.state().fzLevel, 1310.0f);
  EXPECT_EQ(c.state().videoGain, 750.0f);
  EXPECT_EQ(c.state().rcSeconds, 0.1f);  // set at the end of the tick by the readout
  c.state().fzLevel = 1200;
  calcolo(*c);
  EXPECT_EQ(c.state().fzLevel, 1200.0f);
  // Every written level is above 3.16 and shown as 3.1 while the accumulators hold single bytes.
  for (int i = 0; i <= 288; ++i)
    EXPECT_EQ(c.state().displayLevel[i], 3.1f) << i;
}

TEST(Calcolo, FillsOfEachConfiguration) {
  LoadedConsole circ(circular);
  circ.clocks(1);
  circ.ticks(3);
  const auto& o = circ.state().beamOutput;
  EXPECT_EQ(o[0], static_cast<float>(o[4] / 2.0));
  EXPECT_EQ(o[288], static_cast<float>(o[284] / 2.0));
  EXPECT_EQ(o[6], static_cast<float>((static_cast<double>(o[12]) - o[4]) * 0.25 + o[4]));

  LoadedConsole illu(illumination);
  illu.clocks(1);
  illu.ticks(3);
  const auto& io = illu.state().beamOutput;
  EXPECT_EQ(io[16], io[272]);
  EXPECT_EQ(io[258], static_cast<float>(io[260] * 0.375));
  EXPECT_EQ(io[259], static_cast<float>(io[260] * 0.625));
  for (int i : {0, 15, 32, 83, 205, 257, 273, 288})
    EXPECT_EQ(io[i], 0.0f) << i;

  LoadedConsole conf(conformal);
  conf.clocks(1);
  conf.ticks(3);
  for (int i : {0, 95, 193, 288}) {
    EXPECT_EQ(conf.state().beamOutput[i], 0.0f) << i;
    EXPECT_EQ(conf.state().displayLevel[i], 3.1f) << i;
  }
}

TEST(Calcolo, IntegratesWithTheStoredFactor) {
  LoadedConsole c(circular);
  c.clocks(1);
  c.random.cycle({0.6471, 0.2353, 0.0079});
  c.state().beamAccumulator.assign(36, 0.0f);
  calcolo(*c);
  // 800 identical samples of byte v: a_n = a_{n-1} * f + v, each step rounded to single.
  const SnapshotIndices idx = formIndices(circular, 165, 60, 2);
  const PreformedBeam& beam = c->profile.preformedBeams[1];
  const int v = c.state().coincidenceTable[beam.table - 1][idx[static_cast<std::size_t>(beam.index)]];
  float a = 0;
  for (int n = 0; n < 800; ++n)
    a = static_cast<float>(static_cast<double>(a) * 0.9992857 + v);
  EXPECT_EQ(c.state().beamAccumulator[1], a);
}

// Every preformed beam's score of every snapshot word of 24 bits (those the sampling draws and more),
// from its patterns, is its table's entry at the index the snapshot makes.
TEST(BeamPatterns, GiveEveryBeamItsTableEntryForEverySnapshot) {
  for (ArrayConfiguration configuration : kConfigurations) {
    LoadedConsole c(configuration);
    const BeamPatterns& patterns = c->beamPatterns;
    const auto& beams = c->profile.preformedBeams;
    ASSERT_EQ(patterns.beams, beams.size());
    CoincidenceTableSet tables = c.state().coincidenceTable;
    tables.entryToChange(0, 0);  // read from the full arrays
    std::vector<const std::uint8_t*> table;
    for (const PreformedBeam& beam : beams)
      table.push_back(tables.expandedTable(static_cast<std::size_t>(beam.table - 1)));
    for (std::uint32_t b3 = 0; b3 < 256; ++b3) {
      for (std::uint32_t b2 = 0; b2 < 256; ++b2) {
        for (std::uint32_t b1 = 0; b1 < 256; ++b1) {
          const SnapshotIndices idx = formIndices(configuration, b1, b2, b3);
          const std::uint8_t *r1 = patterns.row(0, b1), *r2 = patterns.row(1, b2), *r3 = patterns.row(2, b3);
          for (std::size_t k = 0; k < beams.size(); ++k) {
            const int fromPatterns = patterns.scores[k * 16 + (r1[k] ^ r2[k] ^ r3[k])];
            const int fromTable = table[k][idx[static_cast<std::size_t>(beams[k].index)]];
            if (fromPatterns != fromTable) {
              FAIL() << nameOf(configuration) << " beam " << k << " bytes " << b1 << " " << b2 << " " << b3
                     << ": " << fromPatterns << " from the patterns, " << fromTable << " in the table";
            }
          }
        }
      }
    }
  }
}

class Integration : public testing::TestWithParam<ArrayConfiguration> {};

// Thousands of ticks integrated from the patterns and from the full tables, with the same draws and the
// start-up's integration factor, leave the same accumulators after every tick.
TEST_P(Integration, FromThePatternsAsFromTheFullTables) {
  constexpr int kTicks = 2000;
  LoadedConsole patterns(GetParam(), 11), full(GetParam(), 11);
  patterns.clocks(1);
  full.clocks(1);
  full.state().coincidenceTable.entryToChange(0, 0);
  for (int tick = 0; tick < kTicks; ++tick) {
    calcolo(*patterns);
    calcolo(*full);
    ASSERT_EQ(patterns.state().beamAccumulator, full.state().beamAccumulator) << "tick " << tick;
  }
  EXPECT_EQ(patterns.state().displayLevel, full.state().displayLevel);
  EXPECT_FALSE(patterns.state().coincidenceTable.expanded());
}

// A console whose tables came from elsewhere, not from its own load, derives its patterns at its first tick.
TEST_P(Integration, OfTablesHandedToTheConsole) {
  LoadedConsole loaded(GetParam(), 5);
  RandomSource random(5);
  const std::unique_ptr<Console> handed = createConsole(GetParam(), random);
  handed->state.coincidenceTable = loaded.state().coincidenceTable;
  for (int tick = 0; tick < 3; ++tick) {
    calcolo(*loaded);
    calcolo(*handed);
  }
  EXPECT_EQ(handed->state.beamAccumulator, loaded.state().beamAccumulator);
}

INSTANTIATE_TEST_SUITE_P(Configurations, Integration, testing::ValuesIn(kConfigurations),
                         [](const testing::TestParamInfo<ArrayConfiguration>& info) {
                           return std::string(nameOf(info.param));
                         });

// Once an entry is changed, the sampling reads the changed entry.
TEST(Calcolo, SamplesAChangedEntry) {
  LoadedConsole c(conformal);
  c.random.cycle({0.6471, 0.2353, 0.0079});  // I1 = 3237
  c.state().coincidenceTable.entryToChange(0, 3237) = 200;
  calcolo(*c);
  EXPECT_EQ(c.state().beamAccumulator[0], 200.0f);
  EXPECT_EQ(c.state().beamAccumulator[1], 3.0f);
}

}  // namespace
}  // namespace vornal
