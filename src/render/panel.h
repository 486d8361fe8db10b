// The sliding level panel: its logic and its drawing.
#pragma once

// Panel click rectangles at rest (x, y, w, h).
const int LevelsButton[4] = {200, 10, 45, 21};

void updatePanel();
void drawPanel();
