// The tutorial lines and the title screen's tooltip, typed out in the tooltip strip.
#include "render/text_line.h"

#include "app/game_state.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "render/text.h"

// One idea for each level of the first row, in the order they are needed; ';' draws a colon.
// At most 40 characters, so that a line fits the strip.
static const char* const tutorialLines[] = {
    "FLIP A PATH; ROWS OF ONE KIND CLEAR",
    "CLICK A CELL THEN DRAG A STRAIGHT RUN",
    "ONE FLIP A TRY; CANCEL CLEARS THE PATH",
    "FLIP ONLY WHAT SPOILS A ROW",
    "GO BACK OVER A RUN TO SHORTEN IT",
    "PATHS MAY RUN OVER THE DARK FRAME",
    "A PATH NEVER CROSSES ITSELF",
    "RIGHT CLICK FLIPS TOO",
    "THE FRAME JOINS CELLS FAR APART",
    "STUCK? PRESS H FOR A HINT",
};
const int TutorialLevels = (int)(sizeof tutorialLines / sizeof tutorialLines[0]);

const char* tutorialLineFor(int page, int index) {
    if (page != 0 || index < 0 || index >= TutorialLevels ||
        game.levels[0][index].state == LevelState::Solved) {
        return nullptr;
    }
    return tutorialLines[index];
}

void animateTutorialLine() {
    const char* line = tutorialLineFor(game.currentPage, game.currentLevel);
    if (game.screenMode == ScreenMode::Play && !game.panelOpen && game.introTimer == IntroDone &&
        line) {
        advanceTooltip(line);
    } else {
        hideTooltip();
    }
}

void drawTutorialLine() {
    drawTooltip();
}

// The strip starts right of the toggle, which stays clear, and the text a little after it.
const int PalStripX = 62, PalTooltipX = 66;

void animateMenuTooltip() {
    if (hitRect(PalToggleHit)) {
        advanceTooltip("PLAIN BLOCKS IN PLACE OF ANIMALS");
    } else {
        hideTooltip();
    }
}

void drawMenuTooltip() {
    drawTooltipAt(PalStripX, PalTooltipX);
}
