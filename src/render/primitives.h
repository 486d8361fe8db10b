// Drawing through the platform: blits from the sheets, per-sheet alpha and the four primitives.
#pragma once

// Blits rectangle (sx, sy, w, h) of a sheet with its top-left corner at (dx, dy). Returns the
// blit's result, negative on failure; 0 when there is no platform to draw on.
int blitSheet(int sheet, int sx, int sy, int w, int h, int dx, int dy);
// Sets a sheet's one alpha value, 0 invisible .. 255 opaque.
void setSheetAlpha(int sheet, int alpha);
// The whole screen black.
void clearScreen();
// A button of the ButtonSheet, highlighted while the mouse is strictly inside it.
void drawButton(int row, int x, int y);
// A 24 x 32 digit.
void drawBigDigit(int x, int y, int digit);
// An 8 x 11 glyph of the font's digit cells (10 is the caret bar); highlighted selects white.
void drawSmallDigit(int x, int y, int digit, int highlighted);
