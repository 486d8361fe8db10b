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
// Every row choice decided takes the degree check and the depth-first walks one choice at a
// time, and the row choices one after another for those they leave. The winning paths, how
// many and how short, take one whole walk over every winning choice at once.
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
    solver->settledBy = SolverTry::FirstChoicesTry;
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
    solver->settledBy = SolverTry::DegreeCheckTry;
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
    solver->settledBy = SolverTry::WholeWalkTry;
    int outcome = walkWhole(walks, scratch, &whole, WholeWalkFirstWork, path);
    if (outcome >= 0) {
        return outcome == 1;
    }
    // Then depth-first walks under one of the densest passing choices at a time, from either
    // end, in rounds that allow more steps each: where dense choices have many winning paths,
    // which the whole walks are slowest to get through, they come upon one quickly, and a
    // walk that runs out of ways before it runs out of steps proves its choice lost.
    solver->settledBy = SolverTry::DepthFirstTry;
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
    solver->settledBy = SolverTry::WholeWalkTry;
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
    FrontierWalk* walk = &solver->walks[0];
    startWalk(walk, level);
    const int choices = 1 << level.height;
    for (int c = 0; c < choices; c++) {
        outcomes[c] = {flipCount(level, (RowChoice)c), walk->plausible[c], false};
    }
    // The degree check turns most losing choices away. Of the rest, a choice that flips one
    // cell wins with the path of that cell, and the depth-first walk settles most others:
    // where a choice has many winning paths it comes upon one at once, and where it has few
    // ways on it runs out of them.
    bool open[1 << MaxSolverSide];
    int left = checkDegrees(level, walk->plausible, open);
    // Choices in order of number share their lower rows with the one before, and the
    // frontiers the degree check finishes below those rows with it.
    FrontiersAfter* finishes = &solver->finishesAfter[0][0];
    int before = -1;
    for (int c = 0; c < choices; c++) {
        if (open[c] && outcomes[c].flipCells == 1) {
            outcomes[c].wins = true;
            open[c] = false;
            left--;
        }
        for (int round = 0; round < DepthFirstRounds && open[c]; round++) {
            if (round == 0) {
                int lowest = before < 0 ? -1 : 32 - __builtin_clz((unsigned)(before ^ c));
                frontiersAfter(level, (RowChoice)c, finishes, lowest);
                before = c;
            }
            bool won = depthFirstWalk(walk, &solver->depthFirst, (RowChoice)c,
                                      DepthFirstSteps[round], finishes);
            if (won || solver->depthFirst.stepsLeft >= 0) {
                outcomes[c].wins = won;
                open[c] = false;
                left--;
            }
        }
    }
    // The choices left, all at once in whole walks: one that finishes no path proves them
    // all lost, and one that finishes a path of one of them shows that one winning. A path of
    // another choice (one that shares every six rows with some of them) leaves them to be
    // walked one after another, sharing the rows they share.
    WinningPaths found;
    while (left > 0) {
        if (!walkWinningChoices(solver, level, open, &found)) {
            left = 0;
        } else if (!open[found.shortest]) {
            break;
        } else {
            outcomes[found.shortest].wins = true;
            open[found.shortest] = false;
            left--;
        }
    }
    if (left > 0) {
        setWindows(walk, open);
        RowChoice found = 0;
        exploreChoices(walk, &solver->scratch, outcomes, 0, 0, &found);
    }
    int wins = 0;
    for (int c = 0; c < choices; c++) {
        wins += outcomes[c].wins;
    }
    return wins;
}

bool walkWinningChoices(SolverContext* solver, const SolverLevel& level, const bool* taken,
                        WinningPaths* winning) {
    // One whole walk over the choices at once, upside down so that the first row walked is
    // the highest bit of a choice's number. Every path it finishes wins, with the one choice
    // whose cells it flips, and every winning path of a choice taken gets through, since
    // that choice is among those the walk takes and the degree check finishes its rest.
    bool turned[1 << MaxSolverSide];
    turnChoices(taken, level.height, turned);
    FrontierWalk* walk = &solver->walks[1];
    startWholeWalk(walk, upsideDown(level), turned);
    // The degree check knows no path of a single cell, which takes no step: where a choice
    // flips one cell, the walk goes unfiltered.
    for (int c = 0; c < 1 << level.height; c++) {
        walk->filtered = walk->filtered && !(taken[c] && flipCount(level, (RowChoice)c) == 1);
    }
    for (int y = 0; y < walk->height; y++) {
        runRow(walk, &solver->scratch, y, -1);
    }
    const DpEntry* done = finishedEntry(*walk);
    if (!done) {
        return false;
    }
    *winning = {done->paths, done->cells, done->rowsChosen};
    return true;
}

bool shortestChoice(SolverContext* solver, const SolverLevel& level, const ChoiceOutcome* outcomes,
                    WinningPaths* shortest) {
    // First the winning choice that flips the fewest cells, the lowest numbered of those, on
    // its own. A path holds at least the cells its choice flips, so only the choices that flip
    // fewer cells than its path holds (or as many, with a lower number) can beat it; the whole
    // walk over those tells whether one does. It may also finish paths of choices that it
    // was not given, but those cannot beat it either.
    const int choices = 1 << level.height;
    int first = -1;
    for (int c = 0; c < choices; c++) {
        if (outcomes[c].wins && (first < 0 || outcomes[c].flipCells < outcomes[first].flipCells)) {
            first = c;
        }
    }
    if (first < 0) {
        return false;
    }
    bool rivals[1 << MaxSolverSide] = {};
    rivals[first] = true;
    walkWinningChoices(solver, level, rivals, shortest);
    const int cells = shortest->fewestCells;
    shortest->paths = 0;
    bool any = false;
    for (int c = 0; c < choices; c++) {
        int flips = outcomes[c].flipCells;
        rivals[c] = outcomes[c].wins && (flips < cells || (flips == cells && c < first));
        any = any || rivals[c];
    }
    WinningPaths rival;
    if (any && walkWinningChoices(solver, level, rivals, &rival) &&
        (rival.fewestCells < cells ||
         (rival.fewestCells == cells && (int)rival.shortest < first))) {
        *shortest = {0, rival.fewestCells, rival.shortest};
    }
    return true;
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
