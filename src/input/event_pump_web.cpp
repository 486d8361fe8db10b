// The emulation's event queue as the core's input events. Its key codes are its own, so each
// key of the game's list is looked up by its SDLK_ name and handed on as the game's symbol.
#include "app/game_state.h"
#include "app/platform.h"
#include "input/input.h"
#include "input/keys.h"

#include <SDL.h>

#include <cstring>

extern "C" void webTellKeypadEnter(int keypadEnter);

static const KeyName keyNames[] = {VELMORA_KEYS(KEY_NAME)};

// The next event the game cares about; the others (finger and window events, button
// releases, keys the game does not know, ...) are passed over.
static int nextWebEvent(InputEvent* out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        *out = InputEvent{};
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out->sym = gameKey(keyNames, (int)event.key.keysym.sym);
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
    webTellKeypadEnter(SDLK_KP_ENTER);
    game.platform.nextEvent = nextWebEvent;
}
