// One line of glyph text, and the typewriter tooltip strip along the bottom of the window.
#pragma once

// Draws text from the font sheet with its first glyph's top-left corner at (x, y); characters
// '0'..'Z' are drawn, every character advances the pen by 7 pixels.
void drawText(int x, int y, const char* text, bool highlighted);
// The tooltip strip with the part of text revealed so far; a new text starts from nothing.
void showTooltip(const char* text);
