// The SDL edge of the game: window and sheets, sound, input devices, presenting and pacing.
// Only the platform edge (src/platform) implements these; the core never calls them.
#pragma once

#include <cstdint>

struct SDL_Rect;

// Window icon, the 300 x 315 window and the sprite sheets; installs the drawing hooks.
void loadSheets();
// Opens the audio device and the ten effects; a failure is reported and leaves silence.
void loadSounds();
// Plays the sounds the frame asked for.
void playRequestedSounds();
// Releases the effects and the audio device.
void releaseSounds();
// Clears the key table, opens joystick 0 when there is one, installs the event source.
void openInputDevices();
// Installs the X11 clipboard reader and writer as the editor's clipboard; empty without a
// display.
void installClipboard();
// Answers the other programs' requests for the text the game copied, while it owns the
// clipboard; once a frame.
void serveClipboard();
// The darkenRect hook over the window surface: what the library's blit of black at that alpha
// would give, worked out in vector lanes or looked up in a table over its RGB565 pixels.
void darkenScreenRect(int x, int y, int w, int h, int alpha);
// Copies of the sheets in the screen's format, made once after the sheets are decoded.
void makeOpaqueCopies();
// The platform's rectOpaque: the sheet's rectangle holds no key pixel and lies inside it.
bool sheetRectOpaque(int sheet, int sx, int sy, int w, int h);
// Draws a blit of an opaque sheet from the sheet's copy and tells whether it did (with the
// blit's result); any other blit is left to the caller.
bool drawnFromOpaqueCopy(int sheet, SDL_Rect* source, SDL_Rect* target, int* result);
// Draws `across` blits of a keyless rectangle of an opaque sheet side by side along a row, from
// the copy laid out along its rows, and tells whether it did (each blit's result would be 0);
// false when they are to be drawn one by one.
bool drawnAcrossFromOpaqueCopy(int sheet, int sx, int sy, int w, int h, int dx, int dy, int across);
// Notes which palette colours each sheet uses and lays out its indices and colours for
// blending in vector lanes, once after the sheets are decoded (again should one change).
void noteTranslucentColours();
// Draws a blit of a translucent sheet onto the RGB565 screen in vector lanes or through blend
// tables, as the library would, and tells whether it did (with the blit's result).
bool drawnTranslucent(int sheet, SDL_Rect* source, SDL_Rect* target, int* result);
// Where the window is an X window of 24-bit colour (depth 24, or 32 with an alpha byte) at a
// whole scale from 1 to 5 with nearest pixels, on a server with shared memory, prepares
// presenting to it directly (the library's own conversion fills its colour table) and tells
// whether it can.
bool openWindowPresenter();
bool windowPresenterOpen();
// Hands the rows of the 300 x 315 RGB565 frame `now` that differ from `shown` (all of them
// when `whole`) to the window, converted as the library would convert them, and copies them
// into `shown`. Returns the number of rows that differed.
int presentToWindow(const uint16_t* now, uint16_t* shown, bool whole);
// Returns once the X server has read every frame handed to the window, as presentToWindow
// itself waits before it writes the next.
void finishWindowPresent();
// Hands the window surface to the window (directly, or by SDL_Flip), unless the frame is the same
// as the one last handed over (and the window was not uncovered since, and a second has not
// passed). True when handed over.
bool presentScreen();
// Whether presentScreen would hand the frame over; a frame it would not is counted as one
// presentScreen passed over, so that the window is still refreshed within a second.
bool frameToPresent();
// Pixels of the window surface were written outside the drawing hooks: the next present
// compares the whole frame with the one handed over.
void noteScreenDrawn();
// The event pump saw the window uncovered: the next frame is handed over whatever it shows.
void windowExposed();
// The event pump looks at the window's X connection first, when it has one (noted as the
// window opens); windowEventsMayWait is false when nothing has come from the X server.
void watchWindowEvents();
bool windowEventsMayWait();
// The connection the frame wait watches as it sleeps (-1 for none), and what it saw: quiet when
// nothing came from the server up to the end of the wait, which then spares the look.
int windowConnection();
void noteWaitEndedQuiet(bool quiet);
// Events the event source has taken from the library's queue since start-up.
uint32_t eventsDelivered();
// The next poll looks at the library's queue, whatever the X connection says.
void pumpAtNextPoll();
// Events of the window's X connection that Xlib has read already (no look at the socket).
bool windowEventsQueued();
// Runs the next frame (stepFrame), unless the frame wait ran it already.
void stepNextFrame();
// Waits until the frame period has passed since the end of the previous wait. Where nothing
// but the backdrop's drift moves, it runs the frames ahead that change nothing and sleeps
// until the tick of the first that shows, sounds or saves something (an input event wakes it
// at once); that frame is then the next, and the frames before it have had their logic.
void waitFrame();
// The pacing wait with explicit clocks, for the benchmark: returns the tick count that ends it.
uint32_t waitUntilPeriodPassed(uint32_t lastTicks, uint32_t period);
