// The whole window scale for the player's screen, when the player has not chosen one.
#pragma once

// The largest whole scale at which the 300 x 315 window fits in three quarters of a desktop of
// that size each way; 1 when even that does not fit, or the size is unknown (0).
int windowScaleFor(int desktopWidth, int desktopHeight);
// Asks the display for the desktop's size and sets SDL12COMPAT_WINDOW_SCALING from it, unless
// the player has set it already. Called before the media library starts, which reads it then.
void chooseWindowScale();
