// A refused action answers on screen at once: the cell, button or box the player aimed at is
// outlined in red and white for a moment (render/refusal.h draws it), and nothing else changes.
// No sound goes with it.
#pragma once

#include "app/game_state.h"

// The outline around rect from this frame's drawing on, for a moment; a new refusal moves it.
void refuseAt(const Rect& rect);
// Counts the moment down; in the animation step of every frame.
void animateRefusal();
