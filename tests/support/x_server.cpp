/*
 * Runs a private Xvfb for a test program, opens the game's window on it and reads the window's
 * pixels back. startXServer has to succeed first, because it sets the environment from which SDL
 * and Xlib find the display; openGameWindow then makes the window that the key and pixel helpers
 * work on. The server's process id and sdl.screen are the state shared between calls, and
 * stopXServer resets both so that another server can be started.
 */
#include "support/x_server.h"

#include "app/platform.h"
#include "platform/sdl/platform_sdl.h"
#include "support/sdl_support.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Above zero only while there is a child to end; -1 otherwise, also after a failed fork.
static pid_t server = -1;

// Xvfb picks a free display itself and writes its number into our pipe. The server is told to
// end with this process, so that a test killed midway leaves no server behind.
bool startXServer(const char* withoutExtension, const char* screen) {
    int ends[2];
    if (pipe(ends) != 0) {
        return false;
    }
    // The server needs only the write end, so the read end closes at its exec.
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    // Built before the fork, since allocating memory in the child is not safe when the parent has
    // threads.
    std::string fd = std::to_string(ends[1]);
    // With no extension to leave out, the list ends at the null after "tcp"; with "MIT-SHM" it
    // goes on as "-extension MIT-SHM".
    const char* argv[] = {"Xvfb",           "-displayfd", fd.c_str(),
                          "-screen",        "0",          screen,
                          "-nolisten",      "tcp",        withoutExtension ? "-extension" : nullptr,
                          withoutExtension, nullptr};
    pid_t parent = getpid();
    server = fork();
    if (server == 0) {
        // Only calls safe between fork and exec: the test may have threads of its own.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) { // the test ended before the request took hold
            _exit(1);
        }
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    // While this copy of the write end stayed open, a server that died early would never show as
    // end of file, and the loop below would sit out its timeout.
    close(ends[1]);
    std::string number;
    pollfd answer = {ends[0], POLLIN, 0};
    char c;
    // Waits up to ten seconds for each byte and stops at the newline, at end of file, on a timeout
    // or when the fork failed.
    while (server > 0 && poll(&answer, 1, 10000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(ends[0]);
    if (number.empty()) {
        stopXServer();
        return false;
    }
    // Display number 1 becomes ":1". These calls overwrite, since a dummy video driver may already
    // be set.
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 1);
    return true;
}

void stopXServer() {
    // The video closes while the server still runs, because Xlib ends the whole process when its
    // connection breaks.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdl.screen = nullptr;
    // The check matters: kill with -1 would signal every process this one is allowed to signal.
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    server = -1;
}

unsigned long openGameWindow(int scale) {
    setenv("SDL12COMPAT_WINDOW_SCALING", std::to_string(scale).c_str(), 1);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // A null screen makes freshGameWithSheets open the video again, now at the scale just set.
    sdl.screen = nullptr;
    freshGameWithSheets();
    if (!sdl.screen) {
        return 0;
    }
    SDL_SysWMinfo info;
    // SDL_GetWMInfo needs the version filled in by the caller before it is asked.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return info.info.x11.window;
}

bool sendKeyToWindow(const char* keyName, bool down) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* sender = XOpenDisplay(nullptr);
    if (!sender) {
        return false;
    }
    XEvent event{};
    event.xkey.type = down ? KeyPress : KeyRelease;
    event.xkey.display = sender;
    event.xkey.window = info.info.x11.window;
    event.xkey.root = DefaultRootWindow(sender);
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(sender, XStringToKeysym(keyName));
    XSendEvent(sender, info.info.x11.window, True, down ? KeyPressMask : KeyReleaseMask, &event);
    // Makes sure the server has handled the request before the sending connection closes.
    XSync(sender, False);
    XCloseDisplay(sender);
    // Waits up to five seconds on the game's own connection without reading from it, so the event
    // is left for the game's pump.
    pollfd connection = {ConnectionNumber(info.info.x11.display), POLLIN, 0};
    return poll(&connection, 1, 5000) > 0;
}

std::vector<uint32_t> windowPixels(_XDisplay* display, unsigned long window, int scale,
                                   uint32_t keep) {
    SDL_PumpEvents();
    finishWindowPresent(); // the presenter's connection is not this one
    XSync(display, False);
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display, window, 0, 0, 300u * (unsigned)scale, 315u * (unsigned)scale,
                              AllPlanes, ZPixmap);
    if (!image) {
        return pixels;
    }
    for (int y = 0; y < 315 * scale; y++) {
        for (int x = 0; x < 300 * scale; x++) {
            // Pixels go in row by row from the top, so at scale 2 there are 600 x 630 = 378000 of
            // them.
            pixels.push_back((uint32_t)XGetPixel(image, x, y) & keep);
        }
    }
    XDestroyImage(image);
    return pixels;
}

int differencesFromLibraryPresent(_XDisplay* display, unsigned long window, int scale,
                                  uint32_t keep) {
    if (!presentScreen()) {
        return -1;
    }
    // Has to be read before SDL_Flip, which draws over the same window.
    std::vector<uint32_t> ours = windowPixels(display, window, scale, keep);
    SDL_Flip(sdl.screen);
    std::vector<uint32_t> library = windowPixels(display, window, scale, keep);
    // Two failed reads would both be empty and count as no differences, so a wrong size gives -1
    // instead.
    if (ours.size() != 300u * 315u * (size_t)(scale * scale) || library.size() != ours.size()) {
        return -1;
    }
    int differences = 0;
    for (size_t i = 0; i < ours.size(); i++) {
        differences += ours[i] != library[i];
    }
    return differences;
}
