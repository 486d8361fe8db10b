#include "editor/editor.h"

void updateEditor() {}
void toggleEditorCell() {}
