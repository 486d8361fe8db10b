// Drawing of the editor's own controls and its tooltips.
#pragma once

// The code box with its digits and blinking caret, the buttons, the big arrows and the frame
// size arrows with their digits; drawn every Editor frame, under the panel when it is open.
void drawEditorControls();
// The tooltip that the editor's logic chose for this frame, if any.
void showEditorTooltips();
