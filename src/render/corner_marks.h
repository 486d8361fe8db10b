// The marks in the window's top right corner, above the Quit button, where no screen draws
// anything of its own: a struck-through speaker while the sound is muted, a snail while slow
// motion runs.
#pragma once

// The marks that apply; the last drawing step of every frame, on every screen.
void drawCornerMarks();
