// Keys of our own, beside the specified controls: H a hint, Enter or N the next level after
// a Complete, Space the end of the intro, M the sound off and on.
#pragma once

#include "input/keys.h"

// Acts on the key presses the frame's events brought, once per frame after the mode's logic.
void updateShortcuts();
// The built-in level that Enter starts after a Complete: the first Open one after the level
// just played, in order and round again; -1 when every open level is solved.
int nextOpenLevel();
