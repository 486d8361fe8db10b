// Program entry: start-up in order, then one frame after another until quit is asked for.
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "progress/progress_file.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>

int main(int, char**) {
    resetGameState();
    // Pixel art stays crisp when the player scales the window up (SDL12COMPAT_WINDOW_SCALING);
    // a method the player chose is kept.
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    SDL_WM_SetCaption("velmora", "v");
    // A write past a file size limit, or to a closed pipe, is a failed write the save handles,
    // not the end of the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    loadProgress();
    loadSheets();
    installClipboard();
    loadSounds();
    openInputDevices();
    enterStartScreen();
    for (;;) {
        stepFrame();
        playRequestedSounds();
        presentScreen();
        waitFrame();
        if (game.quitRequested) {
            break;
        }
    }
    // Nothing is saved here: progress is written when a level is completed or a code saved.
    releaseSounds();
    SDL_Quit();
    return 0;
}
