// The window scale for a desktop size, and the player's own scale checked against it.
#include "app/window_scale.h"

#include "app/game_state.h"

#include <cstdio>

// The media library makes no window wider or taller than this.
const int LargestLibraryWindow = 16384;

int windowScaleFor(int desktopWidth, int desktopHeight) {
    int across = (desktopWidth * 3 / 4) / WindowWidth;
    int down = (desktopHeight * 3 / 4) / WindowHeight;
    int scale = across < down ? across : down;
    return scale < 1 ? 1 : scale;
}

// The largest scale at which the whole window fits the desktop; at least 1, as the window is
// never smaller.
static int largestWindowScale(int desktopWidth, int desktopHeight) {
    if (desktopWidth <= 0 || desktopHeight <= 0) {
        desktopWidth = desktopHeight = LargestLibraryWindow;
    }
    int across = desktopWidth / WindowWidth;
    int down = desktopHeight / WindowHeight;
    int scale = across < down ? across : down;
    return scale < 1 ? 1 : scale;
}

// The whole number in text, digits only, when it is from 1 to largest; else 0.
static int wholeScale(const char* text, int largest) {
    int scale = 0;
    for (const char* p = text; *p; p++) {
        if (*p < '0' || *p > '9') {
            return 0;
        }
        scale = scale * 10 + (*p - '0');
        if (scale > largest) {
            return 0;
        }
    }
    return scale;
}

int startWindowScale(const char* chosen, int desktopWidth, int desktopHeight, char* message,
                     int capacity) {
    message[0] = '\0';
    int automatic = windowScaleFor(desktopWidth, desktopHeight);
    if (!chosen || chosen[0] == '\0') {
        return automatic;
    }
    int largest = largestWindowScale(desktopWidth, desktopHeight);
    int scale = wholeScale(chosen, largest);
    if (scale >= 1) {
        return scale;
    }
    // The text as it may stand inside one line: printable characters only, cut short.
    char shown[24];
    int length = 0;
    for (const char* p = chosen; *p && length < (int)sizeof shown - 4; p++) {
        unsigned char ch = (unsigned char)*p;
        shown[length++] = ch >= 0x20 && ch < 0x7F ? (char)ch : '?';
    }
    shown[length] = '\0';
    const char* more = chosen[length] != '\0' ? "..." : "";
    if (desktopWidth > 0 && desktopHeight > 0) {
        std::snprintf(message, capacity,
                      "velmora: SDL12COMPAT_WINDOW_SCALING '%s%s' is not a whole scale from 1 to "
                      "%d, the largest this %d x %d screen holds: the window is at scale %d",
                      shown, more, largest, desktopWidth, desktopHeight, automatic);
    } else {
        std::snprintf(message, capacity,
                      "velmora: SDL12COMPAT_WINDOW_SCALING '%s%s' is not a whole scale from 1 to "
                      "%d, the largest window the library opens: the window is at scale %d",
                      shown, more, largest, automatic);
    }
    return automatic;
}
