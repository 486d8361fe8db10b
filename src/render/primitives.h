// Drawing through the platform: blits from the sheets, per-sheet alpha and the four primitives.
#pragma once

#include "app/game_state.h"
#include "render/sheet_rects.h"

// Blits rectangle (sx, sy, w, h) of a sheet with its top-left corner at (dx, dy). Refused when
// the library fails the blit; Done, drawing nothing, when there is no platform to draw on.
// Inside drawFrame the blit is only listed (render/draw_list.h) and the answer is Done.
Result blitSheet(SheetId sheet, int sx, int sy, int w, int h, int dx, int dy);
// A named picture with its top-left corner at a window point.
Result drawPicture(const Picture& picture, Point at);
// A named picture whose refused blit is written to standard error ("BlitSurface error: " and
// the library's error); drawing goes on either way.
void drawPictureReported(const Picture& picture, Point at);
// The top-left w x h of a named picture, for a strip cut from a larger block.
Result drawPictureCut(const Picture& picture, int w, int h, Point at);
const int Opaque = 255;    // a sheet's alpha when it draws fully
const int HalfAlpha = 128; // the path and the tooltip strip

// Sets a sheet's one alpha value, 0 invisible .. 255 opaque.
void setSheetAlpha(SheetId sheet, int alpha);
// The whole screen black.
void clearScreen();
// Darkens the screen inside a rectangle as black drawn over it at alpha (0..254) would; alpha 0
// leaves it as it is.
void darkenRect(const Rect& rect, int alpha);
// The row of a button on the ButtonSheet, labelled with the word painted on it. Rows 9 to 11
// hold the small buttons, 11 pixels high at the top of their row.
enum class ButtonId {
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
// The picture of a button, plain or highlighted.
const Picture& buttonPicture(ButtonId button, bool highlighted);
// The button of a ButtonId row at (x, y), highlighted while the mouse is strictly inside the
// 45 x 21 button there.
void drawButton(ButtonId button, int x, int y);
// A button drawn at the corner of the rectangle that its hit test uses.
void drawButton(ButtonId button, const Rect& rect);
// A 24 x 32 digit.
void drawBigDigit(int x, int y, int digit);
// An 8 x 11 glyph of the font's digit cells (10 is the caret bar); highlighted selects white.
void drawSmallDigit(int x, int y, int digit, bool highlighted);
