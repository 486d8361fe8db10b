// Keys of our own, beside the specified controls, in one table: the arrows, Tab, Enter and
// Space move and press the focus (keyboard/focus.h); letters press the play screen's buttons;
// H a hint, Enter or N the next level after a Complete, Space the end of the intro, M the
// sound off and on.
#pragma once

#include "input/keys.h"

// What a key press of our own does; which screen it acts on is up to the step that takes it.
enum class KeyAction {
    NoKeyAction = 0,
    FocusUp, // arrows: show the focus, then move it
    FocusDown,
    FocusLeft,
    FocusRight,
    FocusNext,   // Tab: the next control (Shift: the one before), or the panel's other tab
    SpacePress,  // ends an intro; otherwise presses the focus
    EnterPress,  // starts the next level after a Complete; otherwise presses the focus
    NextLevel,   // N: the next level after a Complete
    FlipPath,    // F: as the right button
    CancelPath,  // C: Cancel
    ReplayLevel, // R: Replay after a verdict
    ShowSolve,   // S: Solve where it is offered
    LevelPanel,  // L: the level panel open or closed
    QuitScreen,  // Q: Quit
    ShowHint,    // H
    ToggleMute   // M
};

// The action of a key; NoKeyAction for a key that has none of its own.
KeyAction keyAction(GameKey sym);
// Acts on the key presses the frame's events brought, once per frame after the mode's logic.
void updateShortcuts();
// The built-in level that Enter starts after a Complete: the first Open one after the level
// just played, in order and round again; -1 when every open level is solved.
int nextOpenLevel();
