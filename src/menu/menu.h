// The title screen: its two choices, the Pal Mode toggle and its drawing.
#pragma once

enum MenuChoice { MenuNothing = 0, MenuPuzzle = 1, MenuDesign = 2 };

// The menu's answer for this frame (a MenuChoice); a click on the toggle flips palMode.
int menuHitTest();
