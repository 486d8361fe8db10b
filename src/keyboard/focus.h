// Play without a mouse: a focus on every screen, shown as the hover highlight, and a cursor on
// the grid, drawn as a ring. A key that presses a control acts as a left click on it: for that
// frame the logic reads the control's centre as the mouse position and sees a click, so a key
// goes down the mouse's own path through the logic, held back wherever a click is.
#pragma once

#include "app/game_state.h"

// The editor's controls in Tab order after its board (focusIndex -1): Clear, Paste, Save, the
// code-to-level and level-to-code arrows, the four frame-size arrows, Quit.
const int EditorControlCount = 10;
// The panel's controls: its hundred level buttons by index, then these.
const int PanelCloseControl = LevelsPerPage, PanelCustomTabControl = LevelsPerPage + 1,
          PanelGameTabControl = LevelsPerPage + 2;

// The screen on view, as the focus sees it.
FocusScreen focusScreenNow();
// The focus's step of the input, right after the poll: the poll's key presses that move or
// press the focus act here (Space and Enter that press it are gone for the shortcuts), and
// while the focus shows the mouse position is its control's centre.
void steerFocus();
// The control nearest to control `from` in the direction (dx, dy) among `count` rectangles,
// by their centres; `from` when none lies that way.
int nearestControl(const Rect* controls, int count, int from, int dx, int dy);
// The rectangle of the focus on its screen.
Rect focusRect();
// Whether the grid cursor shows this frame (the board's focus, or the editor's on its board).
bool gridCursorShown();
