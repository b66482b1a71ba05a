// The integration presets, video gain and Fz controls and "Riprist.  param.".
#pragma once

namespace vornal {

struct Console;

// What one press of a video gain or Fz button divides or multiplies its value by.
inline constexpr double kVideoGainStep = 1.1;
inline constexpr double kFzStep = 1.05;

// Bounds that keep the stepped values finite and the video gain above 0.
inline constexpr float kMinVideoGain = 0.01f;
inline constexpr float kMaxVideoGain = 1.0e9f;
inline constexpr float kMaxFzLevel = 1.0e9f;
// Far above the values where dividing or multiplying by 1.05 rounds back to the same single: both Fz
// buttons always move a bias that is on.
inline constexpr float kMinFzLevel = 0.01f;

void Combo2_Click(Console& console);
void combo2_GotFocus(Console& console);
void Command8_click(Console& console);
void command7_click(Console& console);
void Command2_click(Console& console);
void Command3_click(Console& console);
void Check3_Click(Console& console);
void Command4_click(Console& console);
// The buttons' highlight: cyan while pressed; light grey and the focus back to the pointing on release.
void Command8_MouseDown(Console& console);
void Command8_MouseUp(Console& console);
void Command8_Keyup(Console& console);
void Command7_MouseDown(Console& console);
void Command7_MouseUp(Console& console);
void Command7_Keyup(Console& console);
void Command2_MouseDown(Console& console);
void Command2_MouseUp(Console& console);
void Command2_Keyup(Console& console);
void Command3_MouseDown(Console& console);
void Command3_MouseUp(Console& console);
void Command3_Keyup(Console& console);
void Command4_MouseDown(Console& console);
void Command4_MouseUp(Console& console);

}  // namespace vornal
