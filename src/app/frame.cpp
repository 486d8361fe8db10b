// The frame: start-up of the core, the mode machine and the drawing order.
#include "app/frame.h"

#include "app/game_state.h"
#include "app/screen_change.h"
#include "audio/sound.h"
#include "editor/designer.h"
#include "editor/editor.h"
#include "editor/editor_screen.h"
#include "hint/hint.h"
#include "input/input.h"
#include "input/refuse.h"
#include "input/screen_rects.h"
#include "keyboard/focus.h"
#include "keyboard/shortcuts.h"
#include "menu/menu.h"
#include "menu/menu_screen.h"
#include "panel/panel.h"
#include "progress/level_table.h"
#include "progress/progress_file.h"
#include "puzzle/grid.h"
#include "puzzle/play.h"
#include "render/animation.h"
#include "render/corner_marks.h"
#include "render/draw_list.h"
#include "render/hint_ghost.h"
#include "render/play_screen.h"
#include "render/primitives.h"
#include "render/refusal.h"
#include "render/text_line.h"

// Quit, on the play screen or in the editor while the panel is closed: the menu, or the editor
// again when the play was a design's trial.
static bool quitClicked() {
    if (!clickedOn(QuitButton) || game.panelOpen) {
        return false;
    }
    changeScreen(game.designOnTrial ? ScreenChange::TrialToEditor : ScreenChange::ToMenu);
    return true;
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

static void runPlayLogic() {
    pollInput();
    updateTextEntry();
    if (!game.panelOpen && updatePlay()) {
        clearHint();
    }
    updatePanel();
    quitClicked();
}

static void runEditorLogic() {
    pollInput();
    updateTextEntry();
    updateEditor();
    toggleEditorCell();
    int slot = updatePanel();
    if (slot != NoSlotChosen) {
        saveDesignIntoSlot(slot);
    }
    if (!quitClicked() && updateDesigner()) {
        changeScreen(ScreenChange::DesignTrial);
    }
}

static void runMenuLogic() {
    pollInput();
    MenuChoice choice = menuHitTest();
    if (choice == MenuChoice::MenuPuzzle) {
        changeScreen(ScreenChange::MenuToPlay);
    } else if (choice == MenuChoice::MenuDesign) {
        changeScreen(ScreenChange::MenuToEditor);
    }
}

// The logic of the mode the frame starts in, and of that one only: a change of screen shows
// in the next frame's logic.
void runFrameLogic() {
    game.soundRequestCount = 0;
    switch (game.screenMode) {
    case ScreenMode::Play:
        runPlayLogic();
        break;
    case ScreenMode::Editor:
        runEditorLogic();
        break;
    case ScreenMode::Menu:
        runMenuLogic();
        break;
    }
    updateShortcuts();
}

// The steps follow the drawing order, each where its pictures are drawn.
void animateFrame() {
    animateRefusal();
    if (game.screenMode == ScreenMode::Menu) {
        animateMenu();
        animateMenuTooltip();
        return;
    }
    animatePlayScreen();
    if (game.screenMode == ScreenMode::Editor) {
        animateEditor();
    }
    animateIntro();
    if (game.screenMode == ScreenMode::Editor) {
        updateEditorTooltip();
    } else {
        animateTutorialLine();
    }
}

static void drawScreen() {
    clearScreen();
    if (game.screenMode == ScreenMode::Menu) {
        drawMenu();
        drawMenuTooltip();
        drawRefusal();
        drawCornerMarks();
        return;
    }
    drawPlayBackdrop();
    drawGrid();
    if (game.screenMode == ScreenMode::Play) {
        drawIntroDim();
    }
    drawDecorations();
    if (game.screenMode == ScreenMode::Play) {
        drawHintGhost();
    }
    drawPathOverlay();
    drawGridCursor();
    drawPlayButtons();
    drawResultBanner();
    if (game.screenMode == ScreenMode::Editor) {
        drawEditorControls();
    }
    drawPanel();
    drawIntroLayer();
    if (game.screenMode == ScreenMode::Editor) {
        showEditorTooltips();
    } else {
        drawTutorialLine();
    }
    drawRefusal();
    drawCornerMarks();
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
