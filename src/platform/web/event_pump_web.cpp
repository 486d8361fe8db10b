// The emulation's event queue as the core's input events. Its key codes are its own, so each
// key of the game's list is looked up by its SDLK_ name and handed on as the game's symbol.
// A press or release of a button comes with the pointer's position first, as a touch has no
// motion before it; the page's own buttons press keys of the list by their names.
#include "app/game_state.h"
#include "app/platform.h"
#include "input/input.h"
#include "input/keys.h"
#include "platform/web/platform_web.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstring>

extern "C" {
void webTellKeypadEnter(int keypadEnter);
int webEventsQueued();
}

static const KeyName keyNames[] = {VELMORA_KEYS(KEY_NAME)};

// The list's names beside the game's symbols, for the page's buttons.
struct KeyWord {
    const char* name;
    GameKey symbol;
};
#define KEY_WORD(name, symbol) {#name, symbol},
static const KeyWord keyWords[] = {VELMORA_KEYS(KEY_WORD)};

// Events made here go out before the library is polled again.
const int MostWaitingEvents = 8;
static InputEvent waiting[MostWaitingEvents];
static int waitingCount, waitingNext;

static void keepEvent(const InputEvent& event) {
    if (waitingCount < MostWaitingEvents) {
        waiting[waitingCount++] = event;
    }
}

// Keys a page button presses: held for one frame, released in the next.
const int MostPageKeys = 2;
static GameKey pageKeys[MostPageKeys];
static int pageKeyCount;
enum class PageKeyStage { PageKeysNone, PageKeysToPress, PageKeysToRelease };
static PageKeyStage pageKeyStage = PageKeyStage::PageKeysNone;
static bool frameStarts = true; // the next poll is the first of a frame
static uint32_t delivered;      // events handed to the game since start-up

static void keepPageKeys(InputEventType type) {
    for (int i = 0; i < pageKeyCount; i++) {
        InputEvent event{};
        event.type = type;
        event.sym = pageKeys[i];
        keepEvent(event);
    }
}

// Presses the keys named, by the list's names, separated by spaces ("LCTRL z"), as the player
// would hold them for a frame. A press while one is still held waits for none: it is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void webPressKeys(const char* names) {
    wakeGame();
    if (pageKeyStage != PageKeyStage::PageKeysNone || !names) {
        return;
    }
    pageKeyCount = 0;
    for (const char* word = names; *word;) {
        size_t length = std::strcspn(word, " ");
        for (const KeyWord& key : keyWords) {
            if (std::strlen(key.name) == length && std::strncmp(key.name, word, length) == 0 &&
                pageKeyCount < MostPageKeys) {
                pageKeys[pageKeyCount++] = key.symbol;
            }
        }
        word += length;
        word += std::strspn(word, " ");
    }
    if (pageKeyCount > 0) {
        pageKeyStage = PageKeyStage::PageKeysToPress;
    }
}

// The pointer's position as a motion event, with the buttons held after the press or release.
static InputEvent pointerAt(const SDL_MouseButtonEvent& button) {
    InputEvent event{};
    event.type = InputEventType::MouseMotionEvent;
    event.x = button.x;
    event.y = button.y;
    event.buttons = (int)SDL_GetMouseState(nullptr, nullptr);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        event.buttons &= ~SDL_BUTTON(button.button);
    }
    return event;
}

// The next event the game cares about; the others (finger and window events, ...) are
// passed over.
static int nextLibraryEvent(InputEvent* out) {
    if (frameStarts) {
        frameStarts = false;
        if (pageKeyStage == PageKeyStage::PageKeysToRelease) {
            keepPageKeys(InputEventType::KeyUpEvent);
            pageKeyStage = PageKeyStage::PageKeysNone;
        } else if (pageKeyStage == PageKeyStage::PageKeysToPress) {
            keepPageKeys(InputEventType::KeyDownEvent);
            pageKeyStage = PageKeyStage::PageKeysToRelease;
        }
    }
    SDL_Event event;
    while (waitingNext < waitingCount || SDL_PollEvent(&event)) {
        if (waitingNext < waitingCount) {
            *out = waiting[waitingNext++];
            if (waitingNext == waitingCount) {
                waitingNext = waitingCount = 0;
            }
            return 1;
        }
        *out = InputEvent{};
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out->sym = gameKey(keyNames, (int)event.key.keysym.sym);
            out->type = event.type == SDL_KEYDOWN ? InputEventType::KeyDownEvent
                                                  : InputEventType::KeyUpEvent;
            return 1;
        case SDL_MOUSEMOTION:
            out->type = InputEventType::MouseMotionEvent;
            out->x = event.motion.x;
            out->y = event.motion.y;
            out->buttons = event.motion.state;
            return 1;
        case SDL_MOUSEBUTTONDOWN:
            *out = pointerAt(event.button);
            {
                InputEvent press{};
                press.type = InputEventType::MouseButtonDownEvent;
                press.button = event.button.button;
                keepEvent(press);
            }
            return 1;
        case SDL_MOUSEBUTTONUP:
            *out = pointerAt(event.button);
            return 1;
        default:
            break;
        }
    }
    frameStarts = true;
    return 0;
}

static int nextWebEvent(InputEvent* out) {
    if (nextLibraryEvent(out)) {
        delivered++;
        return 1;
    }
    return 0;
}

uint32_t eventsDelivered() {
    return delivered;
}

bool inputWaiting() {
    return pageKeyStage != PageKeyStage::PageKeysNone || waitingCount > 0 || webEventsQueued();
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
