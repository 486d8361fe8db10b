// Play without a mouse: the focus on the title, the grid cursor, the letters of the play
// screen's buttons, the panel and the editor by keys, the mouse taking over again, and keys
// held back wherever a click is.
#include "core/recording_platform.h"
#include "input/screen_rects.h"
#include "keyboard/focus.h"
#include "keyboard/shortcuts.h"
#include "panel/panel.h"
#include "puzzle/grid.h"
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void pressKey(GameKey sym) {
    queueKeyDown(sym);
    queueKeyUp(sym);
    frame();
}

void pressKeys(GameKey sym, int times) {
    for (int i = 0; i < times; i++) {
        pressKey(sym);
    }
}

// Frames until the verdict, at most two seconds of them.
LevelResult verdict() {
    for (int i = 0; i < 120 && game.result == LevelResult::Pending; i++) {
        frame();
    }
    return game.result;
}

bool mouseAt(Point point) {
    return game.mouseX == point.x && game.mouseY == point.y;
}

Rect slotButton(int index) {
    return atPanel(levelButtonOffset(index / PanelColumns, index % PanelColumns), PanelRest);
}

} // namespace

TEST(Focus, NearestControlInEachDirection) {
    const Rect menu[] = {PuzzleHit, DesignHit, PalToggleHit};
    Rect panel[LevelsPerPage];
    for (int i = 0; i < LevelsPerPage; i++) {
        panel[i] = slotButton(i);
    }
    const Rect tabs[] = {atPanel(GameTabOffset, PanelRest), atPanel(CustomTabOffset, PanelRest),
                         atPanel(CloseOffset, PanelRest), slotButton(3)};
    struct Case {
        const char* name;
        const Rect* controls;
        int count, from, dx, dy, expected;
    };
    const Case cases[] = {
        {"Puzzle, down: Design", menu, 3, 0, 0, 1, 1},
        {"Design, down: Pal Mode", menu, 3, 1, 0, 1, 2},
        {"Pal Mode, down: nothing further", menu, 3, 2, 0, 1, 2},
        {"Pal Mode, up: Design", menu, 3, 2, 0, -1, 1},
        {"Design, up: Puzzle", menu, 3, 1, 0, -1, 0},
        {"Puzzle, up: nothing further", menu, 3, 0, 0, -1, 0},
        {"Puzzle, left: Pal Mode", menu, 3, 0, -1, 0, 2},
        {"a level, right: its neighbour, not the row below", panel, 100, 34, 1, 0, 35},
        {"a level, down: the one below", panel, 100, 34, 0, 1, 44},
        {"a level, up: the one above", panel, 100, 34, 0, -1, 24},
        {"a level, left: its neighbour", panel, 100, 34, -1, 0, 33},
        {"the last of a row, right: itself", panel, 100, 39, 1, 0, 39},
        {"the bottom row, down: itself", panel, 100, 95, 0, 1, 95},
        {"the game tab, right: the custom tab, not a level below", tabs, 4, 0, 1, 0, 1},
        {"the custom tab, right: the close button", tabs, 4, 1, 1, 0, 2},
        {"a level, up: the tab above it", tabs, 4, 3, 0, -1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearestControl(c.controls, c.count, c.from, c.dx, c.dy), c.expected) << c.name;
    }
}

TEST(Focus, TheTitleByKeysFocusFirstThenMoveThenPress) {
    freshGame();
    frame();
    EXPECT_FALSE(game.focusShown);
    pressKey(GameKey::KeyDown);
    EXPECT_TRUE(game.focusShown);
    EXPECT_EQ(game.focusIndex, 0) << "the first arrow moved the focus off Puzzle";
    EXPECT_TRUE(mouseAt(centreOf(PuzzleHit)));
    EXPECT_EQ(game.menuHoverPuzzle, 1) << "the focus is not shown as the hover highlight";
    pressKey(GameKey::KeyDown);
    EXPECT_EQ(game.focusIndex, 1);
    EXPECT_EQ(game.menuHoverDesign, 1);
    EXPECT_EQ(game.menuHoverPuzzle, 0);
    pressKey(GameKey::KeyDown);
    EXPECT_EQ(game.focusIndex, 2);
    EXPECT_STRNE(game.tooltipText, "") << "Pal Mode's tooltip is not shown";
    pressKey(GameKey::KeyReturn);
    EXPECT_EQ(game.palMode, 1);
    pressKey(GameKey::KeySpace);
    EXPECT_EQ(game.palMode, 0);
    pressKeys(GameKey::KeyUp, 2);
    EXPECT_EQ(game.focusIndex, 0);
    pressKey(GameKey::KeySpace);
    frame();
    EXPECT_EQ(game.screenMode, ScreenMode::Play);
    EXPECT_LT(game.introTimer, IntroDone) << "the Space that chose Puzzle also ended the intro";
    EXPECT_FALSE(game.focusShown) << "the play screen starts with its cursor hidden";
}

TEST(Focus, AHiddenFocusPressesNothing) {
    freshGame();
    frame();
    pressKey(GameKey::KeyReturn);
    pressKey(GameKey::KeySpace);
    EXPECT_EQ(game.screenMode, ScreenMode::Menu);
}

TEST(Focus, MovingTheMouseHidesTheFocusAndItsHighlight) {
    freshGame();
    queueMotion(20, 20);
    frame();
    pressKey(GameKey::KeyDown);
    ASSERT_EQ(game.menuHoverPuzzle, 1);
    queueMotion(21, 20);
    frame();
    EXPECT_FALSE(game.focusShown);
    EXPECT_TRUE(mouseAt({21, 20}));
    EXPECT_EQ(game.menuHoverPuzzle, 0) << "the highlight stayed where the focus was";

    // A press of the left button acts where the mouse is, not where the focus shows.
    pressKey(GameKey::KeyDown);
    ASSERT_TRUE(mouseAt(centreOf(PuzzleHit)));
    queueButton(1);
    frame();
    EXPECT_EQ(game.screenMode, ScreenMode::Menu);
    EXPECT_TRUE(mouseAt({21, 20}));
    EXPECT_FALSE(game.focusShown);

    // Without the focus, keys leave the mouse position alone.
    pressKey(GameKey::KeyM);
    EXPECT_TRUE(mouseAt({21, 20}));
}

TEST(Focus, LevelOneWonWithTheCursorSpaceAndF) {
    playFixtureLevel("ABA"); // a 5 x 3 grid, frame included
    pressKey(GameKey::KeyRight);
    EXPECT_TRUE(gridCursorShown());
    EXPECT_EQ(game.cursorX, 1) << "the first arrow moved the cursor";
    EXPECT_EQ(game.cursorY, 1);
    pressKey(GameKey::KeyRight);
    EXPECT_EQ(game.cursorX, 2);
    pressKey(GameKey::KeySpace);
    ASSERT_EQ(game.pathLength, 1);
    EXPECT_EQ(game.path[0].x, 2);
    EXPECT_EQ(game.path[0].y, 1);
    pressKey(GameKey::KeyF);
    EXPECT_EQ(game.committed, 1);
    EXPECT_EQ(verdict(), LevelResult::Complete);
    EXPECT_EQ(game.levels[0][0].state, LevelState::Solved);
    // With the cursor on the board, Enter after a Complete still plays on.
    ASSERT_TRUE(gridCursorShown());
    pressKey(GameKey::KeyReturn);
    EXPECT_EQ(game.currentLevel, 1);
    EXPECT_EQ(game.result, LevelResult::Pending);
}

// The ring's four sides drawn in the frame just run, on the cell at (x, y), after its animal.
static int ringSidesOn(int cellX, int cellY) {
    int x = game.gridOriginX + CellSize * cellX, y = game.gridOriginY + CellSize * cellY;
    const struct {
        const Picture& picture;
        int dx, dy;
    } sides[] = {
        {TileTrimTop, 0, 0}, {TileTrimBottom, 0, 20}, {TileTrimLeft, 0, 0}, {TileTrimRight, 20, 0}};
    int found = 0;
    bool animalDrawn = false;
    for (const RecordedBlit& blit : recording.blits) {
        animalDrawn = animalDrawn || (blit.sheet == SheetId::TileSheet && blit.dx == x &&
                                      blit.dy == y && blit.w == CellSize && blit.h == CellSize);
        for (const auto& side : sides) {
            const Rect& r = side.picture.rect;
            if (animalDrawn && blit.sheet == SheetId::TileSheet && blit.sx == r.x &&
                blit.sy == r.y && blit.w == r.w && blit.h == r.h && blit.dx == x + side.dx &&
                blit.dy == y + side.dy) {
                found++;
            }
        }
    }
    return found;
}

TEST(Focus, TheRingShowsOnlyWithTheCursorAndGoesWithTheMouse) {
    playFixtureLevel("ABA");
    recordBlits();
    queueMotion(5, 5); // a frame unlike the one before, drawn whole
    frame();
    ASSERT_FALSE(recording.blits.empty());
    EXPECT_EQ(ringSidesOn(1, 1), 0) << "a ring before any arrow key";
    recording.blits.clear();
    pressKey(GameKey::KeyLeft);
    EXPECT_EQ(ringSidesOn(1, 1), 4) << "no ring over the animal on (1, 1)";
    recording.blits.clear();
    pressKey(GameKey::KeyLeft);
    EXPECT_EQ(ringSidesOn(0, 1), 4) << "no ring on the frame cell";
    recording.blits.clear();
    queueMotion(6, 5);
    frame();
    ASSERT_FALSE(recording.blits.empty());
    EXPECT_EQ(ringSidesOn(0, 1), 0) << "the ring stayed when the mouse moved";
}

TEST(Focus, TheCursorCoversTheFrameAndStopsAtTheEdges) {
    playFixtureLevel("ABA");
    pressKey(GameKey::KeyUp); // shows it on (1, 1)
    pressKeys(GameKey::KeyLeft, 3);
    pressKeys(GameKey::KeyUp, 3);
    EXPECT_EQ(game.cursorX, 0);
    EXPECT_EQ(game.cursorY, 0);
    pressKey(GameKey::KeyReturn); // the path starts on a frame cell
    pressKeys(GameKey::KeyRight, 9);
    EXPECT_EQ(game.cursorX, 4);
    pressKey(GameKey::KeyReturn); // the straight run up to the cursor
    EXPECT_EQ(game.pathLength, 5);
    pressKeys(GameKey::KeyLeft, 2);
    pressKey(GameKey::KeySpace); // back over the run: shortened to the cursor
    EXPECT_EQ(game.pathLength, 3);
    pressKey(GameKey::KeyC);
    EXPECT_EQ(game.pathLength, 0) << "C did not cancel";
}

TEST(Focus, LettersPressThePlayScreensButtons) {
    playFixtureLevel("ABA");
    pressKey(GameKey::KeyDown);
    pressKey(GameKey::KeyRight);
    pressKey(GameKey::KeySpace);
    ASSERT_EQ(game.pathLength, 1);
    // Left Ctrl with a letter is the editor's: no button is pressed.
    queueKeyDown(GameKey::KeyLeftCtrl);
    pressKey(GameKey::KeyC);
    queueKeyUp(GameKey::KeyLeftCtrl);
    frame();
    EXPECT_EQ(game.pathLength, 1) << "Ctrl+C cancelled the path";

    pressKey(GameKey::KeyF);
    ASSERT_EQ(verdict(), LevelResult::Complete);
    pressKey(GameKey::KeyR);
    EXPECT_EQ(game.result, LevelResult::Pending) << "R did not replay";
    EXPECT_EQ(game.currentLevel, 0);
    pressKey(GameKey::KeySpace); // the intro of the replay ends
    EXPECT_EQ(game.introTimer, IntroDone);
    pressKey(GameKey::KeyS); // level 1 is solved: Solve loads its winning path
    EXPECT_EQ(game.pathLength, 1);
    pressKey(GameKey::KeyL);
    EXPECT_EQ(game.panelOpen, 1);
    frames(PanelSlideSteps);
    pressKey(GameKey::KeyL);
    EXPECT_EQ(game.panelOpen, 0);
    frames(PanelSlideSteps);
    pressKey(GameKey::KeyQ);
    EXPECT_EQ(game.screenMode, ScreenMode::Menu);
}

TEST(Focus, KeysAreHeldBackWhereAClickIs) {
    // During the intro: the cursor moves, but Enter on a cell starts no path, as a click.
    freshGame();
    click(PuzzleHit);
    frame();
    ASSERT_LT(game.introTimer, IntroDone);
    pressKey(GameKey::KeyRight);
    pressKey(GameKey::KeyRight);
    pressKey(GameKey::KeyReturn);
    EXPECT_EQ(game.pathLength, 0);
    EXPECT_LT(game.introTimer, IntroDone) << "Enter ended the intro";

    // While the flip runs a cell takes no key: no new path starts.
    pressKey(GameKey::KeySpace);
    pressKey(GameKey::KeySpace);
    ASSERT_EQ(game.pathLength, 1);
    pressKey(GameKey::KeyF);
    ASSERT_TRUE(anyCellFlipping());
    ASSERT_EQ(game.pathLength, 0);
    pressKey(GameKey::KeyLeft);
    pressKey(GameKey::KeySpace);
    EXPECT_EQ(game.pathLength, 0);

    // While the panel slides open its close button takes no key, as it takes no click.
    ASSERT_EQ(verdict(), LevelResult::Complete);
    pressKey(GameKey::KeyN);
    frames(120);
    pressKey(GameKey::KeyL);
    pressKey(GameKey::KeyL);
    EXPECT_EQ(game.panelOpen, 1) << "the panel closed while it slid";
}

TEST(Focus, ThePanelByKeysTabAndALevelOfTheCustomTab) {
    playFixtureLevel("ABA");
    pressKey(GameKey::KeyL);
    frames(PanelSlideSteps);
    pressKey(GameKey::KeyDown);
    EXPECT_EQ(game.focusIndex, 0) << "the focus does not start on the level being played";
    EXPECT_TRUE(mouseAt(centreOf(slotButton(0))));
    pressKey(GameKey::KeyTab);
    EXPECT_EQ(game.panelTab, 1);
    pressKey(GameKey::KeyRight);
    pressKey(GameKey::KeyLeft);
    EXPECT_EQ(game.focusIndex, 0);
    pressKey(GameKey::KeyUp);
    EXPECT_EQ(game.focusIndex, PanelGameTabControl);
    pressKey(GameKey::KeyRight);
    EXPECT_EQ(game.focusIndex, PanelCustomTabControl);
    pressKey(GameKey::KeyLeft);
    pressKey(GameKey::KeyDown); // the button most below the game tab
    EXPECT_EQ(game.focusIndex, 1);
    pressKey(GameKey::KeyLeft);
    pressKey(GameKey::KeyReturn);
    EXPECT_EQ(game.panelOpen, 0);
    EXPECT_EQ(game.currentPage, 1);
    EXPECT_EQ(game.currentLevel, 0);
    EXPECT_EQ(std::memcmp(game.levels[1][0].code, game.defaultCustomCode, CodeDigits), 0);
}

TEST(Focus, TheEditorTabOrderItsBoardAndASaveIntoASlot) {
    freshGame();
    click(DesignHit);
    ASSERT_EQ(game.screenMode, ScreenMode::Editor);
    // Without 30 digits there is no Save and no code-to-level arrow to stop on.
    const int order[] = {0, 1, 4, 5, 6, 7, 8, 9, -1, 0};
    for (int expected : order) {
        pressKey(GameKey::KeyTab);
        EXPECT_EQ(game.focusIndex, expected);
    }
    queueKeyDown(GameKey::KeyLeftShift);
    pressKey(GameKey::KeyTab);
    queueKeyUp(GameKey::KeyLeftShift);
    frame();
    EXPECT_EQ(game.focusIndex, -1) << "Shift+Tab did not go back";

    // The board: a frame cell does nothing, an interior cell turns over.
    pressKey(GameKey::KeyUp); // shows the cursor on (1, 1)
    pressKey(GameKey::KeyUp);
    CellKind frameKind = game.cells[1][0].kind;
    pressKey(GameKey::KeySpace);
    EXPECT_EQ(game.cells[1][0].kind, frameKind);
    pressKey(GameKey::KeyDown);
    CellKind kind = game.cells[1][1].kind;
    pressKey(GameKey::KeySpace);
    EXPECT_NE(game.cells[1][1].kind, kind);

    // The level into its code, then Save and a slot, all by keys.
    pressKeys(GameKey::KeyTab, 3); // Clear, Paste, Make level into code
    ASSERT_EQ(game.focusIndex, 4);
    EXPECT_STRNE(game.tooltipText, "") << "the focused control shows no tooltip";
    pressKey(GameKey::KeyReturn);
    ASSERT_EQ(game.codeLength, CodeDigits);
    char code[CodeDigits + 1] = {};
    for (int i = 0; i < CodeDigits; i++) {
        code[i] = (char)('0' + game.codeDigits[i]);
    }
    queueKeyDown(GameKey::KeyLeftShift);
    pressKeys(GameKey::KeyTab, 2); // back over Make code into level to Save, there now
    queueKeyUp(GameKey::KeyLeftShift);
    frame();
    ASSERT_EQ(game.focusIndex, 2);
    pressKey(GameKey::KeyReturn);
    ASSERT_EQ(game.panelOpen, 1);
    frames(PanelSlideSteps);
    pressKey(GameKey::KeyDown);
    pressKey(GameKey::KeyRight);
    pressKey(GameKey::KeySpace);
    EXPECT_EQ(game.panelOpen, 0);
    EXPECT_EQ(std::memcmp(game.levels[1][1].code, code, CodeDigits), 0);
    EXPECT_EQ(game.screenMode, ScreenMode::Editor);
}
