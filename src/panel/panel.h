// The sliding level panel: its logic and its drawing.
#pragma once

const int PanelSlideSteps = 16; // frames to open or to close

const int NoSlotChosen = -1;

// Countdown, slide, the Levels button, the tabs, the level buttons and the close button. In the
// editor, the custom slot whose button was pressed, for the design to be saved into it, or
// NoSlotChosen.
int updatePanel();
// The panel closed, fully hidden, at its home position; the tab is kept.
void resetPanel();
// The dimming layer, the Levels button and the panel with its page of level buttons.
void drawPanel();
