// The cell grid: the level start, the flip query and the generator behind the animal pairs.
#pragma once

#include "app/game_state.h"

// Sets up a board: from a code for a level index 0..99, or the editor's blank board for
// EditorBlank (the caller sets gridWidth and gridHeight first; code is then not read).
void startLevel(int index, const char* code);
// The window point of the top-left corner of a grid of width x height cells, frame included:
// every grid is centred on GridCentre.
Point gridOrigin(int width, int height);
// True while any cell of the whole 11 x 11 array is flipping.
bool anyCellFlipping();
// The next value of our own unseeded generator, 0..32767; the same sequence on every platform.
int nextRandom();
// Whether points 0..length-1 could have been drawn on the grid now on the board: a length of
// 0..200, every point inside the grid, each a neighbour of the one before, no cell twice.
// Solve loads a stored solution only when this holds, so no other point reaches the commit.
bool solutionIsDrawable(const PathPoint* points, int length);
