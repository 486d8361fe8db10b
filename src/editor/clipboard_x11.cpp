// The system clipboard under X11, read only, for the editor's paste.
//
// SDL 1.2 knows no clipboard, so each paste opens a connection of its own with a never-mapped
// 1 x 1 window, asks the owner of CLIPBOARD for its text and waits for the answer with one
// deadline for the whole transfer: a hung owner costs the game a few hundred milliseconds at
// most, once. Without a display, an owner or a text answer, the clipboard is empty.
#include "app/game_state.h"
#include "app/platform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>

#include <cstring>

const long TransferDeadlineMs = 300;

static long nowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Waits for the owner's SelectionNotify until the deadline; false when none came in time.
static bool awaitSelection(Display* display, Window window, long deadline, XEvent* event) {
    for (;;) {
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, event)) {
            return true;
        }
        long left = deadline - nowMs();
        if (left <= 0) {
            return false;
        }
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, (int)left);
    }
}

// UTF-8 to 8-bit characters: code points up to 255 stay, every other one becomes '?'.
static int utf8ToLatin1(const unsigned char* in, unsigned long count, char* out) {
    int length = 0;
    for (unsigned long i = 0; i < count; length++) {
        unsigned char lead = in[i++];
        if (lead < 0x80) {
            out[length] = (char)lead;
            continue;
        }
        int follow = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        unsigned codePoint = lead & (0x3Fu >> follow);
        for (; follow > 0 && i < count && (in[i] & 0xC0) == 0x80; follow--) {
            codePoint = codePoint << 6 | (in[i++] & 0x3Fu);
        }
        out[length] = follow == 0 && lead >= 0xC0 && codePoint <= 0xFF ? (char)codePoint : '?';
    }
    return length;
}

// Reads the converted text from our window's property; -1 for an answer that is no text.
static int takeProperty(Display* display, Window window, Atom property, Atom utf8, char* buffer,
                        int capacity) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Lengths are counted in 32-bit units; anything beyond the buffer is left unread.
    long units = (capacity - 1 + 3) / 4;
    int status = XGetWindowProperty(display, window, property, 0, units, True, AnyPropertyType,
                                    &type, &format, &count, &remaining, &data);
    int length = -1;
    // Owners hand over a text of the editor's 64 KiB in one piece; only a far larger one comes
    // in pieces (INCR), and that is refused.
    Atom incr = XInternAtom(display, "INCR", False);
    if (status == Success && data && format == 8 && type != incr) {
        unsigned long taken = count < (unsigned long)(capacity - 1) ? count : capacity - 1;
        if (type == utf8) {
            length = utf8ToLatin1(data, taken, buffer);
        } else {
            std::memcpy(buffer, data, taken);
            length = (int)taken;
        }
        buffer[length] = '\0';
    }
    if (data) {
        XFree(data);
    }
    return length;
}

static int readClipboardText(char* buffer, int capacity) {
    if (capacity < 1) {
        return -1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return -1;
    }
    long deadline = nowMs() + TransferDeadlineMs;
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom property = XInternAtom(display, "VELMORA_PASTE", False);
    int length = -1;
    if (XGetSelectionOwner(display, clipboard) != None) {
        Window window =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        // UTF-8 first; an owner that cannot give it answers with no property, then plain text.
        const Atom targets[2] = {utf8, XA_STRING};
        for (Atom target : targets) {
            XConvertSelection(display, clipboard, target, property, window, CurrentTime);
            XFlush(display);
            XEvent event;
            if (!awaitSelection(display, window, deadline, &event)) {
                break;
            }
            if (event.xselection.property != None) {
                length = takeProperty(display, window, property, utf8, buffer, capacity);
                break;
            }
        }
        XDestroyWindow(display, window);
    }
    XCloseDisplay(display);
    return length;
}

void installClipboard() {
    game.platform.clipboardText = readClipboardText;
}
