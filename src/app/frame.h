// One frame of the game, split so that a test can step it without a window or a wait.
#pragma once

// This frame's logic: that of the mode the frame starts in, which may change the screen
// (app/screen_change.h) for the next frame.
void runFrameLogic();
// What the pictures of the current mode follow (drift, pulse, fades, the intro, the caret,
// the tooltip and the menu's hover), advanced after the logic and before drawing.
void animateFrame();
// Draws the screen of the current mode, back to front, through the platform's hooks.
void drawFrame();
// runFrameLogic, animateFrame, then drawFrame; what the real loop does before presenting and
// waiting.
void stepFrame();
// The frame period in milliseconds for the current slowMotion.
int framePeriod();
