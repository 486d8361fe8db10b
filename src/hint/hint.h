// Hints for a stuck player: H shows a winning path run by run as a ghost over the grid.
//
// The path comes from the exact solver, which works it out beside the frames from the level's
// first Play frame on (planHint hands the board over); the first press takes it, waiting for
// it only if the worker is still on it, so the game's frames never depend on the worker's
// timing. A press prefers a winning path that carries on from the runs the player has drawn;
// without one the hint starts afresh.
#pragma once

#include "app/game_state.h"

// Asks for the plan of the board now set up, once per level start (cheap); called each Play
// frame, as where the program has one thread only the plan is worked out in a later one.
void planHint();
// Takes the plan into hintSolvable and hintBase, once per level start: asks for it if it was
// not yet, and waits for it if it is not worked out yet. hintSolvable is 0 when no path wins
// (or the board is not one the solver takes). True in the call that took it.
bool takeHintPlan();
// H: one more run of the hint, or the first one. Does nothing once the path is committed.
void pressHint();
// Takes the hint off the screen (Cancel, a commit, a level start).
void clearHint();
// Points of hintPath the ghost shows now: 0 when no hint is on screen.
int hintShownPoints();
// Whether the first row has taught, by this level of the page, that paths may cross the frame:
// from the level whose tutorial line (render/text_line.cpp) says so on, and on every page but
// the first row's. Until then the hint keeps off the frame where a winning path can.
bool frameTaught(int page, int index);

// The runs of a path: the index of the last point of each straight run, in order; the count.
int pathRunEnds(const PathPoint* points, int length, int* ends);
// Whether committing these points on the board now set up wins the level.
bool pathWins(const PathPoint* points, int length);
// A winning path that starts with the given points (which must be drawable), found by a
// bounded search; false when it finds none within its budget.
bool extendToWin(const PathPoint* prefix, int prefixLength, PathPoint* out, int* outLength);
// A winning path that keeps off the frame, by the same search from each interior cell in turn;
// false when it finds none within its budget.
bool winInside(PathPoint* out, int* outLength);
