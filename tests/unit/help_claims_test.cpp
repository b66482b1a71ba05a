// Every statement a console's tooltips and key reference make about a key or a click, done through the
// operator operations and checked against what follows: the table is the layout's own claims.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "model/display_beams.h"
#include "model/integration_preset.h"
#include "model/profile.h"
#include "ui/console_layout.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;

// Turns each claim that the consoles' layouts return into a test case and runs two tests on it.
// One looks for the claim's words in the tooltip and, for keys and the display click, in the key
// reference. The other brings a console to a state where the effect can show, performs the action
// through the operator operations, and compares the outcome with numbers and phrases read from the
// claim. The claim's action picks the gesture, its effect picks the preparation and the checks.
// Both tests build their own console, so nothing carries over between cases.
constexpr int kSpace = 32;

struct Case {
  ArrayConfiguration configuration;
  HelpClaim claim;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// A failing case is then listed with its console, control and words.
void PrintTo(const Case& c, std::ostream* os) {
  *os << nameOf(c.configuration) << ' ' << c.claim.control << " \"" << c.claim.text << '"';
}

// The number the claim's words give after marker, decimal comma and sign included.
double numberAfter(const std::string& text, const std::string& marker) {
  // The first occurrence of marker decides. NaN comes back when the marker is missing or no number
  // follows it, and as NaN equals nothing, a caller that compares the result directly fails too.
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return std::nan("");
  std::string digits;
  for (std::size_t i = at + marker.size(); i < text.size(); ++i) {
    const char ch = text[i];
    // The comma becomes a point for strtod, which expects one in the "C" locale that a program
    // starts in. "per 1,05" gives "1.05"; "del 4,8 %" stops at the space and gives "4.8". A sign
    // counts only as the first character.
    if (ch == ',') {
      digits += '.';
    } else if ((ch >= '0' && ch <= '9') || ((ch == '-' || ch == '+') && digits.empty())) {
      digits += ch;
    } else {
      break;
    }
  }
  return digits.empty() ? std::nan("") : std::strtod(digits.c_str(), nullptr);
}

// Performs the claim's key or click on its control. The assertion on the access key returns from
// this function only, so the caller goes on to its own checks.
void act(LoadedConsole& c, const HelpClaim& claim) {
  forms::Form& form = c->form;
  forms::Control& control = form.at(claim.control);
  switch (claim.action) {
    case HelpAction::click:
      forms::operatorClick(form, control);
      break;
    case HelpAction::space: {
      // As the desktop host hands it on: the key down, the button's click on release, the key up on the
      // control that has the focus by then.
      forms::operatorKeyDown(form, control, kSpace);
      forms::operatorClickEvent(form, control);
      // The click may have moved the focus, so it is read again here; with no focus at all the key
      // up goes to the control that was pressed.
      forms::Control* focus = form.focus() ? form.focus() : &control;
      forms::operatorKeyUp(form, *focus, kSpace);
      break;
    }
    case HelpAction::accessKey:
      ASSERT_TRUE(forms::operatorAccessKey(form, claim.accessKey));
      break;
    case HelpAction::arrowLeft:
      forms::operatorKeyDown(form, control, forms::kKeyLeft);
      break;
    case HelpAction::arrowRight:
      forms::operatorKeyDown(form, control, forms::kKeyRight);
      break;
    // Ctrl goes down as a key of its own first, then the arrow arrives with Ctrl in its shift
    // state, the order a keyboard gives.
    case HelpAction::ctrlArrowLeft:
    case HelpAction::ctrlArrowRight:
      forms::operatorKeyDown(form, control, forms::kKeyCtrl, forms::kShiftCtrl);
      forms::operatorKeyDown(form, control,
                             claim.action == HelpAction::ctrlArrowLeft ? forms::kKeyLeft : forms::kKeyRight,
                             forms::kShiftCtrl);
      break;
    // A display click needs a position on the form's surface rather than a control, so Holds sends
    // it itself.
    case HelpAction::displayClick:
      break;
  }
}

// The comparison of floats is exact: rcSeconds has to be the very value of a table entry, not one
// computed close to it. A miss records a failure and still returns a valid reference, so the test
// can run on.
const IntegrationPreset& presetOf(float rcSeconds) {
  for (const IntegrationPreset& preset : kIntegrationPresets) {
    if (preset.rcSeconds == rcSeconds) return preset;
  }
  ADD_FAILURE() << "no preset at " << rcSeconds;
  return kIntegrationPresets[0];
}

// The relative change the claim states ("del 4,8 %") and its factor ("per 1,05") against what one press
// did to the value.
void expectScaled(const HelpClaim& claim, double before, double after, bool divided) {
  // With "per 1,05" a divided value goes from 1 to 0.95238, so before / after is 1.05 and the drop
  // is 4.76 %, within 0.05 of a stated 4,8 %. Multiplied by the same factor it rises by 5 %. The
  // factor must be in the text.
  const double factor = numberAfter(claim.text, "per ");
  ASSERT_FALSE(std::isnan(factor)) << claim.text;
  EXPECT_NEAR(divided ? before / after : after / before, factor, 1e-5) << claim.text;
  // The percentage is optional: without "del " and a number after it, only the factor is checked.
  const double percent = numberAfter(claim.text, "del ");
  if (!std::isnan(percent)) {
    EXPECT_NEAR(std::abs(after - before) / before * 100, percent, 0.05) << claim.text;
  }
}

// The box must be on at the start, so what is checked is the switching off; a box that began at 0
// would pass the last line without the action doing anything.
void expectSwitched(LoadedConsole& c, const HelpClaim& claim, const char* box) {
  EXPECT_EQ(c.control(box).value, 1) << claim.text;
  act(c, claim);
  EXPECT_EQ(c.control(box).value, 0) << claim.text;
}

class HelpClaims : public testing::TestWithParam<Case> {};

// The claim is in the control's tooltip and, for a key or the display click, in the key reference's row.
TEST_P(HelpClaims, IsWhatTheHelpSays) {
  const auto& [configuration, claim] = GetParam();
  LoadedConsole c(configuration);
  EXPECT_NE(c.control(std::string(claim.control).c_str()).toolTip.find(claim.text), std::string::npos)
      << c.control(std::string(claim.control).c_str()).toolTip;
  std::string key;
  switch (claim.action) {
    case HelpAction::accessKey:
      key = std::string("Alt+") + claim.accessKey;
      break;
    // These strings must match the key column of the reference letter for letter, since rows are
    // found by equality. Both Ctrl arrows share one row, which therefore has to hold the words of
    // both claims.
    case HelpAction::arrowLeft:
      key = "Sinistra / Su";
      break;
    case HelpAction::arrowRight:
      key = "Destra / Giù";
      break;
    case HelpAction::ctrlArrowLeft:
    case HelpAction::ctrlArrowRight:
      key = "Ctrl con una freccia";
      break;
    case HelpAction::displayClick:
      key = "Clic sul display";
      // The display click is explained in two tooltips, the control's, checked above, and that of
      // the form's surface.
      EXPECT_NE(c->form.surfaceToolTip.find(claim.text), std::string::npos) << c->form.surfaceToolTip;
      break;
    // Clicks on a control and the space bar are looked up in no row, so their test ends with the
    // tooltip.
    default:
      return;
  }
  bool found = false;
  for (const forms::Form::KeyHelp& row : c->form.keyHelp) {
    if (row.key == key) found = row.effect.find(claim.text) != std::string::npos;
  }
  EXPECT_TRUE(found) << key << ": " << claim.text;
}

TEST_P(HelpClaims, Holds) {
  const auto& [configuration, claim] = GetParam();
  LoadedConsole c(configuration);
  c.clocks(1);
  c.ticks(2);
  ConsoleState& s = c.state();
  forms::Form& form = c->form;
  forms::Control& scroll = c.control("HScroll1");
  const BeamRange limits = profileOf(configuration).pointingLimits;
  // Halfway between the limits leaves room for a step to either side.
  const int middle = (limits.first + limits.last) / 2;
  switch (claim.effect) {
    case HelpEffect::parametersRestored:
      // Moves the parameters away first; otherwise a restore that did nothing could pass.
      forms::operatorSelect(form, c.control("Combo2"), 4);
      forms::operatorClick(form, c.control("Check3"));
      break;
    case HelpEffect::audioPointingMarked:
      forms::operatorScroll(form, scroll, middle);
      break;
    case HelpEffect::beamStepped:
    case HelpEffect::clickedBeamPointed:
    case HelpEffect::nothing:
      forms::operatorScroll(form, scroll, middle);
      break;
    default:
      break;
  }
  // Taken after the preparation and before the action, so that the differences below are the
  // action's alone.
  const float videoGain = s.videoGain, fzLevel = s.fzLevel;
  const int pointed = s.pointedBeam, value = scroll.value;
  // Differs from middle, so a click that points and one that is ignored leave different values:
  // with limits 96 to 192 it is beam 99 against 144.
  const int clicked = limits.first + 3;
  if (claim.action == HelpAction::displayClick) {
    forms::operatorFormMouseDown(form, {1, 0, columnX(clicked), form.surfaceTop + form.surfaceHeight / 2});
  } else {
    act(c, claim);
  }
  switch (claim.effect) {
    case HelpEffect::videoGainDivided:
    case HelpEffect::videoGainMultiplied:
      expectScaled(claim, videoGain, s.videoGain, claim.effect == HelpEffect::videoGainDivided);
      break;
    case HelpEffect::fzBiasDivided:
    case HelpEffect::fzBiasMultiplied:
      // A bias of 0 could not show a factor, and the check at 0 further down would prove nothing.
      ASSERT_GT(fzLevel, 0);
      expectScaled(claim, fzLevel, s.fzLevel, claim.effect == HelpEffect::fzBiasDivided);
      // "escluso resta 0"
      forms::operatorClick(form, c.control("Check3"));
      act(c, claim);
      EXPECT_EQ(s.fzLevel, 0);
      break;
    case HelpEffect::fzSwitched:
      ASSERT_GT(fzLevel, 0);
      EXPECT_EQ(s.fzLevel, 0);
      act(c, claim);
      // Switching back on gives the level of the preset for the current rcSeconds, so the expected
      // value comes from the table and not from the level saved before.
      EXPECT_EQ(s.fzLevel, presetOf(s.rcSeconds).fzLevel);
      break;
    case HelpEffect::simulationSwitched:
      expectSwitched(c, claim, "Check4");
      break;
    case HelpEffect::trackingSwitched:
      expectSwitched(c, claim, "Check1");
      break;
    case HelpEffect::interpolationSwitched:
      expectSwitched(c, claim, "Check2");
      break;
    case HelpEffect::parametersRestored: {
      const IntegrationPreset& preset = kIntegrationPresets[profileOf(configuration).startupPreset];
      // The claim names the preset it returns to, so its words must follow the profile's
      // startupPreset if that changes.
      EXPECT_NE(claim.text.find(preset.entry), std::string::npos);
      EXPECT_EQ(c.control("Combo2").text(), preset.entry);
      EXPECT_EQ(s.rcSeconds, preset.rcSeconds);
      EXPECT_EQ(s.videoGain, preset.videoGain);
      EXPECT_EQ(s.fzLevel, preset.fzLevel);
      EXPECT_EQ(c.control("Check3").value, 0);
      break;
    }
    case HelpEffect::rangesComputed:
      // Only the presence of a result is checked, not its value.
      EXPECT_NE(c.control("Label7").caption, "");
      EXPECT_NE(c.control("Label9").caption, "");
      break;
    case HelpEffect::audioPointingMarked:
      EXPECT_EQ(c.control("Command14").backColor, forms::kCyan);
      // The mark belongs to the marked beam: four beams further on the colour has to go.
      forms::operatorScroll(form, scroll, middle + 4);
      EXPECT_NE(c.control("Command14").backColor, forms::kCyan);
      break;
    case HelpEffect::focusToFirstList: {
      // Checked before the pointer is used. The claim's control is the container, and the focus
      // must land on a combo box inside it.
      ASSERT_NE(form.focus(), nullptr);
      EXPECT_EQ(form.focus()->container, claim.control);
      EXPECT_EQ(form.focus()->kind, forms::ControlKind::comboBox);
      // A list that "Simul." switches off takes no focus while it is on, as the claim says.
      forms::operatorFocus(form, scroll);
      forms::operatorClick(form, c.control("Check4"));
      c.ticks(1);  // the tick's simulation switches the list off
      // Clicking the box may have taken the focus, so it is put back on the scroll bar; finding it
      // still there after the action means that the list refused it.
      forms::operatorFocus(form, scroll);
      act(c, claim);
      const bool listOff = claim.text.find("con \"Simul.\" inserito la lista è spenta") != std::string::npos;
      // Works both ways: a list that stays on must take the focus, and its claim must not carry
      // the phrase.
      EXPECT_EQ(form.focus() == &scroll, listOff) << claim.text;
      break;
    }
    case HelpEffect::beamStepped:
      // The sign is part of the number read, and a text without "valore " gives NaN and fails.
      EXPECT_EQ(numberAfter(claim.text, "valore "), claim.step) << claim.text;
      EXPECT_EQ(scroll.value, value + claim.step) << claim.text;
      break;
    case HelpEffect::clickedBeamPointed:
      EXPECT_EQ(scroll.value, clicked);
      EXPECT_EQ(s.pointedBeam, clicked);
      // Outside the sector, the beam of its nearer edge.
      for (const int outside : {limits.first - 8, limits.last + 8}) {
        if (outside < 0 || outside > kLastDisplayBeam) continue;
        forms::operatorFormMouseDown(form,
                                     {1, 0, columnX(outside), form.surfaceTop + form.surfaceHeight / 2});
        EXPECT_EQ(scroll.value, outside < limits.first ? limits.first : limits.last) << claim.text;
      }
      EXPECT_NE(claim.text.find("fuori dal settore, il fascio del suo bordo"), std::string::npos);
      break;
    case HelpEffect::nothing:
      EXPECT_EQ(scroll.value, value);
      EXPECT_EQ(s.pointedBeam, pointed);
      break;
    case HelpEffect::none:
      // Each claim has to name an effect; one left at none fails here instead of passing
      // unchecked.
      ADD_FAILURE() << "a claim with no effect: " << claim.text;
      break;
  }
}

// Runs while GoogleTest registers the parameterised tests, before the first test body.
std::vector<Case> everyClaim() {
  std::vector<Case> cases;
  for (const ArrayConfiguration configuration : kConfigurations) {
    for (HelpClaim& claim : consoleHelpClaims(configuration))
      cases.push_back({configuration, std::move(claim)});
  }
  return cases;
}

// GoogleTest accepts only letters, digits and underscores in these names.
const char* actionName(HelpAction action) {
  switch (action) {
    case HelpAction::click:
      return "click";
    case HelpAction::space:
      return "space";
    case HelpAction::accessKey:
      return "alt";
    case HelpAction::arrowLeft:
      return "left";
    case HelpAction::arrowRight:
      return "right";
    case HelpAction::ctrlArrowLeft:
      return "ctrl_left";
    case HelpAction::ctrlArrowRight:
      return "ctrl_right";
    case HelpAction::displayClick:
      return "display_click";
  }
  return "unknown";
}

// Console, control and action together must be unique, as GoogleTest refuses two cases of one
// name; two claims for the same action on one control would clash.
INSTANTIATE_TEST_SUITE_P(Consoles, HelpClaims, testing::ValuesIn(everyClaim()), [](const auto& info) {
  return std::string(nameOf(info.param.configuration)) + "_" + std::string(info.param.claim.control) + "_" +
         actionName(info.param.claim.action);
});

// Which of the claims each console makes differs only where the console does: the display click.
TEST(HelpClaimsByConsole, TheDisplayClickIsClaimedAsEachConsoleAnswersIt) {
  for (const ArrayConfiguration configuration : kConfigurations) {
    int clicks = 0;
    for (const HelpClaim& claim : consoleHelpClaims(configuration)) {
      if (claim.action != HelpAction::displayClick) continue;
      ++clicks;
      EXPECT_EQ(claim.effect, profileOf(configuration).displayClickPoints ? HelpEffect::clickedBeamPointed
                                                                          : HelpEffect::nothing);
    }
    // Exactly one claim a console, so that a console that ignores the click has to say so as well.
    EXPECT_EQ(clicks, 1) << nameOf(configuration);
  }
}

}  // namespace
}  // namespace vornal
