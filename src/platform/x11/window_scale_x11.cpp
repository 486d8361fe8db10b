// The desktop's size from the X display, asked before the window opens.
#include "app/window_scale.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

void chooseWindowScale() {
    int width = 0, height = 0;
    Display* display = XOpenDisplay(nullptr);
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
}
