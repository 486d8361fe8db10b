// The system clipboard under X11, for the editor's paste and copy.
//
// SDL 1.2 knows no clipboard, so each paste opens a connection of its own with a never-mapped
// 1 x 1 window, asks the owner of CLIPBOARD for its text and waits for the answer with one
// deadline for the whole transfer, pieces of a large text included: a hung or endless owner
// costs the game a few hundred milliseconds at most, once. Without a display, an owner or a
// text answer, the clipboard is empty.
//
// A copy makes the game the owner of CLIPBOARD, through a connection and a never-mapped window
// kept for it, until another program takes the selection. Requests are answered once a frame
// (serveClipboard): the text as UTF8_STRING, STRING or TEXT, and the list of those (TARGETS).
// A paste while the game owns the clipboard takes the copied text at once, without asking
// itself over the connection.
#include "app/game_state.h"
#include "app/platform.h"
#include "editor/clipboard_text.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstring>

const long TransferDeadlineMs = 300;

static long nowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Waits until the deadline for an event of the given type on our window; false when none came.
static bool awaitEvent(Display* display, Window window, int type, long deadline, XEvent* event) {
    for (;;) {
        if (XCheckTypedWindowEvent(display, window, type, event)) {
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

// Takes the property off our window, up to room bytes of it, appended at text + *length; its
// type into *type. False when there is none or it is not 8-bit text.
static bool takePiece(Display* display, Window window, Atom property, char* text, int* length,
                      int room, Atom* type, unsigned long* count) {
    int format = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Lengths are counted in 32-bit units; anything beyond the room is left unread.
    long units = (room + 3) / 4 + 1;
    int status = XGetWindowProperty(display, window, property, 0, units, True, AnyPropertyType,
                                    type, &format, count, &remaining, &data);
    bool taken = status == Success && data && (format == 8 || *count == 0);
    if (taken && format == 8) {
        unsigned long fits = *count < (unsigned long)room ? *count : (unsigned long)room;
        std::memcpy(text + *length, data, fits);
        *length += (int)fits;
    }
    if (data) {
        XFree(data);
    }
    return taken;
}

// Reads the converted text from our window's property into buffer; -1 for an answer that is
// no text. A large text comes in pieces (INCR): each piece is taken as the owner puts it on
// the property, until the last (an empty one), the buffer is full or the deadline passes;
// what came by then is the text.
static int takeText(Display* display, Window window, Atom property, Atom utf8, char* buffer,
                    int capacity, long deadline) {
    Atom incr = XInternAtom(display, "INCR", False);
    int room = capacity - 1;
    int length = 0;
    Atom type = None;
    unsigned long count = 0;
    int format = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // A first look without taking: an INCR answer is a 32-bit size, not text.
    if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                           &count, &remaining, &data) != Success) {
        return -1;
    }
    if (data) {
        XFree(data);
    }
    if (type == incr) {
        // The owner's setting of the size is already queued: only later changes are pieces.
        XEvent stale;
        while (XCheckTypedWindowEvent(display, window, PropertyNotify, &stale)) {
        }
        // Deleting the size asks for the first piece.
        XDeleteProperty(display, window, property);
        XFlush(display);
        bool text = false;
        for (;;) {
            XEvent event;
            if (!awaitEvent(display, window, PropertyNotify, deadline, &event)) {
                break;
            }
            if (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue) {
                continue;
            }
            if (!takePiece(display, window, property, buffer, &length, room - length, &type,
                           &count)) {
                break;
            }
            XFlush(display); // the deletion asks for the next piece
            text = text || count > 0;
            if (count == 0 || length >= room) {
                break;
            }
        }
        if (!text) {
            return -1;
        }
    } else if (!takePiece(display, window, property, buffer, &length, room, &type, &count)) {
        return -1;
    }
    if (type == utf8) {
        // Never longer than the bytes it is made from, so it is converted where it lies.
        length = latin1FromUtf8(reinterpret_cast<unsigned char*>(buffer), length, buffer);
    }
    buffer[length] = '\0';
    return length;
}

// The copy the game holds while it owns CLIPBOARD: a level code, and room to spare.
struct ClipboardCopy {
    Display* display; // null while the game owns nothing
    Window window;
    Atom clipboard, targets, utf8, text;
    char copied[64];
};

static ClipboardCopy held;

static void releaseCopy() {
    if (held.display) {
        XCloseDisplay(held.display);
        held.display = nullptr;
    }
}

static int readClipboardText(char* buffer, int capacity) {
    if (capacity < 1) {
        return -1;
    }
    if (held.display && XGetSelectionOwner(held.display, held.clipboard) == held.window) {
        int length = (int)strnlen(held.copied, (size_t)capacity - 1);
        std::memcpy(buffer, held.copied, (size_t)length);
        buffer[length] = '\0';
        return length;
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
        // The pieces of a large text are announced as changes of our window's property.
        XSelectInput(display, window, PropertyChangeMask);
        // UTF-8 first; an owner that cannot give it answers with no property, then plain text.
        const Atom targets[2] = {utf8, XA_STRING};
        for (Atom target : targets) {
            XConvertSelection(display, clipboard, target, property, window, CurrentTime);
            XFlush(display);
            XEvent event;
            if (!awaitEvent(display, window, SelectionNotify, deadline, &event)) {
                break;
            }
            if (event.xselection.property != None) {
                length = takeText(display, window, property, utf8, buffer, capacity, deadline);
                break;
            }
        }
        XDestroyWindow(display, window);
    }
    XCloseDisplay(display);
    return length;
}

// Makes the game the owner of CLIPBOARD with text; false without a display or when the server
// gave the selection to no one.
static bool copyClipboardText(const char* text) {
    if (!held.display) {
        held.display = XOpenDisplay(nullptr);
        if (!held.display) {
            return false;
        }
        held.window =
            XCreateSimpleWindow(held.display, DefaultRootWindow(held.display), 0, 0, 1, 1, 0, 0, 0);
        held.clipboard = XInternAtom(held.display, "CLIPBOARD", False);
        held.targets = XInternAtom(held.display, "TARGETS", False);
        held.utf8 = XInternAtom(held.display, "UTF8_STRING", False);
        held.text = XInternAtom(held.display, "TEXT", False);
    }
    std::snprintf(held.copied, sizeof held.copied, "%s", text);
    XSetSelectionOwner(held.display, held.clipboard, held.window, CurrentTime);
    bool owned = XGetSelectionOwner(held.display, held.clipboard) == held.window;
    XFlush(held.display);
    if (!owned) {
        releaseCopy();
    }
    return owned;
}

// Answers one request for the selection: the copied text in the type asked for (TEXT as
// STRING, the digits being the same in both), or the list of the targets; anything else is
// refused with no property.
static void answerRequest(const XSelectionRequestEvent& request) {
    XSelectionEvent answer = {};
    answer.type = SelectionNotify;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    answer.time = request.time;
    // A requestor of old asks with no property: the target's name is the property then.
    Atom property = request.property != None ? request.property : request.target;
    answer.property = None;
    if (request.selection == held.clipboard) {
        if (request.target == held.targets) {
            Atom offered[] = {held.targets, held.utf8, XA_STRING, held.text};
            XChangeProperty(held.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offered),
                            (int)(sizeof offered / sizeof offered[0]));
            answer.property = property;
        } else if (request.target == held.utf8 || request.target == XA_STRING ||
                   request.target == held.text) {
            Atom type = request.target == held.utf8 ? held.utf8 : XA_STRING;
            XChangeProperty(held.display, request.requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<unsigned char*>(held.copied),
                            (int)std::strlen(held.copied));
            answer.property = property;
        }
    }
    XSendEvent(held.display, request.requestor, False, NoEventMask,
               reinterpret_cast<XEvent*>(&answer));
}

void serveClipboard() {
    if (!held.display) {
        return;
    }
    bool lost = false;
    while (XPending(held.display) > 0) {
        XEvent event;
        XNextEvent(held.display, &event);
        if (event.type == SelectionRequest) {
            answerRequest(event.xselectionrequest);
        } else if (event.type == SelectionClear) {
            lost = true; // another program owns the clipboard now
        }
    }
    XFlush(held.display);
    if (lost) {
        releaseCopy();
    }
}

void installClipboard() {
    game.platform.clipboardText = readClipboardText;
    game.platform.copyToClipboard = copyClipboardText;
}
