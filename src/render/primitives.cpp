// The drawing primitives shared by every screen.
#include "render/primitives.h"

#include "app/game_state.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "render/draw_list.h"

// Turns named pictures, buttons and digits into sheet blits. Each picture helper unpacks a
// Picture's rectangle and ends in drawBlit, whose last argument is true only for
// drawPictureReported. Alpha, fill and darkening go to the draw list's own calls.
Result blitSheet(SheetId sheet, int sx, int sy, int w, int h, int dx, int dy) {
    return drawBlit(sheet, sx, sy, w, h, dx, dy, false);
}

Result drawPicture(const Picture& picture, Point at) {
    const Rect& r = picture.rect;
    return blitSheet(picture.sheet, r.x, r.y, r.w, r.h, at.x, at.y);
}

void drawPictureReported(const Picture& picture, Point at) {
    const Rect& r = picture.rect;
    drawBlit(picture.sheet, r.x, r.y, r.w, r.h, at.x, at.y, true);
}

Result drawPictureCut(const Picture& picture, int w, int h, Point at) {
    return blitSheet(picture.sheet, picture.rect.x, picture.rect.y, w, h, at.x, at.y);
}

void setSheetAlpha(SheetId sheet, int alpha) {
    drawSheetAlpha(sheet, alpha);
}

void clearScreen() {
    drawFill();
}

void darkenRect(const Rect& rect, int alpha) {
    if (alpha > 0) {
        drawDarken(rect.x, rect.y, rect.w, rect.h, alpha);
    }
}

// The enumerator's value is the index into both tables: ButtonSave is 6, so it takes the
// rectangles at row 126 of the sheet.
const Picture& buttonPicture(ButtonId button, bool highlighted) {
    return (highlighted ? ButtonHighlighted : ButtonNormal)[static_cast<int>(button)];
}

void drawButton(ButtonId button, int x, int y) {
    drawPicture(buttonPicture(button, hitRect(x, y, ButtonWidth, ButtonHeight)), {x, y});
}

void drawButton(ButtonId button, const Rect& rect) {
    drawButton(button, rect.x, rect.y);
}

// The digit indexes the table unchecked, so it must be 0 to 9; drawLevelNumber ensures this with %
// 10.
void drawBigDigit(int x, int y, int digit) {
    drawPicture(BigDigit[digit], {x, y});
}

void drawSmallDigit(int x, int y, int digit, bool highlighted) {
    drawPicture(highlighted ? FontGlyphHi[digit] : FontGlyph[digit], {x, y});
}
