// The SDL edge's own record: the library's handles that the core never sees. Only the
// files of src/platform and the tests that drive the real library include this.
#pragma once

#include "app/game_state.h"
#include "app/tick_phase.h"

#include <SDL.h>
#include <SDL_mixer.h>

struct SdlHandles {
    SDL_Surface* screen;                // the 300 x 315 window surface
    SDL_Surface* sheets[SheetCount];    // the decoded sheets, by SheetId
    SDL_Joystick* joystick;             // joystick 0, when game.joystickPresent
    Mix_Chunk* soundChunks[SoundCount]; // the effects, by SoundId; null stays silent
    bool audioOpen;                     // the mixer opened its device
    TickPhase tickPhase;                // where the tick counter steps, learnt by the frame wait
    bool plain;                         // every fast path off: see plainPathsChosen
};

extern SdlHandles sdl;

// VELMORA_PLAIN=1 turns every fast path of the edge off, to tell a fault of theirs from one of
// the game's: blits and darkening by the library's own blits, every frame drawn whole and
// handed over by SDL_Flip, the event pump run at every poll (the X connection not watched, so
// no frame runs ahead either), the mixer's lock never held.
// Noted in sdl.plain as the sheets and sounds load.
bool plainPathsChosen();
