// Sound effects as the game logic asks for them.
#pragma once

#include "app/game_state.h"

// Asks for a sound this frame. The request lands in soundRequests, which the platform plays
// after drawing and tests read; requests beyond the list's capacity are dropped.
void playSound(SoundId id);
