// The whole window scale for the player's screen, and the player's own choice of it checked.
#pragma once

// The largest whole scale at which the 300 x 315 window fits in three quarters of a desktop of
// that size each way; 1 when even that does not fit, or the size is unknown (0).
int windowScaleFor(int desktopWidth, int desktopHeight);
// The scale to open the window at, given the player's SDL12COMPAT_WINDOW_SCALING text (null or
// empty when not set) and the desktop's size (0 x 0 when unknown). The player's scale is kept
// when it is a whole number, in digits alone, from 1 to the largest at which the whole window
// fits the desktop (or, on an unknown desktop, the largest window the library makes); any other
// text gets the automatic scale and a one-line message saying so, else message is empty.
int startWindowScale(const char* chosen, int desktopWidth, int desktopHeight, char* message,
                     int capacity);
// Asks the display for the desktop's size and sets SDL12COMPAT_WINDOW_SCALING to the scale
// to start at, saying on standard error when the player's own was refused. Called before the
// media library starts, which reads it then. False when an X display is named and did not
// answer however often it was asked.
bool chooseWindowScale();
