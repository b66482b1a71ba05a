#include "ui/console_layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/integration_preset.h"
#include "model/profile.h"
#include "model/range_lists.h"

namespace vornal {
namespace {

using forms::Color;
using forms::ControlKind;

struct FontSpec {
  std::string_view name = {};  // empty: the toolkit's default font
  double size = 0;
  bool bold = false;
  bool italic = false;
};

constexpr FontSpec kDefaultFont{};
constexpr FontSpec kSans78B{"MS Sans Serif", 7.8, true};
constexpr FontSpec kSans96B{"MS Sans Serif", 9.6, true};
constexpr FontSpec kSans138{"MS Sans Serif", 13.8};
constexpr FontSpec kSans138B{"MS Sans Serif", 13.8, true};
constexpr FontSpec kTimes156BI{"Times New Roman", 15.6, true, true};

// A control's box: left, top, width, height; for a line its end points x1, y1, x2, y2. Twips.
struct Box {
  double a = 0, b = 0, c = 0, d = 0;
};

enum Style : std::uint8_t { kPlain = 0, kBordered = 1, kAutoSize = 2, kGraphical = 4 };

constexpr Style operator|(Style x, Style y) {
  return static_cast<Style>(static_cast<unsigned>(x) | static_cast<unsigned>(y));
}

// A row of the shared table whose values come, wholly or in part, from the configuration's differences.
enum class Varies : std::uint8_t { nothing, scaleText, bearingReadout, nameplate, pointing, tickLines };

// One control as the layout gives it. Colours left empty take the toolkit's default for the kind; a
// line's colour is its foreColor.
struct ControlSpec {
  std::string_view name;
  ControlKind kind;
  std::string_view container;
  std::string_view caption;
  Box box;
  FontSpec font;
  std::optional<Color> backColor;
  std::optional<Color> foreColor;
  Style style = kPlain;
  std::span<const std::string_view> list = {};
  int borderWidth = 1;
  int max = 0;
  int interval = 0;
  forms::MousePointer mousePointer = forms::MousePointer::standard;
  Color maskColor = forms::kSystemButtonFace;
  Varies varies = Varies::nothing;

  constexpr ControlSpec varying(Varies v) const {
    ControlSpec row = *this;
    row.varies = v;
    return row;
  }
  constexpr ControlSpec masked(Color mask) const {
    ControlSpec row = *this;
    row.maskColor = mask;
    return row;
  }
};

using OptionalColor = std::optional<Color>;

constexpr ControlSpec frame(std::string_view name, std::string_view in, std::string_view caption, Box at,
                            FontSpec font = {}, OptionalColor back = {}) {
  return {name, ControlKind::frame, in, caption, at, font, back, {}};
}
constexpr ControlSpec label(std::string_view name, std::string_view in, std::string_view caption, Box at,
                            FontSpec font, OptionalColor back = {}, OptionalColor fore = {},
                            Style style = kPlain) {
  return {name, ControlKind::label, in, caption, at, font, back, fore, style};
}
// Every button of the console is graphical: a push button filled with its back colour.
constexpr ControlSpec button(std::string_view name, std::string_view in, std::string_view caption, Box at,
                             FontSpec font, OptionalColor back) {
  return {name, ControlKind::commandButton, in, caption, at, font, back, {}, kGraphical};
}
constexpr ControlSpec check(std::string_view name, std::string_view in, std::string_view caption, Box at,
                            FontSpec font, OptionalColor back, Style style) {
  return {name, ControlKind::checkBox, in, caption, at, font, back, {}, style};
}
constexpr ControlSpec list(std::string_view name, std::string_view in, Box at, FontSpec font,
                           std::span<const std::string_view> entries, OptionalColor back = {}) {
  return {name, ControlKind::comboBox, in, {}, at, font, back, {}, kPlain, entries};
}
constexpr ControlSpec scrollBar(std::string_view name, std::string_view in, Box at, int max,
                                forms::MousePointer pointer) {
  ControlSpec row{name, ControlKind::hScrollBar, in, {}, at, {}, {}, {}};
  row.max = max;
  row.mousePointer = pointer;
  return row;
}
constexpr ControlSpec line(std::string_view name, std::string_view in, Box ends, int width, Color colour) {
  ControlSpec row{name, ControlKind::line, in, {}, ends, {}, {}, colour};
  row.borderWidth = width;
  return row;
}
constexpr ControlSpec timer(std::string_view name, std::string_view in, int interval) {
  ControlSpec row{name, ControlKind::timer, in, {}, {}, {}, {}, {}};
  row.interval = interval;
  return row;
}

// A list's entries are those of the table that gives their meaning.
template <typename Row, std::size_t N>
constexpr std::array<std::string_view, N> entriesOf(const std::array<Row, N>& rows) {
  std::array<std::string_view, N> entries{};
  for (std::size_t i = 0; i < N; ++i)
    entries[i] = rows[i].entry;
  return entries;
}

constexpr auto kPresetEntries = entriesOf(kIntegrationPresets);
constexpr auto kSpeedEntries = entriesOf(kTargetSpeeds);
constexpr auto kSeaStateEntries = entriesOf(kSeaStates);
constexpr auto kPropagationEntries = entriesOf(kPropagationLaws);

using enum Varies;
using forms::kBlack, forms::kBlue, forms::kDarkGrey, forms::kLightGrey, forms::kShadowGrey, forms::kWhite;
constexpr Color kHighlight = forms::kSystemHighlightText;
constexpr Color kWindowBack = forms::kSystemWindowBackground;
constexpr auto kUpArrow = forms::MousePointer::upArrow;

// Containers first, then their children, in the order that is also the tab order.
// clang-format off
constexpr ControlSpec kConsoleControls[] = {
    // Window: border strips, readout panel, control panel, base line and bearing scale.
    frame("Frame2", "", "", {0, 0, 600, 8655}),
    frame("Frame3", "", "", {11350, 0, 680, 8655}),
    frame("Frame4", "", "", {600, 0, 10755, 1140}),
    frame("Frame1", "", "", {600, 5640, 10755, 3000}, kSans138, kLightGrey),
    line("Line2", "", {600, 5200, 11340, 5200}, 3, kHighlight),
    label("Label4", "", "", {}, kSans138, kDarkGrey, kHighlight, kAutoSize).varying(scaleText),
    line("", "", {0, 4900, 0, 5200}, 2, kWindowBack).varying(tickLines),  // name and x per configuration
    // Timers of the left strip.
    timer("Timer1", "Frame2", 1000),
    timer("Timer2", "Frame2", 1),
    timer("Timer3", "Frame2", 100),
    timer("Timer4", "Frame2", 60000),
    // Readout panel.
    frame("Frame10", "Frame4", "S/N (dB)", {120, 200, 1800, 900}, kSans96B),
    label("Label1", "Frame10", "   -4", {200, 370, 1000, 400}, kSans138B, kHighlight, kBlack, kBordered),
    frame("Frame11", "Frame4", "RC (Sec.)", {2520, 200, 1800, 900}, kSans96B),
    label("Label3", "Frame11", "   0,1", {200, 370, 1000, 400}, kSans138B, kHighlight, {}, kBordered),
    frame("Frame12", "Frame4", "BRQ (gradi)", {4800, 200, 1800, 900}, kSans96B),
    label("Label5", "Frame12", "  0", {}, kSans138B, kHighlight, {}, kBordered).varying(bearingReadout),
    frame("Frame8", "Frame4", " R.Stim. (Km)  R.Port.", {7000, 320, 2055, 615}, kSans78B),
    label("Label7", "Frame8", "", {195, 240, 735, 300}, kSans78B, kWhite, {}, kBordered),
    label("Label9", "Frame8", "", {1200, 240, 735, 300}, kSans78B, kWhite, {}, kBordered),
    frame("Frame9", "Frame4", "Tempo di Acc.", {9360, 320, 1335, 615}, kSans78B),
    label("Label6", "Frame9", "", {240, 240, 855, 300}, kDefaultFont, kWhite, {}, kBordered),
    // Control panel.
    frame("Frame5", "Frame1", "Integra&zione", {240, 350, 1455, 730}, kSans96B),
    list("Combo2", "Frame5", {120, 300, 1215, 360}, kSans96B, kPresetEntries, kWhite),
    frame("Frame6", "Frame1", "Puntamento<>", {3312, 350, 2720, 730}, kSans96B),
    scrollBar("HScroll1", "Frame6", {120, 300, 2535, 375}, kLastDisplayBeam, kUpArrow).varying(pointing),
    frame("Frame7", "Frame1", "&Calcoli di portata", {3240, 1320, 2775, 1350}, kSans96B),
    list("Combo1", "Frame7", {100, 300, 735, 315}, kSans78B, kSpeedEntries),
    list("Combo3", "Frame7", {1000, 300, 735, 315}, kSans78B, kSeaStateEntries),
    list("Combo4", "Frame7", {1900, 300, 735, 315}, kSans78B, kPropagationEntries),
    label("Label2", "Frame7", "Vb (Kn)       SS           Prop.", {120, 600, 2535, 255}, kSans78B),
    button("Command1", "Frame7", "Calcolo", {100, 900, 1200, 375}, kSans78B, kLightGrey),
    check("Check4", "Frame1", "&Simul.", {240, 1440, 1215, 615}, kSans78B, kLightGrey, kPlain),
    button("Command4", "Frame1", "Riprist.  param.", {1800, 1440, 1215, 615}, kSans96B, {}),
    label("Label8", "Frame1", "", {240, 2280, 0, 408}, kTimes156BI, kBlue, kHighlight, kBordered | kAutoSize)
        .varying(nameplate),
    check("Check1", "Frame1", "&Ins. Aut.", {6336, 480, 1215, 615}, kSans96B, kLightGrey, kGraphical),
    check("Check2", "Frame1", "In&terp.", {6360, 1440, 1215, 615}, kSans96B, kLightGrey, kGraphical),
    button("Command7", "Frame1", "G.&video         -", {7848, 480, 1215, 615}, kDefaultFont, kLightGrey),
    button("Command14", "Frame1", " &Puntam. Audio", {7848, 1440, 1215, 615}, kSans96B, kLightGrey)
        .masked(kWhite),
    button("Command8", "Frame1", "&G.video         +", {9360, 480, 1215, 615}, kDefaultFont, kLightGrey),
    check("Check3", "Frame1", "&Fz", {9360, 1440, 1215, 615}, kSans96B, {}, kGraphical),
    button("Command2", "Frame1", "Fz +", {9360, 2160, 1215, 300}, kSans96B, {}),
    button("Command3", "Frame1", "Fz -", {9360, 2600, 1215, 300}, kSans96B, {}),
    // Bevelled box round the "&Simul." check box: light edges top and left, dark edges bottom and right.
    line("Line7", "Frame1", {240, 1410, 1480, 1410}, 1, kDarkGrey),
    line("Line8", "Frame1", {220, 1420, 220, 2060}, 1, kDarkGrey),
    line("Line1", "Frame1", {240, 2070, 1480, 2070}, 1, kShadowGrey),
    line("Line6", "Frame1", {1470, 1410, 1470, 2070}, 1, kShadowGrey),
};
// clang-format on

struct TickLine {
  std::string_view name;
  double x;
};

// What the layout of one console window does differently from the others.
struct ConsoleDifferences {
  ArrayConfiguration configuration;
  Box bearingReadout;  // Label5
  std::string_view nameplateCaption;
  double nameplateWidth;  // Label8
  Box scaleText;          // Label4
  std::string_view scaleCaption;
  std::span<const TickLine> ticks;  // left to right
};

constexpr TickLine kConformalTicks[] = {{"Line3", 4196}, {"Line4", 5965}, {"Line5", 7700}};
constexpr TickLine kCircularTicks[] = {{"Line3", 3310}, {"Line4", 5965}, {"Line5", 8600}};
constexpr TickLine kIlluminationTicks[] = {
    {"Line9", 1800}, {"Line3", 3758}, {"Line4", 5965}, {"Line5", 8172}, {"Line10", 10130}};

// The bearing scale's captions are aligned over the tick lines by their blanks, which therefore count.
constexpr ConsoleDifferences kDifferences[] = {
    // Label4: 38 blanks, "300°", 19 blanks, "0°", 19 blanks, "60°", 19 blanks.
    {ArrayConfiguration::conformal,
     {200, 375, 1300, 420},
     " VORNAL  ",
     1560,
     {1080, 5295, 8295, 360},
     "                                      300\u00B0                   0\u00B0                   60\u00B0   "
     "                ",
     kConformalTicks},
    // Label4: 26 blanks, "270°", 31 blanks, "0°", 31 blanks, "90°".
    {ArrayConfiguration::circular,
     {195, 375, 1350, 420},
     " VORNAL  ",
     1560,
     {1080, 5300, 7770, 360},
     "                          270\u00B0                               0\u00B0                         "
     "      90\u00B0",
     kCircularTicks},
    // Label4: 6 blanks, "200°", 19 blanks, "275°", 25 blanks, "0°", 24 blanks, "85°", 20 blanks, "160°".
    {ArrayConfiguration::illumination,
     {200, 375, 1300, 420},
     " VORNAL ",
     1476,
     {1080, 5295, 9300, 360},
     "      200\u00B0                   275\u00B0                         0\u00B0                        "
     "85\u00B0                    160\u00B0",
     kIlluminationTicks},
};

const ConsoleDifferences& differencesOf(ArrayConfiguration configuration) {
  for (const ConsoleDifferences& d : kDifferences) {
    if (d.configuration == configuration) return d;
  }
  throw std::invalid_argument("no console layout for this configuration");
}

Color defaultBackColor(ControlKind kind) {
  return kind == ControlKind::comboBox ? forms::kSystemWindowBackground : forms::kSystemButtonFace;
}

Color defaultForeColor(ControlKind kind) {
  return kind == ControlKind::comboBox ? forms::kSystemWindowText : forms::kSystemButtonText;
}

void place(forms::Control& c, const Box& box) {
  if (c.kind == ControlKind::line) {
    c.x1 = box.a;
    c.y1 = box.b;
    c.x2 = box.c;
    c.y2 = box.d;
    return;
  }
  c.left = box.a;
  c.top = box.b;
  c.width = box.c;
  c.height = box.d;
}

forms::Control makeControl(const ControlSpec& row) {
  forms::Control c;
  c.name = row.name;
  c.kind = row.kind;
  c.container = row.container;
  c.caption = row.caption;
  place(c, row.box);
  c.borderWidth = row.borderWidth;
  c.font = {std::string(row.font.name), row.font.size, row.font.bold, row.font.italic};
  c.backColor = row.backColor.value_or(defaultBackColor(row.kind));
  c.foreColor = row.foreColor.value_or(defaultForeColor(row.kind));
  c.maskColor = row.maskColor;
  c.bordered = (row.style & kBordered) != 0;
  c.autoSize = (row.style & kAutoSize) != 0;
  c.graphical = (row.style & kGraphical) != 0;
  c.mousePointer = row.mousePointer;
  c.max = row.max;
  c.list.assign(row.list.begin(), row.list.end());
  c.listIndex = -1;
  c.interval = row.interval;
  return c;
}

}  // namespace

void buildConsoleLayout(forms::Form& form, ArrayConfiguration configuration) {
  const ConfigurationProfile& profile = profileOf(configuration);
  const ConsoleDifferences& differences = differencesOf(configuration);

  form.caption = profile.windowCaption;
  form.backColor = forms::kDarkGrey;
  form.left = 60;
  form.top = 348;
  form.width = 4680;
  form.height = 3192;
  form.maximised = true;
  form.changed = true;

  for (const ControlSpec& row : kConsoleControls) {
    forms::Control c = makeControl(row);
    switch (row.varies) {
      case Varies::nothing:
        break;
      case Varies::scaleText:
        place(c, differences.scaleText);
        c.caption = differences.scaleCaption;
        break;
      case Varies::bearingReadout:
        place(c, differences.bearingReadout);
        break;
      case Varies::nameplate:
        c.caption = differences.nameplateCaption;
        c.width = differences.nameplateWidth;
        break;
      case Varies::pointing:
        c.value = profile.scrollValueAtLoad;
        break;
      case Varies::tickLines:
        for (const TickLine& tick : differences.ticks) {
          forms::Control tickLine = c;
          tickLine.name = tick.name;
          tickLine.x1 = tick.x;
          tickLine.x2 = tick.x;
          form.add(std::move(tickLine));
        }
        continue;
    }
    form.add(std::move(c));
  }
}

}  // namespace vornal
