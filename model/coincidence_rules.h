// The pair lists of every coincidence table of the three configurations, constant data that the profiles
// hold at compile time.
#pragma once

#include <array>
#include <span>

#include "model/coincidence_rule.h"

namespace vornal {
namespace coincidence_rule_data {
// Pairs join the p-th bit of a first group (ascending) with the p-th bit of a second group (descending).
inline constexpr BitPair kConformal1[] = {{0, 4}, {0, 3}, {1, 2}};
// Bit 1 is in no pair here: the first members run 0, 2, 3 while the second run down 6, 5, 4.
inline constexpr BitPair kConformal2[] = {{0, 6}, {2, 5}, {3, 4}};
inline constexpr BitPair kConformal3[] = {{0, 8}, {2, 7}, {3, 6}, {4, 5}};
// The members of each pair add up to 11, so the pairs nest around the gap left by bits 5 and 6.
inline constexpr BitPair kConformal4[] = {{1, 10}, {2, 9}, {3, 8}, {4, 7}};
inline constexpr BitPair kConformal5[] = {{3, 10}, {4, 9}, {5, 8}, {6, 7}};
inline constexpr BitPair kConformal6[] = {{4, 11}, {5, 10}, {6, 9}, {7, 8}};
// The same pairs as kCircular1 and kIllumination7, yet the three tables differ in size: 8194, 256
// and 65536 entries.
inline constexpr BitPair kConformal7[] = {{0, 7}, {1, 6}, {2, 5}, {3, 4}};
// Tables 8 and 9 each move the pairs of the table before them up by one bit.
inline constexpr BitPair kConformal8[] = {{1, 8}, {2, 7}, {3, 6}, {4, 5}};
inline constexpr BitPair kConformal9[] = {{2, 9}, {3, 8}, {4, 7}, {5, 6}};
inline constexpr BitPair kConformal10[] = {{2, 11}, {3, 10}, {4, 9}, {5, 8}};
// The outer pair reaches bit 12 and leaves out bit 11, so its sum is 16 where the other three have
// 15.
inline constexpr BitPair kConformal11[] = {{4, 12}, {5, 10}, {6, 9}, {7, 8}};
inline constexpr BitPair kConformal12[] = {{6, 12}, {7, 10}, {8, 9}};
// Bit 12 serves two pairs, so a bit may occur more than once in a list. Index 4864 (4096 + 512 +
// 256) has bits 12, 9 and 8 set and so completes both of the first two pairs.
inline constexpr BitPair kConformal13[] = {{8, 12}, {9, 12}, {10, 11}};

// Circular table k: pairs (j + p, j + m + 3 - p), p = 0..3, j = (k - 1) \ 2, m = 4 (odd k) or 5 (even k).
inline constexpr BitPair kCircular1[] = {{0, 7}, {1, 6}, {2, 5}, {3, 4}};
// For k = 2, j = 0 and m = 5 give (p, 8 - p). The even tables have one bit between their two
// groups that no pair names, here bit 4.
inline constexpr BitPair kCircular2[] = {{0, 8}, {1, 7}, {2, 6}, {3, 5}};
// For k = 3, j = 1 and m = 4 give (1 + p, 8 - p): table 1 moved up by one bit. Each table repeats
// the one two places before it in this way.
inline constexpr BitPair kCircular3[] = {{1, 8}, {2, 7}, {3, 6}, {4, 5}};
inline constexpr BitPair kCircular4[] = {{1, 9}, {2, 8}, {3, 7}, {4, 6}};
inline constexpr BitPair kCircular5[] = {{2, 9}, {3, 8}, {4, 7}, {5, 6}};
inline constexpr BitPair kCircular6[] = {{2, 10}, {3, 9}, {4, 8}, {5, 7}};
inline constexpr BitPair kCircular7[] = {{3, 10}, {4, 9}, {5, 8}, {6, 7}};
inline constexpr BitPair kCircular8[] = {{3, 11}, {4, 10}, {5, 9}, {6, 8}};
inline constexpr BitPair kCircular9[] = {{4, 11}, {5, 10}, {6, 9}, {7, 8}};
inline constexpr BitPair kCircular10[] = {{4, 12}, {5, 11}, {6, 10}, {7, 9}};
inline constexpr BitPair kCircular11[] = {{5, 12}, {6, 11}, {7, 10}, {8, 9}};
inline constexpr BitPair kCircular12[] = {{5, 13}, {6, 12}, {7, 11}, {8, 10}};
inline constexpr BitPair kCircular13[] = {{6, 13}, {7, 12}, {8, 11}, {9, 10}};
inline constexpr BitPair kCircular14[] = {{6, 14}, {7, 13}, {8, 12}, {9, 11}};
inline constexpr BitPair kCircular15[] = {{7, 14}, {8, 13}, {9, 12}, {10, 11}};
// For k = 16, j = 7 and m = 5 give (7 + p, 15 - p). Bit 15 is the highest bit that an index up to
// 65535 can have.
inline constexpr BitPair kCircular16[] = {{7, 15}, {8, 14}, {9, 13}, {10, 12}};

// Tables 1 to 5 hold a single pair each and name no bit above 5, which fits their last filled
// index of 63, the largest six-bit number.
inline constexpr BitPair kIllumination1[] = {{0, 4}};
inline constexpr BitPair kIllumination2[] = {{0, 3}};
inline constexpr BitPair kIllumination3[] = {{2, 5}};
inline constexpr BitPair kIllumination4[] = {{1, 5}};
inline constexpr BitPair kIllumination5[] = {{0, 5}};
// Adds the pair {2, 4} to the one of table 5. From here on the tables have 65536 entries, although
// this one names no bit above 5.
inline constexpr BitPair kIllumination6[] = {{0, 5}, {2, 4}};
inline constexpr BitPair kIllumination7[] = {{0, 7}, {1, 6}, {2, 5}, {3, 4}};
inline constexpr BitPair kIllumination8[] = {{0, 9}, {1, 8}, {2, 7}, {3, 5}};
inline constexpr BitPair kIllumination9[] = {{0, 11}, {2, 9}, {3, 7}, {4, 5}};
inline constexpr BitPair kIllumination10[] = {{0, 13}, {2, 11}, {3, 9}, {4, 7}};
inline constexpr BitPair kIllumination11[] = {{2, 13}, {3, 11}, {4, 9}, {5, 7}};
inline constexpr BitPair kIllumination12[] = {{2, 14}, {3, 13}, {4, 11}, {5, 9}};
// The pairs start again at bit 0 after table 12 began at bit 2, so a higher table number does not
// mean higher bits.
inline constexpr BitPair kIllumination13[] = {{0, 11}, {1, 10}, {2, 8}, {4, 6}};
inline constexpr BitPair kIllumination14[] = {{0, 12}, {1, 11}, {2, 10}, {4, 8}};
inline constexpr BitPair kIllumination15[] = {{1, 12}, {2, 11}, {4, 10}, {6, 8}};
inline constexpr BitPair kIllumination16[] = {{1, 13}, {2, 12}, {4, 11}, {6, 10}};
// The first members climb by two while the second fall by one, so the sums of the pairs grow from
// 15 to 18.
inline constexpr BitPair kIllumination17[] = {{2, 13}, {4, 12}, {6, 11}, {8, 10}};
inline constexpr BitPair kIllumination18[] = {{3, 14}, {4, 13}, {6, 12}, {8, 11}};
inline constexpr BitPair kIllumination19[] = {{5, 14}, {6, 13}, {8, 12}, {10, 11}};
inline constexpr BitPair kIllumination20[] = {{7, 14}, {8, 13}, {10, 12}};
// The smallest index that completes a pair here is 6144 (2048 + 4096, bits 11 and 12); an index
// below 512 has none of the named bits set.
inline constexpr BitPair kIllumination21[] = {{9, 14}, {10, 13}, {11, 12}};

// Each row gives number, entries, last filled index and pairs in that order, and the row at
// position i has number i + 1. Indices 8192 and 8193 set bit 13, which no conformal pair names.
// The array's length is deduced from the rows.
inline constexpr std::array kConformal = {
    CoincidenceRule{1, 8194, 8193, kConformal1},   CoincidenceRule{2, 8194, 8193, kConformal2},
    CoincidenceRule{3, 8194, 8193, kConformal3},   CoincidenceRule{4, 8194, 8193, kConformal4},
    CoincidenceRule{5, 8194, 8193, kConformal5},   CoincidenceRule{6, 8194, 8193, kConformal6},
    CoincidenceRule{7, 8194, 8193, kConformal7},   CoincidenceRule{8, 8194, 8193, kConformal8},
    CoincidenceRule{9, 8194, 8193, kConformal9},   CoincidenceRule{10, 8194, 8193, kConformal10},
    CoincidenceRule{11, 8194, 8193, kConformal11}, CoincidenceRule{12, 8194, 8193, kConformal12},
    CoincidenceRule{13, 8194, 8193, kConformal13},
};

// Table 1 names bits 0 to 7 only, so 256 entries cover it; table 2 already needs bit 8. The pairs
// are held as spans, which stay valid because the lists they view have static storage.
inline constexpr std::array kCircular = {
    CoincidenceRule{1, 256, 255, kCircular1},       CoincidenceRule{2, 65536, 65535, kCircular2},
    CoincidenceRule{3, 65536, 65535, kCircular3},   CoincidenceRule{4, 65536, 65535, kCircular4},
    CoincidenceRule{5, 65536, 65535, kCircular5},   CoincidenceRule{6, 65536, 65535, kCircular6},
    CoincidenceRule{7, 65536, 65535, kCircular7},   CoincidenceRule{8, 65536, 65535, kCircular8},
    CoincidenceRule{9, 65536, 65535, kCircular9},   CoincidenceRule{10, 65536, 65535, kCircular10},
    CoincidenceRule{11, 65536, 65535, kCircular11}, CoincidenceRule{12, 65536, 65535, kCircular12},
    CoincidenceRule{13, 65536, 65535, kCircular13}, CoincidenceRule{14, 65536, 65535, kCircular14},
    CoincidenceRule{15, 65536, 65535, kCircular15}, CoincidenceRule{16, 65536, 65535, kCircular16},
};

// Tables 1..5 keep their entries 64 and 65 at 0.
inline constexpr std::array kIllumination = {
    CoincidenceRule{1, 66, 63, kIllumination1},         CoincidenceRule{2, 66, 63, kIllumination2},
    CoincidenceRule{3, 66, 63, kIllumination3},         CoincidenceRule{4, 66, 63, kIllumination4},
    CoincidenceRule{5, 66, 63, kIllumination5},         CoincidenceRule{6, 65536, 65535, kIllumination6},
    CoincidenceRule{7, 65536, 65535, kIllumination7},   CoincidenceRule{8, 65536, 65535, kIllumination8},
    CoincidenceRule{9, 65536, 65535, kIllumination9},   CoincidenceRule{10, 65536, 65535, kIllumination10},
    CoincidenceRule{11, 65536, 65535, kIllumination11}, CoincidenceRule{12, 65536, 65535, kIllumination12},
    CoincidenceRule{13, 65536, 65535, kIllumination13}, CoincidenceRule{14, 65536, 65535, kIllumination14},
    CoincidenceRule{15, 65536, 65535, kIllumination15}, CoincidenceRule{16, 65536, 65535, kIllumination16},
    CoincidenceRule{17, 65536, 65535, kIllumination17}, CoincidenceRule{18, 65536, 65535, kIllumination18},
    CoincidenceRule{19, 65536, 65535, kIllumination19}, CoincidenceRule{20, 65536, 65535, kIllumination20},
    CoincidenceRule{21, 65536, 65535, kIllumination21},
};

}  // namespace coincidence_rule_data

// Returns a view of constant data with static storage, so the caller may keep it for the whole run
// and use it in constant expressions. Position 0 holds table number 1.
constexpr std::span<const CoincidenceRule> conformalCoincidenceRules() {
  return coincidence_rule_data::kConformal;
}
constexpr std::span<const CoincidenceRule> circularCoincidenceRules() {
  return coincidence_rule_data::kCircular;
}
constexpr std::span<const CoincidenceRule> illuminationCoincidenceRules() {
  return coincidence_rule_data::kIllumination;
}

}  // namespace vornal
