// The golden frames' scripted session in the browser: the page's own events, sheets and
// drawing, with the frames stepped one by one by the test that drives the page, so each stop
// falls on the same frame as on the desktop.
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "app/screen_change.h"
#include "progress/progress_file.h"
#include "support/replay.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstring>

// Built-in level number (1..100) becomes the level drawn as rows of A and B; 0 when the
// drawing is no level.
extern "C" EMSCRIPTEN_KEEPALIVE int goldenLevel(int number, const char* rows) {
    return installBuiltInLevel(number - 1, rows) ? 1 : 0;
}

// The window centre of grid cell (x, y) of the board on screen.
extern "C" EMSCRIPTEN_KEEPALIVE int goldenCellX(int x) {
    return cellCentreX(x);
}

extern "C" EMSCRIPTEN_KEEPALIVE int goldenCellY(int y) {
    return cellCentreY(y);
}

// Whether the key with the game's symbol is held, as the game's key table has it.
extern "C" EMSCRIPTEN_KEEPALIVE int goldenKeyHeld(int symbol) {
    return symbol >= 0 && symbol < KeyCount && (game.keyState[symbol] & 0x80) != 0;
}

// Runs count whole frames, then puts the last on the canvas; the events the page received
// since the last ones arrive in the first of them.
extern "C" EMSCRIPTEN_KEEPALIVE void goldenFrames(int count) {
    for (int i = 0; i < count; i++) {
        stepFrame();
    }
    presentScreen();
}

// A first start without progress, as the desktop session has it.
int main() {
    resetGameState();
    std::strcpy(game.progressPath, "/tmp/velmora.cfg");
    SDL_Init(SDL_INIT_VIDEO);
    loadProgress();
    loadSheets();
    openInputDevices();
    enterStartScreen();
    return 0;
}
