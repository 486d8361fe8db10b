// The editor screen: frame-size arrows, cell toggling, the code box and its conversions.
#pragma once

#include "app/game_state.h"

// Whether the mouse lies strictly inside a control's rectangle.
bool mouseOver(const Rect& rect);
// Paste, the code box buttons, the two conversions and the frame size, once per Editor frame.
void updateEditor();
// The hover cell, and the press on an interior cell that turns its animal over.
void toggleEditorCell();
// Appends the digits of the clipboard's text to the code box, up to 30.
void pasteFromClipboard();
// The code box's 30 digits become the board on screen, without an intro.
void makeCodeIntoLevel();
// The caret's blink, once per Editor frame.
void animateEditor();
// Chooses the tooltip of the control under the mouse; none while the level panel is open.
void updateEditorTooltip();
