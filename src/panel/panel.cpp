// The level panel's logic: a drawer over the play screen with one page of the level table as
// ten rows of ten buttons. Its click rectangles stay where the panel rests; only the pictures
// drift to the right while it hides (panel_screen.cpp).
#include "panel/panel.h"

#include "app/game_state.h"
#include "input/input.h"
#include "input/refuse.h"
#include "input/screen_rects.h"
#include "progress/level_table.h"
#include "puzzle/grid.h"

void resetPanel() {
    game.panelOpen = false;
    game.panelSlide = PanelSlideSteps;
    game.panelX = PanelRest.x;
    game.panelY = PanelRest.y;
}

// A level button pressed: in the editor the slot to save into, given back; otherwise that level
// started, when it may be played, or the press refused on the button.
static int chooseLevel(int index, const Rect& button) {
    if (game.screenMode == ScreenMode::Editor) {
        game.panelOpen = false;
        return index;
    }
    const LevelRecord& record = game.levels[game.panelTab][index];
    if (record.state == LevelState::Open || record.state == LevelState::Solved) {
        game.currentPage = game.panelTab;
        startLevel(index, record.code);
        game.panelOpen = false;
    } else if (game.leftPressed) {
        refuseAt(button); // a locked level or a vacant slot; a drag passing over says nothing
    }
    return NoSlotChosen;
}

int updatePanel() {
    int chosen = NoSlotChosen;
    // The verdict of a completed level sets 128: the panel starts opening 126 frames later.
    if (game.panelAutoOpenDelay > 0) {
        game.panelAutoOpenDelay--;
        if (game.panelAutoOpenDelay == 1) {
            game.panelOpen = true;
        }
    }

    if (game.panelOpen && game.panelSlide > 0) {
        game.panelSlide--;
    } else if (!game.panelOpen && game.panelSlide < PanelSlideSteps) {
        game.panelSlide++;
    }

    if (clickedOn(LevelsButton) && !game.panelOpen && game.screenMode == ScreenMode::Play) {
        game.panelOpen = true;
    }

    Point rest = {game.panelX, game.panelY};
    // The editor saves only into custom slots, so it always shows the custom page.
    if (game.screenMode == ScreenMode::Editor) {
        game.panelTab = 1;
    } else if (game.clickActive && game.panelOpen) {
        if (hitRect(atPanel(GameTabOffset, rest))) {
            game.panelTab = 0;
        }
        if (hitRect(atPanel(CustomTabOffset, rest))) {
            game.panelTab = 1;
        }
    }

    for (int r = 0; r < PanelRows; r++) {
        for (int c = 0; c < PanelColumns; c++) {
            Rect button = atPanel(levelButtonOffset(r, c), rest);
            if (game.panelOpen && clickedOn(button)) {
                int slot = chooseLevel(PanelColumns * r + c, button);
                chosen = slot != NoSlotChosen ? slot : chosen;
            }
        }
    }

    if (clickedOn(atPanel(CloseOffset, rest)) && game.panelSlide == 0) {
        game.panelOpen = false;
    }
    return chosen;
}
