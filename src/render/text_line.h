// What the text line says outside the editor: the idea each level of the first row teaches,
// while it is unsolved, and what the title screen's Pal Mode toggle does.
#pragma once

// The line of the level: a text, or null for a level that teaches nothing or is solved.
const char* tutorialLineFor(int page, int index);
// This Play frame's tutorial line, typed on, or none; in the animation step.
void animateTutorialLine();
// The tutorial line, when there is one this frame; the last drawing step of a Play frame.
void drawTutorialLine();
// The Pal Mode tooltip while the mouse is over the toggle, or none; in the animation step.
void animateMenuTooltip();
// That tooltip, right of the toggle, which stays clear; the last step of a Menu frame.
void drawMenuTooltip();
