// Hints for a stuck player: H shows a winning path run by run as a ghost over the grid.
//
// The path comes from the exact solver when the level starts (planHint, in the first Play
// frame of a board), so a press never waits for a search. A press prefers a winning path that
// carries on from the runs the player has drawn; without one the hint starts afresh.
#pragma once

#include "app/game_state.h"

// A winning path for the board on screen, from the solver; false when none wins (or the board
// is not one the solver takes). The one place the game calls the solver.
bool solveBoard(PathPoint* points, int* length);

// Plans the hint for the board now set up, once per level start; cheap when already planned.
void planHint();
// H: one more run of the hint, or the first one. Does nothing once the path is committed.
void pressHint();
// Takes the hint off the screen (Cancel, a commit, a level start).
void clearHint();
// Points of hintPath the ghost shows now: 0 when no hint is on screen.
int hintShownPoints();

// The runs of a path: the index of the last point of each straight run, in order; the count.
int pathRunEnds(const PathPoint* points, int length, int* ends);
// Whether committing these points on the board now set up wins the level.
bool pathWins(const PathPoint* points, int length);
// A winning path that starts with the given points (which must be drawable), found by a
// bounded search; false when it finds none within its budget.
bool extendToWin(const PathPoint* prefix, int prefixLength, PathPoint* out, int* outLength);
