// Keys of our own and what each does on which screen.
#include "app/shortcuts.h"

#include "app/game_state.h"
#include "hint/hint.h"
#include "puzzle/grid.h"
#include "settings/settings.h"

int nextOpenLevel() {
    int after = game.currentPage == 0 ? game.currentLevel : -1;
    for (int step = 1; step <= LevelsPerPage; step++) {
        int index = ((after + step) % LevelsPerPage + LevelsPerPage) % LevelsPerPage;
        if (game.levels[0][index].state == Open) {
            return index;
        }
    }
    return -1;
}

// Enter after a Complete: straight on to the next level, the panel closed if it had opened.
static void startNextLevel() {
    int index = nextOpenLevel();
    if (index < 0) {
        return;
    }
    game.currentPage = 0;
    startLevel(index, game.levels[0][index].code);
    game.panelOpen = 0;
}

static void pressKey(int sym) {
    bool board = game.screenMode == Play || game.screenMode == Editor;
    switch (sym) {
    case KeyM:
        toggleMute();
        break;
    case KeySpace:
        if (board && game.introTimer < IntroDone) {
            game.introTimer = IntroDone;
        }
        break;
    case KeyH:
        if (game.screenMode == Play && game.panelOpen == 0 && game.introTimer == IntroDone) {
            pressHint();
        }
        break;
    case KeyReturn:
    case KeyPadEnter:
    case KeyN:
        // A design played from the editor leads to no next level: Quit goes back to it.
        if (game.screenMode == Play && game.result == 1 && game.currentPage != TrialPage) {
            startNextLevel();
        }
        break;
    default:
        break;
    }
}

void updateShortcuts() {
    for (int i = 0; i < game.keyPressCount; i++) {
        pressKey(game.keyPresses[i]);
    }
    game.keyPressCount = 0;
    if (game.screenMode == Play) {
        planHint();
    }
}
