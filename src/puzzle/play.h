// Path drawing, the commit, the cell timers and the verdict: one move of the puzzle.
#pragma once

#include "app/game_state.h"

// Button rectangles of the play screen (x, y, w, h).
const int FlipButton[4] = {252, 75, 45, 21};
const int CancelButton[4] = {252, 50, 45, 21};
const int ReplayButton[4] = {252, 67, 45, 21};
const int SolveButton[4] = {200, 35, 45, 21};

// The play logic of one Play frame with the level panel closed.
void updatePlay();
// Commits the path: every animal on it starts its flip. Refused once already committed.
void commitPath();
bool pathContains(int x, int y);
bool segmentBlocked(int x0, int y0, int x1, int y1, int dx, int dy);
void appendSegment(int x0, int y0, int x1, int y1, int dx, int dy);
void truncatePathAt(int x, int y);
// Coordinates of path point i, or -255 outside the path.
int pathPointX(int i);
int pathPointY(int i);
// Marks every row holding one animal kind for clearing; whether anything was marked.
bool markUniformRows();
// Complete or Failed, once nothing in the grid animates.
void decideVerdict();
