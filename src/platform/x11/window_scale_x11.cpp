// The desktop's size from the X display, asked before the window opens.
#include "app/window_scale.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

void chooseWindowScale() {
    if (std::getenv("SDL12COMPAT_WINDOW_SCALING")) {
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return;
    }
    int screen = DefaultScreen(display);
    int scale = windowScaleFor(DisplayWidth(display, screen), DisplayHeight(display, screen));
    XCloseDisplay(display);
    if (scale > 1) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", scale);
        setenv("SDL12COMPAT_WINDOW_SCALING", text, 0);
    }
}
