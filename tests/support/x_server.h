// An Xvfb of the test program's own, for tests in a real X window.
#pragma once

#include <sys/types.h>

// Starts the server on a display it picks itself, points DISPLAY at it and asks for the
// window the game opens there: the library's software renderer, with nearest-pixel scaling.
// Returns the server's process, or -1 when it did not start.
pid_t startXServer();
void stopXServer(pid_t server);
// Another client has the server send the game's window a key (by its X name, "7"); returns
// once the game's own X connection has something to read, false when nothing came.
bool sendKeyToWindow(const char* keyName, bool down);
