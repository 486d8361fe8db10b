// The frame: start-up of the core, the mode machine and the drawing order.
#include "app/frame.h"

#include "app/focus.h"
#include "app/game_state.h"
#include "app/shortcuts.h"
#include "audio/sound.h"
#include "editor/designer.h"
#include "editor/editor.h"
#include "editor/editor_screen.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "menu/menu.h"
#include "menu/menu_screen.h"
#include "panel/panel.h"
#include "progress/level_table.h"
#include "progress/progress_file.h"
#include "puzzle/grid.h"
#include "puzzle/play.h"
#include "render/animation.h"
#include "render/draw_list.h"
#include "render/hint_ghost.h"
#include "render/play_screen.h"
#include "render/primitives.h"
#include "render/text_line.h"

void enterStartScreen() {
    game.pathLength = 0;
    game.screenMode = Menu;
    game.quitRequested = false;
}

void updateQuitButton() {
    if (clickedOn(QuitButton) && game.panelOpen == 0) {
        playSound(ByeBye);
        if (game.designOnTrial) {
            endDesignTrial();
        } else {
            game.screenMode = Menu;
        }
    }
}

// The frame's events, and the keys' focus. A right click commits the path in every mode (F on
// the play screen), while the panel is open and during the intro too; commitPath itself refuses
// a path already committed.
static void pollInput() {
    pollEvents();
    steerFocus();
    if (game.commitRequested && !anyCellFlipping()) {
        commitPath();
    }
}

static void enterPlay() {
    playSound(Start);
    startLevel(0, game.levels[0][0].code);
    game.currentPage = 0;
    game.screenMode = Play;
    resetPanel();
}

static void enterEditor() {
    playSound(Start);
    game.gridWidth = 4;
    game.gridHeight = 4;
    startLevel(EditorBlank, nullptr);
    game.codeLength = 0;
    game.screenMode = Editor;
    resetPanel();
    startDesigning();
}

void runFrameLogic() {
    game.soundRequestCount = 0;
    // Each test sees the mode left by the one before, so Quit's return to the menu runs the
    // menu's logic, with a second poll, in the same frame.
    if (game.screenMode == Play) {
        pollInput();
        updateTextEntry();
        if (game.panelOpen == 0) {
            updatePlay();
        }
        updatePanel();
        updateQuitButton();
    }
    if (game.screenMode == Editor) {
        pollInput();
        updateTextEntry();
        updateEditor();
        toggleEditorCell();
        updatePanel();
        updateQuitButton();
        updateDesigner();
    }
    if (game.screenMode == Menu) {
        pollInput();
        MenuChoice choice = menuHitTest();
        if (choice == MenuPuzzle) {
            enterPlay();
        } else if (choice == MenuDesign) {
            enterEditor();
        }
    }
    updateShortcuts();
}

// The steps follow the drawing order, each where its pictures are drawn.
void animateFrame() {
    if (game.screenMode == Menu) {
        animateMenu();
        animateMenuTooltip();
        return;
    }
    animatePlayScreen();
    if (game.screenMode == Editor) {
        animateEditor();
    }
    animateIntro();
    if (game.screenMode == Editor) {
        updateEditorTooltip();
    } else {
        animateTutorialLine();
    }
}

static void drawScreen() {
    clearScreen();
    if (game.screenMode == Menu) {
        drawMenu();
        drawMenuTooltip();
        return;
    }
    drawPlayBackdrop();
    drawGrid();
    if (game.screenMode == Play) {
        drawIntroDim();
    }
    drawDecorations();
    if (game.screenMode == Play) {
        drawHintGhost();
    }
    drawPathOverlay();
    drawGridCursor();
    drawPlayButtons();
    drawResultBanner();
    if (game.screenMode == Editor) {
        drawEditorControls();
    }
    drawPanel();
    drawIntroLayer();
    if (game.screenMode == Editor) {
        showEditorTooltips();
    } else {
        drawTutorialLine();
    }
}

// The frame's pictures, listed and then drawn as one (render/draw_list.h).
void drawFrame() {
    beginFrameDrawing();
    drawScreen();
    endFrameDrawing();
}

void stepFrame() {
    runFrameLogic();
    animateFrame();
    drawFrame();
    game.frameCount++;
}

// Frames are counted in whole milliseconds: 16 ms at full speed, 50 in slow motion.
const int FramesPerSecond = 60, SlowMotionFramesPerSecond = 20;

int framePeriod() {
    const int millisecondsPerSecond = 1000;
    return millisecondsPerSecond / (game.slowMotion ? SlowMotionFramesPerSecond : FramesPerSecond);
}
