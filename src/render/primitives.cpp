// The drawing primitives shared by every screen.
#include "render/primitives.h"

#include "app/game_state.h"
#include "input/input.h"

int blitSheet(int sheet, int sx, int sy, int w, int h, int dx, int dy) {
    if (!game.platform.blit) {
        return 0;
    }
    return game.platform.blit(sheet, sx, sy, w, h, dx, dy);
}

void setSheetAlpha(int sheet, int alpha) {
    if (game.platform.setSheetAlpha) {
        game.platform.setSheetAlpha(sheet, alpha);
    }
}

void clearScreen() {
    if (game.platform.fillScreen) {
        game.platform.fillScreen();
    }
}

void darkenRect(int x, int y, int w, int h, int alpha) {
    if (alpha > 0 && game.platform.darkenRect) {
        game.platform.darkenRect(x, y, w, h, alpha);
    }
}

void drawButton(int row, int x, int y) {
    int column = hitRect(x, y, 45, 21) ? 45 : 0;
    blitSheet(ButtonSheet, column, 21 * row, 45, 21, x, y);
}

void drawBigDigit(int x, int y, int digit) {
    blitSheet(BigDigitSheet, 24 * digit, 0, 24, 32, x, y);
}

void drawSmallDigit(int x, int y, int digit, int highlighted) {
    blitSheet(FontSheet, 8 * digit, 11 * highlighted, 8, 11, x, y);
}
