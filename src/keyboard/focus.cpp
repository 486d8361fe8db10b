// The focus on each screen: which controls it moves over, how the keys move and press it, and
// the mouse position it lends the logic.
#include "keyboard/focus.h"

#include "input/input.h"
#include "input/screen_rects.h"
#include "keyboard/shortcuts.h"

#include <climits>
#include <cstdlib>

const int MenuControlCount = 3;
const Rect MenuControls[MenuControlCount] = {PuzzleHit, DesignHit, PalToggleHit};
const int PanelControlCount = LevelsPerPage + 3;

struct EditorControl {
    const Rect& rect;
    bool needsFullCode; // Save and Make code into level exist only with all 30 digits
};

const EditorControl EditorControls[EditorControlCount] = {
    {ClearCodeButton, false}, {PasteCodeButton, false},  {SaveCodeButton, true},
    {CodeToLevelArrow, true}, {LevelToCodeArrow, false}, {NarrowerArrow, false},
    {WiderArrow, false},      {ShorterArrow, false},     {TallerArrow, false},
    {QuitButton, false},
};

FocusScreen focusScreenNow() {
    if (game.screenMode == ScreenMode::Menu) {
        return FocusScreen::MenuFocus;
    }
    if (game.panelOpen) {
        return FocusScreen::PanelFocus;
    }
    return game.screenMode == ScreenMode::Play ? FocusScreen::BoardFocus : FocusScreen::EditorFocus;
}

// Whether two rectangles share rows (across 0) or columns (across 1).
static bool sideBySide(const Rect& a, const Rect& b, bool rows) {
    return rows ? a.y < b.y + b.h && b.y < a.y + a.h : a.x < b.x + b.w && b.x < a.x + a.w;
}

int nearestControl(const Rect* controls, int count, int from, int dx, int dy) {
    // A control straight that way (sharing rows for left and right, columns for up and down)
    // comes before any off to the side; among the others, straight on counts twice as near.
    const int Aside = 1 << 20;
    Point at = centreOf(controls[from]);
    int nearest = from;
    int nearestScore = INT_MAX;
    for (int i = 0; i < count; i++) {
        Point to = centreOf(controls[i]);
        int along = (to.x - at.x) * dx + (to.y - at.y) * dy;
        int across = dx != 0 ? std::abs(to.y - at.y) : std::abs(to.x - at.x);
        int score = along + 2 * across;
        if (!sideBySide(controls[from], controls[i], dx != 0)) {
            score += Aside;
        }
        if (i != from && along > 0 && score < nearestScore) {
            nearest = i;
            nearestScore = score;
        }
    }
    return nearest;
}

static Rect panelControl(int index) {
    Point rest = {game.panelX, game.panelY};
    if (index < LevelsPerPage) {
        return atPanel(levelButtonOffset(index / PanelColumns, index % PanelColumns), rest);
    }
    if (index == PanelCloseControl) {
        return atPanel(CloseOffset, rest);
    }
    return atPanel(index == PanelCustomTabControl ? CustomTabOffset : GameTabOffset, rest);
}

// The editor saves only into custom slots: its panel has no game tab.
static int panelControlCount() {
    return game.screenMode == ScreenMode::Editor ? PanelControlCount - 1 : PanelControlCount;
}

static Rect cursorCell() {
    return {game.gridOriginX + CellSize * game.cursorX, game.gridOriginY + CellSize * game.cursorY,
            CellSize, CellSize};
}

Rect focusRect() {
    switch (game.focusScreen) {
    case FocusScreen::MenuFocus:
        return MenuControls[game.focusIndex];
    case FocusScreen::PanelFocus:
        return panelControl(game.focusIndex);
    case FocusScreen::EditorFocus:
        return game.focusIndex < 0 ? cursorCell() : EditorControls[game.focusIndex].rect;
    default:
        return cursorCell();
    }
}

bool gridCursorShown() {
    // A board smaller than the one before (the next level, a narrower frame) brings the cursor
    // into it at the next frame's input; until then it is not drawn off the board.
    bool onBoard = game.cursorX < game.gridWidth && game.cursorY < game.gridHeight;
    return game.focusShown && game.focusScreen == focusScreenNow() && onBoard &&
           (game.focusScreen == FocusScreen::BoardFocus ||
            (game.focusScreen == FocusScreen::EditorFocus && game.focusIndex < 0));
}

// A new screen on view: the focus hidden, on its first control. The panel starts on the
// button of the level being played.
static void enterFocusScreen(FocusScreen screen) {
    game.focusScreen = screen;
    game.focusShown = false;
    game.focusIndex = 0;
    game.cursorX = 1;
    game.cursorY = 1;
    if (screen == FocusScreen::EditorFocus) {
        game.focusIndex = -1;
    }
    if (screen == FocusScreen::PanelFocus && game.screenMode == ScreenMode::Play &&
        game.panelTab == game.currentPage && game.currentLevel >= 0 &&
        game.currentLevel < LevelsPerPage) {
        game.focusIndex = game.currentLevel;
    }
}

static int clampInto(int value, int size) {
    return value < 0 ? 0 : value > size - 1 ? size - 1 : value;
}

// An arrow key: the first shows the focus where it is, each further one moves it.
static void moveFocus(int dx, int dy) {
    if (game.focusScreen == FocusScreen::EditorFocus && game.focusIndex >= 0) {
        game.focusIndex = -1; // back to the board, the cursor where it was
        game.focusShown = true;
        return;
    }
    if (!game.focusShown) {
        game.focusShown = true;
        return;
    }
    if (game.focusScreen == FocusScreen::MenuFocus) {
        game.focusIndex = nearestControl(MenuControls, MenuControlCount, game.focusIndex, dx, dy);
    } else if (game.focusScreen == FocusScreen::PanelFocus) {
        Rect controls[PanelControlCount];
        for (int i = 0; i < PanelControlCount; i++) {
            controls[i] = panelControl(i);
        }
        game.focusIndex = nearestControl(controls, panelControlCount(), game.focusIndex, dx, dy);
    } else {
        game.cursorX = clampInto(game.cursorX + dx, game.gridWidth);
        game.cursorY = clampInto(game.cursorY + dy, game.gridHeight);
    }
}

static bool editorControlPresent(int index) {
    return !EditorControls[index].needsFullCode || game.codeLength == CodeDigits;
}

// Tab in the editor: the next control there is, round through the board (-1).
static void tabThroughEditor(int step) {
    int at = game.focusShown ? game.focusIndex : -1;
    for (int i = 0; i <= EditorControlCount; i++) {
        at += step;
        if (at >= EditorControlCount) {
            at = -1;
        } else if (at < -1) {
            at = EditorControlCount - 1;
        }
        if (at < 0 || editorControlPresent(at)) {
            break;
        }
    }
    game.focusIndex = at;
    game.focusShown = true;
}

// What this frame's keys press, as a left click at its centre; the last press of the frame wins.
struct FocusPress {
    bool pressed;
    Point at;
};

static void press(FocusPress* out, const Rect& rect) {
    out->pressed = true;
    out->at = centreOf(rect);
}

// Space and Enter press the focus once it shows. Space during an intro ends the intro, and
// Enter after a Complete plays on: those stay the shortcuts' (and so does a hidden focus).
static bool pressFocus(KeyAction action, FocusPress* out) {
    bool board = game.screenMode == ScreenMode::Play || game.screenMode == ScreenMode::Editor;
    if (action == KeyAction::SpacePress && board && game.introTimer < IntroDone) {
        return false;
    }
    if (action == KeyAction::EnterPress && game.focusScreen == FocusScreen::BoardFocus &&
        game.result == LevelResult::Complete) {
        return false;
    }
    if (!game.focusShown) {
        return false;
    }
    press(out, focusRect());
    return true;
}

// The play screen's buttons by their letters; not with left Ctrl held, which makes the
// editor's own keys.
static void pressLetter(KeyAction action, FocusPress* out) {
    if (inputDown(GameKey::KeyLeftCtrl)) {
        return;
    }
    bool board = game.focusScreen == FocusScreen::BoardFocus;
    bool pending = game.result == LevelResult::Pending;
    switch (action) {
    case KeyAction::FlipPath:
        if (game.screenMode == ScreenMode::Play) {
            game.commitRequested = true;
        }
        break;
    case KeyAction::CancelPath:
        if (board && pending) {
            press(out, CancelButton);
        }
        break;
    case KeyAction::ReplayLevel:
        if (board && !pending) {
            press(out, ReplayButton);
        }
        break;
    case KeyAction::ShowSolve:
        if (board && pending) {
            press(out, SolveButton);
        }
        break;
    case KeyAction::LevelPanel:
        if (board) {
            press(out, LevelsButton);
        } else if (game.focusScreen == FocusScreen::PanelFocus) {
            press(out, panelControl(PanelCloseControl));
        }
        break;
    case KeyAction::QuitScreen:
        if (board || game.focusScreen == FocusScreen::EditorFocus) {
            press(out, QuitButton);
        }
        break;
    default:
        break;
    }
}

// One key press; whether it is taken from the shortcuts.
static bool steerKey(GameKey sym, FocusPress* out) {
    KeyAction action = keyAction(sym);
    switch (action) {
    case KeyAction::FocusUp:
        moveFocus(0, -1);
        return true;
    case KeyAction::FocusDown:
        moveFocus(0, 1);
        return true;
    case KeyAction::FocusLeft:
        moveFocus(-1, 0);
        return true;
    case KeyAction::FocusRight:
        moveFocus(1, 0);
        return true;
    case KeyAction::FocusNext:
        if (game.focusScreen == FocusScreen::EditorFocus) {
            bool back = inputDown(GameKey::KeyLeftShift) || inputDown(GameKey::KeyRightShift);
            tabThroughEditor(back ? -1 : 1);
        } else if (game.focusScreen == FocusScreen::PanelFocus &&
                   game.screenMode == ScreenMode::Play) {
            press(out,
                  panelControl(game.panelTab == 0 ? PanelCustomTabControl : PanelGameTabControl));
        }
        return true;
    case KeyAction::SpacePress:
    case KeyAction::EnterPress:
        return pressFocus(action, out);
    default:
        pressLetter(action, out);
        return false;
    }
}

static void lendMouse(Point at) {
    game.mouseX = at.x;
    game.mouseY = at.y;
    game.pointerBorrowed = true;
}

void steerFocus() {
    FocusScreen screen = focusScreenNow();
    if (screen != game.focusScreen) {
        enterFocusScreen(screen);
    }
    game.cursorX = clampInto(game.cursorX, game.gridWidth);
    game.cursorY = clampInto(game.cursorY, game.gridHeight);

    FocusPress keyPress = {false, {0, 0}};
    int kept = game.keyPressesSteered;
    for (int i = game.keyPressesSteered; i < game.keyPressCount; i++) {
        GameKey sym = game.keyPresses[i];
        if (!steerKey(sym, &keyPress)) {
            game.keyPresses[kept++] = sym;
        }
    }
    game.keyPressCount = kept;
    game.keyPressesSteered = kept;

    if (keyPress.pressed) {
        lendMouse(keyPress.at);
        game.clickActive = true;
        game.leftPressed = true; // a press, refused on screen like a click when it is
    } else if (game.focusShown) {
        lendMouse(centreOf(focusRect()));
    } else if (game.pointerBorrowed) {
        game.mouseX = game.pointerX;
        game.mouseY = game.pointerY;
        game.pointerBorrowed = false;
    }
}
