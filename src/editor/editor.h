// The editor screen: frame-size arrows, cell toggling, the code box and its conversions.
#pragma once

// Control rectangles of the editor (x, y, w, h); none of them overlaps another.
const int ClearCodeButton[4] = {14, 2, 45, 13};
const int PasteCodeButton[4] = {65, 2, 45, 13};
const int SaveCodeButton[4] = {120, 10, 45, 21};
const int CodeToLevelArrow[4] = {20, 56, 25, 18};
const int LevelToCodeArrow[4] = {80, 56, 25, 18};
const int NarrowerArrow[4] = {258, 50, 10, 10};
const int WiderArrow[4] = {280, 50, 10, 10};
const int ShorterArrow[4] = {269, 68, 10, 10};
const int TallerArrow[4] = {269, 93, 10, 10};

// Whether the mouse lies strictly inside a control's rectangle.
bool mouseOver(const int rect[4]);
// Paste, the code box buttons, the two conversions and the frame size, once per Editor frame.
void updateEditor();
// The hover cell, and the press on an interior cell that turns its animal over.
void toggleEditorCell();
// Appends the digits of the clipboard's text to the code box, up to 30.
void pasteFromClipboard();
// The code box's 30 digits become the board on screen, without an intro.
void makeCodeIntoLevel();
