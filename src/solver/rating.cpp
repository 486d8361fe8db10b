// The figures of a level and its difficulty (the measure is described in rating.h).
#include "solver/rating.h"

#include <cmath>

static bool onFrame(const SolverLevel& level, PathPoint p) {
    return p.x == 0 || p.y == 0 || p.x == level.width + 1 || p.y == level.height + 1;
}

void rateLevel(const SolverLevel& level, LevelFigures* figures) {
    static ChoiceOutcome outcomes[1 << MaxSolverSide];
    *figures = {};
    figures->choices = 1 << level.height;
    figures->wins = decideEveryChoice(level, outcomes);
    int best = -1;
    int fewestFrame = 0;
    for (int c = 0; c < figures->choices; c++) {
        const ChoiceOutcome& outcome = outcomes[c];
        figures->plausible += outcome.plausible;
        if (!outcome.wins) {
            continue;
        }
        uint64_t sum = figures->winningPaths + outcome.paths;
        figures->winningPaths = sum < outcome.paths ? UINT64_MAX : sum;
        int frame = outcome.shortestPath - outcome.flipCells;
        if (best < 0 || frame < fewestFrame) {
            fewestFrame = frame;
        }
        if (best < 0 || outcome.shortestPath < outcomes[best].shortestPath) {
            best = c;
        }
    }
    figures->traps = figures->plausible - figures->wins;
    if (best < 0) {
        return;
    }
    figures->bestChoice = (RowChoice)best;
    shortestPathFor(level, figures->bestChoice, &figures->path);
    figures->cells = figures->path.length;
    figures->frame = fewestFrame;
    const SolverPath& path = figures->path;
    for (int i = 1; i < path.length; i++) {
        if (onFrame(level, path.points[i]) && !onFrame(level, path.points[i - 1])) {
            figures->excursions++;
        }
        if (i + 1 < path.length) {
            int dx1 = path.points[i].x - path.points[i - 1].x;
            int dx2 = path.points[i + 1].x - path.points[i].x;
            figures->turns += dx1 != dx2;
        }
    }
    figures->unique =
        figures->wins == 1 && essentiallyUnique(level, figures->bestChoice, figures->path);
    double search = 10 * std::log2((double)figures->plausible / figures->wins);
    double trace = figures->cells + figures->turns + 3 * figures->excursions;
    double sure = figures->unique ? figures->cells / 5.0 : 0;
    figures->difficulty = (int)std::lround(search + trace / 2 + sure);
}

// The variant of a level: mirrored left to right (bit 0), top to bottom (bit 1), kinds
// swapped (bit 2).
static SolverLevel variant(const SolverLevel& level, int how) {
    SolverLevel turned = {};
    turned.width = level.width;
    turned.height = level.height;
    uint8_t full = (uint8_t)((1u << level.width) - 1);
    for (int r = 0; r < level.height; r++) {
        uint8_t row = level.rowsA[how & 2 ? level.height - 1 - r : r];
        if (how & 1) {
            uint8_t mirrored = 0;
            for (int x = 0; x < level.width; x++) {
                mirrored |= (uint8_t)(((row >> x) & 1) << (level.width - 1 - x));
            }
            row = mirrored;
        }
        turned.rowsA[r] = how & 4 ? (uint8_t)(~row & full) : row;
    }
    return turned;
}

static bool before(const SolverLevel& a, const SolverLevel& b) {
    for (int r = 0; r < a.height; r++) {
        if (a.rowsA[r] != b.rowsA[r]) {
            return a.rowsA[r] < b.rowsA[r];
        }
    }
    return false;
}

SolverLevel canonicalLevel(const SolverLevel& level) {
    SolverLevel smallest = level;
    for (int how = 1; how < 8; how++) {
        SolverLevel other = variant(level, how);
        if (before(other, smallest)) {
            smallest = other;
        }
    }
    return smallest;
}

bool sameLevel(const SolverLevel& a, const SolverLevel& b) {
    SolverLevel ca = canonicalLevel(a);
    SolverLevel cb = canonicalLevel(b);
    if (ca.width != cb.width || ca.height != cb.height) {
        return false;
    }
    return !before(ca, cb) && !before(cb, ca);
}
