// The emulation's event queue as the core's input events. Its key codes are its own, so each
// key the game knows is looked up by its SDLK_ name and handed on as the game's symbol.
#include "app/game_state.h"
#include "app/platform.h"
#include "input/input.h"

#include <SDL.h>

#include <cstring>

struct KeyName {
    int sdl;  // the emulation's code
    int game; // the game's symbol
};

static const KeyName keyNames[] = {
    {SDLK_BACKSPACE, KeyBackspace},
    {SDLK_ESCAPE, KeyEscape},
    {SDLK_0, KeyDigit0},
    {SDLK_1, KeyDigit0 + 1},
    {SDLK_2, KeyDigit0 + 2},
    {SDLK_3, KeyDigit0 + 3},
    {SDLK_4, KeyDigit0 + 4},
    {SDLK_5, KeyDigit0 + 5},
    {SDLK_6, KeyDigit0 + 6},
    {SDLK_7, KeyDigit0 + 7},
    {SDLK_8, KeyDigit0 + 8},
    {SDLK_9, KeyDigit0 + 9},
    {SDLK_v, KeyV},
    {SDLK_F1, KeyF1},
    {SDLK_F2, KeyF2},
    {SDLK_LCTRL, KeyLeftCtrl},
};

// The game's symbol for a key, or -1 for a key the game does not know.
static int gameKey(int sdl) {
    for (const KeyName& name : keyNames) {
        if (name.sdl == sdl) {
            return name.game;
        }
    }
    return -1;
}

// The next event the game cares about; the others (finger and window events, button
// releases, keys the game does not know, ...) are passed over.
static int nextWebEvent(InputEvent* out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        *out = InputEvent{};
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out->sym = gameKey((int)event.key.keysym.sym);
            if (out->sym < 0) {
                break;
            }
            out->type = event.type == SDL_KEYDOWN ? KeyDownEvent : KeyUpEvent;
            return 1;
        case SDL_MOUSEMOTION:
            out->type = MouseMotionEvent;
            out->x = event.motion.x;
            out->y = event.motion.y;
            out->buttons = event.motion.state;
            return 1;
        case SDL_MOUSEBUTTONDOWN:
            out->type = MouseButtonDownEvent;
            out->button = event.button.button;
            return 1;
        default:
            break;
        }
    }
    return 0;
}

// There is no joystick in the page: the game never reads one.
void openInputDevices() {
    std::memset(game.keyState, 0, sizeof game.keyState);
    game.joystickPresent = false;
    // With key characters on, the emulation leaves the browser its default action for keys
    // that type one: Ctrl+V then still sends the page its paste event.
    SDL_EnableUNICODE(1);
    game.platform.nextEvent = nextWebEvent;
}
