// Pointing: the scroll bar, its keys, a click on the display, and the audio pointing mark.
#pragma once

namespace vornal {

struct Console;

void HScroll1_GotFocus(Console& console);
void HScroll1_KeyDown(Console& console, int keyCode, int shift);
void HScroll1_Keyup(Console& console, int keyCode, int shift);
// A press on the bar's arrows or track, before the bar steps: without Ctrl held it ends the large step.
void HScroll1_MouseDown(Console& console, int shift);
void HScroll1_Change(Console& console);
void Form_Mousedown(Console& console, int button, int shift, double x, double y);
void command14_click(Console& console);

}  // namespace vornal
