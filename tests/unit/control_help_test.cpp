#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/application.h"
#include "bearing/readouts.h"
#include "case_names.h"
#include "console_fixture.h"
#include "model/profile.h"
#include "ui/console_layout.h"
#include "ui/control_help.h"
#include "ui/key_reference.h"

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

// The key reference on F1 is built from the layout's rows: a control given an access key without the
// words for it would leave the key out, or in with nothing to say.
TEST_P(ControlHelp, EveryAccessKeyIsInTheKeyReference) {
  LoadedConsole c(GetParam());
  std::map<std::string, std::string> reference;
  for (const forms::Form::KeyHelp& row : c->form.keyHelp)
    reference.emplace(row.key, row.effect);
  std::set<std::string> keys;
  for (const auto& control : c->form.controls()) {
    const char key = forms::accessKeyOf(*control);
    if (key == 0) continue;
    const std::string alt = std::string("Alt+") + key;
    keys.insert(alt);
    const auto row = reference.find(alt);
    ASSERT_NE(row, reference.end()) << control->name << ", the " << roleOf(control->name);
    EXPECT_FALSE(row->second.empty()) << control->name << ", the " << roleOf(control->name);
  }
  for (const auto& [key, effect] : reference) {
    if (key.starts_with("Alt+")) {
      EXPECT_TRUE(keys.contains(key)) << key << " reaches no control";
    }
  }
  EXPECT_EQ(reference.at("Alt+L"), "calcola la portata stimata e la portata prevista");
}

// A readout is a bordered label that no key reaches: the screen reader needs its name, the operator its
// tooltip, whatever the value it shows.
TEST_P(ControlHelp, EveryReadoutIsNamedAndExplained) {
  LoadedConsole c(GetParam());
  int readouts = 0;
  for (const auto& control : c->form.controls()) {
    if (control->kind != forms::ControlKind::label || !control->bordered) continue;
    ++readouts;
    EXPECT_FALSE(control->toolTip.empty()) << control->name << ", the " << roleOf(control->name);
    EXPECT_TRUE(!control->accessibleName.empty() ||
                control->caption.find_first_not_of(' ') != std::string::npos)
        << control->name << ", the " << roleOf(control->name);
  }
  EXPECT_GE(readouts, 7);  // S/N, RC, BRQ, the two ranges, the elapsed time and the nameplate at least
  EXPECT_EQ(c.control("Label5").accessibleName, "BRQ (gradi)");
}

// Code and tests call a control by its role: every control of the window has one, and no two controls
// but the bearing scale's ticks share one.
TEST_P(ControlHelp, EveryControlHasItsOwnRole) {
  LoadedConsole c(GetParam());
  std::map<std::string_view, std::string> owners;
  for (const auto& control : c->form.controls()) {
    const std::string_view role = roleOf(control->name);
    EXPECT_FALSE(role.empty()) << control->name;
    const auto [owner, fresh] = owners.emplace(role, control->name);
    if (role != roleOf("Line4")) {
      EXPECT_TRUE(fresh) << role << ": " << owner->second << " and " << control->name;
    }
  }
  EXPECT_EQ(roleOf("Label5"), "BRQ readout");
  EXPECT_EQ(roleOf("Line9"), roleOf("Line4"));  // the illumination scale's outer ticks
  EXPECT_EQ(roleOf("Label99"), "");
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

INSTANTIATE_TEST_SUITE_P(Consoles, ControlHelp, testing::ValuesIn(kConfigurations),
                         testing_support::PrintedName());

// The selector's labels come from the profiles: each says which console it opens and how.
TEST(SelectorHelp, EveryConfigurationsLabelHasItsTooltip) {
  RandomSource random;
  Application app(random);
  for (const ConfigurationProfile& profile : profiles()) {
    const forms::Control& label = app.selector.at(profile.selectorLabel);
    EXPECT_EQ(label.caption, profile.selectorCaption);
    EXPECT_NE(label.toolTip.find("Apre la console"), std::string::npos) << profile.name;
  }
  EXPECT_EQ(app.selector.at("Label4").toolTip, "Apre la console della base circolare (Invio o Spazio)");
  // F1 shows the same keys in the selector as in a console.
  LoadedConsole console(ArrayConfiguration::circular);
  ASSERT_EQ(app.selector.keyHelp.size(), console->form.keyHelp.size());
  for (std::size_t i = 0; i < app.selector.keyHelp.size(); ++i)
    EXPECT_EQ(app.selector.keyHelp[i].key, console->form.keyHelp[i].key) << i;
}

// The key references made once and handed to an application are the ones each window makes itself: the
// selector's, and each console's in its configuration's place.
TEST_P(ControlHelp, KeyReferencesMadeOnceAreEachWindowsOwn) {
  const KeyReferences keys = makeKeyReferences();
  RandomSource ownRandom(1), sharedRandom(1);
  Application own(ownRandom), shared(sharedRandom, &keys);
  const auto rows = [](const forms::Form& form) {
    std::string out = form.keyHelpTitle + "\n";
    for (const forms::Form::KeyHelp& row : form.keyHelp)
      out += row.key + " | " + row.where + " | " + row.effect + "\n";
    return out;
  };
  EXPECT_EQ(rows(shared.selector), rows(own.selector));
  openConsole(own, GetParam());
  openConsole(shared, GetParam());
  ASSERT_TRUE(own.console && shared.console);
  EXPECT_EQ(rows(shared.console->form), rows(own.console->form));
  EXPECT_NE(rows(shared.console->form), rows(shared.selector));
}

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
  // Written over a longer text, as each tick writes it: nothing of the one before is left.
  std::string written = std::string(e.description) + ". " + std::string(300, 'x');
  writeDisplayDescription(*c, written);
  EXPECT_EQ(written, e.description);
  // A tick tells the form, for the screen reader.
  forms::operatorScroll(c->form, c.control("HScroll1"), e.beam);
  c.ticks(2);
  EXPECT_EQ(c->form.surfaceDescription, e.description);
}

// Past the sector's edge the bar stands where it was put, the pointing stops at the edge: a screen reader
// is told the beam the display points, from the bar as from the display.
TEST(PointingBarTold, TheBeamTheDisplayPointsPastTheSectorsEdge) {
  LoadedConsole c(conformal);
  c.clocks(1);
  forms::Control& bar = c.control("HScroll1");
  forms::operatorScroll(c->form, bar, 204);
  c.ticks(2);
  EXPECT_EQ(bar.value, 204);
  EXPECT_EQ(c.state().pointedBeam, 192);
  EXPECT_EQ(bar.toldValue, 192);
  EXPECT_TRUE(c->form.surfaceDescription.starts_with("Fascio puntato 192,")) << c->form.surfaceDescription;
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
