// The play screen, back to front; the Editor screen draws the same steps without the dimming.
// Every step only draws: what the pictures follow advances in render/animation.h.
#pragma once

void drawPlayBackdrop();
void drawGrid();
void drawGridTrim();
void drawIntroDim();
void drawDecorations();
void drawPathOverlay();
// The keys' cursor on the grid, as a ring inside its cell, while it shows.
void drawGridCursor();
void drawPlayButtons();
void drawResultBanner();
void drawIntroLayer();
