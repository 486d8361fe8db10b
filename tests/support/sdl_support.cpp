// The real window and sheets, shared by the tests of one program.
#include "support/sdl_support.h"

#include "app/game_state.h"
#include "app/platform.h"
#include "support/test_support.h"

#include <SDL.h>

#include <algorithm>

void freshGameWithSheets() {
    static SDL_Surface* screen = nullptr;
    static SDL_Surface* sheets[SheetCount];
    static PlatformHooks hooks;
    freshGame();
    if (!screen) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        loadSheets();
        screen = game.screen;
        std::copy(game.sheets, game.sheets + SheetCount, sheets);
        hooks = game.platform;
    }
    game.screen = screen;
    std::copy(sheets, sheets + SheetCount, game.sheets);
    PlatformHooks events = game.platform;
    game.platform = hooks;
    game.platform.nextEvent = events.nextEvent;
}

uint64_t screenHash() {
    uint64_t hash = 1469598103934665603ull;
    SDL_LockSurface(game.screen);
    for (int y = 0; y < game.screen->h; y++) {
        const uint8_t* row =
            static_cast<const uint8_t*>(game.screen->pixels) + y * game.screen->pitch;
        for (int i = 0; i < game.screen->w * 2; i++) {
            hash = (hash ^ row[i]) * 1099511628211ull;
        }
    }
    SDL_UnlockSurface(game.screen);
    return hash;
}
