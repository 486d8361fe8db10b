// The media library's event queue as the core's input events, and joystick 0. Keys come as the
// game's symbols by the game's key list, as in the browser.
#include "app/game_state.h"
#include "app/platform.h"
#include "input/keys.h"
#include "platform/sdl/platform_sdl.h"

#include <SDL.h>

#include <cstring>

// Frames whose poll may skip the library's pump when its X connection is quiet, before one
// pumps anyway: half a second.
const int MostQuietPolls = 31;

static const KeyName keyNames[] = {VELMORA_KEYS(KEY_NAME)};

static bool pumping;       // this frame's poll has pumped and goes on until the queue is empty
static int quietPolls;     // polls skipped since the last pump
static uint32_t delivered; // events handed to the core

uint32_t eventsDelivered() {
    return delivered;
}

void pumpAtNextPoll() {
    quietPolls = MostQuietPolls;
}

// The next event the game cares about; the others (activation, button release, joystick
// events, ...) are passed over.
static int nextSdlEvent(InputEvent* out) {
    if (!pumping) {
        // The pump also reads the joystick, whose buttons and axes are read every frame.
        if (!sdl.joystick && quietPolls < MostQuietPolls && !windowEventsMayWait()) {
            quietPolls++;
            return 0;
        }
        pumping = true;
        quietPolls = 0;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        delivered++; // passed over or not: whatever came makes the frame not a quiet one
        *out = InputEvent{};
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out->type = event.type == SDL_KEYDOWN ? InputEventType::KeyDownEvent
                                                  : InputEventType::KeyUpEvent;
            out->sym = gameKey(keyNames, (int)event.key.keysym.sym);
            return 1;
        case SDL_MOUSEMOTION:
            out->type = InputEventType::MouseMotionEvent;
            out->x = event.motion.x;
            out->y = event.motion.y;
            out->buttons = event.motion.state;
            return 1;
        case SDL_MOUSEBUTTONDOWN:
            out->type = InputEventType::MouseButtonDownEvent;
            out->button = event.button.button;
            return 1;
        case SDL_QUIT:
            out->type = InputEventType::QuitEvent;
            return 1;
        case SDL_VIDEOEXPOSE:
            windowExposed();
            break;
        default:
            break;
        }
    }
    pumping = false;
    return 0;
}

static int joystickButton(int button) {
    return SDL_JoystickGetButton(sdl.joystick, button);
}

static int joystickAxis(int axis) {
    return SDL_JoystickGetAxis(sdl.joystick, axis);
}

void openInputDevices() {
    std::memset(game.keyState, 0, sizeof game.keyState);
    game.joystickPresent = false;
    if (SDL_NumJoysticks() >= 1) {
        sdl.joystick = SDL_JoystickOpen(0);
        game.joystickPresent = sdl.joystick != nullptr;
    }
    // Joystick 0 is the one there was at start-up. Without one, the library would still look
    // for new devices on every event poll, a tenth of a percent of a core for nothing.
    if (!sdl.joystick) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    game.platform.nextEvent = nextSdlEvent;
    game.platform.joystickButton = joystickButton;
    game.platform.joystickAxis = joystickAxis;
}
