// The rating's oracle: each row choice on its own, walked over the whole board.
#include "support/rating_reference.h"

#include <cmath>

namespace {

// The board's cells run from 1 to width and 1 to height, so on a 2 x 2 level the coordinates 0 and
// 3 are the frame.
bool onFrame(const SolverLevel& level, PathPoint p) {
    return p.x == 0 || p.y == 0 || p.x == level.width + 1 || p.y == level.height + 1;
}

struct ChoiceWalked {
    bool plausible;
    bool wins;
    int shortestPath;
    uint64_t paths;
};

} // namespace

void referenceFigures(SolverContext* solver, const SolverLevel& level, LevelFigures* figures) {
    // Indexed by the row choice's number. It is shared between calls, but each call refills the
    // entries it reads.
    static ChoiceWalked walked[1 << MaxSolverSide];
    *figures = {};
    figures->choices = 1 << level.height;
    for (int c = 0; c < figures->choices; c++) {
        ChoiceWalked& choice = walked[c];
        choice = {plausible(level, (RowChoice)c), false, 0, 0};
        const DpEntry* done = nullptr;
        // A choice that flips nothing is not walked and stays a non-winner.
        if (flipCount(level, (RowChoice)c) > 0) {
            done = walkBoard(&solver->walks[0], &solver->scratch, level, (RowChoice)c);
        }
        if (done) {
            choice.wins = true;
            choice.shortestPath = done->cells;
            choice.paths = done->paths;
        }
    }
    int best = -1;
    for (int c = 0; c < figures->choices; c++) {
        figures->plausible += walked[c].plausible;
        if (!walked[c].wins) {
            continue;
        }
        figures->wins++;
        uint64_t sum = figures->winningPaths + walked[c].paths;
        // An unsigned sum that wrapped is smaller than either addend, so the total sticks at the
        // maximum.
        figures->winningPaths = sum < walked[c].paths ? UINT64_MAX : sum;
        // Strictly fewer cells, so on a tie the lowest-numbered choice stays.
        if (best < 0 || walked[c].shortestPath < walked[best].shortestPath) {
            best = c;
        }
    }
    figures->traps = figures->plausible - figures->wins;
    // With no win the path figures and the difficulty stay zero, and the division by wins below is
    // not reached.
    if (best < 0) {
        return;
    }
    figures->bestChoice = (RowChoice)best;
    shortestPathFor(solver, level, figures->bestChoice, &figures->path);
    const SolverPath& path = figures->path;
    figures->cells = path.length;
    figures->frame = path.length - flipCount(level, figures->bestChoice);
    for (int i = 1; i < path.length; i++) {
        // Counts steps from the board out to the frame; a path's start on the frame is not one.
        if (onFrame(level, path.points[i]) && !onFrame(level, path.points[i - 1])) {
            figures->excursions++;
        }
        if (i + 1 < path.length && !onFrame(level, path.points[i])) {
            int dx1 = path.points[i].x - path.points[i - 1].x;
            int dx2 = path.points[i + 1].x - path.points[i].x;
            // Right then up gives 1 then 0, a turn; two vertical steps give 0 twice, none.
            figures->turns += dx1 != dx2;
        }
    }
    figures->unique =
        figures->wins == 1 && essentiallyUnique(solver, level, figures->bestChoice, path);
    // With 8 plausible choices and 2 wins this is 20. Six animals, 3 turns and 1 excursion make a
    // trace of 12, and two wins rule out the uniqueness bonus, so the difficulty is 20 + 6 = 26.
    double search = 10 * std::log2((double)figures->plausible / figures->wins);
    int animals = figures->cells - figures->frame;
    double trace = animals + figures->turns + 3 * figures->excursions;
    double sure = figures->unique ? animals / 5.0 : 0;
    figures->difficulty = (int)std::lround(search + trace / 2 + sure);
}

bool sameFigures(const LevelFigures& a, const LevelFigures& b) {
    bool same = a.choices == b.choices && a.plausible == b.plausible && a.wins == b.wins &&
                a.traps == b.traps && a.cells == b.cells && a.frame == b.frame &&
                a.excursions == b.excursions && a.turns == b.turns && a.unique == b.unique &&
                a.winningPaths == b.winningPaths && a.difficulty == b.difficulty &&
                a.bestChoice == b.bestChoice && a.path.length == b.path.length;
    // The lengths are known to be equal here, so one index serves both paths.
    for (int i = 0; same && i < a.path.length; i++) {
        same = a.path.points[i].x == b.path.points[i].x && a.path.points[i].y == b.path.points[i].y;
    }
    return same;
}
