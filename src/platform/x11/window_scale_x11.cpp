// The desktop's size from the X display, asked before the window opens.
#include "app/window_scale.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// A busy local X server may turn a connection away; the screen's size is worth a few more
// tries, or the window opens at scale 1 on a large screen. A display on another host is asked
// once: each try there may wait on a name lookup.
static Display* openDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (!name || name[0] == '\0') {
        return nullptr;
    }
    const int Tries = name[0] == ':' ? 5 : 1;
    const useconds_t PauseMicroseconds = 100000;
    Display* display = XOpenDisplay(nullptr);
    for (int i = 1; !display && i < Tries; i++) {
        usleep(PauseMicroseconds);
        display = XOpenDisplay(nullptr);
    }
    return display;
}

bool chooseWindowScale() {
    int width = 0, height = 0;
    const char* named = std::getenv("DISPLAY");
    Display* display = openDisplay();
    bool answered = display != nullptr;
    if (display) {
        int screen = DefaultScreen(display);
        width = DisplayWidth(display, screen);
        height = DisplayHeight(display, screen);
        XCloseDisplay(display);
    }
    char message[256];
    int scale = startWindowScale(std::getenv("SDL12COMPAT_WINDOW_SCALING"), width, height, message,
                                 sizeof message);
    if (message[0] != '\0') {
        std::fprintf(stderr, "%s\n", message);
    }
    // The library reads the text itself, and would take a bad one as it stands.
    char text[16];
    std::snprintf(text, sizeof text, "%d", scale);
    setenv("SDL12COMPAT_WINDOW_SCALING", text, 1);
    return answered || !named || named[0] == '\0';
}
