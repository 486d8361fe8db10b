// Path drawing, the commit, the cell timers and the verdict: one move of the puzzle.
//
// play.cpp holds the per-frame play logic and the path; flip.cpp the commit, the timer pass,
// the row scan and the verdict.
#pragma once

#include "app/game_state.h"

const int FlipFrames = 32;  // a flip lasts 32 timer passes
const int ClearFrames = 32; // and so does a clear

// The play logic of one Play frame with the level panel closed. True when Cancel took the
// path away (the frame then takes the hint off the screen too).
bool updatePlay();
bool pathContains(int x, int y);
bool segmentBlocked(int x0, int y0, int x1, int y1, int dx, int dy);
void appendSegment(int x0, int y0, int x1, int y1, int dx, int dy);
void truncatePathAt(int x, int y);
const int OutsidePath = -255; // no cell's coordinate: far from every neighbour
// Coordinates of path point i, or OutsidePath outside the path.
int pathPointX(int i);
int pathPointY(int i);

// Commits the path: every animal on it starts its flip. Refused once already committed.
void commitPath();
// One pass of every cell's flip and clear timer, row by row; whether a row scan marked
// anything after a flip ended.
bool runCellTimers();
// Marks every row holding one animal kind for clearing; whether anything was marked.
bool markUniformRows();
// Complete or Failed, once nothing in the grid animates.
void decideVerdict();
