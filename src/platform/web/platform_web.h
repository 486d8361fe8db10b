// The browser edition's own edge, beside app/platform.h.
#pragma once

// Runs the frames from now on, each at its tick on the page's clock, the first at once:
// afterFrame after each (its sounds, settings and stored progress), ended once the game quit.
void startFrames(void (*afterFrame)(), void (*ended)());
// Called first by everything the page hands the game between frames (its events, its buttons,
// a paste, a link, the storage, the solver's worker): frames run ahead are taken back, so what
// comes acts on the frame of now and goes to the next.
void wakeGame();
// From here on every event the library takes from the page wakes the game first, and the page
// hidden stops the frames until it is shown: called before the library listens for any.
extern "C" void webListenForWakes();
// Input the event source or the library's queue holds that no frame has taken yet.
bool inputWaiting();
