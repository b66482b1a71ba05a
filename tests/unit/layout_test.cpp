// The window layouts, checked by what must hold between their controls: each inside its container and the
// window, none covering another or the beam display, containers before their children, the tab order, the
// access keys. The facts stated here are the ones an operator reads: the captions, the list entries, the
// set of controls of each configuration, the timers and the pointing scroll bar's range and start.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/selector_picture.h"
#include "case_names.h"
#include "forms/form.h"
#include "forms/operations.h"
#include "model/array_configuration.h"
#include "model/display_beams.h"
#include "model/profile.h"
#include "ui/console_layout.h"
#include "ui/selector_layout.h"

namespace vornal {

namespace {

using forms::ControlKind;

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

const std::string kDegree = "\xC2\xB0";  // U+00B0 in UTF-8

std::unique_ptr<forms::Form> consoleOf(ArrayConfiguration configuration) {
  auto form = std::make_unique<forms::Form>("Console");
  buildConsoleLayout(*form, configuration);
  return form;
}

std::unique_ptr<forms::Form> selectorForm() {
  auto form = std::make_unique<forms::Form>("Form1");
  buildSelectorLayout(*form);
  return form;
}

// ---------------------------------------------------------------------------------------------------------
// Geometry in the window's client coordinates.

// An extent along one axis; a line is a point across its direction.
struct Span {
  double lo, hi;
};

// How far a lies inside b along one axis: the length of their common part, or for a point the distance to
// b's nearer end; zero or less when they do not overlap.
double depthIn(Span a, Span b) {
  if (a.lo == a.hi) return std::min(a.lo - b.lo, b.hi - a.lo);
  if (b.lo == b.hi) return std::min(b.lo - a.lo, a.hi - b.lo);
  return std::min(a.hi, b.hi) - std::max(a.lo, b.lo);
}

struct Extent {
  std::string name;
  ControlKind kind;
  Span x, y;
};

std::ostream& operator<<(std::ostream& os, const Extent& e) {
  return os << e.name << " [" << e.x.lo << ".." << e.x.hi << "] x [" << e.y.lo << ".." << e.y.hi << "]";
}

// The extent of a control relative to its container.
Extent relativeExtent(const forms::Control& c) {
  if (c.kind == ControlKind::line) {
    return {c.name,
            c.kind,
            {std::min(c.x1, c.x2), std::max(c.x1, c.x2)},
            {std::min(c.y1, c.y2), std::max(c.y1, c.y2)}};
  }
  return {c.name, c.kind, {c.left, c.left + c.width}, {c.top, c.top + c.height}};
}

// The offset of a control's container in the window.
std::pair<double, double> containerOrigin(const forms::Form& form, const forms::Control& c) {
  double x = 0, y = 0;
  for (const forms::Control* in = form.find(c.container); in != nullptr; in = form.find(in->container)) {
    x += in->left;
    y += in->top;
  }
  return {x, y};
}

Extent windowExtent(const forms::Form& form, const forms::Control& c) {
  Extent e = relativeExtent(c);
  const auto [x, y] = containerOrigin(form, c);
  e.x = {e.x.lo + x, e.x.hi + x};
  e.y = {e.y.lo + y, e.y.hi + y};
  return e;
}

bool contains(const Span& outer, const Span& inner) {
  return inner.lo >= outer.lo && inner.hi <= outer.hi;
}

bool isInside(const forms::Form& form, const forms::Control& c, std::string_view ancestor) {
  for (const forms::Control* in = form.find(c.container); in != nullptr; in = form.find(in->container)) {
    if (in->name == ancestor) return true;
  }
  return false;
}

// Timers take no place on the window.
std::vector<const forms::Control*> placedControls(const forms::Form& form) {
  std::vector<const forms::Control*> placed;
  for (const auto& c : form.controls()) {
    if (c->kind != ControlKind::timer) placed.push_back(c.get());
  }
  return placed;
}

// ---------------------------------------------------------------------------------------------------------
// What an operator reads on every console: the captions and list entries, by control.

const std::map<std::string, std::string> kSharedCaptions = {
    {"Frame10", "S/N (dB)"},
    {"Label1", blanks(3) + "-4"},
    {"Frame11", "RC (Sec.)"},
    {"Label3", blanks(3) + "0,1"},
    {"Frame12", "BRQ (gradi)"},
    {"Label5", blanks(2) + "0"},
    {"Frame8", blanks(1) + "R.Stim. (Km)" + blanks(2) + "R.Port."},
    {"Frame9", "Tempo di Acc."},
    {"Frame5", "Integra&zione"},
    {"Frame6", "Puntamento<>"},
    {"Frame7", "&Calcoli di portata"},
    {"Label2", "Vb (Kn)" + blanks(7) + "SS" + blanks(11) + "Prop."},
    {"Command1", "Calcolo"},
    {"Check4", "&Simul."},
    {"Command4", "Riprist." + blanks(2) + "param."},
    {"Check1", "&Ins. Aut."},
    {"Check2", "In&terp."},
    {"Command7", "G.&video" + blanks(9) + "-"},
    {"Command14", " &Puntam. Audio"},
    {"Command8", "&G.video" + blanks(9) + "+"},
    {"Check3", "&Fz"},
    {"Command2", "Fz +"},
    {"Command3", "Fz -"},
};

const std::map<std::string, std::vector<std::string>> kListEntries = {
    {"Combo2", {"RC=0,05", "RC=0,1", "RC=0,2", "RC=0,4", "RC=0,8"}},
    {"Combo1", {"10", "15", "20", "25"}},
    {"Combo3", {"1", "2", "3", "4", "5"}},
    {"Combo4", {"Sfer.", "Sf/C"}},
};

// The controls of every console by kind; the tick lines of the bearing scale differ per configuration.
const std::map<ControlKind, std::set<std::string>> kSharedControls = {
    {ControlKind::frame,
     {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8", "Frame9", "Frame10",
      "Frame11", "Frame12"}},
    {ControlKind::label,
     {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9"}},
    {ControlKind::commandButton,
     {"Command1", "Command2", "Command3", "Command4", "Command7", "Command8", "Command14"}},
    {ControlKind::checkBox, {"Check1", "Check2", "Check3", "Check4"}},
    {ControlKind::comboBox, {"Combo1", "Combo2", "Combo3", "Combo4"}},
    {ControlKind::hScrollBar, {"HScroll1"}},
    {ControlKind::timer, {"Timer1", "Timer2", "Timer3", "Timer4"}},
    {ControlKind::line, {"Line1", "Line2", "Line6", "Line7", "Line8"}},
};

// What differs between the consoles, as the operator sees it.
struct ConsoleCase {
  ArrayConfiguration configuration;
  std::string windowCaption;
  int scrollValueAtLoad;
  std::string nameplate;     // Label8
  std::string scaleCaption;  // Label4
  std::size_t scaleCodePoints;
  std::vector<std::string> ticks;  // left to right
};

std::ostream& operator<<(std::ostream& os, const ConsoleCase& c) {
  return os << nameOf(c.configuration);
}

const std::vector<ConsoleCase> kConsoleCases = {
    {ArrayConfiguration::conformal,
     "PROGETTO VORNAL PER BASE CONFORME ",
     72,
     " VORNAL  ",
     blanks(38) + "300" + kDegree + blanks(19) + "0" + kDegree + blanks(19) + "60" + kDegree + blanks(19),
     104,
     {"Line3", "Line4", "Line5"}},
    {ArrayConfiguration::circular,
     "PROGETTO VORNAL PER BASE CIRCOLARE ",
     0,
     " VORNAL  ",
     blanks(26) + "270" + kDegree + blanks(31) + "0" + kDegree + blanks(31) + "90" + kDegree,
     97,
     {"Line3", "Line4", "Line5"}},
    {ArrayConfiguration::illumination,
     "PROGETTO VORNAL PER BASE D'ILLUMINAZIONE ",
     72,
     " VORNAL ",
     blanks(6) + "200" + kDegree + blanks(19) + "275" + kDegree + blanks(25) + "0" + kDegree + blanks(24) +
         "85" + kDegree + blanks(20) + "160" + kDegree,
     111,
     {"Line9", "Line3", "Line4", "Line5", "Line10"}},
};

// Code points of a UTF-8 text: every byte that does not continue a sequence starts one.
std::vector<std::string> codePoints(const std::string& text) {
  std::vector<std::string> points;
  for (char ch : text) {
    if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80 && !points.empty()) {
      points.back() += ch;
    } else {
      points.emplace_back(1, ch);
    }
  }
  return points;
}

// Two controls that neither holds the other may meet along an edge, by no more than this: the panels run
// 5 twips into the right border strip, the lists of "&Calcoli di portata" reach 15 twips into the label
// under them, and the bearing scale's text reaches 15 twips (in the circular console 20) into the control
// panel. Anything deeper is one control covering another. Lines that meet other lines (the bevel's
// corners, the tick lines on the base line) are drawings joined on purpose and are not compared.
constexpr double kEdgeTolerance = 20;

class ConsoleLayoutTest : public ::testing::TestWithParam<ConsoleCase> {
 protected:
  ConsoleLayoutTest() : form_(consoleOf(GetParam().configuration)) {}
  const forms::Form& form() const { return *form_; }
  const forms::Control& control(const std::string& name) const {
    const forms::Control* c = form_->find(name);
    if (c == nullptr) throw std::out_of_range(name);
    return *c;
  }

 private:
  std::unique_ptr<forms::Form> form_;
};

TEST_P(ConsoleLayoutTest, WindowIsDarkGreyMaximisedWithItsCaption) {
  EXPECT_EQ(form().caption, GetParam().windowCaption);
  EXPECT_EQ(form().backColor, 0x00808080u);
  EXPECT_EQ(form().left, 60);
  EXPECT_EQ(form().top, 348);
  EXPECT_EQ(form().width, 4680);
  EXPECT_EQ(form().height, 3192);
  EXPECT_TRUE(form().maximised);
}

TEST_P(ConsoleLayoutTest, HoldsExactlyItsControlsOfEachKind) {
  std::map<ControlKind, std::multiset<std::string>> expected;
  for (const auto& [kind, names] : kSharedControls)
    expected[kind].insert(names.begin(), names.end());
  expected[ControlKind::line].insert(GetParam().ticks.begin(), GetParam().ticks.end());
  std::map<ControlKind, std::multiset<std::string>> actual;
  for (const auto& c : form().controls())
    actual[c->kind].insert(c->name);
  EXPECT_EQ(actual, expected);
}

TEST_P(ConsoleLayoutTest, ShowsEveryCaptionOnItsControl) {
  std::map<std::string, std::string> expected = kSharedCaptions;
  expected["Label8"] = GetParam().nameplate;
  expected["Label4"] = GetParam().scaleCaption;
  std::map<std::string, std::string> actual;
  for (const auto& c : form().controls()) {
    if (!c->caption.empty()) actual[c->name] = c->caption;
  }
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(codePoints(control("Label4").caption).size(), GetParam().scaleCodePoints);
}

TEST_P(ConsoleLayoutTest, ListsOfferTheirEntriesWithNoneSelected) {
  for (const auto& c : form().controls()) {
    if (c->kind != ControlKind::comboBox) continue;
    SCOPED_TRACE(c->name);
    ASSERT_TRUE(kListEntries.count(c->name));
    EXPECT_EQ(c->list, kListEntries.at(c->name));
    EXPECT_EQ(c->listIndex, -1);
  }
}

TEST_P(ConsoleLayoutTest, PointingScrollBarSpansTheDisplayBeamsAndStartsAtItsLoadValue) {
  const forms::Control& scroll = control("HScroll1");
  EXPECT_EQ(scroll.value, GetParam().scrollValueAtLoad);
  EXPECT_EQ(scroll.min, 0);
  EXPECT_EQ(scroll.max, 288);
  EXPECT_EQ(scroll.smallChange, 1);
  EXPECT_EQ(scroll.mousePointer, forms::MousePointer::upArrow);
}

TEST_P(ConsoleLayoutTest, EveryControlStartsEnabledAndVisible) {
  for (const auto& c : form().controls()) {
    EXPECT_TRUE(c->enabled) << c->name;
    EXPECT_TRUE(c->visible) << c->name;
  }
}

// A host creates the widgets in the order they were added, so a frame must come before what it holds.
TEST_P(ConsoleLayoutTest, EveryContainerIsAFrameAddedBeforeItsChildren) {
  std::set<std::string> framesSoFar;
  for (const auto& c : form().controls()) {
    if (!c->container.empty()) {
      EXPECT_TRUE(framesSoFar.count(c->container)) << c->name << " in " << c->container;
    }
    if (c->kind == ControlKind::frame) framesSoFar.insert(c->name);
  }
}

TEST_P(ConsoleLayoutTest, EveryControlLiesInsideItsContainer) {
  for (const forms::Control* c : placedControls(form())) {
    if (c->container.empty()) continue;
    const forms::Control& in = control(c->container);
    const Extent e = relativeExtent(*c);
    EXPECT_TRUE(contains({0, in.width}, e.x) && contains({0, in.height}, e.y)) << e << " in " << in.name;
  }
}

// The window is as wide as its two border strips reach and as tall as they are; the host scales this
// area to the screen.
TEST_P(ConsoleLayoutTest, EveryControlLiesInsideTheWindow) {
  const Extent left = windowExtent(form(), control("Frame2"));
  const Extent right = windowExtent(form(), control("Frame3"));
  ASSERT_EQ(left.y.hi, right.y.hi);
  const Span width{left.x.lo, right.x.hi}, height{0, left.y.hi};
  for (const forms::Control* c : placedControls(form())) {
    const Extent e = windowExtent(form(), *c);
    EXPECT_TRUE(contains(width, e.x) && contains(height, e.y)) << e;
  }
}

TEST_P(ConsoleLayoutTest, NoControlCoversAnother) {
  const std::vector<const forms::Control*> placed = placedControls(form());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const forms::Control& a = *placed[i];
      const forms::Control& b = *placed[j];
      if (isInside(form(), a, b.name) || isInside(form(), b, a.name)) continue;
      if (a.kind == ControlKind::line && b.kind == ControlKind::line) continue;
      const Extent ea = windowExtent(form(), a), eb = windowExtent(form(), b);
      const double depth = std::min(depthIn(ea.x, eb.x), depthIn(ea.y, eb.y));
      EXPECT_LE(depth, kEdgeTolerance) << ea << " and " << eb;
    }
  }
}

// The columns are drawn on the window surface between the readout panel and the base line; a control
// there would hide bars and take the clicks that point at a beam. Only the scale's tick lines stand on it.
TEST_P(ConsoleLayoutTest, NothingButTheTickLinesCoversTheBeamDisplay) {
  const Span columns{columnX(0), columnX(kLastDisplayBeam)};
  const Span band{windowExtent(form(), control("Frame4")).y.hi, control("Line2").y1};
  const std::set<std::string> ticks(GetParam().ticks.begin(), GetParam().ticks.end());
  for (const forms::Control* c : placedControls(form())) {
    if (ticks.count(c->name)) continue;
    const Extent e = windowExtent(form(), *c);
    EXPECT_FALSE(depthIn(e.x, columns) > 0 && depthIn(e.y, band) > 0) << e;
  }
}

TEST_P(ConsoleLayoutTest, TickLinesStandOnTheBaseLineFromLeftToRight) {
  const forms::Control& base = control("Line2");
  ASSERT_EQ(base.y1, base.y2);
  double previousX = base.x1;
  for (const std::string& name : GetParam().ticks) {
    SCOPED_TRACE(name);
    const forms::Control& tick = control(name);
    EXPECT_TRUE(tick.container.empty());
    EXPECT_EQ(tick.x1, tick.x2);
    EXPECT_GT(tick.x1, previousX);
    EXPECT_EQ(std::max(tick.y1, tick.y2), base.y1);
    EXPECT_EQ(std::min(tick.y1, tick.y2), 4900);
    EXPECT_EQ(tick.borderWidth, 2);
    EXPECT_EQ(tick.foreColor, forms::kSystemWindowBackground);
    previousX = tick.x1;
  }
  EXPECT_LT(previousX, base.x2);
}

TEST_P(ConsoleLayoutTest, TabOrderRunsThroughTheControlPanel) {
  std::vector<std::string> order;
  for (const auto& c : form().controls()) {
    if (c->canTakeFocus()) order.push_back(c->name);
  }
  const std::vector<std::string> expected = {
      "Combo2", "HScroll1", "Combo1",   "Combo3",    "Combo4",   "Command1", "Check4",   "Command4",
      "Check1", "Check2",   "Command7", "Command14", "Command8", "Check3",   "Command2", "Command3"};
  EXPECT_EQ(order, expected);
}

// Alt and a letter reaches one control only; a frame's letter needs a control in it that takes the focus.
TEST_P(ConsoleLayoutTest, AccessKeysAreUniqueAndReachAControl) {
  std::map<char, std::string> owner;
  for (const auto& c : form().controls()) {
    const char key = forms::accessKeyOf(c->caption);
    if (key == 0) continue;
    EXPECT_TRUE(owner.emplace(key, c->name).second)
        << "Alt+" << key << ": " << owner[key] << " and " << c->name;
    if (c->kind == ControlKind::frame) {
      const bool reachable = std::any_of(
          form().controls().begin(), form().controls().end(),
          [&](const auto& child) { return child->container == c->name && child->canTakeFocus(); });
      EXPECT_TRUE(reachable) << c->name;
    } else {
      EXPECT_TRUE(c->kind == ControlKind::commandButton || c->kind == ControlKind::checkBox) << c->name;
    }
  }
}

// "&Simul." is the one plain check box; every other button and check box is drawn as a push button.
TEST_P(ConsoleLayoutTest, ButtonsAndCheckBoxesAreGraphicalButSimul) {
  for (const auto& c : form().controls()) {
    if (c->kind != ControlKind::commandButton && c->kind != ControlKind::checkBox) continue;
    EXPECT_EQ(c->graphical, c->name != "Check4") << c->name;
  }
}

// The host substitutes installed faces for these two; any other name would fall back to a random face.
TEST_P(ConsoleLayoutTest, FontsAreTheTwoFacesOfTheDesignOrTheDefault) {
  for (const auto& c : form().controls()) {
    EXPECT_TRUE(c->font.name.empty() || c->font.name == "MS Sans Serif" || c->font.name == "Times New Roman")
        << c->name << ": " << c->font.name;
    EXPECT_EQ(c->font.name.empty(), c->font.size == 0) << c->name;
  }
}

INSTANTIATE_TEST_SUITE_P(Consoles, ConsoleLayoutTest, ::testing::ValuesIn(kConsoleCases),
                         [](const auto& info) { return std::string(nameOf(info.param.configuration)); });

// ---------------------------------------------------------------------------------------------------------
// The timers of the left strip.

struct ExpectedTimer {
  std::string name;
  int interval;
};

std::ostream& operator<<(std::ostream& os, const ExpectedTimer& e) {
  return os << e.name;
}

class ConsoleTimerLayoutTest
    : public ::testing::TestWithParam<std::tuple<ArrayConfiguration, ExpectedTimer>> {};

TEST_P(ConsoleTimerLayoutTest, RunsInTheLeftStripAtItsInterval) {
  const auto& [configuration, expected] = GetParam();
  const auto form = consoleOf(configuration);
  const forms::Control* timer = form->find(expected.name);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->kind, ControlKind::timer);
  EXPECT_EQ(timer->container, "Frame2");
  EXPECT_EQ(timer->interval, expected.interval);
  EXPECT_TRUE(timer->enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Consoles, ConsoleTimerLayoutTest,
    ::testing::Combine(::testing::ValuesIn(kConfigurations),
                       ::testing::Values(ExpectedTimer{"Timer1", 1000}, ExpectedTimer{"Timer2", 1},
                                         ExpectedTimer{"Timer3", 100}, ExpectedTimer{"Timer4", 60000})),
    [](const auto& info) {
      return std::string(nameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

// ---------------------------------------------------------------------------------------------------------
// The bearing scale: where a mark starts, counted in characters from the left edge of Label4.

struct ScaleMark {
  ArrayConfiguration configuration;
  std::string mark;
  std::size_t position;
};

std::ostream& operator<<(std::ostream& os, const ScaleMark& m) {
  return os << nameOf(m.configuration) << " \"" << m.mark << "\" at " << m.position;
}

class BearingScaleMarkLayoutTest : public ::testing::TestWithParam<ScaleMark> {};

TEST_P(BearingScaleMarkLayoutTest, StartsAtItsCharacterPosition) {
  const auto form = consoleOf(GetParam().configuration);
  const std::vector<std::string> points = codePoints(form->find("Label4")->caption);
  const std::vector<std::string> mark = codePoints(GetParam().mark);
  ASSERT_GE(points.size(), GetParam().position + mark.size());
  EXPECT_TRUE(std::equal(mark.begin(), mark.end(), points.begin() + static_cast<long>(GetParam().position)));
  EXPECT_EQ(points[GetParam().position - 1], " ");
}

INSTANTIATE_TEST_SUITE_P(Consoles, BearingScaleMarkLayoutTest,
                         ::testing::Values(ScaleMark{ArrayConfiguration::conformal, "300\u00B0", 38},
                                           ScaleMark{ArrayConfiguration::conformal, "0\u00B0", 61},
                                           ScaleMark{ArrayConfiguration::conformal, "60\u00B0", 82},
                                           ScaleMark{ArrayConfiguration::circular, "270\u00B0", 26},
                                           ScaleMark{ArrayConfiguration::circular, "0\u00B0", 61},
                                           ScaleMark{ArrayConfiguration::circular, "90\u00B0", 94},
                                           ScaleMark{ArrayConfiguration::illumination, "200\u00B0", 6},
                                           ScaleMark{ArrayConfiguration::illumination, "0\u00B0", 58},
                                           ScaleMark{ArrayConfiguration::illumination, "160\u00B0", 107}),
                         testing_support::PrintedName());

// Alt and a frame's access key lands on the first control of that frame.
struct FrameAccessKey {
  char letter;
  std::string focused;
};

std::ostream& operator<<(std::ostream& os, const FrameAccessKey& k) {
  return os << "Alt+" << k.letter;
}

class FrameAccessKeyLayoutTest
    : public ::testing::TestWithParam<std::tuple<ArrayConfiguration, FrameAccessKey>> {};

TEST_P(FrameAccessKeyLayoutTest, FocusesTheFramesFirstControl) {
  const auto& [configuration, key] = GetParam();
  const auto form = consoleOf(configuration);
  ASSERT_TRUE(forms::operatorAccessKey(*form, key.letter));
  ASSERT_NE(form->focus(), nullptr);
  EXPECT_EQ(form->focus()->name, key.focused);
}

INSTANTIATE_TEST_SUITE_P(Consoles, FrameAccessKeyLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kConfigurations),
                                            ::testing::Values(FrameAccessKey{'Z', "Combo2"},
                                                              FrameAccessKey{'C', "Combo1"})),
                         [](const auto& info) {
                           return std::string(nameOf(std::get<0>(info.param))) + "_Alt" +
                                  std::get<1>(info.param).letter;
                         });

// ---------------------------------------------------------------------------------------------------------
// The selector.

TEST(SelectorLayoutTest, WindowIsMaximisedWithATitleNamingTheConsole) {
  const auto form = selectorForm();
  EXPECT_NE(form->caption.find("VORNAL"), std::string::npos) << form->caption;
  EXPECT_EQ(form->left, 60);
  EXPECT_EQ(form->top, 348);
  EXPECT_EQ(form->width, 11880);
  EXPECT_EQ(form->height, 8592);
  EXPECT_TRUE(form->maximised);
}

// Every control of the selector is an auto-size label, in this order.
TEST(SelectorLayoutTest, ShowsItsCaptionsOnAutoSizeLabels) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Label1", "SONAR VORNAL" + blanks(2) + "-configurazioni-"},
      {"Label5", "CONFIGURAZIONE" + blanks(2) + "IMPOSTATA:"},
      {"Label4", "BASE CIRCOLARE"},
      {"Label7", "BASE D' ILLUMINAZIONE"},
      {"Label6", "BASE CONFORME"},
  };
  std::vector<std::pair<std::string, std::string>> actual;
  const auto form = selectorForm();
  for (const auto& c : form->controls()) {
    actual.emplace_back(c->name, c->caption);
    EXPECT_EQ(c->kind, ControlKind::label) << c->name;
    EXPECT_TRUE(c->autoSize) << c->name;
    EXPECT_EQ(c->font.name, "MS Sans Serif") << c->name;
    EXPECT_TRUE(c->font.bold) << c->name;
  }
  EXPECT_EQ(actual, expected);
}

// Each configuration's label of the selector reads its name, and the three look alike, set apart from the
// title and the heading above them.
TEST(SelectorLayoutTest, ConfigurationLabelsNameTheirConfigurationAndLookAlike) {
  const std::vector<std::pair<ArrayConfiguration, std::string>> names = {
      {ArrayConfiguration::circular, "BASE CIRCOLARE"},
      {ArrayConfiguration::illumination, "BASE D' ILLUMINAZIONE"},
      {ArrayConfiguration::conformal, "BASE CONFORME"},
  };
  const auto form = selectorForm();
  const forms::Control& heading = form->at("Label5");
  for (const auto& [configuration, caption] : names) {
    SCOPED_TRACE(caption);
    const forms::Control& label = form->at(profileOf(configuration).selectorLabel);
    EXPECT_EQ(label.caption, caption);
    EXPECT_EQ(label.backColor, forms::kLightGrey);
    EXPECT_EQ(label.foreColor, forms::kBlue);
    EXPECT_GT(label.top, heading.top + heading.height);
  }
}

TEST(SelectorLayoutTest, LabelsLieInsideTheWindowWithoutCoveringEachOther) {
  const auto form = selectorForm();
  const std::vector<const forms::Control*> placed = placedControls(*form);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Extent a = windowExtent(*form, *placed[i]);
    EXPECT_TRUE(contains({0, form->width}, a.x) && contains({0, form->height}, a.y)) << a;
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Extent b = windowExtent(*form, *placed[j]);
      EXPECT_LE(std::min(depthIn(a.x, b.x), depthIn(a.y, b.y)), 0) << a << " and " << b;
    }
  }
}

TEST(SelectorPictureTest, IsTwoColouredAndFillsItsSquare) {
  const auto& rows = selectorPicture();
  int set = 0;
  std::uint32_t columns = 0;
  int firstRow = -1, lastRow = -1;
  for (int y = 0; y < 32; ++y) {
    set += std::popcount(rows[static_cast<std::size_t>(y)]);
    columns |= rows[static_cast<std::size_t>(y)];
    if (rows[static_cast<std::size_t>(y)] != 0) {
      if (firstRow < 0) firstRow = y;
      lastRow = y;
    }
  }
  // Both colours show, and the drawing spans most of the square rather than sitting in a corner.
  EXPECT_GT(set, 32);
  EXPECT_LT(set, 32 * 32 - 32);
  EXPECT_GE(lastRow - firstRow, 16);
  EXPECT_GE(std::popcount(columns), 16);
}

}  // namespace
}  // namespace vornal
