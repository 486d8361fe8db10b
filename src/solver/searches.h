// The searches that drive the frontier walk: the row choices one after another, sharing the
// rows they share; the depth-first walk under one row choice; and the whole walks over every
// choice at once, from the top and from the bottom by turns. Each is exact when it answers;
// solver.cpp tells in which order they are tried.
#pragma once

#include "solver/frontier_walk.h"

// What the solver knows about one row choice.
struct ChoiceOutcome {
    int flipCells;  // cells the choice flips
    bool plausible; // passes the quick checks a player makes at a glance
    bool wins;
};

// The row choices below grid row y of a walk, whose start states are at row y. Given outcomes,
// every choice the walk's windows let through is decided. Without, the search stops at the first
// winning choice (true), with its walk kept and the choice in *found, or once it has done more than
// the scratch's limit. Each row tries first the kind it holds fewer of.
bool exploreChoices(FrontierWalk* walk, WalkScratch* scratch, ChoiceOutcome* outcomes, int y,
                    RowChoice choice, RowChoice* found);

// What the depth-first walk remembers: the pairs of a cell and a state it found no way on from,
// so that it never walks on from them again.
const int DeadBits = 16;
struct DepthFirstMemory {
    uint64_t deadSlots[1 << DeadBits]; // the walk's stamp << 32 | cell << 25 | state, or older
    uint32_t deadStamp = ~0u;          // the walk's stamp; the table is cleared when it wraps
    int deadCount = 0;
    RowChoice choice = 0;                     // the row choice walked
    int64_t stepsLeft = 0;                    // below 0 once the walk ran out of steps
    const FrontiersAfter* finishes = nullptr; // what the degree check can finish after a cell
};

// The depth-first walk of a board under one row choice, taking at most `steps` steps: whether
// it found a winning path, then marked in the walk. When it did not, memory->stepsLeft is not
// negative if it ran out of ways rather than steps: the choice cannot win.
bool depthFirstWalk(FrontierWalk* walk, DepthFirstMemory* memory, RowChoice choice, int64_t steps,
                    const FrontiersAfter* finishes);

// How far the two whole walks have got: rows done, work done, the work a row may take.
struct WholeWalks {
    int rowsDone[2];
    int64_t work[2];
    int64_t room[2];
};

// The whole walks of walks[0] (the level) and walks[1] (the level upside down) by turns, each a
// row at a time while it has done less work than the other, until one finishes or they have
// done `work` more between them: 1 when the level is won (and path, if not null, gets the path),
// 0 when it is lost, -1 when they stopped short. A row may take only so much work, twice as
// much each time it has to be walked again, so that one costly row of one walk does not hold
// up the other, which may be nearly done.
int walkWhole(FrontierWalk walks[2], WalkScratch* scratch, WholeWalks* whole, int64_t work,
              SolverPath* path);

// A path found on the level upside down (way 1), the right way up.
void turnPath(const FrontierWalk& walk, SolverPath* path, int way);
