// The frontier walk: the board walked cell by cell, row by row, holding one state for every way
// the partial paths can cross the frontier (the state key is drawn in solver.h), with the
// number of partial paths, the fewest cells and the class of each; and, from the finished state,
// the way back to one path. The searches (searches.h) drive it one row at a time.
#pragma once

#include "solver/degree_check.h"
#include "solver/solver_level.h"

#include <cstdint>

const int MaxBoard = MaxSolverSide + 2; // grid cells in each direction, frame included

// The state key: plug i at bits 2i and 2i + 1, the number of path ends used above them, and the
// choice bit of the row being walked.
const int EndsShift = 22; // plugs take two bits each at bits 0..21
const uint32_t PlugBits = (1u << EndsShift) - 1;
const uint32_t PathBits = PlugBits | 3u << EndsShift; // the plugs and the number of ends
const uint32_t ChoiceBit = 1u << 24;                  // the current row flips its AnimalA cells
const uint32_t Finished = 2u << EndsShift; // both ends used, nothing crossing: one whole path
const uint32_t LowPlugBits = 0x155555u;    // the low bit of each of the eleven plugs
const int ClassRows = 6;                   // a class covers the next six rows at most: 64 bits

// Upper bounds of distinct states, counted over all bracket words with at most two 3s (and
// each with the numbers of ends it allows): 37799 over the ten plugs of a row start (the
// leftmost plug is always empty there); 111455 over all eleven plugs inside a row, twice
// over for the choice bit.
const int RowCapacity = 37799;
const int StepCapacity = 2 * 111455;
const int MaxTableBits = 19;
const int IndexBits = 18; // an index into a step's states

// One state of the walk and what is known of the partial paths that reach it.
struct DpEntry {
    uint64_t paths;   // partial paths reaching this state, saturating
    uint64_t choices; // its class: bit s for the choice s of the next rows (s's bit 0 the first)
    uint32_t key;     // plugs, ends and the choice bit
    uint16_t origin;  // its row's start state that the fewest-cell partial path came from
    uint8_t cells;    // fewest cells of the partial paths reaching this state
    // Of the fewest-cell partial paths, the least choice of the interior rows they have
    // started, read with the first row walked as the highest bit.
    uint8_t rowsChosen;
};

// One way the partial paths of a state can meet a cell: the state after it, whether the path
// holds the cell, steps down from it and steps right from it.
struct Move {
    uint32_t key;
    uint8_t used, down, right;
};

// A path's steps between interior cells and the number of its steps into the frame from each
// interior cell: what paths that differ only along the frame share.
struct Essence {
    uint8_t down[MaxBoard][MaxBoard]; // [y][x]: a step from (x, y) to (x, y + 1)
    uint8_t right[MaxBoard][MaxBoard];
    uint8_t frameSteps[MaxBoard][MaxBoard];
};

// One walk of a level's board: what it knows of the level, the states at the start of every row
// it has walked, and the cells and steps of the path it last marked.
struct FrontierWalk {
    SolverLevel level = {}; // the level walked, so that setting it up again can skip the checks
    int width, height;      // grid cells, frame included
    int rows;               // interior rows
    // [y][x]: for an interior cell the choice bit under which it flips (1 for AnimalA), 2 for
    // the frame.
    uint8_t flipsWhen[MaxBoard][MaxBoard];
    // For each grid row, the low plug bits of the interior columns of the row below that hold
    // AnimalA, and of those that hold AnimalB; zero when the row below is frame. Steps down
    // into one row can only ever reach one of its two kinds.
    uint32_t belowA[MaxBoard], belowB[MaxBoard];
    // [r]: bit s set when some choice the walk may take has s for rows r..r+5: its window.
    uint64_t window[MaxSolverSide];
    bool plausible[1 << MaxSolverSide]; // every choice: whether it passes the glance checks
    int sparser[MaxBoard]; // the choice bit of each interior row that flips fewer cells
    // When filtered, a row's start states must also cross to a frontier the degree check can
    // finish in the rows below.
    bool filtered;
    FrontiersBelow finishes;
    const Essence* essence; // when not null, only paths with this essence count
    int rowCounts[MaxBoard + 1];
    DpEntry rowSets[MaxBoard + 1][RowCapacity]; // [y]: the states at the start of row y
    // The path last marked, by backtrack or the depth-first walk: [y][x] whether it holds the
    // cell, steps down from it, steps right from it.
    uint8_t usedCell[MaxBoard][MaxBoard], downStep[MaxBoard][MaxBoard],
        rightStep[MaxBoard][MaxBoard];
};

// What every walk works in, one cell at a time: the states before and after the cell, the hash
// table that merges equal states, and how much work the walks may do.
struct WalkScratch {
    DpEntry stepSets[2][StepCapacity];
    // The hash table of a step: per slot the key, the step's stamp and the index of the entry.
    uint64_t slots[1 << MaxTableBits];
    uint32_t stamp = ~0u;      // the step's stamp; the table is cleared when it wraps to 0
    int64_t statesLooked = 0;  // work done, in states taken through one cell
    int64_t limit = INT64_MAX; // a row walk stops (as if no state were left) beyond this
    bool cut = false;          // the last row walk stopped at limit
};

bool interiorRow(const FrontierWalk& walk, int y);

// Sets a walk up for a level: sizes, kinds, the glance checks, every plausible choice allowed,
// no filter, the single empty start state. Given an essence, only paths with it count.
void startWalk(FrontierWalk* walk, const SolverLevel& level, const Essence* essence = nullptr);

// Lets the walk take only the row choices that allowed marks (all of them plausible) from the
// next row it starts on; setWindows also sets it back at its start, the single empty state.
void narrowWindows(FrontierWalk* walk, const bool* allowed);
void setWindows(FrontierWalk* walk, const bool* allowed);

// The choice bits a start state of row y allows: steps down into an interior row fix its
// choice (they all reach one kind); a state without any allows both.
int allowedChoices(const FrontierWalk& walk, uint32_t key, int y);

// The moves the walk takes from state key at cell (x, y), into moves (at most 6), each with the
// state after the cell: after the last cell of a row, a start state of the next row.
int movesTaken(const FrontierWalk& walk, uint32_t key, int x, int y, Move* moves);
// Bit i set for every plug i of key that is not empty.
inline uint32_t pluggedAt(uint32_t key) {
    uint32_t bits = (key | key >> 1) & LowPlugBits; // bit 2i for plug i
    bits = (bits | bits >> 1) & 0x33333333u;
    bits = (bits | bits >> 2) & 0x0F0F0F0Fu;
    bits = (bits | bits >> 4) & 0x00FF00FFu;
    return (bits | bits >> 8) & 0x0000FFFFu;
}

// Row y from its start states, under the choice bit given, or under every choice each state
// allows for bit < 0: the start states of row y + 1, and their number.
int runRow(FrontierWalk* walk, WalkScratch* scratch, int y, int bit);

// The finished state after the last row, or null.
const DpEntry* finishedEntry(const FrontierWalk& walk);

// Walks the whole board from the top under one row choice; the finished state, or null.
const DpEntry* walkBoard(FrontierWalk* walk, WalkScratch* scratch, const SolverLevel& level,
                         RowChoice choice, const Essence* essence = nullptr);

// Marks the cells and steps of a fewest-cell path of the walk from its finished state. A walk
// under one row choice (choice not negative) is followed under that choice only.
void backtrack(FrontierWalk* walk, WalkScratch* scratch, int64_t choice);

// The path last marked, in drawing order from one of its ends.
void markedPath(const FrontierWalk& walk, SolverPath* path);
