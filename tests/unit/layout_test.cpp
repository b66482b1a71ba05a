// The window layouts, checked against the design's tables written out here a second time by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/selector_picture.h"
#include "forms/form.h"
#include "forms/operations.h"
#include "model/array_configuration.h"
#include "ui/console_layout.h"
#include "ui/selector_layout.h"

namespace vornal {

static void PrintTo(ArrayConfiguration configuration, std::ostream* os) {
  *os << nameOf(configuration);
}

namespace {

using forms::Color;
using forms::ControlKind;
using forms::Font;

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

const std::string kDegree = "\xC2\xB0";  // U+00B0 in UTF-8

const Font kNoFont{};
const Font kSans78Bold{"MS Sans Serif", 7.8, true, false};
const Font kSans96Bold{"MS Sans Serif", 9.6, true, false};
const Font kSans138{"MS Sans Serif", 13.8, false, false};
const Font kSans138Bold{"MS Sans Serif", 13.8, true, false};

struct Expected {
  std::string name = {};
  ControlKind kind = ControlKind::label;
  std::string container = {};
  std::string caption = {};
  double left = 0, top = 0, width = 0, height = 0;
  Font font = {};
  Color back = forms::kSystemButtonFace;
  Color fore = forms::kSystemButtonText;
  bool bordered = false;
  bool autoSize = false;
  bool graphical = false;
  std::vector<std::string> list = {};
  int value = 0;
  Color mask = forms::kSystemButtonFace;
};

std::ostream& operator<<(std::ostream& os, const Expected& e) {
  return os << e.name;
}

struct ExpectedLine {
  std::string name;
  std::string container;
  double x1, y1, x2, y2;
  int width;
  Color color;
};

std::ostream& operator<<(std::ostream& os, const ExpectedLine& e) {
  return os << e.name;
}

std::unique_ptr<forms::Form> consoleOf(ArrayConfiguration configuration) {
  auto form = std::make_unique<forms::Form>("Console");
  buildConsoleLayout(*form, configuration);
  return form;
}

void expectControl(const forms::Form& form, const Expected& e) {
  SCOPED_TRACE(e.name);
  const forms::Control* c = form.find(e.name);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, e.kind);
  EXPECT_EQ(c->container, e.container);
  EXPECT_EQ(c->caption, e.caption);
  EXPECT_EQ(c->left, e.left);
  EXPECT_EQ(c->top, e.top);
  EXPECT_EQ(c->width, e.width);
  EXPECT_EQ(c->height, e.height);
  EXPECT_EQ(c->font.name, e.font.name);
  EXPECT_EQ(c->font.size, e.font.size);
  EXPECT_EQ(c->font.bold, e.font.bold);
  EXPECT_EQ(c->font.italic, e.font.italic);
  EXPECT_EQ(c->backColor, e.back) << std::hex << c->backColor;
  EXPECT_EQ(c->foreColor, e.fore) << std::hex << c->foreColor;
  EXPECT_EQ(c->bordered, e.bordered);
  EXPECT_EQ(c->autoSize, e.autoSize);
  EXPECT_EQ(c->graphical, e.graphical);
  EXPECT_EQ(c->list, e.list);
  EXPECT_EQ(c->listIndex, -1);
  EXPECT_EQ(c->value, e.value);
  EXPECT_EQ(c->maskColor, e.mask) << std::hex << c->maskColor;
  EXPECT_TRUE(c->enabled);
  EXPECT_TRUE(c->visible);
}

void expectLine(const forms::Form& form, const ExpectedLine& e) {
  SCOPED_TRACE(e.name);
  const forms::Control* c = form.find(e.name);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, ControlKind::line);
  EXPECT_EQ(c->container, e.container);
  EXPECT_EQ(c->x1, e.x1);
  EXPECT_EQ(c->y1, e.y1);
  EXPECT_EQ(c->x2, e.x2);
  EXPECT_EQ(c->y2, e.y2);
  EXPECT_EQ(c->borderWidth, e.width);
  EXPECT_EQ(c->foreColor, e.color) << std::hex << c->foreColor;
}

// ---------------------------------------------------------------------------------------------------------
// Controls that are the same in all three consoles.

std::vector<Expected> sharedControls() {
  using K = ControlKind;
  const Color white = 0x00FFFFFF, grey = 0x00C0C0C0, highlight = 0x8000000E;
  const Color listBack = 0x80000005, listFore = 0x80000008;
  return {
      {.name = "Frame2", .kind = K::frame, .left = 0, .top = 0, .width = 600, .height = 8655},
      {.name = "Frame3", .kind = K::frame, .left = 11350, .top = 0, .width = 680, .height = 8655},
      {.name = "Frame4", .kind = K::frame, .left = 600, .top = 0, .width = 10755, .height = 1140},
      {.name = "Frame1",
       .kind = K::frame,
       .left = 600,
       .top = 5640,
       .width = 10755,
       .height = 3000,
       .font = kSans138,
       .back = grey},
      // Readout panel.
      {.name = "Frame10",
       .kind = K::frame,
       .container = "Frame4",
       .caption = "S/N (dB)",
       .left = 120,
       .top = 200,
       .width = 1800,
       .height = 900,
       .font = kSans96Bold},
      {.name = "Label1",
       .container = "Frame10",
       .caption = blanks(3) + "-4",
       .left = 200,
       .top = 370,
       .width = 1000,
       .height = 400,
       .font = kSans138Bold,
       .back = highlight,
       .fore = 0x00000000,
       .bordered = true},
      {.name = "Frame11",
       .kind = K::frame,
       .container = "Frame4",
       .caption = "RC (Sec.)",
       .left = 2520,
       .top = 200,
       .width = 1800,
       .height = 900,
       .font = kSans96Bold},
      {.name = "Label3",
       .container = "Frame11",
       .caption = blanks(3) + "0,1",
       .left = 200,
       .top = 370,
       .width = 1000,
       .height = 400,
       .font = kSans138Bold,
       .back = highlight,
       .bordered = true},
      {.name = "Frame12",
       .kind = K::frame,
       .container = "Frame4",
       .caption = "BRQ (gradi)",
       .left = 4800,
       .top = 200,
       .width = 1800,
       .height = 900,
       .font = kSans96Bold},
      {.name = "Frame8",
       .kind = K::frame,
       .container = "Frame4",
       .caption = blanks(1) + "R.Stim. (Km)" + blanks(2) + "R.Port.",
       .left = 7000,
       .top = 320,
       .width = 2055,
       .height = 615,
       .font = kSans78Bold},
      {.name = "Label7",
       .container = "Frame8",
       .left = 195,
       .top = 240,
       .width = 735,
       .height = 300,
       .font = kSans78Bold,
       .back = white,
       .bordered = true},
      {.name = "Label9",
       .container = "Frame8",
       .left = 1200,
       .top = 240,
       .width = 735,
       .height = 300,
       .font = kSans78Bold,
       .back = white,
       .bordered = true},
      {.name = "Frame9",
       .kind = K::frame,
       .container = "Frame4",
       .caption = "Tempo di Acc.",
       .left = 9360,
       .top = 320,
       .width = 1335,
       .height = 615,
       .font = kSans78Bold},
      {.name = "Label6",
       .container = "Frame9",
       .left = 240,
       .top = 240,
       .width = 855,
       .height = 300,
       .font = kNoFont,
       .back = white,
       .bordered = true},
      // Control panel.
      {.name = "Frame5",
       .kind = K::frame,
       .container = "Frame1",
       .caption = "Integra&zione",
       .left = 240,
       .top = 350,
       .width = 1455,
       .height = 730,
       .font = kSans96Bold},
      {.name = "Combo2",
       .kind = K::comboBox,
       .container = "Frame5",
       .left = 120,
       .top = 300,
       .width = 1215,
       .height = 360,
       .font = kSans96Bold,
       .back = white,
       .fore = listFore,
       .list = {"RC=0,05", "RC=0,1", "RC=0,2", "RC=0,4", "RC=0,8"}},
      {.name = "Frame6",
       .kind = K::frame,
       .container = "Frame1",
       .caption = "Puntamento<>",
       .left = 3312,
       .top = 350,
       .width = 2720,
       .height = 730,
       .font = kSans96Bold},
      {.name = "Frame7",
       .kind = K::frame,
       .container = "Frame1",
       .caption = "&Calcoli di portata",
       .left = 3240,
       .top = 1320,
       .width = 2775,
       .height = 1350,
       .font = kSans96Bold},
      {.name = "Combo1",
       .kind = K::comboBox,
       .container = "Frame7",
       .left = 100,
       .top = 300,
       .width = 735,
       .height = 315,
       .font = kSans78Bold,
       .back = listBack,
       .fore = listFore,
       .list = {"10", "15", "20", "25"}},
      {.name = "Combo3",
       .kind = K::comboBox,
       .container = "Frame7",
       .left = 1000,
       .top = 300,
       .width = 735,
       .height = 315,
       .font = kSans78Bold,
       .back = listBack,
       .fore = listFore,
       .list = {"1", "2", "3", "4", "5"}},
      {.name = "Combo4",
       .kind = K::comboBox,
       .container = "Frame7",
       .left = 1900,
       .top = 300,
       .width = 735,
       .height = 315,
       .font = kSans78Bold,
       .back = listBack,
       .fore = listFore,
       .list = {"Sfer.", "Sf/C"}},
      {.name = "Label2",
       .container = "Frame7",
       .caption = "Vb (Kn)" + blanks(7) + "SS" + blanks(11) + "Prop.",
       .left = 120,
       .top = 600,
       .width = 2535,
       .height = 255,
       .font = kSans78Bold},
      {.name = "Command1",
       .kind = K::commandButton,
       .container = "Frame7",
       .caption = "Calcolo",
       .left = 100,
       .top = 900,
       .width = 1200,
       .height = 375,
       .font = kSans78Bold,
       .back = grey,
       .graphical = true},
      {.name = "Check4",
       .kind = K::checkBox,
       .container = "Frame1",
       .caption = "&Simul.",
       .left = 240,
       .top = 1440,
       .width = 1215,
       .height = 615,
       .font = kSans78Bold,
       .back = grey,
       .graphical = false},
      {.name = "Command4",
       .kind = K::commandButton,
       .container = "Frame1",
       .caption = "Riprist." + blanks(2) + "param.",
       .left = 1800,
       .top = 1440,
       .width = 1215,
       .height = 615,
       .font = kSans96Bold,
       .graphical = true},
      {.name = "Check1",
       .kind = K::checkBox,
       .container = "Frame1",
       .caption = "&Ins. Aut.",
       .left = 6336,
       .top = 480,
       .width = 1215,
       .height = 615,
       .font = kSans96Bold,
       .back = grey,
       .graphical = true},
      {.name = "Check2",
       .kind = K::checkBox,
       .container = "Frame1",
       .caption = "In&terp.",
       .left = 6360,
       .top = 1440,
       .width = 1215,
       .height = 615,
       .font = kSans96Bold,
       .back = grey,
       .graphical = true},
      {.name = "Command7",
       .kind = K::commandButton,
       .container = "Frame1",
       .caption = "G.&video" + blanks(9) + "-",
       .left = 7848,
       .top = 480,
       .width = 1215,
       .height = 615,
       .font = kNoFont,
       .back = grey,
       .graphical = true},
      {.name = "Command14",
       .kind = K::commandButton,
       .container = "Frame1",
       .caption = " &Puntam. Audio",
       .left = 7848,
       .top = 1440,
       .width = 1215,
       .height = 615,
       .font = kSans96Bold,
       .back = grey,
       .graphical = true,
       .mask = white},
      {.name = "Command8",
       .kind = K::commandButton,
       .container = "Frame1",
       .caption = "&G.video" + blanks(9) + "+",
       .left = 9360,
       .top = 480,
       .width = 1215,
       .height = 615,
       .font = kNoFont,
       .back = grey,
       .graphical = true},
      {.name = "Check3",
       .kind = K::checkBox,
       .container = "Frame1",
       .caption = "&Fz",
       .left = 9360,
       .top = 1440,
       .width = 1215,
       .height = 615,
       .font = kSans96Bold,
       .graphical = true},
      {.name = "Command2",
       .kind = K::commandButton,
       .container = "Frame1",
       .caption = "Fz +",
       .left = 9360,
       .top = 2160,
       .width = 1215,
       .height = 300,
       .font = kSans96Bold,
       .graphical = true},
      {.name = "Command3",
       .kind = K::commandButton,
       .container = "Frame1",
       .caption = "Fz -",
       .left = 9360,
       .top = 2600,
       .width = 1215,
       .height = 300,
       .font = kSans96Bold,
       .graphical = true},
  };
}

const std::vector<ExpectedLine> kSharedLines = {
    {"Line2", "", 600, 5200, 11340, 5200, 3, 0x8000000E},
    // The bevel round "&Simul.".
    {"Line7", "Frame1", 240, 1410, 1480, 1410, 1, 0x00808080},
    {"Line8", "Frame1", 220, 1420, 220, 2060, 1, 0x00808080},
    {"Line1", "Frame1", 240, 2070, 1480, 2070, 1, 0x00404040},
    {"Line6", "Frame1", 1470, 1410, 1470, 2070, 1, 0x00404040},
};

class ConsoleControlLayoutTest : public ::testing::TestWithParam<std::tuple<ArrayConfiguration, Expected>> {};

TEST_P(ConsoleControlLayoutTest, HasItsLayoutValues) {
  const auto& [configuration, expected] = GetParam();
  expectControl(*consoleOf(configuration), expected);
}

INSTANTIATE_TEST_SUITE_P(Consoles, ConsoleControlLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kConfigurations),
                                            ::testing::ValuesIn(sharedControls())),
                         [](const auto& info) {
                           return std::string(nameOf(std::get<0>(info.param))) + "_" +
                                  std::get<1>(info.param).name;
                         });

class ConsoleLineLayoutTest : public ::testing::TestWithParam<std::tuple<ArrayConfiguration, ExpectedLine>> {
};

TEST_P(ConsoleLineLayoutTest, HasItsEndPointsAndColour) {
  const auto& [configuration, expected] = GetParam();
  expectLine(*consoleOf(configuration), expected);
}

INSTANTIATE_TEST_SUITE_P(Consoles, ConsoleLineLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kConfigurations),
                                            ::testing::ValuesIn(kSharedLines)),
                         [](const auto& info) {
                           return std::string(nameOf(std::get<0>(info.param))) + "_" +
                                  std::get<1>(info.param).name;
                         });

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
// What differs between the consoles.

struct ConsoleCase {
  ArrayConfiguration configuration;
  std::string windowCaption;
  int scrollValue;
  double label5Left, label5Width;
  std::string label8Caption;
  double label8Width;
  double label4Top, label4Width;
  std::string label4Caption;
  std::size_t label4CodePoints;
  std::vector<std::pair<std::string, double>> ticks;  // left to right
};

std::ostream& operator<<(std::ostream& os, const ConsoleCase& c) {
  return os << nameOf(c.configuration);
}

const std::vector<ConsoleCase> kConsoleCases = {
    {ArrayConfiguration::conformal,
     "PROGETTO VORNAL PER BASE CONFORME ",
     72,
     200,
     1300,
     " VORNAL  ",
     1560,
     5295,
     8295,
     blanks(38) + "300" + kDegree + blanks(19) + "0" + kDegree + blanks(19) + "60" + kDegree + blanks(19),
     104,
     {{"Line3", 4196}, {"Line4", 5965}, {"Line5", 7700}}},
    {ArrayConfiguration::circular,
     "PROGETTO VORNAL PER BASE CIRCOLARE ",
     0,
     195,
     1350,
     " VORNAL  ",
     1560,
     5300,
     7770,
     blanks(26) + "270" + kDegree + blanks(31) + "0" + kDegree + blanks(31) + "90" + kDegree,
     97,
     {{"Line3", 3310}, {"Line4", 5965}, {"Line5", 8600}}},
    {ArrayConfiguration::illumination,
     "PROGETTO VORNAL PER BASE D'ILLUMINAZIONE ",
     72,
     200,
     1300,
     " VORNAL ",
     1476,
     5295,
     9300,
     blanks(6) + "200" + kDegree + blanks(19) + "275" + kDegree + blanks(25) + "0" + kDegree + blanks(24) +
         "85" + kDegree + blanks(20) + "160" + kDegree,
     111,
     {{"Line9", 1800}, {"Line3", 3758}, {"Line4", 5965}, {"Line5", 8172}, {"Line10", 10130}}},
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

class ConsoleLayoutTest : public ::testing::TestWithParam<ConsoleCase> {
 protected:
  ConsoleLayoutTest() : form_(consoleOf(GetParam().configuration)) {}
  const forms::Form& form() const { return *form_; }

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

TEST_P(ConsoleLayoutTest, PointingScrollBarStartsAtItsLoadValue) {
  expectControl(form(), {.name = "HScroll1",
                         .kind = ControlKind::hScrollBar,
                         .container = "Frame6",
                         .left = 120,
                         .top = 300,
                         .width = 2535,
                         .height = 375,
                         .value = GetParam().scrollValue});
  const forms::Control& scroll = *form().find("HScroll1");
  EXPECT_EQ(scroll.min, 0);
  EXPECT_EQ(scroll.max, 288);
  EXPECT_EQ(scroll.smallChange, 1);
  EXPECT_EQ(scroll.mousePointer, forms::MousePointer::upArrow);
}

TEST_P(ConsoleLayoutTest, BearingReadoutHasItsPlace) {
  expectControl(form(), {.name = "Label5",
                         .container = "Frame12",
                         .caption = "  0",
                         .left = GetParam().label5Left,
                         .top = 375,
                         .width = GetParam().label5Width,
                         .height = 420,
                         .font = kSans138Bold,
                         .back = 0x8000000E,
                         .bordered = true});
}

TEST_P(ConsoleLayoutTest, NameplateHasItsBlanksAndWidth) {
  expectControl(form(), {.name = "Label8",
                         .container = "Frame1",
                         .caption = GetParam().label8Caption,
                         .left = 240,
                         .top = 2280,
                         .width = GetParam().label8Width,
                         .height = 408,
                         .font = {"Times New Roman", 15.6, true, true},
                         .back = 0x00FF0000,
                         .fore = 0x8000000E,
                         .bordered = true,
                         .autoSize = true});
}

TEST_P(ConsoleLayoutTest, BearingScaleTextHasItsPlaceAndBlanks) {
  expectControl(form(), {.name = "Label4",
                         .caption = GetParam().label4Caption,
                         .left = 1080,
                         .top = GetParam().label4Top,
                         .width = GetParam().label4Width,
                         .height = 360,
                         .font = kSans138,
                         .back = 0x00808080,
                         .fore = 0x8000000E,
                         .autoSize = true});
  EXPECT_EQ(codePoints(form().find("Label4")->caption).size(), GetParam().label4CodePoints);
}

TEST_P(ConsoleLayoutTest, TickLinesStandOnTheBaseLine) {
  std::vector<std::string> tickNames;
  for (const auto& [name, x] : GetParam().ticks) {
    expectLine(form(), {name, "", x, 4900, x, 5200, 2, 0x80000005});
    tickNames.push_back(name);
  }
  std::vector<std::string> shortLines;
  for (const auto& c : form().controls()) {
    if (c->kind == ControlKind::line && c->y1 == 4900) shortLines.push_back(c->name);
  }
  std::sort(tickNames.begin(), tickNames.end());
  std::sort(shortLines.begin(), shortLines.end());
  EXPECT_EQ(shortLines, tickNames);
}

TEST_P(ConsoleLayoutTest, HoldsExactlyTheLayoutsControls) {
  std::multiset<std::string> expected;
  for (const Expected& e : sharedControls())
    expected.insert(e.name);
  for (const ExpectedLine& e : kSharedLines)
    expected.insert(e.name);
  for (const auto& tick : GetParam().ticks)
    expected.insert(tick.first);
  for (const char* name :
       {"HScroll1", "Label5", "Label8", "Label4", "Timer1", "Timer2", "Timer3", "Timer4"}) {
    expected.insert(name);
  }
  std::multiset<std::string> actual;
  for (const auto& c : form().controls())
    actual.insert(c->name);
  EXPECT_EQ(actual, expected);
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

INSTANTIATE_TEST_SUITE_P(Consoles, ConsoleLayoutTest, ::testing::ValuesIn(kConsoleCases),
                         [](const auto& info) { return std::string(nameOf(info.param.configuration)); });

// Where a mark of the bearing scale starts, counted in characters from the left edge of Label4.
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
                                           ScaleMark{ArrayConfiguration::illumination, "160\u00B0", 107}));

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
  forms::Form form("Form1");
  buildSelectorLayout(form);
  EXPECT_NE(form.caption.find("VORNAL"), std::string::npos) << form.caption;
  EXPECT_EQ(form.left, 60);
  EXPECT_EQ(form.top, 348);
  EXPECT_EQ(form.width, 11880);
  EXPECT_EQ(form.height, 8592);
  EXPECT_TRUE(form.maximised);
  std::vector<std::string> names;
  for (const auto& c : form.controls())
    names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Label1", "Label5", "Label4", "Label7", "Label6"}));
}

const Font kSans24Bold{"MS Sans Serif", 24, true, false};
const Font kSans12Bold{"MS Sans Serif", 12, true, false};

class SelectorLabelLayoutTest : public ::testing::TestWithParam<Expected> {};

TEST_P(SelectorLabelLayoutTest, HasItsLayoutValues) {
  forms::Form form("Form1");
  buildSelectorLayout(form);
  expectControl(form, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Selector, SelectorLabelLayoutTest,
                         ::testing::Values(Expected{.name = "Label1",
                                                    .caption = "SONAR VORNAL" + blanks(2) +
                                                               "-configurazioni-",
                                                    .left = 120,
                                                    .top = 240,
                                                    .width = 7716,
                                                    .height = 552,
                                                    .font = kSans24Bold,
                                                    .fore = 0x00FF0000,
                                                    .autoSize = true},
                                           Expected{.name = "Label5",
                                                    .caption = "CONFIGURAZIONE" + blanks(2) + "IMPOSTATA:",
                                                    .left = 240,
                                                    .top = 1560,
                                                    .width = 4710,
                                                    .height = 360,
                                                    .font = {"MS Sans Serif", 13.8, true, false},
                                                    .autoSize = true},
                                           Expected{.name = "Label4",
                                                    .caption = "BASE CIRCOLARE",
                                                    .left = 120,
                                                    .top = 2160,
                                                    .width = 2268,
                                                    .height = 300,
                                                    .font = kSans12Bold,
                                                    .back = 0x00C0C0C0,
                                                    .fore = 0x00FF0000,
                                                    .autoSize = true},
                                           Expected{.name = "Label7",
                                                    .caption = "BASE D' ILLUMINAZIONE",
                                                    .left = 120,
                                                    .top = 2880,
                                                    .width = 3060,
                                                    .height = 300,
                                                    .font = kSans12Bold,
                                                    .back = 0x00C0C0C0,
                                                    .fore = 0x00FF0000,
                                                    .autoSize = true},
                                           Expected{.name = "Label6",
                                                    .caption = "BASE CONFORME",
                                                    .left = 120,
                                                    .top = 3600,
                                                    .width = 2268,
                                                    .height = 300,
                                                    .font = kSans12Bold,
                                                    .back = 0x00C0C0C0,
                                                    .fore = 0x00FF0000,
                                                    .autoSize = true}),
                         [](const auto& info) { return info.param.name; });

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
