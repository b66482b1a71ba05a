// The configurations' names as the scenario runner reads and lists them, taken from the profile rows.
#include <gtest/gtest.h>

#include <string>

// The configurations' printer: every file of a program that prints one must see the same printer.
#include "case_names.h"
#include "model/array_configuration.h"
#include "model/profile.h"

namespace vornal {
namespace {

// Goes both ways for each profile row, from configuration to name and back, so two rows sharing a
// name would fail here.
TEST(ConfigurationNames, EachNameFindsItsOwnConfiguration) {
  for (const ConfigurationProfile& profile : profiles()) {
    EXPECT_EQ(nameOf(profile.configuration), profile.name);
    EXPECT_EQ(configurationNamed(profile.name), profile.configuration) << profile.name;
  }
  // The lookup is case-sensitive, and an unknown or empty name gives no configuration instead of a
  // default.
  EXPECT_EQ(configurationNamed("Circular"), std::nullopt);
  EXPECT_EQ(configurationNamed(""), std::nullopt);
}

// separator goes between names, except that last stands before the final one.
struct Joined {
  const char* name;
  const char* separator;
  const char* last;
  const char* expected;
};

void PrintTo(const Joined& c, std::ostream* os) {
  *os << c.name;
}

class ConfigurationList : public testing::TestWithParam<Joined> {};

TEST_P(ConfigurationList, InTheRowsOrderAndJoined) {
  EXPECT_EQ(configurationNames(GetParam().separator, GetParam().last), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, ConfigurationList,
                         testing::Values(Joined{"usage", "|", "|", "conformal|circular|illumination"},
                                         Joined{"message", ", ", " or ",
                                                "conformal, circular or illumination"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vornal
