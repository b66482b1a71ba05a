/*
 * Builds the console window from one constant table of controls, and draws from the same rows the
 * tooltips, the key reference and the roles of the controls. buildConsoleLayout turns a row into a
 * forms::Control, gives it its tooltip, applies what the chosen configuration's profile changes
 * and adds it to the form. consoleHelpClaims walks the same rows through addClaims, which
 * toolTipOf also calls, so a tooltip and the key reference cannot word an action differently. The
 * table is constant and the functions keep nothing between calls; what varies comes from the
 * profile looked up at each call.
 */
#include "ui/console_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/operations.h"
#include "model/display_beams.h"
#include "model/integration_preset.h"
#include "model/profile.h"
#include "model/range_lists.h"
#include "ui/parameter_controls.h"

namespace vornal {
namespace {

using forms::Color;
using forms::ControlKind;

// makeControl copies these four values as they stand, so the empty name and size 0 of kDefaultFont
// reach the control's font unchanged.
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
  // The names are neutral because place() gives them their meaning from the control's kind: in
  // {600, 5200, 11340, 5200} for a line, c and d are the second end point; in {600, 0, 10755,
  // 1140} for a frame they are width and height.
  double a = 0, b = 0, c = 0, d = 0;
};

// Each style is a bit of its own, so that they combine; makeControl tests them one by one.
enum Style : std::uint8_t { kPlain = 0, kBordered = 1, kAutoSize = 2, kGraphical = 4 };

// The built-in | on these values gives an int, which does not convert back to Style, so a row
// could not pass kBordered | kAutoSize without this. The casts to unsigned keep the operator from
// calling itself; 1 | 2 gives 3, which the underlying byte can hold.
constexpr Style operator|(Style x, Style y) {
  return static_cast<Style>(static_cast<unsigned>(x) | static_cast<unsigned>(y));
}

// A row of the shared table whose values come, wholly or in part, from the configuration's differences.
enum class Varies : std::uint8_t { nothing, scaleText, bearingReadout, nameplate, pointing, tickLines };

// A control's name and its role: the short name that code comments and tests call it by. Both are needed.
struct Named {
  // With a constructor that has no default arguments, a row that leaves out the role does not
  // compile; a plain aggregate would accept it with an empty role.
  constexpr Named(std::string_view controlName, std::string_view controlRole)
      : name(controlName), role(controlRole) {}
  std::string_view name;
  std::string_view role;
};

// One control as the layout gives it, with all the operator is told about it. Colours left empty take the
// toolkit's default for the kind; a line's colour is its foreColor.
struct ControlSpec {
  // The helper functions below fill the members from here to list by position. Moving one of them,
  // or putting a new one between them, changes what those initialisers mean; a new member belongs
  // after list, with a default.
  Named named;
  ControlKind kind;
  // The name of the control this one sits in, empty for the window itself. Positions in box count
  // from that container.
  std::string_view container;
  std::string_view caption;
  // Left wholly or partly zero where the profile supplies the place, as for the bearing readout
  // and the nameplate's width.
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
  // Its accessible name where the caption does not say it, and its tooltip: what it does and its key.
  std::string_view accessibleName = {};
  // For a row with an effect this is just the beginning of the tooltip: toolTipOf appends the
  // actions and their keys.
  std::string_view toolTip = {};
  // An access key where the caption marks none (0: the caption's own); what a click, Space or the key
  // does, which its tooltip and the key reference say in the same words; and, for a frame, what its key
  // does in words of its own.
  char accessKey = 0;
  // With none, the row gives no claims and its tooltip stays as written.
  HelpEffect effect = HelpEffect::none;
  // Read in the default case of effectWords, so it has no influence on an effect that has a case
  // of its own there.
  std::string_view keyEffect = {};

  // Like the other modifiers, returns a changed copy, so that calls can be chained inside the
  // constant table. It sets both texts: an empty name says that the caption is name enough, an
  // empty tip that there is nothing to add.
  constexpr ControlSpec help(std::string_view name, std::string_view tip) const {
    ControlSpec row = *this;
    row.accessibleName = name;
    row.toolTip = tip;
    return row;
  }
  // Leaves accessKey at 0, so a letter marked in the caption stays the key.
  constexpr ControlSpec does(HelpEffect what) const {
    ControlSpec row = *this;
    row.effect = what;
    return row;
  }
  // For an effect whose wording depends on the control, such as moving the focus, where each frame
  // names its own list.
  constexpr ControlSpec does(HelpEffect what, std::string_view words) const {
    ControlSpec row = does(what);
    row.keyEffect = words;
    return row;
  }
  // For captions that mark no letter, such as "Fz +" with key A. The letter given here wins over
  // one in the caption, see accessKeyOfRow.
  constexpr ControlSpec key(char letter, HelpEffect what) const {
    ControlSpec row = does(what);
    row.accessKey = letter;
    return row;
  }
  // Marks the row for the switch in buildConsoleLayout, which overwrites the values that the
  // profile supplies.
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

// The foreground is left empty, so makeControl fills in the default colour for the kind.
constexpr ControlSpec frame(Named name, std::string_view in, std::string_view caption, Box at,
                            FontSpec font = {}, OptionalColor back = {}) {
  return {name, ControlKind::frame, in, caption, at, font, back, {}};
}
constexpr ControlSpec label(Named name, std::string_view in, std::string_view caption, Box at, FontSpec font,
                            OptionalColor back = {}, OptionalColor fore = {}, Style style = kPlain) {
  return {name, ControlKind::label, in, caption, at, font, back, fore, style};
}
// Every button of the console is graphical: a push button filled with its back colour.
constexpr ControlSpec button(Named name, std::string_view in, std::string_view caption, Box at, FontSpec font,
                             OptionalColor back) {
  return {name, ControlKind::commandButton, in, caption, at, font, back, {}, kGraphical};
}
// Style is a parameter here, unlike for buttons, because the simulation switch is a plain check
// box while the other switches are graphical.
constexpr ControlSpec check(Named name, std::string_view in, std::string_view caption, Box at, FontSpec font,
                            OptionalColor back, Style style) {
  return {name, ControlKind::checkBox, in, caption, at, font, back, {}, style};
}
// The row keeps a view of the entries and does not copy them, so they must live as long as the
// table.
constexpr ControlSpec list(Named name, std::string_view in, Box at, FontSpec font,
                           std::span<const std::string_view> entries, OptionalColor back = {}) {
  return {name, ControlKind::comboBox, in, {}, at, font, back, {}, kPlain, entries};
}
// The starting value is not part of the row: it comes from the profile, through varying(pointing).
constexpr ControlSpec scrollBar(Named name, std::string_view in, Box at, int max,
                                forms::MousePointer pointer) {
  ControlSpec row{name, ControlKind::hScrollBar, in, {}, at, {}, {}, {}};
  row.max = max;
  row.mousePointer = pointer;
  return row;
}
// The box holds two end points here, not a position and a size.
constexpr ControlSpec line(Named name, std::string_view in, Box ends, int width, Color colour) {
  ControlSpec row{name, ControlKind::line, in, {}, ends, {}, {}, colour};
  row.borderWidth = width;
  return row;
}
// A timer has no place on the window, so its box stays zero.
constexpr ControlSpec timer(Named name, std::string_view in, int interval) {
  ControlSpec row{name, ControlKind::timer, in, {}, {}, {}, {}, {}};
  row.interval = interval;
  return row;
}

// A list's entries are those of the table that gives their meaning.
template <typename Row, std::size_t N>
constexpr std::array<std::string_view, N> entriesOf(const std::array<Row, N>& rows) {
  // Entry i of the result is row i of the table, so a position in the list is also a position in
  // the table that gives its meaning. Works for any row type with a member named entry.
  std::array<std::string_view, N> entries{};
  for (std::size_t i = 0; i < N; ++i)
    entries[i] = rows[i].entry;
  return entries;
}

// Named constants rather than temporaries in the rows, because a row holds just a span: the arrays
// must have static storage for the constant table to refer to them.
constexpr auto kPresetEntries = entriesOf(kIntegrationPresets);
constexpr auto kSpeedEntries = entriesOf(kTargetSpeeds);
constexpr auto kSeaStateEntries = entriesOf(kSeaStates);
constexpr auto kPropagationEntries = entriesOf(kPropagationLaws);

using enum Varies;
using forms::kBlack, forms::kBlue, forms::kDarkGrey, forms::kLightGrey, forms::kShadowGrey, forms::kWhite;
constexpr Color kHighlight = forms::kSystemHighlightText;
constexpr Color kWindowBack = forms::kSystemWindowBackground;
constexpr auto kUpArrow = forms::MousePointer::upArrow;

// Containers first, then their children, in the order that is also the tab order. A row with an access key
// (its caption's or its own) gives the key reference its line too.
// clang-format off
constexpr ControlSpec kConsoleControls[] = {
    // Window: border strips, readout panel, control panel, base line and bearing scale.
    frame({"Frame2", "left strip"}, "", "", {0, 0, 600, 8655}),
    frame({"Frame3", "right strip"}, "", "", {11350, 0, 680, 8655}),
    frame({"Frame4", "readout panel"}, "", "", {600, 0, 10755, 1140})
        .help("Pannello delle letture", ""),
    frame({"Frame1", "control panel"}, "", "", {600, 5640, 10755, 3000}, kSans138, kLightGrey)
        .help("Pannello dei comandi", ""),
    line({"Line2", "base line"}, "", {600, 5200, 11340, 5200}, 3, kHighlight),
    label({"Label4", "bearing scale"}, "", "", {}, kSans138, kDarkGrey, kHighlight, kAutoSize)
        .varying(scaleText)
        .help("Scala dei rilevamenti", "Rilevamenti in gradi sotto il display dei fasci"),
    // The tick lines: their names and x per configuration.
    line({"", "bearing scale tick"}, "", {0, 4900, 0, 5200}, 2, kWindowBack).varying(tickLines),
    // Timers of the left strip.
    timer({"Timer1", "elapsed-time clock"}, "Frame2", 1000),
    timer({"Timer2", "processing tick"}, "Frame2", 1),
    timer({"Timer3", "spare timer"}, "Frame2", 100),
    timer({"Timer4", "range readouts' clearing"}, "Frame2", 60000),
    // Readout panel.
    frame({"Frame10", "S/N frame"}, "Frame4", "S/N (dB)", {120, 200, 1800, 900}, kSans96B),
    label({"Label1", "S/N readout"}, "Frame10", "   -4", {200, 370, 1000, 400}, kSans138B, kHighlight,
        kBlack, kBordered)
        .help("S/N (dB)", "Rapporto segnale/rumore del fascio puntato, in dB"),
    frame({"Frame11", "RC frame"}, "Frame4", "RC (Sec.)", {2520, 200, 1800, 900}, kSans96B),
    label({"Label3", "RC readout"}, "Frame11", "   0,1", {200, 370, 1000, 400}, kSans138B, kHighlight, {},
        kBordered)
        .help("RC (Sec.)", "Costante di tempo dell'integrazione, in secondi"),
    frame({"Frame12", "BRQ frame"}, "Frame4", "BRQ (gradi)", {4800, 200, 1800, 900}, kSans96B),
    label({"Label5", "BRQ readout"}, "Frame12", "  0", {}, kSans138B, kHighlight, {}, kBordered)
        .varying(bearingReadout)
        .help("BRQ (gradi)", "Rilevamento del fascio puntato, in gradi"),
    frame({"Frame8", "range readouts' frame"}, "Frame4", " R.Stim. (Km)  R.Port.", {7000, 320, 2055, 615},
        kSans78B)
        .help("R.Stim. (Km)  R.Port.", "Portata stimata e portata prevista, in km, dopo \"Calcolo\""),
    label({"Label7", "estimated range readout"}, "Frame8", "", {195, 240, 735, 300}, kSans78B, kWhite, {},
        kBordered)
        .help("R.Stim. (Km)", "Portata stimata, in km, dopo \"Calcolo\"; si svuota ogni minuto"),
    label({"Label9", "predicted range readout"}, "Frame8", "", {1200, 240, 735, 300}, kSans78B, kWhite,
        {}, kBordered)
        .help("R.Port. (Km)", "Portata prevista, in km, dopo \"Calcolo\"; si svuota ogni minuto"),
    frame({"Frame9", "elapsed-time frame"}, "Frame4", "Tempo di Acc.", {9360, 320, 1335, 615}, kSans78B),
    label({"Label6", "elapsed-time readout"}, "Frame9", "", {240, 240, 855, 300}, kDefaultFont, kWhite,
        {}, kBordered)
        .help("Tempo di Acc.", "Minuti trascorsi dall'apertura della console"),
    // Control panel.
    frame({"Frame5", "integration frame"}, "Frame1", "Integra&zione", {240, 350, 1455, 730}, kSans96B)
        .help("", "Costante di tempo dell'integrazione")
        .does(HelpEffect::focusToFirstList,
              "dà il fuoco alla lista \"Integrazione\"; con \"Simul.\" inserito la lista è spenta: Alt+Z non fa "
              "nulla e Su / Giù restano al puntamento"),
    list({"Combo2", "integration list"}, "Frame5", {120, 300, 1215, 360}, kSans96B, kPresetEntries, kWhite)
        .help("Integrazione",
              "Sceglie la costante di tempo dell'integrazione e i suoi parametri (Alt+Z, poi Su / Giù)"),
    frame({"Frame6", "pointing frame"}, "Frame1", "Puntamento<>", {3312, 350, 2720, 730}, kSans96B)
        .help("", "Si illumina quando la barra del puntamento prende il fuoco; si spegne quando lo prende una "
                  "lista"),
    scrollBar({"HScroll1", "pointing scroll bar"}, "Frame6", {120, 300, 2535, 375}, kLastDisplayBeam,
        kUpArrow).varying(pointing)
        .help("Puntamento", "Il fascio puntato sul display")
        .does(HelpEffect::beamStepped),
    frame({"Frame7", "range calculator"}, "Frame1", "&Calcoli di portata", {3240, 1320, 2775, 1350}, kSans96B)
        .help("", "Portata stimata e prevista per la velocità, lo stato del mare e la propagazione")
        .does(HelpEffect::focusToFirstList, "dà il fuoco alla prima lista, la velocità"),
    list({"Combo1", "speed list"}, "Frame7", {100, 300, 735, 315}, kSans78B, kSpeedEntries)
        .help("Vb (Kn)", "Velocità del bersaglio in nodi (Alt+C, poi Su / Giù)"),
    list({"Combo3", "sea-state list"}, "Frame7", {1000, 300, 735, 315}, kSans78B, kSeaStateEntries)
        .help("SS", "Stato del mare (Tab dalla velocità, poi Su / Giù)"),
    list({"Combo4", "propagation list"}, "Frame7", {1900, 300, 735, 315}, kSans78B, kPropagationEntries)
        .help("Prop.", "Legge di propagazione: sferica o sferica/cilindrica (Su / Giù)"),
    label({"Label2", "range lists' captions"}, "Frame7", "Vb (Kn)       SS           Prop.",
        {120, 600, 2535, 255}, kSans78B)
        .help("", "Velocità, stato del mare e propagazione delle tre liste sopra"),
    button({"Command1", "range button"}, "Frame7", "Calcolo", {100, 900, 1200, 375}, kSans78B, kLightGrey)
        .help("", "Calcolo delle portate")
        .key('L', HelpEffect::rangesComputed),
    check({"Check4", "simulation switch"}, "Frame1", "&Simul.", {240, 1440, 1215, 615}, kSans78B,
        kLightGrey, kPlain)
        .help("", "Simulazione")
        .does(HelpEffect::simulationSwitched),
    button({"Command4", "restore button"}, "Frame1", "Riprist.  param.", {1800, 1440, 1215, 615},
        kSans96B, {})
        .help("", "Ripristino dei parametri")
        .key('R', HelpEffect::parametersRestored),
    label({"Label8", "nameplate"}, "Frame1", "", {240, 2280, 0, 408}, kTimes156BI, kBlue, kHighlight,
        kBordered | kAutoSize)
        .varying(nameplate)
        .help("", "Targa della console"),
    check({"Check1", "tracking switch"}, "Frame1", "&Ins. Aut.", {6336, 480, 1215, 615}, kSans96B,
        kLightGrey, kGraphical)
        .help("", "Inseguimento automatico")
        .does(HelpEffect::trackingSwitched),
    check({"Check2", "interpolation switch"}, "Frame1", "In&terp.", {6360, 1440, 1215, 615}, kSans96B,
        kLightGrey, kGraphical)
        .help("", "Interpolazione")
        .does(HelpEffect::interpolationSwitched),
    button({"Command7", "video gain down"}, "Frame1", "G.&video         -", {7848, 480, 1215, 615},
        kDefaultFont, kLightGrey)
        .help("", "Guadagno video")
        .does(HelpEffect::videoGainMultiplied),
    button({"Command14", "audio pointing button"}, "Frame1", " &Puntam. Audio", {7848, 1440, 1215, 615},
        kSans96B, kLightGrey)
        .masked(kWhite)
        .help("", "Puntamento audio")
        .does(HelpEffect::audioPointingMarked),
    button({"Command8", "video gain up"}, "Frame1", "&G.video         +", {9360, 480, 1215, 615},
        kDefaultFont, kLightGrey)
        .help("", "Guadagno video")
        .does(HelpEffect::videoGainDivided),
    check({"Check3", "Fz switch"}, "Frame1", "&Fz", {9360, 1440, 1215, 615}, kSans96B, {}, kGraphical)
        .help("", "Bias Fz")
        .does(HelpEffect::fzSwitched),
    button({"Command2", "Fz up"}, "Frame1", "Fz +", {9360, 2160, 1215, 300}, kSans96B, {})
        .help("", "Bias Fz")
        .key('A', HelpEffect::fzBiasDivided),
    button({"Command3", "Fz down"}, "Frame1", "Fz -", {9360, 2600, 1215, 300}, kSans96B, {})
        .help("", "Bias Fz")
        .key('D', HelpEffect::fzBiasMultiplied),
    // Bevelled box round the "&Simul." check box: light edges top and left, dark edges bottom and right.
    line({"Line7", "Simul. box, top edge"}, "Frame1", {240, 1410, 1480, 1410}, 1, kDarkGrey),
    line({"Line8", "Simul. box, left edge"}, "Frame1", {220, 1420, 220, 2060}, 1, kDarkGrey),
    line({"Line1", "Simul. box, bottom edge"}, "Frame1", {240, 2070, 1480, 2070}, 1, kShadowGrey),
    line({"Line6", "Simul. box, right edge"}, "Frame1", {1470, 1410, 1470, 2070}, 1, kShadowGrey),
};
// clang-format on

// A figure as the operator reads it: one decimal at most, with a decimal comma.
std::string figure(double value) {
  // Works on whole tenths, so rounding happens once and a zero decimal can be dropped: 4.76
  // becomes 48 and "4,8", 5.0 becomes 50 and "5". Expects a value that is not negative, since
  // quotient and remainder are written separately.
  const long tenths = std::lround(value * 10);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "," + std::to_string(tenths % 10);
  return text;
}

// Takes a fraction, not a percentage: 0.05 gives "5 %".
std::string percent(double fraction) {
  return figure(fraction * 100) + " %";
}

// A factor with two decimals at most: "1,05", "1,1".
std::string factor(double value) {
  // Rounding matters because a product such as 1.15 * 100 falls just below 115 in binary and would
  // be cut to 114. The ",0" keeps the leading zero of a small remainder: 105 gives "1" + ",0" +
  // "5".
  const long hundredths = std::lround(value * 100);
  std::string text = std::to_string(hundredths / 100) + (hundredths % 100 < 10 ? ",0" : ",") +
                     std::to_string(hundredths % 100);
  // Drops one zero at most: 1.1 goes from "1,10" to "1,1", and 2 from "2,00" to "2,0", so a factor
  // keeps at least one decimal.
  if (text.back() == '0') text.pop_back();
  return text;
}

// The sign goes into the direction and the magnitude is written apart from it: -1 gives "un fascio
// a sinistra (valore -1)", 4 gives "4 fasci a destra (valore +4)".
std::string beamsWords(int step) {
  const int beams = step < 0 ? -step : step;
  std::string words = beams == 1 ? std::string("un fascio") : std::to_string(beams) + " fasci";
  words += step < 0 ? " a sinistra (valore -" : " a destra (valore +";
  return words + std::to_string(beams) + ")";
}

// What a click, Space or the access key on the row's control does, in the console of that profile.
std::string effectWords(const ControlSpec& row, const ConfigurationProfile& profile) {
  // Steps and presets are read from the constants and the profile, so the words follow when those
  // change. A button or check box given an effect without a case here gets its keyEffect, which is
  // empty unless the row sets it.
  switch (row.effect) {
    case HelpEffect::videoGainDivided:
      return "divide il guadagno video per " + factor(kVideoGainStep) + ": display più forte";
    case HelpEffect::videoGainMultiplied:
      return "moltiplica il guadagno video per " + factor(kVideoGainStep) + ": display più debole";
    case HelpEffect::fzBiasDivided:
      // Dividing and multiplying by the same step are different percentages, hence the two
      // formulas: with a step of 1.05, dividing takes away 1 - 1 / 1.05, shown as "4,8 %", while
      // multiplying adds "5 %".
      return "riduce il bias Fz del " + percent(1 - 1 / kFzStep) + " (lo divide per " + factor(kFzStep) +
             "): display più forte; escluso resta 0";
    case HelpEffect::fzBiasMultiplied:
      return "aumenta il bias Fz del " + percent(kFzStep - 1) + " (lo moltiplica per " + factor(kFzStep) +
             "): display più debole; escluso resta 0";
    case HelpEffect::fzSwitched:
      return "esclude il bias Fz (0) / lo reinserisce al valore della costante di tempo";
    case HelpEffect::simulationSwitched:
      return "inserisce / esclude i bersagli simulati al posto del rumore";
    case HelpEffect::trackingSwitched:
      return "inserisce / esclude l'inseguimento automatico del fascio più forte vicino al puntamento";
    case HelpEffect::interpolationSwitched:
      return "inserisce / esclude l'interpolazione dei fasci sul display";
    case HelpEffect::parametersRestored:
      // startupPreset is used as an index without a check, so the profile must hold a valid
      // position in kIntegrationPresets.
      return "torna a " + std::string(kIntegrationPresets[profile.startupPreset].entry) +
             " con il suo guadagno video e il suo bias Fz, e reinserisce Fz";
    case HelpEffect::rangesComputed:
      return "calcola la portata stimata e la portata prevista";
    case HelpEffect::audioPointingMarked:
      return "allinea il puntamento audio: il pulsante resta ciano finché il puntamento non passa a un "
             "altro gruppo di 4 fasci";
    default:
      return std::string(row.keyEffect);
  }
}

// Chosen by the same flag as the effect of the display click claim in addClaims, so words and
// effect agree.
std::string displayClickWords(const ConfigurationProfile& profile) {
  return profile.displayClickPoints
             ? "un clic sul display punta il fascio sotto il clic; fuori dal settore, il fascio del suo bordo"
             : "un clic sul display non punta, in questa console";
}

// The row's own letter comes first, then the one marked in the caption; callers take 0 to mean
// that there is no key.
char accessKeyOfRow(const ControlSpec& row) {
  return row.accessKey != 0 ? row.accessKey : forms::accessKeyOf(row.caption);
}

// Appends the row's claims and leaves earlier ones in place. The order within a row is a contract
// with toolTipOf, which picks claims by position. Kinds without a case, such as labels, lists and
// timers, add nothing.
void addClaims(std::vector<HelpClaim>& claims, const ControlSpec& row, const ConfigurationProfile& profile) {
  const std::string_view name = row.named.name;
  const char key = accessKeyOfRow(row);
  switch (row.kind) {
    case ControlKind::commandButton:
    case ControlKind::checkBox: {
      // Click, Space and the access key do the same thing on these kinds, so they share one text.
      const std::string words = effectWords(row, profile);
      claims.push_back({name, HelpAction::click, row.effect, 0, 0, words});
      claims.push_back({name, HelpAction::space, row.effect, 0, 0, words});
      if (key != 0) claims.push_back({name, HelpAction::accessKey, row.effect, 0, key, words});
      break;
    }
    case ControlKind::frame:
      // A frame can be reached by its key alone; without one there is nothing to claim.
      if (key != 0)
        claims.push_back({name, HelpAction::accessKey, row.effect, 0, key, effectWords(row, profile)});
      break;
    case ControlKind::hScrollBar: {
      // These become claims 0 to 3 of the row: left, right, Ctrl with left, Ctrl with right.
      // toolTipOf relies on these positions. A negative step moves to the left.
      const struct {
        HelpAction action;
        int step;
      } arrows[] = {{HelpAction::arrowLeft, -1},
                    {HelpAction::arrowRight, 1},
                    {HelpAction::ctrlArrowLeft, -kLargePointingStep},
                    {HelpAction::ctrlArrowRight, kLargePointingStep}};
      for (const auto& arrow : arrows)
        claims.push_back(
            {name, arrow.action, HelpEffect::beamStepped, arrow.step, 0, beamsWords(arrow.step)});
      // Claim 4 of the row, filed under the scroll bar's name though the click is on the display.
      // It is added even when clicks do not point, with the effect nothing, so that position 4
      // exists in every configuration.
      claims.push_back({name, HelpAction::displayClick,
                        profile.displayClickPoints ? HelpEffect::clickedBeamPointed : HelpEffect::nothing, 0,
                        0, displayClickWords(profile)});
      break;
    }
    default:
      break;
  }
}

// The tooltip: what the control is, then what each action does, in the words of the claims.
std::string toolTipOf(const ControlSpec& row, const ConfigurationProfile& profile) {
  // A fresh vector for this row alone, so that the positions used below count from the row's first
  // claim.
  std::vector<HelpClaim> claims;
  if (row.effect != HelpEffect::none) addClaims(claims, row, profile);
  std::string tip(row.toolTip);
  // Labels, lists and other rows without claims keep their written tooltip.
  if (claims.empty()) return tip;
  const char key = accessKeyOfRow(row);
  switch (row.kind) {
    case ControlKind::frame:
      return tip + " (Alt+" + key + ": " + claims.front().text + ")";
    case ControlKind::hScrollBar: {
      // Positions as addClaims pushes them: 0 and 1 for the single steps, 2 and 3 for the large
      // ones, 4 for the display click.
      tip += ". Sinistra / Su: " + claims[0].text + "; Destra / Giù: " + claims[1].text;
      tip += "; Ctrl con una freccia: " + claims[2].text + " / " + claims[3].text;
      return tip + "; " + claims[4].text;
    }
    default:
      // The first claim speaks for all, since they share their words. The range button gives
      // "Calcolo delle portate: calcola la portata stimata e la portata prevista (clic, Spazio o
      // Alt+L)".
      tip += ": " + claims.front().text + " (clic, Spazio";
      // The std::string is needed: adding a char to a bare literal would move the pointer instead
      // of appending the letter.
      if (key != 0) tip += std::string(" o Alt+") + key;
      return tip + ")";
  }
}

// Combo boxes take the window colours as fields for a choice; the other kinds take the button
// face.
Color defaultBackColor(ControlKind kind) {
  return kind == ControlKind::comboBox ? forms::kSystemWindowBackground : forms::kSystemButtonFace;
}

Color defaultForeColor(ControlKind kind) {
  return kind == ControlKind::comboBox ? forms::kSystemWindowText : forms::kSystemButtonText;
}

// For boxes that come from the profile. It sets position and size whatever the kind, so it does
// not suit a line, which is placed by its end points.
void place(forms::Control& c, const TwipBox& box) {
  c.left = box.left;
  c.top = box.top;
  c.width = box.width;
  c.height = box.height;
}

// Reads c.kind, which must therefore be set before the call. A line gets its end points and keeps
// its left, top, width and height untouched.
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

// Carries over what the row itself says; nothing here depends on the configuration, which
// buildConsoleLayout applies afterwards.
forms::Control makeControl(const ControlSpec& row) {
  forms::Control c;
  c.name = row.named.name;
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
  // No entry is selected in a newly made list.
  c.listIndex = -1;
  c.interval = row.interval;
  c.accessibleName = row.accessibleName;
  // The written part alone; buildConsoleLayout replaces it with the full text from toolTipOf.
  c.toolTip = row.toolTip;
  // The row's own letter, not the result of accessKeyOfRow: 0 leaves the caption's mark in force.
  c.accessKey = row.accessKey;
  return c;
}

// Splits at runs of white space, however long, so the blanks that pad a caption do not count; a
// blank caption gives no words.
std::vector<std::string> wordsOf(const std::string& caption) {
  std::istringstream in(caption);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// The scale's blanks put its captions over the ticks only in the font they were counted for: each caption
// is anchored at its tick instead, left to right.
void anchorScaleCaptions(forms::Control& scale, std::span<const TickLine> ticks) {
  // Call this after the scale has its final caption and left edge, since both are read here.
  std::vector<double> xs;
  for (const TickLine& tick : ticks)
    xs.push_back(tick.x);
  // Captions read from left to right, while the profile's ticks need not be listed in that order.
  std::sort(xs.begin(), xs.end());
  // Words and ticks are paired by position, which works only when there are as many of one as of
  // the other. Otherwise the caption stays as it is, laid out by its blanks.
  if (xs.empty() || wordsOf(scale.caption).size() != xs.size()) return;
  scale.captionAnchors.clear();
  // Tick positions are the window's, anchors count from the scale's own left edge: a tick at 1200
  // with the scale at 1000 gives 200.
  for (double x : xs)
    scale.captionAnchors.push_back(x - scale.left);
}

}  // namespace

// Sets the form's properties and adds the controls in table order. It removes nothing, so controls
// already on the form are not cleared by it.
void buildConsoleLayout(forms::Form& form, ArrayConfiguration configuration) {
  const ConfigurationProfile& profile = profileOf(configuration);
  const ConsoleLayoutProfile& differences = profile.layout;

  form.caption = profile.windowCaption;
  form.backColor = forms::kDarkGrey;
  form.left = 60;
  form.top = 348;
  // Not the size the table is laid out for, whose right strip ends at 11350 + 680 = 12030 twips;
  // the form is shown maximised.
  form.width = 4680;
  form.height = 3192;
  form.maximised = true;
  form.changed = true;

  for (const ControlSpec& row : kConsoleControls) {
    forms::Control c = makeControl(row);
    // Done before the switch, so that the tick lines copied from c there carry the tooltip too.
    c.toolTip = toolTipOf(row, profile);
    switch (row.varies) {
      case Varies::nothing:
        break;
      case Varies::scaleText:
        // Place and caption come first, because anchorScaleCaptions reads them both.
        place(c, differences.scaleText);
        c.caption = differences.scaleCaption;
        anchorScaleCaptions(c, differences.ticks);
        break;
      case Varies::bearingReadout:
        place(c, differences.bearingReadout);
        break;
      case Varies::nameplate:
        c.caption = differences.nameplateCaption;
        // Position and height stay those of the row, whose width is zero until this line.
        c.width = differences.nameplateWidth;
        break;
      case Varies::pointing:
        c.value = profile.scrollValueAtLoad;
        break;
      case Varies::tickLines:
        // One row serves as the pattern for a line per tick: the heights, width and colour are
        // shared, and both ends get the same x, which makes the line vertical.
        for (const TickLine& tick : differences.ticks) {
          forms::Control tickLine = c;
          tickLine.name = tick.name;
          tickLine.x1 = tick.x;
          tickLine.x2 = tick.x;
          form.add(std::move(tickLine));
        }
        // Goes on to the next row of the table. A break would reach the add below and put the
        // nameless pattern on the form as well.
        continue;
    }
    form.add(std::move(c));
  }
}

// The claims of the whole console in table order, under the same condition as in toolTipOf. They
// depend on the configuration through the startup preset and the display click.
std::vector<HelpClaim> consoleHelpClaims(ArrayConfiguration configuration) {
  const ConfigurationProfile& profile = profileOf(configuration);
  std::vector<HelpClaim> claims;
  for (const ControlSpec& row : kConsoleControls) {
    if (row.effect != HelpEffect::none) addClaims(claims, row, profile);
  }
  return claims;
}

// The view returned points into the constant table, so it stays valid for the whole run.
std::string_view roleOf(std::string_view control) {
  for (const ControlSpec& row : kConsoleControls) {
    if (row.named.name == control) return row.named.role;
    // Tick lines have no name in the table, so their names are looked up in the profiles. Every
    // configuration is searched because the caller does not say which one the name belongs to.
    if (row.varies != Varies::tickLines) continue;
    for (const ConfigurationProfile& profile : profiles()) {
      for (const TickLine& tick : profile.layout.ticks) {
        if (tick.name == control) return row.named.role;
      }
    }
  }
  // A name found neither in the table nor among the ticks gives an empty role.
  return {};
}

}  // namespace vornal
