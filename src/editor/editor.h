// The editor screen: frame-size arrows, cell toggling, the code box and its conversions.
#pragma once

void updateEditor();
void toggleEditorCell();
void pasteFromClipboard();
void makeCodeIntoLevel();
