// Program entry: start-up in order, then one frame after another until quit is asked for.
#include "app/command_line.h"
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "app/window_scale.h"
#include "progress/progress_file.h"
#include "settings/settings.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>

// The library, its video last. When a busy X server turns the library's first connection
// away, the library goes on to drivers without any window (its off-screen one) and the game
// would run unseen; so with an X display at hand, X11 (which the library tries first anyway)
// is asked for by name, a driver the player chose is kept, and a start the server refused is
// tried again for a while before the window's failure is reported.
static void startLibrary() {
    const char* display = std::getenv("DISPLAY");
    if (display && display[0] != '\0') {
        setenv("SDL_VIDEODRIVER", "x11", 0);
    }
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK);
    const int VideoTries = 20, VideoPauseMilliseconds = 100;
    for (int i = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 && i < VideoTries; i++) {
        SDL_Delay(VideoPauseMilliseconds);
    }
}

int main(int argc, char** argv) {
    static char code[CodeDigits + 1];
    int status = handleCommandLine(argc - 1, argv + 1, code);
    if (status >= 0) {
        return status;
    }
    resetGameState();
    // Pixel art stays crisp when the player scales the window up (SDL12COMPAT_WINDOW_SCALING);
    // a method the player chose is kept.
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    // Present through the library's software renderer: its default, OpenGL, is a software GL
    // of many threads on a machine without a GPU, costs four times as much a frame and opens
    // the window twice. Both settings are needed; values the player set are kept.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    // Keys are read as symbols and never composed into text, but the X input method the library
    // opens first parses the locale's whole compose table, a quarter of the start-up. An empty
    // table ends that; a table the player chose is kept.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    // Without the player's own scale, the window is made as large as fits the screen well.
    chooseWindowScale();
    startLibrary();
    SDL_WM_SetCaption("velmora", "v");
    // A write past a file size limit, or to a closed pipe, is a failed write the save handles,
    // not the end of the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    loadProgress();
    loadSettings();
    loadSheets();
    installClipboard();
    loadSounds();
    openInputDevices();
    enterStartScreen();
    if (code[0] != '\0') {
        enterEditorWithCode(code);
    }
    for (;;) {
        stepFrame();
        saveSettingsWhenChanged();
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
