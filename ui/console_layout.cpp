#include "ui/console_layout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/profile.h"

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

constexpr FontSpec kSans78Bold{"MS Sans Serif", 7.8, true};
constexpr FontSpec kSans96Bold{"MS Sans Serif", 9.6, true};
constexpr FontSpec kSans138{"MS Sans Serif", 13.8};
constexpr FontSpec kSans138Bold{"MS Sans Serif", 13.8, true};
constexpr FontSpec kTimes156BoldItalic{"Times New Roman", 15.6, true, true};

// A row of the shared table whose values come, wholly or in part, from the configuration's differences.
enum class Varies : std::uint8_t { nothing, scaleText, bearingReadout, nameplate, pointing, tickLines };

// One control as the layout gives it. Colours left empty take the toolkit's default for the kind.
// A line's colour is its foreColor.
struct ControlSpec {
  std::string_view name = {};
  ControlKind kind = ControlKind::label;
  std::string_view container = {};
  std::string_view caption = {};
  double left = 0, top = 0, width = 0, height = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int borderWidth = 1;
  FontSpec font = {};
  std::optional<Color> backColor = {};
  std::optional<Color> foreColor = {};
  bool bordered = false;
  bool autoSize = false;
  bool graphical = false;
  std::span<const std::string_view> list = {};
  int value = 0;
  int min = 0, max = 0, smallChange = 1, largeChange = 1;
  int interval = 0;
  forms::MousePointer mousePointer = forms::MousePointer::standard;
  Color maskColor = forms::kSystemButtonFace;
  Varies varies = Varies::nothing;
};

constexpr std::string_view kPresetEntries[] = {"RC=0,05", "RC=0,1", "RC=0,2", "RC=0,4", "RC=0,8"};
constexpr std::string_view kSpeedEntries[] = {"10", "15", "20", "25"};
constexpr std::string_view kSeaStateEntries[] = {"1", "2", "3", "4", "5"};
constexpr std::string_view kPropagationEntries[] = {"Sfer.", "Sf/C"};

constexpr ControlKind kFrame = ControlKind::frame;
constexpr ControlKind kLabel = ControlKind::label;
constexpr ControlKind kLine = ControlKind::line;
constexpr ControlKind kTimer = ControlKind::timer;
constexpr ControlKind kButton = ControlKind::commandButton;
constexpr ControlKind kCheck = ControlKind::checkBox;
constexpr ControlKind kList = ControlKind::comboBox;

// Containers first, then their children, in the order that is also the tab order.
constexpr ControlSpec kConsoleControls[] = {
    // Window: border strips, readout panel, control panel, base line and bearing scale.
    {.name = "Frame2", .kind = kFrame, .left = 0, .top = 0, .width = 600, .height = 8655},
    {.name = "Frame3", .kind = kFrame, .left = 11350, .top = 0, .width = 680, .height = 8655},
    {.name = "Frame4", .kind = kFrame, .left = 600, .top = 0, .width = 10755, .height = 1140},
    {.name = "Frame1",
     .kind = kFrame,
     .left = 600,
     .top = 5640,
     .width = 10755,
     .height = 3000,
     .font = kSans138,
     .backColor = forms::kLightGrey},
    {.name = "Line2",
     .kind = kLine,
     .x1 = 600,
     .y1 = 5200,
     .x2 = 11340,
     .y2 = 5200,
     .borderWidth = 3,
     .foreColor = forms::kSystemHighlightText},
    {.name = "Label4",
     .kind = kLabel,
     .font = kSans138,
     .backColor = forms::kDarkGrey,
     .foreColor = forms::kSystemHighlightText,
     .autoSize = true,
     .varies = Varies::scaleText},
    // Template of the scale's tick lines; name and x per configuration.
    {.kind = kLine,
     .y1 = 4900,
     .y2 = 5200,
     .borderWidth = 2,
     .foreColor = forms::kSystemWindowBackground,
     .varies = Varies::tickLines},

    // Timers of the left strip.
    {.name = "Timer1", .kind = kTimer, .container = "Frame2", .interval = 1000},
    {.name = "Timer2", .kind = kTimer, .container = "Frame2", .interval = 1},
    {.name = "Timer3", .kind = kTimer, .container = "Frame2", .interval = 100},
    {.name = "Timer4", .kind = kTimer, .container = "Frame2", .interval = 60000},

    // Readout panel.
    {.name = "Frame10",
     .kind = kFrame,
     .container = "Frame4",
     .caption = "S/N (dB)",
     .left = 120,
     .top = 200,
     .width = 1800,
     .height = 900,
     .font = kSans96Bold},
    {.name = "Label1",
     .kind = kLabel,
     .container = "Frame10",
     .caption = "   -4",
     .left = 200,
     .top = 370,
     .width = 1000,
     .height = 400,
     .font = kSans138Bold,
     .backColor = forms::kSystemHighlightText,
     .foreColor = forms::kBlack,
     .bordered = true},
    {.name = "Frame11",
     .kind = kFrame,
     .container = "Frame4",
     .caption = "RC (Sec.)",
     .left = 2520,
     .top = 200,
     .width = 1800,
     .height = 900,
     .font = kSans96Bold},
    {.name = "Label3",
     .kind = kLabel,
     .container = "Frame11",
     .caption = "   0,1",
     .left = 200,
     .top = 370,
     .width = 1000,
     .height = 400,
     .font = kSans138Bold,
     .backColor = forms::kSystemHighlightText,
     .bordered = true},
    {.name = "Frame12",
     .kind = kFrame,
     .container = "Frame4",
     .caption = "BRQ (gradi)",
     .left = 4800,
     .top = 200,
     .width = 1800,
     .height = 900,
     .font = kSans96Bold},
    {.name = "Label5",
     .kind = kLabel,
     .container = "Frame12",
     .caption = "  0",
     .font = kSans138Bold,
     .backColor = forms::kSystemHighlightText,
     .bordered = true,
     .varies = Varies::bearingReadout},
    {.name = "Frame8",
     .kind = kFrame,
     .container = "Frame4",
     .caption = " R.Stim. (Km)  R.Port.",
     .left = 7000,
     .top = 320,
     .width = 2055,
     .height = 615,
     .font = kSans78Bold},
    {.name = "Label7",
     .kind = kLabel,
     .container = "Frame8",
     .left = 195,
     .top = 240,
     .width = 735,
     .height = 300,
     .font = kSans78Bold,
     .backColor = forms::kWhite,
     .bordered = true},
    {.name = "Label9",
     .kind = kLabel,
     .container = "Frame8",
     .left = 1200,
     .top = 240,
     .width = 735,
     .height = 300,
     .font = kSans78Bold,
     .backColor = forms::kWhite,
     .bordered = true},
    {.name = "Frame9",
     .kind = kFrame,
     .container = "Frame4",
     .caption = "Tempo di Acc.",
     .left = 9360,
     .top = 320,
     .width = 1335,
     .height = 615,
     .font = kSans78Bold},
    {.name = "Label6",
     .kind = kLabel,
     .container = "Frame9",
     .left = 240,
     .top = 240,
     .width = 855,
     .height = 300,
     .backColor = forms::kWhite,
     .bordered = true},

    // Control panel.
    {.name = "Frame5",
     .kind = kFrame,
     .container = "Frame1",
     .caption = "Integra&zione",
     .left = 240,
     .top = 350,
     .width = 1455,
     .height = 730,
     .font = kSans96Bold},
    {.name = "Combo2",
     .kind = kList,
     .container = "Frame5",
     .left = 120,
     .top = 300,
     .width = 1215,
     .height = 360,
     .font = kSans96Bold,
     .backColor = forms::kWhite,
     .list = kPresetEntries},
    {.name = "Frame6",
     .kind = kFrame,
     .container = "Frame1",
     .caption = "Puntamento<>",
     .left = 3312,
     .top = 350,
     .width = 2720,
     .height = 730,
     .font = kSans96Bold},
    {.name = "HScroll1",
     .kind = ControlKind::hScrollBar,
     .container = "Frame6",
     .left = 120,
     .top = 300,
     .width = 2535,
     .height = 375,
     .min = 0,
     .max = kLastDisplayBeam,
     .smallChange = 1,
     .largeChange = 1,
     .mousePointer = forms::MousePointer::upArrow,
     .varies = Varies::pointing},
    {.name = "Frame7",
     .kind = kFrame,
     .container = "Frame1",
     .caption = "&Calcoli di portata",
     .left = 3240,
     .top = 1320,
     .width = 2775,
     .height = 1350,
     .font = kSans96Bold},
    {.name = "Combo1",
     .kind = kList,
     .container = "Frame7",
     .left = 100,
     .top = 300,
     .width = 735,
     .height = 315,
     .font = kSans78Bold,
     .list = kSpeedEntries},
    {.name = "Combo3",
     .kind = kList,
     .container = "Frame7",
     .left = 1000,
     .top = 300,
     .width = 735,
     .height = 315,
     .font = kSans78Bold,
     .list = kSeaStateEntries},
    {.name = "Combo4",
     .kind = kList,
     .container = "Frame7",
     .left = 1900,
     .top = 300,
     .width = 735,
     .height = 315,
     .font = kSans78Bold,
     .list = kPropagationEntries},
    {.name = "Label2",
     .kind = kLabel,
     .container = "Frame7",
     .caption = "Vb (Kn)       SS           Prop.",
     .left = 120,
     .top = 600,
     .width = 2535,
     .height = 255,
     .font = kSans78Bold},
    {.name = "Command1",
     .kind = kButton,
     .container = "Frame7",
     .caption = "Calcolo",
     .left = 100,
     .top = 900,
     .width = 1200,
     .height = 375,
     .font = kSans78Bold,
     .backColor = forms::kLightGrey,
     .graphical = true},
    {.name = "Check4",
     .kind = kCheck,
     .container = "Frame1",
     .caption = "&Simul.",
     .left = 240,
     .top = 1440,
     .width = 1215,
     .height = 615,
     .font = kSans78Bold,
     .backColor = forms::kLightGrey},
    {.name = "Command4",
     .kind = kButton,
     .container = "Frame1",
     .caption = "Riprist.  param.",
     .left = 1800,
     .top = 1440,
     .width = 1215,
     .height = 615,
     .font = kSans96Bold,
     .graphical = true},
    {.name = "Label8",
     .kind = kLabel,
     .container = "Frame1",
     .left = 240,
     .top = 2280,
     .height = 408,
     .font = kTimes156BoldItalic,
     .backColor = forms::kBlue,
     .foreColor = forms::kSystemHighlightText,
     .bordered = true,
     .autoSize = true,
     .varies = Varies::nameplate},
    {.name = "Check1",
     .kind = kCheck,
     .container = "Frame1",
     .caption = "&Ins. Aut.",
     .left = 6336,
     .top = 480,
     .width = 1215,
     .height = 615,
     .font = kSans96Bold,
     .backColor = forms::kLightGrey,
     .graphical = true},
    {.name = "Check2",
     .kind = kCheck,
     .container = "Frame1",
     .caption = "In&terp.",
     .left = 6360,
     .top = 1440,
     .width = 1215,
     .height = 615,
     .font = kSans96Bold,
     .backColor = forms::kLightGrey,
     .graphical = true},
    {.name = "Command7",
     .kind = kButton,
     .container = "Frame1",
     .caption = "G.&video         -",
     .left = 7848,
     .top = 480,
     .width = 1215,
     .height = 615,
     .backColor = forms::kLightGrey,
     .graphical = true},
    {.name = "Command14",
     .kind = kButton,
     .container = "Frame1",
     .caption = " &Puntam. Audio",
     .left = 7848,
     .top = 1440,
     .width = 1215,
     .height = 615,
     .font = kSans96Bold,
     .backColor = forms::kLightGrey,
     .graphical = true,
     .maskColor = forms::kWhite},
    {.name = "Command8",
     .kind = kButton,
     .container = "Frame1",
     .caption = "&G.video         +",
     .left = 9360,
     .top = 480,
     .width = 1215,
     .height = 615,
     .backColor = forms::kLightGrey,
     .graphical = true},
    {.name = "Check3",
     .kind = kCheck,
     .container = "Frame1",
     .caption = "&Fz",
     .left = 9360,
     .top = 1440,
     .width = 1215,
     .height = 615,
     .font = kSans96Bold,
     .graphical = true},
    {.name = "Command2",
     .kind = kButton,
     .container = "Frame1",
     .caption = "Fz +",
     .left = 9360,
     .top = 2160,
     .width = 1215,
     .height = 300,
     .font = kSans96Bold,
     .graphical = true},
    {.name = "Command3",
     .kind = kButton,
     .container = "Frame1",
     .caption = "Fz -",
     .left = 9360,
     .top = 2600,
     .width = 1215,
     .height = 300,
     .font = kSans96Bold,
     .graphical = true},

    // Bevelled box round the "&Simul." check box: light edges top and left, dark edges bottom and right.
    {.name = "Line7",
     .kind = kLine,
     .container = "Frame1",
     .x1 = 240,
     .y1 = 1410,
     .x2 = 1480,
     .y2 = 1410,
     .foreColor = forms::kDarkGrey},
    {.name = "Line8",
     .kind = kLine,
     .container = "Frame1",
     .x1 = 220,
     .y1 = 1420,
     .x2 = 220,
     .y2 = 2060,
     .foreColor = forms::kDarkGrey},
    {.name = "Line1",
     .kind = kLine,
     .container = "Frame1",
     .x1 = 240,
     .y1 = 2070,
     .x2 = 1480,
     .y2 = 2070,
     .foreColor = forms::kShadowGrey},
    {.name = "Line6",
     .kind = kLine,
     .container = "Frame1",
     .x1 = 1470,
     .y1 = 1410,
     .x2 = 1470,
     .y2 = 2070,
     .foreColor = forms::kShadowGrey},
};

struct Placement {
  double left, top, width, height;
};

struct TickLine {
  std::string_view name;
  double x;
};

// What the layout of one console window does differently from the others.
struct ConsoleDifferences {
  ArrayConfiguration configuration;
  Placement bearingReadout;  // Label5
  std::string_view nameplateCaption;
  double nameplateWidth;  // Label8
  Placement scaleText;    // Label4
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

forms::Control makeControl(const ControlSpec& row) {
  forms::Control c;
  c.name = row.name;
  c.kind = row.kind;
  c.container = row.container;
  c.caption = row.caption;
  c.left = row.left;
  c.top = row.top;
  c.width = row.width;
  c.height = row.height;
  c.x1 = row.x1;
  c.y1 = row.y1;
  c.x2 = row.x2;
  c.y2 = row.y2;
  c.borderWidth = row.borderWidth;
  c.font = {std::string(row.font.name), row.font.size, row.font.bold, row.font.italic};
  c.backColor = row.backColor.value_or(defaultBackColor(row.kind));
  c.foreColor = row.foreColor.value_or(defaultForeColor(row.kind));
  c.maskColor = row.maskColor;
  c.bordered = row.bordered;
  c.autoSize = row.autoSize;
  c.graphical = row.graphical;
  c.mousePointer = row.mousePointer;
  c.value = row.value;
  c.min = row.min;
  c.max = row.max;
  c.smallChange = row.smallChange;
  c.largeChange = row.largeChange;
  c.list.assign(row.list.begin(), row.list.end());
  c.listIndex = -1;
  c.interval = row.interval;
  return c;
}

void place(forms::Control& c, const Placement& p) {
  c.left = p.left;
  c.top = p.top;
  c.width = p.width;
  c.height = p.height;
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
          forms::Control line = c;
          line.name = tick.name;
          line.x1 = tick.x;
          line.x2 = tick.x;
          form.add(std::move(line));
        }
        continue;
    }
    form.add(std::move(c));
  }
}

}  // namespace vornal
