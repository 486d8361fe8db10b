// What the solver can tell about a level, and the difficulty measure built from it.
//
// The figures, each from an exact search:
//   choices     2^rows: one choice per row, which kind it flips
//   plausible   the choices that pass the checks a player makes at a glance (something to
//               flip, no cell to flip cut off, at most two dead ends, all of it hanging
//               together through the flips and the frame)
//   wins        the choices that win: the distinct winning flip sets
//   traps       plausible choices that lose: the tempting dead ends
//   cells       fewest cells of a winning path, frame included
//   frame       the frame cells of that path
//   excursions  how often it leaves the animals for the frame and comes back
//   turns       its corners on animals (going round the frame's corners is no effort)
//   unique      one flip set wins, and its winning paths differ only along the frame
//
// The difficulty, 1 and up (random 8 x 8 levels that can be won score about 40 to 100), adds
// what the player has to find and what they have to trace:
//   search = 10 * log2(plausible / wins)          picking the flip set among the tempting ones
//   trace  = animals + turns + 3 * excursions     drawing it, longer with every animal on it
//                                                 (cells - frame), every corner and every trip
//                                                 round the frame
//   sure   = animals / 5 when unique              no slack anywhere along it
//   difficulty = round(search + trace / 2 + sure)
#pragma once

#include "solver/solver.h"

struct LevelFigures {
    int choices;
    int plausible;
    int wins;
    int traps;
    int cells;
    int frame;
    int excursions;
    int turns;
    bool unique;
    uint64_t winningPaths; // over every flip set, counted up to 2^64 - 1
    int difficulty;
    RowChoice bestChoice; // the flip set of path
    SolverPath path;      // a winning path with the fewest cells; length 0 when none wins
};

// All the figures of a level; wins is 0 (and the rest 0) for a level that cannot be won.
void rateLevel(SolverContext* solver, const SolverLevel& level, LevelFigures* figures);

// The same but for winningPaths, which the difficulty does not take and which is left 0.
void rateDifficulty(SolverContext* solver, const SolverLevel& level, LevelFigures* figures);

// One level for all the ways of seeing the same puzzle: mirrored left to right, top to
// bottom, with the two kinds swapped, in any combination; of those eight, the one whose rows
// read smallest, top row first.
SolverLevel canonicalLevel(const SolverLevel& level);
bool sameLevel(const SolverLevel& a, const SolverLevel& b);
