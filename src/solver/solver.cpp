// The solver's answers, from the searches in searches.h. Deciding a level takes tries, each
// exact when it answers, each cheaper on the levels it settles than the ones after it:
//   1. the row choices one after another, each row trying first the kind it holds fewer of,
//      choices sharing their top rows sharing that work, for a limited amount of work: most
//      levels that can be won are won by one of the first choices, and sparse choices are
//      quick to walk;
//   2. the degree check (degree_check.cpp) on every plausible choice: it settles most of the
//      levels that cannot be won, and the tries after it take only the choices that pass;
//   3. the whole walk over every passing choice at once, for a limited amount of work: states
//      that meet merge, whatever choices led to them, and their row start states must also
//      pass the degree check below them, for any choice of the rows there. The cost depends
//      on where the walk starts, since rows that leave few ways through cut it short, so two
//      walks run by turns, one from the top and one from the bottom (on the level upside
//      down), each a row at a time while it has done less work than the other, and the first
//      to finish decides;
//   4. depth-first walks under one of the densest passing choices at a time, in the same
//      states but one partial path at a time, remembering where they found no way on, for a
//      limited number of steps each: where dense choices have many winning paths, which the
//      whole walks are slowest to get through, they come upon one within a few hundred steps;
//   5. the whole walks of the third try, on to their end.
//
// Counting, the row choices branch at the start of each interior row as in the first try, to
// the end, so that every choice gets its own answer (the fewest cells of a winning path, the
// number of winning paths).
#include "solver/solver.h"

#include "solver/degree_check.h"

#include <new>

namespace {

const int64_t FirstChoicesWork = 1 << 14;   // work the first try may do
const int64_t FirstRowRoom = 1 << 14;       // work a row of the whole walks may take at first
const int64_t WholeWalkFirstWork = 1 << 15; // work the whole walks do before the depth-first
const int DepthFirstRounds = 2;
const int64_t DepthFirstSteps[DepthFirstRounds] = {256, 8192}; // steps a walk may take, by round

// The choices of the level that allowed marks, as the choices of the level upside down.
void turnChoices(const bool* allowed, int rows, bool* turned) {
    for (int c = 0; c < 1 << rows; c++) {
        turned[turnedChoice((RowChoice)c, rows)] = allowed[c];
    }
}

// Sets up a whole walk of a level over the choices allowed marks: its row start states must
// also pass the degree check below them.
void startWholeWalk(FrontierWalk* walk, const SolverLevel& level, const bool* allowed) {
    startWalk(walk, level);
    setWindows(walk, allowed);
    walk->filtered = true;
    frontiersBelow(level, AnyChoice, &walk->finishes);
}

} // namespace

// Default-initialised, not value-initialised: clearing it would make every page of it real.
SolverContext* newSolverContext() {
    return new (std::nothrow) SolverContext;
}

bool solveLevel(SolverContext* solver, const SolverLevel& level, SolverPath* path) {
    FrontierWalk* walks = solver->walks;
    WalkScratch* scratch = &solver->scratch;
    // First a short search, one row choice after another, each row trying first the kind it
    // holds fewer of: a level that is won at all is usually won by one of the first choices
    // it tries, and sparse choices are quick to walk.
    startWalk(&walks[0], level);
    scratch->statesLooked = 0;
    scratch->limit = FirstChoicesWork;
    RowChoice found = 0;
    bool won = exploreChoices(&walks[0], scratch, nullptr, 0, 0, &found);
    scratch->limit = INT64_MAX;
    solver->settledBy = FirstChoicesTry;
    if (won) {
        if (path) {
            backtrack(&walks[0], scratch, found);
            markedPath(walks[0], path);
        }
        return true;
    }
    if (scratch->statesLooked <= FirstChoicesWork) {
        return false; // it tried every choice
    }
    // The degree check settles most of the levels that cannot be won, and leaves the walks
    // fewer choices to take. It counts only paths that take steps, not the path of a single
    // cell; but a choice that flips one cell is among the first the first try walks (every
    // other row flips nothing, the fewer of its kinds), so such a level never gets this far.
    bool passes[1 << MaxSolverSide];
    bool passesTurned[1 << MaxSolverSide];
    solver->settledBy = DegreeCheckTry;
    if (checkDegrees(level, walks[0].plausible, passes) == 0) {
        return false;
    }
    // The passing choices, the densest first.
    RowChoice order[1 << MaxSolverSide];
    int cells[1 << MaxSolverSide];
    int count = 0;
    for (int c = 0; c < 1 << level.height; c++) {
        if (passes[c]) {
            int at = count++;
            cells[c] = flipCount(level, (RowChoice)c);
            while (at > 0 && cells[order[at - 1]] < cells[c]) {
                order[at] = order[at - 1];
                at--;
            }
            order[at] = (RowChoice)c;
        }
    }
    turnChoices(passes, level.height, passesTurned);
    // Both whole walks, from the top and on the level upside down, take only the passing
    // choices, and their row start states must pass the degree check below them.
    const SolverLevel ways[2] = {level, upsideDown(level)};
    startWholeWalk(&walks[1], ways[1], passesTurned);
    startWholeWalk(&walks[0], ways[0], passes);
    WholeWalks whole = {{0, 0}, {0, 0}, {FirstRowRoom, FirstRowRoom}};
    // A little of the whole walks first: on most levels that get this far they finish soon.
    solver->settledBy = WholeWalkTry;
    int outcome = walkWhole(walks, scratch, &whole, WholeWalkFirstWork, path);
    if (outcome >= 0) {
        return outcome == 1;
    }
    // Then depth-first walks under one of the densest passing choices at a time, from either
    // end, in rounds that allow more steps each: where dense choices have many winning paths,
    // which the whole walks are slowest to get through, they come upon one quickly, and a
    // walk that runs out of ways before it runs out of steps proves its choice lost.
    solver->settledBy = DepthFirstTry;
    bool lost[DepthFirstChoices] = {};
    const int tried = count < DepthFirstChoices ? count : DepthFirstChoices;
    for (int round = 0; round < DepthFirstRounds; round++) {
        for (int i = 0; i < tried; i++) {
            for (int way = 0; way < 2 && !lost[i]; way++) {
                RowChoice choice = way ? turnedChoice(order[i], level.height) : order[i];
                FrontiersAfter* finishes = &solver->finishesAfter[i][way];
                if (round == 0) {
                    frontiersAfter(ways[way], choice, finishes);
                }
                if (depthFirstWalk(&walks[way], &solver->depthFirst, choice, DepthFirstSteps[round],
                                   finishes)) {
                    if (path) {
                        markedPath(walks[way], path);
                        turnPath(walks[way], path, way);
                    }
                    return true;
                }
                lost[i] = solver->depthFirst.stepsLeft >= 0;
            }
        }
    }
    // The whole walks need not take the choices proved lost.
    bool allowed[1 << MaxSolverSide];
    int left = count;
    for (int c = 0; c < 1 << level.height; c++) {
        allowed[c] = passes[c];
    }
    for (int i = 0; i < tried; i++) {
        allowed[order[i]] = !lost[i];
        left -= lost[i];
    }
    if (left == 0) {
        return false;
    }
    turnChoices(allowed, level.height, passesTurned);
    narrowWindows(&walks[0], allowed);
    narrowWindows(&walks[1], passesTurned);
    // Last, the whole walks to their end.
    solver->settledBy = WholeWalkTry;
    return walkWhole(walks, scratch, &whole, INT64_MAX, path) == 1;
}

bool shortestPathFor(SolverContext* solver, const SolverLevel& level, RowChoice choice,
                     SolverPath* path) {
    FrontierWalk* walk = &solver->walks[0];
    if (flipCount(level, choice) == 0 || !walkBoard(walk, &solver->scratch, level, choice)) {
        return false;
    }
    backtrack(walk, &solver->scratch, choice);
    markedPath(*walk, path);
    return true;
}

int decideEveryChoice(SolverContext* solver, const SolverLevel& level, ChoiceOutcome* outcomes) {
    bool any = solveLevel(solver, level, nullptr);
    FrontierWalk* walk = &solver->walks[0];
    startWalk(walk, level);
    for (int c = 0; c < 1 << level.height; c++) {
        outcomes[c] = {flipCount(level, (RowChoice)c), 0, 0, walk->plausible[c], false};
    }
    if (any) {
        RowChoice found = 0;
        exploreChoices(walk, &solver->scratch, outcomes, 0, 0, &found);
    }
    int wins = 0;
    for (int c = 0; c < 1 << level.height; c++) {
        wins += outcomes[c].wins;
    }
    return wins;
}

bool essentiallyUnique(SolverContext* solver, const SolverLevel& level, RowChoice choice,
                       const SolverPath& path) {
    Essence shape = {};
    for (int i = 0; i + 1 < path.length; i++) {
        PathPoint p = path.points[i];
        PathPoint q = path.points[i + 1];
        bool pInside = p.x >= 1 && p.x <= level.width && p.y >= 1 && p.y <= level.height;
        bool qInside = q.x >= 1 && q.x <= level.width && q.y >= 1 && q.y <= level.height;
        if (pInside && qInside) {
            PathPoint upper = p.y < q.y || p.x < q.x ? p : q;
            (p.x == q.x ? shape.down : shape.right)[upper.y][upper.x] = 1;
        } else if (pInside) {
            shape.frameSteps[p.y][p.x]++;
        } else if (qInside) {
            shape.frameSteps[q.y][q.x]++;
        }
    }
    FrontierWalk* walk = &solver->walks[0];
    const DpEntry* all = walkBoard(walk, &solver->scratch, level, choice);
    uint64_t allPaths = all ? all->paths : 0;
    const DpEntry* same = walkBoard(walk, &solver->scratch, level, choice, &shape);
    uint64_t samePaths = same ? same->paths : 0;
    return allPaths != UINT64_MAX && allPaths == samePaths;
}
