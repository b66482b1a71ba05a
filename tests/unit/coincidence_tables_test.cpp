/*
 * Checks the tables of scores 0 to 4 that buildCoincidenceTables puts into a ConsoleState from the
 * rules of a configuration's profile. The table tests make their own states, build, then read, so
 * none depends on another. Some compare with numbers stated here, independent of the code under
 * test, while a sweep compares every index with coincidenceEntry. Tables start compact and expand
 * when entryToChange is called, so they are read in both forms. Rules number the tables from 1,
 * the container from 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>

#include "case_names.h"
#include "model/profile.h"
#include "tables/coincidence_tables.h"

namespace vornal {
namespace {

// The score is the share of agreeing pairs scaled to 0..4 and rounded to the nearest: of three
// pairs, one agreeing gives 4/3, so 1, and two give 8/3, so 3.
TEST(CoincidenceScore, RuleForOneToFourPairs) {
  const std::map<int, std::vector<int>> expected = {
      {1, {0, 4}}, {2, {0, 2, 4}}, {3, {0, 1, 3, 4}}, {4, {0, 1, 2, 3, 4}}};
  for (const auto& [pairs, scores] : expected) {
    for (int c = 0; c <= pairs; ++c)
      EXPECT_EQ(coincidenceScore(c, pairs), scores[c]) << pairs << " " << c;
  }
}

struct Entry {
  ArrayConfiguration configuration;
  int table;
  int index;
  int score;
};

// PrintedName turns this text into the test's name, such as conformal_table_1_index_1. The score
// is left out, so a table and index listed twice would give a duplicate name, which gtest rejects.
void PrintTo(const Entry& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " table " << c.table << " index " << c.index;
}

class CoincidenceEntries : public testing::TestWithParam<Entry> {};

TEST_P(CoincidenceEntries, MatchesTheRule) {
  const Entry e = GetParam();
  const ConfigurationProfile& p = profileOf(e.configuration);
  ConsoleState s(p.preformedBeams.size());
  buildCoincidenceTables(s, p);
  // With at() on both levels, a mistyped table or index throws instead of reading past the end.
  EXPECT_EQ(s.coincidenceTable.at(e.table - 1).at(e.index), e.score);
}

using enum ArrayConfiguration;
// An index is a bit pattern, and a pair agrees when its two bits are equal, so index 0 scores 4.
// In illumination table 1, index 1 sets bit 0 alone and scores 0, while 17 sets bits 0 and 4 and
// scores 4. The ends count too: 8193 is the last of 8194 entries, and 64 and 65, the last of 66,
// hold 0.
INSTANTIATE_TEST_SUITE_P(
    StatedEntries, CoincidenceEntries,
    testing::Values(Entry{conformal, 1, 1, 1}, Entry{conformal, 1, 2, 3}, Entry{conformal, 1, 3, 0},
                    Entry{conformal, 7, 1, 3}, Entry{conformal, 7, 3, 2}, Entry{conformal, 5, 8, 3},
                    Entry{conformal, 5, 1032, 4}, Entry{conformal, 1, 8193, 1}, Entry{conformal, 2, 8193, 3},
                    Entry{conformal, 4, 8193, 4}, Entry{conformal, 13, 8192, 4}, Entry{conformal, 1, 0, 4},
                    Entry{circular, 1, 255, 4}, Entry{circular, 16, 65535, 4}, Entry{circular, 2, 0, 4},
                    Entry{illumination, 1, 1, 0}, Entry{illumination, 1, 17, 4}, Entry{illumination, 6, 1, 2},
                    Entry{illumination, 5, 63, 4}, Entry{illumination, 1, 64, 0},
                    Entry{illumination, 5, 65, 0}, Entry{illumination, 21, 65535, 4}),
    testing_support::PrintedName());

TEST(CoincidenceTables, SizesPerConfiguration) {
  const std::map<ArrayConfiguration, std::vector<int>> sizes = {{conformal, std::vector<int>(13, 8194)},
                                                                {circular,
                                                                 [] {
                                                                   std::vector<int> v(16, 65536);
                                                                   v[0] = 256;
                                                                   return v;
                                                                 }()},
                                                                {illumination, [] {
                                                                   std::vector<int> v(21, 65536);
                                                                   for (int i = 0; i < 5; ++i)
                                                                     v[i] = 66;
                                                                   return v;
                                                                 }()}};
  for (const auto& [configuration, expected] : sizes) {
    const ConfigurationProfile& p = profileOf(configuration);
    ConsoleState s(p.preformedBeams.size());
    buildCoincidenceTables(s, p);
    // Must stop here on a mismatch, since the loop indexes the built tables by the expected list.
    ASSERT_EQ(s.coincidenceTable.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
      EXPECT_EQ(s.coincidenceTable[k].size(), expected[k]);
  }
}

// Over a power-of-two range covering all pair bits, a four-pair table scores 0..4 as 1 : 4 : 6 : 4 : 1.
TEST(CoincidenceTables, FourPairScoreProportions) {
  for (ArrayConfiguration configuration : kConfigurations) {
    const ConfigurationProfile& p = profileOf(configuration);
    ConsoleState s(p.preformedBeams.size());
    buildCoincidenceTables(s, p);
    for (const CoincidenceRule& rule : p.coincidenceRules) {
      // Other pair counts spread differently: three pairs give the scores 0, 1, 3 and 4 as 1 : 3 :
      // 3 : 1.
      if (rule.pairs.size() != 4) continue;
      int highest = 0;
      for (const BitPair& pair : rule.pairs)
        highest = std::max({highest, int{pair.a}, int{pair.b}});
      // Covers every setting of the bits up to the highest one used, such as 256 indexes for bit
      // 7; a shorter range would skew the counts.
      const int span = 1 << (highest + 1);
      std::array<int, 5> counts{};
      for (int i = 0; i < span; ++i)
        ++counts.at(s.coincidenceTable[rule.number - 1][i]);
      // Four pairs agree or differ in 16 equally frequent ways. A span of 256 gives a unit of 16
      // and counts of 16, 64, 96, 64 and 16.
      const int unit = span / 16;
      EXPECT_EQ(counts, (std::array<int, 5>{unit, 4 * unit, 6 * unit, 4 * unit, unit}))
          << nameOf(configuration) << " table " << rule.number;
    }
  }
}

}  // namespace
}  // namespace vornal

namespace vornal {
namespace {

// Every index of every table gives the entry of the rule itself: read through the compact form, and from
// the full tables the form expands to when an entry is to be changed.
struct TableView {
  const char* name;
  bool expanded;
};

void PrintTo(const TableView& c, std::ostream* os) {
  *os << c.name;
}

class EveryEntry : public testing::TestWithParam<TableView> {};

TEST_P(EveryEntry, FollowsTheRule) {
  for (ArrayConfiguration configuration : kConfigurations) {
    const ConfigurationProfile& p = profileOf(configuration);
    ConsoleState s(p.preformedBeams.size());
    buildCoincidenceTables(s, p);
    // Asking for an entry is enough to expand the tables; the returned reference is dropped, so no
    // value changes.
    if (GetParam().expanded) s.coincidenceTable.entryToChange(0, 0);
    // Without this check both cases could read the same form and still pass.
    ASSERT_EQ(s.coincidenceTable.expanded(), GetParam().expanded);
    for (const CoincidenceRule& rule : p.coincidenceRules) {
      const auto& table = s.coincidenceTable[rule.number - 1];
      for (int i = 0; i < rule.entries; ++i) {
        // Entries past lastFilled exist but hold 0, whatever their bits would score.
        const int expected = i <= rule.lastFilled ? coincidenceEntry(rule, static_cast<std::uint32_t>(i)) : 0;
        ASSERT_EQ(table[i], expected) << nameOf(configuration) << " table " << rule.number << " index " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Views, EveryEntry,
                         testing::Values(TableView{"compact", false}, TableView{"full", true}),
                         [](const testing::TestParamInfo<TableView>& info) { return info.param.name; });

// A changed entry is that entry alone, in the tables and in their comparison; reading changes nothing.
TEST(CoincidenceTables, ChangingAnEntry) {
  const ConfigurationProfile& p = profileOf(ArrayConfiguration::circular);
  ConsoleState built(p.preformedBeams.size()), changed(p.preformedBeams.size());
  buildCoincidenceTables(built, p);
  buildCoincidenceTables(changed, p);
  // A copy, so that it keeps the old value when the entry is written through the reference.
  const std::uint8_t before = changed.coincidenceTable[1][5];
  std::uint8_t& entry = changed.coincidenceTable.entryToChange(1, 5);
  EXPECT_EQ(entry, before);
  EXPECT_EQ(changed.coincidenceTable, built.coincidenceTable) << "expanded, unchanged";
  // No rule gives 77, so the change cannot pass for a score.
  entry = 77;
  EXPECT_EQ(changed.coincidenceTable[1][5], 77);
  EXPECT_EQ(changed.coincidenceTable[1][4], built.coincidenceTable[1][4]);
  EXPECT_EQ(changed.coincidenceTable[2][5], built.coincidenceTable[2][5]);
  EXPECT_NE(changed.coincidenceTable, built.coincidenceTable);
  // The circular configuration has 16 tables, the first of 256 entries, so 16 and 256 are the
  // first positions past the end.
  EXPECT_THROW(built.coincidenceTable.at(16), std::out_of_range);
  EXPECT_THROW(built.coincidenceTable.at(0).at(256), std::out_of_range);
}

}  // namespace
}  // namespace vornal
