// An Xvfb of the test program's own, for tests in a real X window.
#pragma once

#include <cstdint>
#include <vector>

struct _XDisplay; // Xlib's Display, whose header clashes with the test framework's names

// Starts the server on a display it picks itself, points DISPLAY at it and asks for the
// window the game opens there: the library's software renderer, with nearest-pixel scaling.
// False when it did not start. An extension named is left out of the server (as "MIT-SHM" is
// from a server on another machine). The screen is 640 x 640 of depth 24 unless given
// ("1600x1700x24" holds a window of scale 5).
bool startXServer(const char* withoutExtension = nullptr, const char* screen = "640x640x24");
// Closes the library's video (the window on that server) and ends the server.
void stopXServer();
// A fresh game with the real sheets in a window on the server at a window scale
// (SDL12COMPAT_WINDOW_SCALING), the window of the test before (or a dummy one) closed first.
// The window's X id; 0 when none opened.
unsigned long openGameWindow(int scale);
// Another client has the server send the game's window a key (by its X name, "7"); returns
// once the game's own X connection has something to read, false when nothing came.
bool sendKeyToWindow(const char* keyName, bool down);
// The game's window (scale times 300 x 315) as the X server holds it, each pixel's 32 bits
// masked by keep, read on the test's own connection once the presenter's requests are done;
// empty when it cannot be read.
std::vector<uint32_t> windowPixels(_XDisplay* display, unsigned long window, int scale,
                                   uint32_t keep);
// Presents the screen, reads the window back, lets the library present the same surface and
// counts the pixels that differ between the two.
int differencesFromLibraryPresent(_XDisplay* display, unsigned long window, int scale,
                                  uint32_t keep);
