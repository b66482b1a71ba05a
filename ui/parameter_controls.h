// The integration presets, video gain and Fz controls and "Riprist.  param.".
#pragma once

namespace forms {
struct Control;
}

namespace vornal {

struct Console;

// Bounds that keep the stepped values finite and the video gain above 0.
inline constexpr float kMinVideoGain = 0.01f;
inline constexpr float kMaxVideoGain = 1.0e9f;
inline constexpr float kMaxFzLevel = 1.0e9f;

void Combo2_Click(Console& console);
void combo2_GotFocus(Console& console);
void Command8_click(Console& console);
void command7_click(Console& console);
void Command2_click(Console& console);
void Command3_click(Console& console);
void Check3_Click(Console& console);
void Command4_click(Console& console);
// The shared highlight of the buttons: cyan while pressed, light grey and the focus back on release.
void buttonMouseDown(Console& console, forms::Control& button);
void buttonRelease(Console& console, forms::Control& button);

}  // namespace vornal
