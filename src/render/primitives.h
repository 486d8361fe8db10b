// Drawing through the platform: blits from the sheets, per-sheet alpha and the four primitives.
#pragma once

// Blits rectangle (sx, sy, w, h) of a sheet with its top-left corner at (dx, dy). Returns the
// blit's result, negative on failure; 0 when there is no platform to draw on.
int blitSheet(int sheet, int sx, int sy, int w, int h, int dx, int dy);
// Sets a sheet's one alpha value, 0 invisible .. 255 opaque.
void setSheetAlpha(int sheet, int alpha);
// The whole screen black.
void clearScreen();
// Darkens the screen inside (x, y, w, h) as black drawn over it at alpha (0..254) would; alpha 0
// leaves it as it is.
void darkenRect(int x, int y, int w, int h, int alpha);
// The row of a button on the ButtonSheet, labelled with the word painted on it. Rows 9 to 11
// hold the small buttons, 11 pixels high at the top of their row.
enum ButtonId {
    ButtonFlip = 0,
    ButtonCancel = 1,
    ButtonQuit = 2,
    ButtonPlay = 3,
    ButtonLevels = 4,
    ButtonClear = 5,
    ButtonSave = 6,
    ButtonSolve = 7,
    ButtonReplay = 8,
    ButtonCutSmall = 9,
    ButtonPasteSmall = 10,
    ButtonClearSmall = 11
};
// The button of a ButtonId row, highlighted while the mouse is strictly inside it.
void drawButton(int row, int x, int y);
// A 24 x 32 digit.
void drawBigDigit(int x, int y, int digit);
// An 8 x 11 glyph of the font's digit cells (10 is the caret bar); highlighted selects white.
void drawSmallDigit(int x, int y, int digit, int highlighted);
