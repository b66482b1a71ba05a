// vornal_screenshot_check SHOT CONFIGURATION X Y WIDTH HEIGHT POINTED_BEAM
// Reads the beam display of a console from a screenshot of the whole screen, given where the console
// window's client area lies on it, and checks what a person sees: dark-green background above every drawn
// column, bright green above the pointed one only, yellow bars inside the configuration's sector and black
// ones outside it, the window's grey where the configuration draws no column. Prints what it found; exit 0
// when all of it holds, 1 otherwise, 2 for wrong arguments.
//
// The display's geometry and colours are written here again, from the console's description, so that this
// checks the program instead of repeating it.
#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr double kExtentWidth = 12030;  // twips covered by the console's layout
constexpr double kExtentHeight = 8655;
constexpr double kTwipsPerPixel = 15;

constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kBrightGreen = 0xFF00FF00;
constexpr QRgb kDarkGreen = 0xFF008000;
constexpr QRgb kWindowGrey = 0xFF808080;

struct Range {
  int first, last;
};

struct Display {
  std::string_view configuration;
  Range drawn;
  std::vector<Range> yellow;
};

const std::array<Display, 3> kDisplays = {{
    {"conformal", {0, 288}, {{96, 192}}},
    {"circular", {0, 288}, {{0, 288}}},
    {"illumination", {16, 272}, {{16, 30}, {84, 204}, {258, 272}}},
}};

bool inside(const std::vector<Range>& ranges, int beam) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [beam](Range r) { return beam >= r.first && beam <= r.last; });
}

std::string name(QRgb c) {
  switch (c | 0xFF000000u) {
    case kYellow:
      return "yellow";
    case kBlack:
      return "black";
    case kBrightGreen:
      return "bright green";
    case kDarkGreen:
      return "dark green";
    case kWindowGrey:
      return "grey";
    default:
      return QColor(c).name().toStdString();
  }
}

struct Geometry {
  double originX, originY, pixelsPerTwip;

  int x(double twips) const { return static_cast<int>(std::floor(originX + twips * pixelsPerTwip)); }
  int y(double twips) const { return static_cast<int>(std::floor(originY + twips * pixelsPerTwip)); }
  static double columnTwips(int beam) { return 692 + 36.5 * beam; }
  // The display beam whose column is nearest to screen column x.
  int beamAt(double x) const {
    return static_cast<int>(std::lround(((x - originX) / pixelsPerTwip - 692) / 36.5));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: %s SHOT CONFIGURATION X Y WIDTH HEIGHT POINTED_BEAM\n", argv[0]);
    return 2;
  }
  const QImage shot(QString::fromLocal8Bit(argv[1]));
  const std::string_view configuration = argv[2];
  const double left = std::atof(argv[3]), top = std::atof(argv[4]);
  const double width = std::atof(argv[5]), height = std::atof(argv[6]);
  const int pointed = std::atoi(argv[7]);
  const auto display = std::find_if(kDisplays.begin(), kDisplays.end(),
                                    [&](const Display& d) { return d.configuration == configuration; });
  if (shot.isNull() || display == kDisplays.end() || width <= 0 || height <= 0) {
    std::fprintf(stderr, "cannot read %s or no configuration %s\n", argv[1], argv[2]);
    return 2;
  }

  const double scale =
      std::min(width / (kExtentWidth / kTwipsPerPixel), height / (kExtentHeight / kTwipsPerPixel));
  const Geometry g{left + (width - kExtentWidth / kTwipsPerPixel * scale) / 2,
                   top + (height - kExtentHeight / kTwipsPerPixel * scale) / 2, scale / kTwipsPerPixel};

  // Between the readout panel's bottom (1140) and 1515 no bar ever reaches; 10 twips above the bars' bottom
  // every bar of more than a pixel shows.
  const int backgroundRow = g.y(1300);
  const int barRow = g.y(4790);

  int failures = 0;
  const auto fail = [&failures](const std::string& what) {
    if (++failures <= 20) std::printf("FAIL: %s\n", what.c_str());
  };
  int yellowIn = 0, beamsIn = 0, blackOut = 0, beamsOut = 0;
  for (int beam = 0; beam <= 288; ++beam) {
    const int x = g.x(Geometry::columnTwips(beam));
    const QRgb background = shot.pixel(x, backgroundRow) | 0xFF000000u;
    const QRgb bar = shot.pixel(x, barRow) | 0xFF000000u;
    const std::string at = "beam " + std::to_string(beam) + " (x " + std::to_string(x) + ")";
    if (beam < display->drawn.first || beam > display->drawn.last) {
      if (background != kWindowGrey || bar != kWindowGrey) fail(at + ": drawn although outside the display");
      continue;
    }
    const QRgb wantBackground = beam == pointed ? kBrightGreen : kDarkGreen;
    if (background != wantBackground)
      fail(at + ": background " + name(background) + ", want " + name(wantBackground));
    const bool yellow = inside(display->yellow, beam);
    const QRgb wantBar = yellow ? kYellow : kBlack;
    // A bar of less than a pixel leaves the background showing; any other colour is wrong.
    if (bar != wantBar && bar != wantBackground) fail(at + ": bar " + name(bar) + ", want " + name(wantBar));
    if (yellow) {
      ++beamsIn;
      yellowIn += bar == kYellow;
    } else {
      ++beamsOut;
      blackOut += bar == kBlack;
    }
  }
  if (yellowIn * 10 < beamsIn * 8)
    fail(std::to_string(yellowIn) + " of " + std::to_string(beamsIn) + " sector bars yellow");
  if (blackOut * 10 < beamsOut * 8)
    fail(std::to_string(blackOut) + " of " + std::to_string(beamsOut) + " other bars black");

  // Where the bright green is, read from the screen alone.
  int firstGreen = -1, lastGreen = -1;
  for (int x = g.x(0); x <= g.x(kExtentWidth); ++x) {
    if ((shot.pixel(x, backgroundRow) | 0xFF000000u) != kBrightGreen) continue;
    if (firstGreen < 0) firstGreen = x;
    lastGreen = x;
  }
  if (firstGreen < 0) {
    std::printf("no bright-green column\n");
    if (pointed >= display->drawn.first && pointed <= display->drawn.last)
      fail("the pointed column is not shown");
  } else {
    const int found = g.beamAt((firstGreen + lastGreen + 1) / 2.0);
    std::printf("bright-green column at x %d..%d: beam %d\n", firstGreen, lastGreen, found);
    if (found != pointed)
      fail("bright green at beam " + std::to_string(found) + ", want " + std::to_string(pointed));
    if (lastGreen - firstGreen > 36.5 * g.pixelsPerTwip) fail("bright green wider than one column");
  }
  std::printf("%s: %d of %d sector bars yellow, %d of %d others black, %d failures\n", argv[2], yellowIn,
              beamsIn, blackOut, beamsOut, failures);
  return failures == 0 ? 0 : 1;
}
