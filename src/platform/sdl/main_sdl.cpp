// Program entry: start-up in order, then one frame after another until quit is asked for.
#include "app/command_line.h"
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "app/screen_change.h"
#include "app/window_scale.h"
#include "platform/posix/posix_files.h"
#include "progress/progress_file.h"
#include "settings/settings.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Without a display the library goes on to its drivers that have no window (its off-screen
// one) and the game would run unseen. So unless the player named a driver, which is kept, the
// one for the display at hand is named: X11 for DISPLAY (the library's first choice anyway),
// else Wayland; with neither there is nothing to open the window on. False with a line on
// standard error then.
static bool chooseVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && chosen[0] != '\0') {
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (display && display[0] != '\0') {
        setenv("SDL_VIDEODRIVER", "x11", 1);
    } else if (wayland && wayland[0] != '\0') {
        setenv("SDL_VIDEODRIVER", "wayland", 1);
    } else {
        std::fprintf(
            stderr,
            "velmora: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY "
            "is set\n");
        return false;
    }
    return true;
}

// Why the video did not start (the library's reason in error): the display the driver was to
// reach, or the driver itself.
static void reportVideoFailure(const char* error) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = nullptr;
    if (std::strcmp(driver, "x11") == 0) {
        display = std::getenv("DISPLAY");
    } else if (std::strcmp(driver, "wayland") == 0) {
        display = std::getenv("WAYLAND_DISPLAY");
    } else {
        std::fprintf(stderr, "velmora: the video driver '%s' does not start: %s\n", driver, error);
        return;
    }
    if (display && display[0] != '\0') {
        std::fprintf(stderr, "velmora: cannot open the display '%s': %s\n", display, error);
    } else {
        std::fprintf(stderr, "velmora: cannot open a display for %s: %s is not set\n", driver,
                     std::strcmp(driver, "x11") == 0 ? "DISPLAY" : "WAYLAND_DISPLAY");
    }
}

// The library, its video last. A busy X server may turn the first connection away, so a
// refused start is tried again, for most of a second; a display where no server answers is
// then reported, and the game ends. False with a line on standard error then.
static bool startLibrary(bool displayAnswered) {
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK);
    // A display that turned every one of the scale's tries away has had its patience already:
    // the library asks it once more.
    const Uint32 VideoPatienceMilliseconds = displayAnswered ? 800 : 0;
    const Uint32 VideoPauseMilliseconds = 100;
    Uint32 first = SDL_GetTicks();
    // A failed start leaves the library's video half made, and a second start would answer
    // success without a driver: it is ended before the next try.
    while (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !SDL_WasInit(SDL_INIT_VIDEO)) {
        // Ending it sets an error of its own.
        char error[256];
        std::snprintf(error, sizeof error, "%s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_GetTicks() - first >= VideoPatienceMilliseconds) {
            reportVideoFailure(error);
            SDL_Quit();
            return false;
        }
        SDL_Delay(VideoPauseMilliseconds);
    }
    return true;
}

int main(int argc, char** argv) {
    static CommandLine line;
    int status = handleCommandLine(argc - 1, argv + 1, &line);
    if (status >= 0) {
        return status;
    }
    if (line.inDataFolder) {
        char message[256];
        if (!enterDataFolder(message, sizeof message)) {
            std::fprintf(stderr, "%s\n", message);
            return 1;
        }
    }
    if (!chooseVideoDriver()) {
        return 1;
    }
    resetGameState();
    game.platform.saveProgress = saveProgressFile;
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
    // The window is made as large as fits the screen well, or at the player's own scale when
    // the screen holds it.
    bool displayAnswered = chooseWindowScale();
    if (!startLibrary(displayAnswered)) {
        return 1;
    }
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
    if (line.code[0] != '\0') {
        changeScreen(ScreenChange::CodeToEditor, line.code);
    }
    for (;;) {
        stepNextFrame();
        serveClipboard();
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
