// The play screen, back to front; the Editor screen draws the same steps without the dimming.
#pragma once

void drawPlayBackdrop();
void drawGrid();
void drawGridTrim();
void drawIntroDim();
void drawDecorations();
void drawPathOverlay();
void drawPlayButtons();
void drawResultBanner();
// The level intro; it also advances introTimer, which the play logic waits for.
void drawIntroLayer();
