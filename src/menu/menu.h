// The title screen: its two choices, the Pal Mode toggle and its drawing.
#pragma once

// Hit rectangles (x, y, w, h), the same for hovering and clicking. They sit 6 pixels inside the
// drawn buttons; the band between the two drawn buttons belongs to Design.
const int PuzzleHit[4] = {88, 140, 124, 33};
const int DesignHit[4] = {88, 173, 124, 33};
const int PalToggleHit[4] = {10, 297, 49, 10};

enum MenuChoice { MenuNothing = 0, MenuPuzzle = 1, MenuDesign = 2 };

// The menu's answer for this frame (a MenuChoice); a click on the toggle flips palMode.
int menuHitTest();
