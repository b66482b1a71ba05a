// Pointing: the scroll bar, its keys, a click on the display, and the audio pointing mark.
#pragma once

namespace vornal {

struct Console;

void HScroll1_GotFocus(Console& console);
void HScroll1_KeyDown(Console& console, int keyCode, int shift);
void HScroll1_Keyup(Console& console, int keyCode, int shift);
void HScroll1_Change(Console& console);
void Form_Mousedown(Console& console, int button, int shift, double x, double y);
void command14_click(Console& console);

// Almost every handler gives the keyboard focus back to the pointing scroll bar.
void focusPointing(Console& console);
// The pointing frame back to the button face, as the lists' focus handlers leave it.
void dimPointingFrame(Console& console);

}  // namespace vornal
