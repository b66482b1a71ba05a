#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "bearing/readouts.h"
#include "case_names.h"
#include "console_fixture.h"
#include "ui/control_help.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

class ControlHelp : public testing::TestWithParam<ArrayConfiguration> {};

// Two controls on one access key would make Alt+letter act on the wrong one.
TEST_P(ControlHelp, AccessKeysAreOneEach) {
  LoadedConsole c(GetParam());
  std::map<char, std::string> owners;
  for (const auto& control : c->form.controls()) {
    const char key = forms::accessKeyOf(*control);
    if (key == 0) continue;
    const auto [it, fresh] = owners.emplace(key, control->name);
    EXPECT_TRUE(fresh) << key << ": " << it->second << " and " << control->name;
  }
  for (const char* name : {"Command2", "Command3", "Command4", "Command1"})
    EXPECT_NE(forms::accessKeyOf(c.control(name)), 0) << name;
  // The captions stay as they are; the key is a property of its own.
  EXPECT_EQ(c.control("Command2").caption, "Fz +");
}

TEST_P(ControlHelp, EveryControlTheOperatorUsesIsNamedAndExplained) {
  LoadedConsole c(GetParam());
  for (const auto& control : c->form.controls()) {
    if (!control->canTakeFocus()) continue;
    EXPECT_FALSE(control->toolTip.empty()) << control->name;
    EXPECT_TRUE(!control->accessibleName.empty() || !control->caption.empty()) << control->name;
    // The tooltip names the key that reaches the control, where one does.
    if (const char key = forms::accessKeyReaching(c->form, *control)) {
      EXPECT_NE(control->toolTip.find(std::string("Alt+") + key), std::string::npos) << control->name;
    }
  }
  EXPECT_EQ(c.control("Combo2").accessibleName, "Integrazione");
  EXPECT_EQ(forms::accessKeyReaching(c->form, c.control("Combo2")), 'Z');
  EXPECT_EQ(forms::accessKeyReaching(c->form, c.control("Combo1")), 'C');
  EXPECT_EQ(forms::accessKeyReaching(c->form, c.control("Combo3")), 0);
}

// Each caption of the bearing scale is anchored over its own tick line, left to right.
TEST_P(ControlHelp, ScaleCaptionsAnchoredAtTheirTicks) {
  LoadedConsole c(GetParam());
  const forms::Control& scale = c.control("Label4");
  std::istringstream words(scale.caption);
  std::size_t count = 0;
  for (std::string word; words >> word;)
    ++count;
  ASSERT_EQ(scale.captionAnchors.size(), count);
  double previous = -1;
  for (double anchor : scale.captionAnchors) {
    EXPECT_GT(anchor, previous);
    previous = anchor;
  }
  EXPECT_EQ(scale.captionAnchors[count / 2], c.control("Line4").x1 - scale.left);  // "0°" over 5965
}

INSTANTIATE_TEST_SUITE_P(Consoles, ControlHelp, testing::Values(conformal, circular, illumination),
                         testing_support::PrintedName());

struct Described {
  ArrayConfiguration configuration;
  int beam;
  const char* description;
};

void PrintTo(const Described& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " beam " << c.beam;
}

class DisplayDescription : public testing::TestWithParam<Described> {};

TEST_P(DisplayDescription, PointedBeamAndBearing) {
  const Described& e = GetParam();
  LoadedConsole c(e.configuration);
  c.clocks(1);
  c.state().pointedBeam = static_cast<std::int16_t>(e.beam);
  EXPECT_EQ(displayDescription(*c), e.description);
  // A tick tells the form, for the screen reader.
  forms::operatorScroll(c->form, c.control("HScroll1"), e.beam);
  c.ticks(2);
  EXPECT_EQ(c->form.surfaceDescription, e.description);
}

INSTANTIATE_TEST_SUITE_P(
    Beams, DisplayDescription,
    testing::Values(Described{conformal, 144, "Fascio puntato 144, rilevamento 0 gradi"},
                    Described{conformal, 150, "Fascio puntato 150, rilevamento 7,5 gradi"},
                    Described{illumination, 16, "Fascio puntato 16, rilevamento 180 gradi"},
                    Described{circular, 0, "Fascio puntato 0, rilevamento 180,00 gradi"}),
    testing_support::PrintedName());

}  // namespace
}  // namespace vornal
