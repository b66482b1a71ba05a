/*
 * Interpolates linearly between anchor colours to build, at compile time, two tables with one
 * colour for each level code. The anchors run dark to bright while the codes run strong to weak,
 * so the index is reversed on the way. The contrast version computes no colours of its own: it
 * picks entries of a full table, stretched over a narrower range of codes.
 */
#include "desktop/history_ramp.h"

#include <algorithm>

#include "forms/control.h"

namespace vornal::desktop {
namespace {

struct Rgb {
  double r, g, b;
};

// A perceptually uniform ramp, dark to bright, at 17 evenly spaced points; between them it is close enough
// to straight in sRGB that linear steps keep it uniform.
constexpr Rgb kUniformAnchors[] = {
    {0x44, 0x01, 0x54}, {0x48, 0x18, 0x6a}, {0x47, 0x2d, 0x7b}, {0x42, 0x40, 0x86}, {0x3b, 0x52, 0x8b},
    {0x33, 0x63, 0x8d}, {0x2c, 0x72, 0x8e}, {0x26, 0x82, 0x8e}, {0x21, 0x91, 0x8c}, {0x1f, 0xa0, 0x88},
    {0x28, 0xae, 0x80}, {0x3f, 0xbc, 0x73}, {0x5e, 0xc9, 0x62}, {0x84, 0xd4, 0x4b}, {0xad, 0xdc, 0x30},
    {0xd8, 0xe2, 0x19}, {0xfd, 0xe7, 0x25}};

constexpr Rgb rgbOf(forms::Color c) {
  // &H00BBGGRR.
  return {static_cast<double>(c & 0xFF), static_cast<double>((c >> 8) & 0xFF),
          static_cast<double>((c >> 16) & 0xFF)};
}

// Rounds to nearest only for values that are not negative, which channels between two anchors are.
constexpr int rounded(double v) {
  return static_cast<int>(v + 0.5);
}

// Code 0, the strongest level, takes the last anchor; the weakest code the first.
template <std::size_t N>
constexpr RampColours rampThrough(const Rgb (&anchors)[N]) {
  RampColours colours{};
  for (std::size_t code = 0; code < kRampCodes; ++code) {
    const double t = static_cast<double>(kRampCodes - 1 - code) / (kRampCodes - 1) * (N - 1);
    const auto low = static_cast<std::size_t>(t);
    // Code 0 lands exactly on the last anchor (t = 16 with 17 anchors), which has no next one, so
    // it blends with itself.
    const std::size_t high = low + 1 < N ? low + 1 : low;
    const double f = t - static_cast<double>(low);
    const Rgb& a = anchors[low];
    const Rgb& b = anchors[high];
    colours[code] =
        qRgb(rounded(a.r + (b.r - a.r) * f), rounded(a.g + (b.g - a.g) * f), rounded(a.b + (b.b - a.b) * f));
  }
  return colours;
}

constexpr Rgb kConsoleAnchors[] = {rgbOf(forms::kDarkGreen), rgbOf(forms::kYellow)};

constexpr RampColours kUniform = rampThrough(kUniformAnchors);
constexpr RampColours kConsole = rampThrough(kConsoleAnchors);

}  // namespace

const RampColours& rampColours(HistoryRamp ramp) {
  return ramp == HistoryRamp::uniform ? kUniform : kConsole;
}

RampColours contrastColours(HistoryRamp ramp, std::uint8_t strongCode, std::uint8_t weakCode) {
  const RampColours& full = rampColours(ramp);
  RampColours out{};
  // At least 1, so that equal or reversed codes neither divide by zero nor turn the clamp's bounds
  // round.
  const int span = std::max(1, weakCode - strongCode);
  for (std::size_t code = 0; code < kRampCodes; ++code) {
    const int from = std::clamp(static_cast<int>(code) - strongCode, 0, span);
    // Half the span rounds the division to nearest: with codes 40 to 60 and a weakest code of 219,
    // code 50 takes entry (10 * 219 + 10) / 20 = 110.
    out[code] = full[static_cast<std::size_t>((from * history::kWeakestCode + span / 2) / span)];
  }
  return out;
}

const char* rampName(HistoryRamp ramp) {
  return ramp == HistoryRamp::uniform ? "scala uniforme" : "colori del display";
}

}  // namespace vornal::desktop
