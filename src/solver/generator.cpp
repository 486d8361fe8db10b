// Candidate levels: random boards nudged towards a wished difficulty.
#include "solver/generator.h"

// The generator's own numbers: a 32-bit xorshift, the same on every platform.
static uint32_t nextNumber(uint32_t* seed) {
    uint32_t x = *seed ? *seed : 0x9E3779B9u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    *seed = x;
    return x;
}

static bool fits(const LevelWish& wish, const LevelFigures& figures) {
    return figures.wins > 0 && figures.wins <= wish.maxWins && (figures.unique || !wish.unique) &&
           figures.difficulty >= wish.minDifficulty && figures.difficulty <= wish.maxDifficulty;
}

// How far a level is from the wish; 0 when it fits.
static int distance(const LevelWish& wish, const LevelFigures& figures) {
    if (figures.wins == 0) {
        return 1000;
    }
    int off = figures.difficulty < wish.minDifficulty   ? wish.minDifficulty - figures.difficulty
              : figures.difficulty > wish.maxDifficulty ? figures.difficulty - wish.maxDifficulty
                                                        : 0;
    off += figures.wins > wish.maxWins ? 10 * (figures.wins - wish.maxWins) : 0;
    return off + (wish.unique && !figures.unique ? 10 : 0);
}

bool generateLevel(SolverContext* solver, const LevelWish& wish, uint32_t* seed, int tries,
                   SolverLevel* level, LevelFigures* figures) {
    LevelFigures trial;
    const int nudges = 2 * wish.width * wish.height;
    for (int t = 0; t < tries; t++) {
        SolverLevel board = {};
        board.width = wish.width;
        board.height = wish.height;
        int density = 25 + (int)(nextNumber(seed) % 51); // percent of AnimalA cells
        for (int r = 0; r < wish.height; r++) {
            for (int x = 0; x < wish.width; x++) {
                if ((int)(nextNumber(seed) % 100) < density) {
                    board.rowsA[r] |= (uint8_t)(1u << x);
                }
            }
        }
        rateLevel(solver, board, figures);
        int far = distance(wish, *figures);
        // A board that cannot be won is drawn again rather than nudged: most sizes win often
        // enough that a fresh board is the quicker way to one that does.
        for (int n = 0; n < nudges && far > 0 && figures->wins > 0; n++) {
            SolverLevel nudged = board;
            uint32_t pick = nextNumber(seed);
            nudged.rowsA[pick % wish.height] ^= (uint8_t)(1u << ((pick >> 8) % wish.width));
            rateLevel(solver, nudged, &trial);
            int nearer = distance(wish, trial);
            if (nearer <= far) {
                board = nudged;
                far = nearer;
                *figures = trial;
            }
        }
        if (fits(wish, *figures)) {
            *level = board;
            return true;
        }
    }
    return false;
}
