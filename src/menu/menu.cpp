// Main menu logic: which button a click chooses, and what the menu's pictures follow.
#include "menu/menu.h"

#include "app/game_state.h"
#include "audio/sound.h"
#include "input/input.h"
#include "input/screen_rects.h"

const int DriftStep = 2;     // counts per frame; four counts make one pixel
const int DriftPeriod = 128; // counts until the 32-pixel tile pattern repeats

MenuChoice menuHitTest() {
    if (!game.clickActive) {
        return MenuChoice::MenuNothing;
    }
    if (hitRect(PuzzleHit)) {
        return MenuChoice::MenuPuzzle;
    }
    if (hitRect(DesignHit)) {
        return MenuChoice::MenuDesign;
    }
    if (hitRect(PalToggleHit)) {
        game.palMode = !game.palMode;
    }
    return MenuChoice::MenuNothing;
}

// The latch follows the hover; the sound marks its rising edge.
static void hover(const Rect& rect, bool* latch) {
    if (hitRect(rect)) {
        if (!*latch) {
            playSound(SoundId::Select);
        }
        *latch = true;
    } else {
        *latch = false;
    }
}

void animateMenu() {
    game.menuScrollX += DriftStep;
    if (game.menuScrollX > DriftPeriod) {
        game.menuScrollX -= DriftPeriod;
    }
    game.menuScrollY += DriftStep;
    if (game.menuScrollY > DriftPeriod) {
        game.menuScrollY -= DriftPeriod;
    }
    hover(PuzzleHit, &game.menuHoverPuzzle);
    hover(DesignHit, &game.menuHoverDesign);
}
