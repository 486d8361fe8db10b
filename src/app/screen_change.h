// Every change from one screen to another, made by one routine with its sound and its resets.
// Only the frame's logic (app/frame.cpp) and a program's start-up ask for them; nothing else
// writes screenMode.
#pragma once

#include "app/game_state.h"

enum class ScreenChange {
    MenuToPlay,    // Puzzle on the menu: the first built-in level
    MenuToEditor,  // Design on the menu: a blank 4 x 4 board, the text line quiet
    ToMenu,        // Quit on the play screen or in the editor
    DesignTrial,   // P in the editor: the design played on the play screen
    TrialToEditor, // Quit while a design plays: the editor, its board and code box as they were
    CodeToEditor,  // a code from the command line or a link: the editor, the code made into the
                   // board as if typed into its box
};

// The title screen of a program's start, no sound.
void enterStartScreen();
// Makes the change; code is the 30-digit code of CodeToEditor, unused by the others.
void changeScreen(ScreenChange change, const char* code = nullptr);
