// The level panel: a drawer over the play screen with one page of the level table as ten rows
// of ten buttons. Its click rectangles stay where the panel rests; only the pictures drift to
// the right, two pixels per slide step, while it hides.
#include "render/panel.h"

#include "app/game_state.h"
#include "input/input.h"
#include "progress/level_table.h"
#include "progress/progress_file.h"
#include "puzzle/grid.h"
#include "render/primitives.h"

const int SlideSteps = 16; // frames to open or to close

// UiSheet rows of the level button pictures, indexed by LevelState: a record holds one of the
// four, since the progress reader refuses any other.
const int LevelButtonPictureY[4] = {52, 62, 32, 42};

static bool clicked(int x, int y, int w, int h) {
    return game.clickActive && hitRect(x, y, w, h);
}

static void chooseLevel(int index) {
    if (game.screenMode == Editor) {
        saveCodeIntoSlot(index);
        saveProgress();
        game.panelOpen = 0;
        return;
    }
    const LevelRecord& record = game.levels[game.panelTab][index];
    if (record.state == Open || record.state == Solved) {
        game.currentPage = game.panelTab;
        startLevel(index, record.code);
        game.panelOpen = 0;
    }
}

void updatePanel() {
    // The verdict of a completed level sets 128: the panel starts opening 126 frames later.
    if (game.panelAutoOpenDelay > 0) {
        game.panelAutoOpenDelay--;
        if (game.panelAutoOpenDelay == 1) {
            game.panelOpen = 1;
        }
    }

    if (game.panelOpen == 1 && game.panelSlide > 0) {
        game.panelSlide--;
    } else if (game.panelOpen == 0 && game.panelSlide < SlideSteps) {
        game.panelSlide++;
    }

    if (clicked(LevelsButton[0], LevelsButton[1], LevelsButton[2], LevelsButton[3]) &&
        game.panelOpen == 0 && game.screenMode == Play) {
        game.panelOpen = 1;
    }

    // The editor saves only into custom slots, so it always shows the custom page.
    if (game.screenMode == Editor) {
        game.panelTab = 1;
    } else if (game.clickActive && game.panelOpen == 1) {
        if (hitRect(game.panelX + 5, game.panelY - 21, 45, 18)) {
            game.panelTab = 0;
        }
        if (hitRect(game.panelX + 50, game.panelY - 21, 45, 18)) {
            game.panelTab = 1;
        }
    }

    for (int r = 0; r < 10; r++) {
        for (int c = 0; c < 10; c++) {
            if (game.panelOpen == 1 &&
                clicked(game.panelX + 22 * c, game.panelY + 14 * r, 20, 10)) {
                chooseLevel(10 * r + c);
            }
        }
    }

    if (clicked(game.panelX + 205, game.panelY - 18, 15, 15) && game.panelSlide == 0) {
        game.panelOpen = 0;
    }
}

// The number of a playable level on its button; the digits turn white under the mouse. The
// hundredth has three digits 6 pixels apart, their outlines overlapping, so that the number
// stays inside its 20-pixel button.
static void drawLevelNumber(int n, int x, int y) {
    int highlighted = hitRect(x, y, 20, 10) ? 1 : 0;
    if (n <= 9) {
        drawSmallDigit(x + 6, y, n, highlighted);
    } else if (n <= 99) {
        drawSmallDigit(x + 2, y, n / 10, highlighted);
        drawSmallDigit(x + 10, y, n % 10, highlighted);
    } else {
        drawSmallDigit(x, y, 1, highlighted);
        drawSmallDigit(x + 6, y, 0, highlighted);
        drawSmallDigit(x + 12, y, 0, highlighted);
    }
}

void drawPanel() {
    setSheetAlpha(BackdropSheet, 8 * (SlideSteps - game.panelSlide));
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 3; c++) {
            blitSheet(BackdropSheet, 156, 250, 100, 100, 100 * c, 100 * r);
        }
    }
    setSheetAlpha(BackdropSheet, 255);

    bool editor = game.screenMode == Editor;
    if (game.panelOpen == 0 && !editor) {
        drawButton(ButtonLevels, LevelsButton[0], LevelsButton[1]);
    }

    int alpha = 255 - 16 * game.panelSlide;
    if (alpha < 0) {
        alpha = 0;
    }
    setSheetAlpha(FontSheet, alpha);
    setSheetAlpha(UiSheet, alpha);
    setSheetAlpha(PanelSheet, alpha);

    int x = game.panelX + 2 * game.panelSlide;
    int y = game.panelY;
    blitSheet(PanelSheet, 0, 0, 225, 147, x - 3, y - 5);
    blitSheet(PanelSheet, 0, 191, 15, 18, x + 205, y - 18);
    if (!editor) {
        if (game.panelTab == 0) {
            blitSheet(PanelSheet, 0, 147, 45, 18, x + 5, y - 21);
        } else {
            blitSheet(PanelSheet, 45, 147, 45, 16, x + 5, y - 21);
        }
    }
    if (game.panelTab == 1) {
        blitSheet(PanelSheet, 0, 169, 45, 18, x + 49, y - 21);
    } else {
        blitSheet(PanelSheet, 45, 169, 45, 16, x + 49, y - 21);
    }

    for (int r = 0; r < 10; r++) {
        for (int c = 0; c < 10; c++) {
            int index = 10 * r + c;
            int state = game.levels[game.panelTab][index].state;
            int bx = x + 22 * c;
            int by = y + 14 * r;
            blitSheet(UiSheet, 96, LevelButtonPictureY[state], 20, 10, bx, by);
            if (state == Open || state == Solved) {
                drawLevelNumber(index + 1, bx, by);
            }
        }
    }

    setSheetAlpha(UiSheet, 255);
    setSheetAlpha(FontSheet, 255);
    setSheetAlpha(PanelSheet, 255);
}
