// Keys of our own and what each does on which screen.
#include "keyboard/shortcuts.h"

#include "app/game_state.h"
#include "hint/hint.h"
#include "puzzle/grid.h"
#include "settings/settings.h"

struct KeyBinding {
    GameKey sym;
    KeyAction action;
};

// Every key of our own. The others keep their own steps: digits, Backspace and left Ctrl+V the
// code box, Esc the end, F1 and F2 the frame rate, P and left Ctrl+Z the designer's.
const KeyBinding KeyBindings[] = {
    {GameKey::KeyUp, KeyAction::FocusUp},        {GameKey::KeyDown, KeyAction::FocusDown},
    {GameKey::KeyLeft, KeyAction::FocusLeft},    {GameKey::KeyRight, KeyAction::FocusRight},
    {GameKey::KeyTab, KeyAction::FocusNext},     {GameKey::KeySpace, KeyAction::SpacePress},
    {GameKey::KeyReturn, KeyAction::EnterPress}, {GameKey::KeyPadEnter, KeyAction::EnterPress},
    {GameKey::KeyN, KeyAction::NextLevel},       {GameKey::KeyF, KeyAction::FlipPath},
    {GameKey::KeyC, KeyAction::CancelPath},      {GameKey::KeyR, KeyAction::ReplayLevel},
    {GameKey::KeyS, KeyAction::ShowSolve},       {GameKey::KeyL, KeyAction::LevelPanel},
    {GameKey::KeyQ, KeyAction::QuitScreen},      {GameKey::KeyH, KeyAction::ShowHint},
    {GameKey::KeyM, KeyAction::ToggleMute},
};

KeyAction keyAction(GameKey sym) {
    for (const KeyBinding& binding : KeyBindings) {
        if (binding.sym == sym) {
            return binding.action;
        }
    }
    return KeyAction::NoKeyAction;
}

int nextOpenLevel() {
    int after = game.currentPage == 0 ? game.currentLevel : -1;
    for (int step = 1; step <= LevelsPerPage; step++) {
        int index = ((after + step) % LevelsPerPage + LevelsPerPage) % LevelsPerPage;
        if (game.levels[0][index].state == LevelState::Open) {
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
    game.panelOpen = false;
}

static void pressKey(GameKey sym) {
    bool board = game.screenMode == ScreenMode::Play || game.screenMode == ScreenMode::Editor;
    switch (keyAction(sym)) {
    case KeyAction::ToggleMute:
        toggleMute();
        break;
    case KeyAction::SpacePress:
        if (board && game.introTimer < IntroDone) {
            game.introTimer = IntroDone;
        }
        break;
    case KeyAction::ShowHint:
        if (game.screenMode == ScreenMode::Play && !game.panelOpen &&
            game.introTimer == IntroDone) {
            pressHint();
        }
        break;
    case KeyAction::EnterPress:
    case KeyAction::NextLevel:
        // A design played from the editor leads to no next level: Quit goes back to it.
        if (game.screenMode == ScreenMode::Play && game.result == LevelResult::Complete &&
            game.currentPage != TrialPage) {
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
    game.keyPressesSteered = 0;
    if (game.screenMode == ScreenMode::Play) {
        planHint();
    }
}
