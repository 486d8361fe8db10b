// A look at the window's X connection before the library's event pump. The pump reads the
// connection several times over and walks the library's queues, a twentieth of what an idle
// frame costs; with nothing come from the X server there is nothing for it to deliver, except
// what the library makes of its own (a signal asking the program to end), which waits for the
// next full pump, half a second later at most. The frame wait watches the connection as it
// sleeps, and a wait that ended with nothing come spares the look as well.
#include "app/platform.h"
#include "platform/sdl/platform_sdl.h"

#include <SDL.h>
#include <SDL_syswm.h>

// After SDL: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xlib.h>
#include <poll.h>

static Display* watchedDisplay;    // null: every poll pumps
static SDL_Surface* watchedScreen; // the window surface the display belongs to
static bool quietAfterWait;        // the frame wait watched the connection to its end, quiet

void watchWindowEvents() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    watchedDisplay = nullptr;
    watchedScreen = sdl.screen;
    if (!sdl.plain && SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11) {
        watchedDisplay = info.info.x11.display;
    }
}

// Events Xlib has read already (any call that waits for a reply on the connection reads what
// came before it into the queue), or bytes the server sent since: one look at the socket, where
// asking Xlib to read would cost two failed reads.
bool windowEventsMayWait() {
    bool quiet = quietAfterWait;
    quietAfterWait = false;
    // A window closed since (the display with it) is not looked at.
    if (!watchedDisplay || watchedScreen != sdl.screen ||
        XEventsQueued(watchedDisplay, QueuedAlready) > 0) {
        return true;
    }
    if (quiet) {
        return false;
    }
    pollfd connection = {ConnectionNumber(watchedDisplay), POLLIN, 0};
    return poll(&connection, 1, 0) != 0;
}

bool windowEventsQueued() {
    return watchedDisplay && watchedScreen == sdl.screen &&
           XEventsQueued(watchedDisplay, QueuedAlready) > 0;
}

int windowConnection() {
    return watchedDisplay && watchedScreen == sdl.screen ? ConnectionNumber(watchedDisplay) : -1;
}

void noteWaitEndedQuiet(bool quiet) {
    quietAfterWait = quiet;
}
