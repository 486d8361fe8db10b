// The title screen: its two choices, the Pal Mode toggle, its drift and hover, and its drawing.
#pragma once

enum class MenuChoice { MenuNothing = 0, MenuPuzzle = 1, MenuDesign = 2 };

// The menu's answer for this frame; a click on the toggle flips palMode.
MenuChoice menuHitTest();
// The backdrop's drift, and the hover of the two buttons with one Select sound as the mouse
// arrives on either.
void animateMenu();
