// A frame's drawing as a list of what it draws. drawFrame records the list instead of drawing
// at once, and hands it to the platform at its end, unless it is exactly the list of the frame
// before, which the screen still shows. The list alone decides the picture: it starts with
// the whole screen black, and every blit carries the alpha its sheet is drawn at, so two equal
// lists give the same pixels whatever was drawn before them.
#pragma once

#include "app/game_state.h"

// From here to endFrameDrawing, the drawing primitives add to this frame's list.
void beginFrameDrawing();
// Hands the frame's list to the platform, or leaves the screen as it is when the list is the
// one drawn last time, drawn whole and without a refused blit. True when it was drawn.
bool endFrameDrawing();
// The screen no longer shows the last list (a new window surface): the next one is drawn.
void forgetDrawnFrame();
// Each primitive: added to the list while a frame is recorded, handed to the platform at once
// otherwise. A refused blit marked reported is written to standard error when it is drawn.
Result drawBlit(SheetId sheet, int sx, int sy, int w, int h, int dx, int dy, bool reported);
void drawFill();
void drawDarken(int x, int y, int w, int h, int alpha);
void drawSheetAlpha(SheetId sheet, int alpha);
