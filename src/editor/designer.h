// The editor as a level designer's tool: the live verdict in the text line, painting by drag,
// playing the design on the spot, undoing a save into a slot, and what a paste brought.
#pragma once

#include "app/game_state.h"

// A new visit to the editor: a blank board, about which the text line says nothing yet.
void startDesigning();
// The board changed: the text line goes back to the verdict, asked for this board.
void designBoardChanged();
// The text line says this (at most 47 characters) until the board next changes.
void sayInTextLine(const char* text);
// What a paste brought into the code box, which held `before` digits until then.
void reportPaste(int before);
// After a press has turned a cell over (or not), a drag with the left button held sets each
// cell it passes to the kind the pressed cell took.
void armPainting(bool turnedCell);
void paintAlongDrag();
// The verdict of the latest request, P and Ctrl+Z: the designer's step of an Editor frame.
// True when P asks for the design to be played (ScreenChange::DesignTrial).
bool updateDesigner();
// The text line when no control's tooltip wins: the verdict or the last message, or nothing.
void designerTextLine(char* text, int capacity);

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
