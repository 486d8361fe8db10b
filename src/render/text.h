// One line of glyph text, and the typewriter tooltip strip along the bottom of the window.
#pragma once

// Draws text from the font sheet with its first glyph's top-left corner at (x, y); characters
// '0'..'Z' are drawn, every character advances the pen by 7 pixels.
void drawText(int x, int y, const char* text, bool highlighted);
// This frame's tooltip asks for text: a new text starts from nothing, the same one reveals one
// character more. Sets what drawTooltip shows in this frame.
void advanceTooltip(const char* text);
// No tooltip this frame; the reveal stays where it is.
void hideTooltip();
// The tooltip strip with the part of the text revealed, when a tooltip was asked for.
void drawTooltip();
// The same with the strip starting at stripX, its text at textX.
void drawTooltipAt(int stripX, int textX);
