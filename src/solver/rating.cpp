// The figures of a level and its difficulty (the measure is described in rating.h). They are
// taken on the level's canonical form, so that mirror images and kind swaps, which are the
// same puzzle, get the same figures; the path is then turned back onto the level as given.
#include "solver/rating.h"

#include <cmath>

static bool onFrame(const SolverLevel& level, PathPoint p) {
    return p.x == 0 || p.y == 0 || p.x == level.width + 1 || p.y == level.height + 1;
}

// The variant of a level: mirrored left to right (bit 0 of how), top to bottom (bit 1), kinds
// swapped (bit 2). Each of them undoes itself.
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

// How to turn a level into its canonical form.
static int canonicalTurn(const SolverLevel& level) {
    int best = 0;
    SolverLevel smallest = level;
    for (int how = 1; how < 8; how++) {
        SolverLevel other = variant(level, how);
        if (before(other, smallest)) {
            smallest = other;
            best = how;
        }
    }
    return best;
}

// The figures of a level already in its canonical form, and its winning paths when asked.
static void rateCanonical(SolverContext* solver, const SolverLevel& level, LevelFigures* figures,
                          bool countPaths) {
    ChoiceOutcome outcomes[1 << MaxSolverSide];
    *figures = {};
    figures->choices = 1 << level.height;
    figures->wins = decideEveryChoice(solver, level, outcomes);
    for (int c = 0; c < figures->choices; c++) {
        figures->plausible += outcomes[c].plausible;
    }
    figures->traps = figures->plausible - figures->wins;
    // Counting the paths takes the whole walk over the winning choices, which also finds the
    // shortest; without, the shortest is often found with less.
    bool wins[1 << MaxSolverSide];
    for (int c = 0; c < figures->choices; c++) {
        wins[c] = outcomes[c].wins;
    }
    WinningPaths winning;
    bool won = countPaths ? walkWinningChoices(solver, level, wins, &winning)
                          : shortestChoice(solver, level, outcomes, &winning);
    if (!won) {
        return;
    }
    figures->winningPaths = winning.paths;
    figures->bestChoice = winning.shortest;
    shortestPathFor(solver, level, figures->bestChoice, &figures->path);
    figures->cells = figures->path.length;
    figures->frame = figures->cells - outcomes[winning.shortest].flipCells;
    const SolverPath& path = figures->path;
    for (int i = 1; i < path.length; i++) {
        if (onFrame(level, path.points[i]) && !onFrame(level, path.points[i - 1])) {
            figures->excursions++;
        }
        if (i + 1 < path.length && !onFrame(level, path.points[i])) {
            int dx1 = path.points[i].x - path.points[i - 1].x;
            int dx2 = path.points[i + 1].x - path.points[i].x;
            figures->turns += dx1 != dx2;
        }
    }
    figures->unique =
        figures->wins == 1 && essentiallyUnique(solver, level, figures->bestChoice, figures->path);
    double search = 10 * std::log2((double)figures->plausible / figures->wins);
    int animals = figures->cells - figures->frame;
    double trace = animals + figures->turns + 3 * figures->excursions;
    double sure = figures->unique ? animals / 5.0 : 0;
    figures->difficulty = (int)std::lround(search + trace / 2 + sure);
}

// The figures on the level's canonical form, then turned back onto the level as given: the
// path's cells, and the row choice.
static void rateAsGiven(SolverContext* solver, const SolverLevel& level, LevelFigures* figures,
                        bool countPaths) {
    int how = canonicalTurn(level);
    rateCanonical(solver, variant(level, how), figures, countPaths);
    for (int i = 0; i < figures->path.length; i++) {
        PathPoint& p = figures->path.points[i];
        p.x = how & 1 ? level.width + 1 - p.x : p.x;
        p.y = how & 2 ? level.height + 1 - p.y : p.y;
    }
    RowChoice choice = 0;
    for (int r = 0; r < level.height; r++) {
        int bit = (int)(figures->bestChoice >> r & 1) ^ (how >> 2 & 1);
        choice |= (RowChoice)bit << (how & 2 ? level.height - 1 - r : r);
    }
    figures->bestChoice = figures->wins > 0 ? choice : 0;
}

void rateLevel(SolverContext* solver, const SolverLevel& level, LevelFigures* figures) {
    rateAsGiven(solver, level, figures, true);
}

void rateDifficulty(SolverContext* solver, const SolverLevel& level, LevelFigures* figures) {
    rateAsGiven(solver, level, figures, false);
}

SolverLevel canonicalLevel(const SolverLevel& level) {
    return variant(level, canonicalTurn(level));
}

bool sameLevel(const SolverLevel& a, const SolverLevel& b) {
    SolverLevel ca = canonicalLevel(a);
    SolverLevel cb = canonicalLevel(b);
    if (ca.width != cb.width || ca.height != cb.height) {
        return false;
    }
    return !before(ca, cb) && !before(cb, ca);
}
