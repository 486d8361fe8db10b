// The real window and sheets, shared by the tests of one program.
#include "support/sdl_support.h"

#include "app/game_state.h"
#include "app/platform.h"
#include "platform/sdl/platform_sdl.h"
#include "support/test_support.h"

#include <SDL.h>

void freshGameWithSheets() {
    static PlatformHooks hooks;
    freshGame();
    // The screen is null on the first call and again after openGameWindow or stopXServer has
    // closed the video, so the sheets are loaded anew and the hooks saved below match the new
    // window.
    if (!sdl.screen) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        loadSheets();
        hooks = game.platform;
    }
    PlatformHooks events = game.platform;
    game.platform = hooks;
    // The saved hooks would bring back an older event source, so the scripted one that freshGame
    // has just installed is kept.
    game.platform.nextEvent = events.nextEvent;
}

uint64_t screenHash() {
    uint64_t hash = 1469598103934665603ull;
    SDL_LockSurface(sdl.screen);
    for (int y = 0; y < sdl.screen->h; y++) {
        const uint8_t* row =
            static_cast<const uint8_t*>(sdl.screen->pixels) + y * sdl.screen->pitch;
        // Two bytes a pixel, so 600 for a row of 300. The row's start steps by pitch, which may be
        // larger, and padding bytes stay out of the hash.
        for (int i = 0; i < sdl.screen->w * 2; i++) {
            hash = (hash ^ row[i]) * 1099511628211ull;
        }
    }
    SDL_UnlockSurface(sdl.screen);
    return hash;
}
