// An Xvfb of the test program's own, for tests in a real X window.
#pragma once

// Starts the server on a display it picks itself, points DISPLAY at it and asks for the
// window the game opens there: the library's software renderer, with nearest-pixel scaling.
// False when it did not start. An extension named is left out of the server (as "MIT-SHM" is
// from a server on another machine). The screen is 640 x 640 of depth 24 unless given
// ("1600x1700x24" holds a window of scale 5).
bool startXServer(const char* withoutExtension = nullptr, const char* screen = "640x640x24");
// Closes the library's video (the window on that server) and ends the server.
void stopXServer();
// Another client has the server send the game's window a key (by its X name, "7"); returns
// once the game's own X connection has something to read, false when nothing came.
bool sendKeyToWindow(const char* keyName, bool down);
