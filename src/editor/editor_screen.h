// Drawing of the editor's own controls and its tooltips.
#pragma once

void drawEditorControls();
void showEditorTooltips();
