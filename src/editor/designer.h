// The editor as a level designer's tool: the live verdict in the text line, painting by Shift-drag,
// playing the design on the spot, undoing a save into a slot, and what a paste brought.
#pragma once

#include "app/game_state.h"

// A new visit to the editor: a blank board, about which the text line says nothing yet.
void startDesigning();
// The board changed: the text line goes back to the verdict, asked for this board.
void designBoardChanged();
// A cell or the frame size changed by the player's hand: as designBoardChanged, and the board
// no longer need be the code in the box.
void designBoardEdited();
// The board was edited since the code box last changed, and the box holds a whole code that
// is not the board's: Save would store that code, not the board.
bool boardDiffersFromCode();
// The text line says this (at most 47 characters) until the board next changes.
void sayInTextLine(const char* text);
// What a paste brought into the code box, which held `before` digits until then.
void reportPaste(int before);
// After a press with Shift held has turned a cell over, a drag with the left button and Shift
// held sets each cell it passes to the kind the pressed cell took. Without Shift a drag
// changes nothing but the cell under the press.
void armPainting(bool turnedCell);
void paintAlongDrag();
// The verdict of the latest request, P, Ctrl+Z and Ctrl+C: the designer's step of an Editor
// frame. True when P asks for the design to be played (ScreenChange::DesignTrial).
bool updateDesigner();
// The text line when no control's tooltip wins: the verdict or the last message, taking turns
// with the warning that the board differs from the code in the box; or nothing.
void designerTextLine(char* text, int capacity);

// Left Ctrl+C: the code of the board on screen onto the system clipboard; the code box stays
// as it is.
void copyBoardCode();

// Before the design is played on the play screen, with its intro, the path, the flip and the
// verdict: the board and the code box are kept, and trialRecord holds the design's code.
// Nothing the trial does is stored or saved.
void keepDesignForTrial();
// After the trial: the board and code box as they were, nothing left of the play's move.
void restoreDesignAfterTrial();

// The editor's save of the code box into custom slot s, kept for one undo.
void saveDesignIntoSlot(int slot);
// Ctrl+Z: the slot of the last save as it was before, the progress file saved again.
void undoSlotSave();
