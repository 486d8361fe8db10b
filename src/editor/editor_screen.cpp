#include "editor/editor_screen.h"

void drawEditorControls() {}
void showEditorTooltips() {}
