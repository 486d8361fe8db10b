// Main menu logic: which button a click chooses.
#include "menu/menu.h"

#include "app/game_state.h"
#include "input/input.h"

int menuHitTest() {
    if (game.clickActive == 0) {
        return MenuNothing;
    }
    if (hitRect(PuzzleHit[0], PuzzleHit[1], PuzzleHit[2], PuzzleHit[3])) {
        return MenuPuzzle;
    }
    if (hitRect(DesignHit[0], DesignHit[1], DesignHit[2], DesignHit[3])) {
        return MenuDesign;
    }
    if (hitRect(PalToggleHit[0], PalToggleHit[1], PalToggleHit[2], PalToggleHit[3])) {
        game.palMode = 1 - game.palMode;
    }
    return MenuNothing;
}
