// Candidate levels of a given size and difficulty, for the level designer: deterministic for
// a seed, so a candidate can be found again.
#pragma once

#include "solver/rating.h"

struct LevelWish {
    int width, height;                // interior size, 1..8 each
    int minDifficulty, maxDifficulty; // the difficulty wanted, both included
    int maxWins;                      // at most this many winning flip sets
    bool unique;                      // only levels whose winning path is essentially unique
};

// Looks for a level the wish fits, drawing from the generator state *seed (advanced, so calls
// in a row give different levels): random boards of varied density, each that can be won
// nudged a cell at a time towards the wish. False when `tries` boards gave nothing.
bool generateLevel(SolverContext* solver, const LevelWish& wish, uint32_t* seed, int tries,
                   SolverLevel* level, LevelFigures* figures);
