// The sliding level panel: its logic and its drawing.
#pragma once

// Panel click rectangles at rest (x, y, w, h).
const int LevelsButton[4] = {200, 10, 45, 21};

// Countdown, slide, the Levels button, the tabs, the level buttons and the close button.
void updatePanel();
// The dimming layer, the Levels button and the panel with its page of level buttons.
void drawPanel();
