// The level solver: whether some drawable path wins a level, one such path, and what the
// search can tell about a level (how many flip sets win, how short a winning path can be,
// whether the winning path is essentially unique). Exact: it answers only what it has proved.
// Start reading here; this page names the technique and its words, and the files in order.
//
// ---- what wins ------------------------------------------------------------------------------
//
// A path is drawn from any grid cell, frame included, and grows one straight run at a time onto
// cells it does not hold yet; a run of one cell is a single step, and shortening only takes
// steps back, so the paths that can be committed are exactly the self-avoiding walks of the
// grid (frame cells included), plus the empty path. Committing flips every animal on the path
// at once; all flips end in the same timer pass, and the row scan after the last of them marks
// every row that then holds one kind, whether the path touched it or not. Rows are scanned only
// when a flip ends, and clearing a row starts no new scan, so a commit wins exactly when
//   - the path holds at least one animal (a path that flips nothing clears nothing), and
//   - after flipping the path's animals every interior row holds one kind.
// A row ends one kind only if the path flips exactly its AnimalA cells or exactly its AnimalB
// cells, so each row has two choices (for a row that holds one kind from the start: flip
// nothing in it, or flip all of it). A row choice fixes the set of cells to flip, and it wins
// when some self-avoiding path covers every cell of that set and no other interior cell,
// running over any frame cells it likes. Different row choices flip different sets, so the
// winning flip sets are the winning row choices.
//
// ---- the technique --------------------------------------------------------------------------
//
// A frontier dynamic programme over self-avoiding paths, with connectivity states (the
// technique that counts paths and cycles on grid graphs one cell at a time). The grid is
// walked cell by cell, each row from the left, top row first. The frontier is the cut between
// the cells walked and the rest; what the rest of a path can do depends only on where the part
// walked crosses the frontier and which of those crossings are joined above it, so every
// partial path that crosses alike is one state, and the walk keeps per state only how many
// partial paths reach it and the fewest cells any of them holds. A state that crosses nothing,
// with both path ends placed, is a finished path: reaching it after the last cell is a win.
//
// The words:
//   grid         the interior and its one-cell frame; cell (x, y) counts the frame, so the
//                interior is x = 1 .. width, y = 1 .. height
//   row choice   for each interior row, the kind it flips (RowChoice, a bit per row)
//   plausible    a row choice that passes the checks a player makes at a glance (something to
//                flip, no cell to flip cut off, at most two dead ends, all of it hanging
//                together through the flips and the frame); the others never enter a walk
//   trimmed      a winning path cut back to start and end on animals: frame cells at its ends
//                flip nothing. The solver looks only at trimmed paths; every winning path is
//                one of them plus tails along the frame
//   piece        a connected part of a partial path; each has two ends
//   plug         a place where a path can cross the frontier (one per grid column, and one
//                for the step into the current cell from the left), and what crosses there:
//                0 nothing, 1 and 2 the left and the right end of a piece whose two ends both
//                cross (they pair up like brackets, as pieces in the plane cannot cross), 3 a
//                piece whose other end is one of the path's two ends, already placed
//   ends         how many of the path's two ends are placed (0 .. 2)
//   state key    the plugs, the ends and the choice bit of the row being walked (below)
//   row start    a state before the first cell of a row; rowSets[y] holds those of row y
//   class        per state, the choices of the next rows (up to six: 64 bits) that can still
//                follow it. A step down into a row reaches cells of one kind only, which fixes
//                that row's choice for the state; a state whose class runs empty is dropped
//   window       per interior row r, the six-row patterns of the choices the walk may take
//                from row r on; classes only ever hold patterns of their window
//   essence      of a path: its steps between interior cells and the number of its steps
//                into the frame from each interior cell. Paths with one essence differ only
//                along the frame; a walk can be made to count just one essence
//   degree check a quicker test that ignores how pieces join, keeping only how many steps
//                meet each cell: a row choice that fails it cannot win (degree_check.cpp)
//   work         states taken through one cell: what the tries' limits count
//
// The state key before cell (x, y), with plug i at bits 2i and 2i + 1:
//
//      31 .. 25    24   23 22      21 20      19 18             3 2        1 0
//     [ unused ] [ c ] [ ends ] [ plug 10 ] [ plug 9 ]  ...  [ plug 1 ] [ plug 0 ]
//
//   c is the current row's choice bit (set: it flips its AnimalA cells), set as the row starts.
//   Here, on a grid six columns wide, before cell x = 2 of row y, with the cells walked as
//   [####] and the plugs numbered where they cross the frontier:
//
//       column        0       1       2       3       4       5
//       row y - 1  [####]  [####]  [####]  [####]  [####]  [####]
//                                     3       4       5       6      steps down into row y
//       row y      [####]  [####] 2[ x  ]  [    ]  [    ]  [    ]    the step in from the left
//                     0       1                                      steps down out of row y
//
//   So plug i < x is the step down out of cell (i, y), plug x the step into (x, y) from the
//   left, and plug i > x the step down into cell (i - 1, y). After the cell, plug x is the step
//   down out of it and plug x + 1 the step right from it. After the last cell of a row the plugs
//   move over by one (plug i becomes plug i + 1) and the choice bit is cleared: the state is a
//   start state of the next row.
//
// ---- the files, in the order to read them ---------------------------------------------------
//
//   solver_level.h    the level, row choices and the glance checks
//   degree_check.h    the degree check, which also tells the walks which frontiers the rest
//                     of the board can still finish
//   frontier_walk.h   the walk: the moves of one cell, a set of states through a cell and a
//                     row, and the way back from the finished state to one path
//   searches.h        the searches that drive it: choice by choice, depth first under one
//                     choice, and whole walks from both ends
//   solver.cpp        the tries in order, and the answers built from them
//   rating.h          the figures and difficulty of a level, built on these answers
#pragma once

#include "solver/searches.h"

// The tries solveLevel makes, in order (solver.cpp tells what each one does).
enum class SolverTry { FirstChoicesTry, DegreeCheckTry, WholeWalkTry, DepthFirstTry };

const int DepthFirstChoices = 16; // the densest passing row choices the depth-first walks take

// Everything the solver works in, and nothing else is: the caller owns one and passes it to
// every call, and calls with different contexts never meet. It is large (about 36 MB, most of
// it touched only by the walks that need it), so take it once (newSolverContext, or statically
// in a program that always solves) and keep it; it needs no clearing between calls. Its
// contents mean nothing between calls except settledBy.
struct SolverContext {
    FrontierWalk walks[2]; // [0] the level as given, [1] the level upside down
    WalkScratch scratch;   // the states of one cell step and the work budget, for both walks
    DepthFirstMemory depthFirst;
    FrontiersAfter finishesAfter[DepthFirstChoices][2]; // per depth-first choice and way
    SolverTry settledBy = SolverTry::FirstChoicesTry;   // the try that settled the last solveLevel
};

// A context taken from the free store for the rest of the run, when a program first needs one:
// only the pages a search touches are ever made real. Null when the memory cannot be had (an
// address-space limit); nothing gives it back.
SolverContext* newSolverContext();

// Whether some drawable path wins the level; when one does and path is not null, it gets one,
// starting and ending on animals (not always the shortest: shortestPathFor gives that).
bool solveLevel(SolverContext* solver, const SolverLevel& level, SolverPath* path);

// Every row choice of the level, decided: outcomes[choice] for choice 0 .. 2^height - 1.
// Returns the number of winning choices, which is the number of distinct winning flip sets.
int decideEveryChoice(SolverContext* solver, const SolverLevel& level, ChoiceOutcome* outcomes);

// What the winning paths of a level come to, over every winning choice.
struct WinningPaths {
    uint64_t paths;     // how many start and end on animals, counted up to 2^64 - 1
    int fewestCells;    // the fewest cells, frame included, of one
    RowChoice shortest; // the lowest numbered of the choices that win with that few cells
};

// The winning paths of the choices that taken marks; false when they have none. The walk
// keeps only six rows of choices at a time, so it may also finish paths of a choice that
// shares every six rows with some of those.
bool walkWinningChoices(SolverContext* solver, const SolverLevel& level, const bool* taken,
                        WinningPaths* winning);

// The fewest cells of a winning path and the lowest numbered choice that wins with that few,
// over the winning choices that outcomes mark (paths is left 0); false when none wins. Quicker
// than walkWinningChoices wherever one choice that flips few cells wins with few.
bool shortestChoice(SolverContext* solver, const SolverLevel& level, const ChoiceOutcome* outcomes,
                    WinningPaths* shortest);

// A winning path with the fewest cells for one winning row choice; false if it does not win.
bool shortestPathFor(SolverContext* solver, const SolverLevel& level, RowChoice choice,
                     SolverPath* path);

// Whether every winning path of this row choice takes the same steps from animal to animal
// and steps out to the frame from the same animals as the given winning path: all of them
// then differ only in the frame cells they run along.
bool essentiallyUnique(SolverContext* solver, const SolverLevel& level, RowChoice choice,
                       const SolverPath& path);
