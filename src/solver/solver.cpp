// The level solver.
//
// What wins. A path is drawn from any grid cell, frame included, and grows one straight run at
// a time onto cells it does not hold yet; a run of one cell is a single step, and shortening
// only takes steps back, so the paths that can be committed are exactly the self-avoiding walks
// of the grid (frame cells included), plus the empty path. Committing flips every animal on
// the path at once; all flips end in the same timer pass, and the row scan after the last of
// them marks every row that then holds one kind, whether the path touched it or not. Rows are
// scanned only when a flip ends, and clearing a row starts no new scan, so a commit wins
// exactly when
//   - the path holds at least one animal (a path that flips nothing clears nothing), and
//   - after flipping the path's animals every interior row holds one kind.
// A row ends one kind only if the path flips exactly its AnimalA cells or exactly its AnimalB
// cells, so each row has two choices (for a row that holds one kind from the start: flip
// nothing in it, or flip all of it). A row choice fixes the set S of cells to flip, and it wins
// when some simple path of the grid covers every cell of S and no other interior cell, running
// over any frame cells it likes. Different row choices flip different sets, so the winning
// flip sets are the winning row choices. Frame cells at the ends of a path flip nothing, so a
// winning path can always be cut back to one that starts and ends on animals; the solver
// looks only at those ("trimmed" paths), and every winning path is one of them plus a tail
// along the frame.
//
// The walk. A frontier dynamic programme walks the grid row by row, cell by cell, holding for
// every partial path the plugs where it crosses the frontier: 1 and 2 for the two ends of a
// piece whose ends both still cross (paired like brackets, which planarity allows), 3 for a
// piece whose other end already stopped, and the number of path ends used (0..2). Each state
// also carries the choice of the row being walked, and a class: the choices of the rows ahead
// that can still follow it. Steps down into a row reach cells of one kind only, which fixes
// that row's choice for the state; choices that fail the quick checks a player makes at a
// glance (something to flip, no cell cut off, at most two dead ends, all of it hanging
// together) never enter a class. The walk is exact: it drops only what cannot win.
//
// Deciding, in tries that are each exact when they answer:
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

#include <cstring>

namespace {

const int MaxBoard = MaxSolverSide + 2; // grid cells in each direction, frame included
const int EndsShift = 22;               // plugs take two bits each at bits 0..21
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
};

enum CellRole { Optional, Mandatory, Forbidden };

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

// Everything a walk needs to know of the level it walks, and where it has got to.
struct Board {
    SolverLevel level; // the level walked, so that setting it up again can skip the checks
    int width, height; // grid cells, frame included
    int rows;          // interior rows
    // [y][x]: for an interior cell the choice bit under which it flips (1 for AnimalA), 2 for
    // the frame.
    uint8_t flipsWhen[MaxBoard][MaxBoard];
    // For each grid row, the low plug bits of the interior columns of the row below that hold
    // AnimalA, and of those that hold AnimalB; zero when the row below is frame. Steps down
    // into one row can only ever reach one of its two kinds.
    uint32_t belowA[MaxBoard], belowB[MaxBoard];
    // [r]: bit s set when some choice that passes the quick checks has s for rows r..r+5.
    uint64_t window[MaxSolverSide];
    bool plausible[1 << MaxSolverSide]; // every choice: whether it passes the quick checks
    int sparser[MaxBoard];       // the choice bit of each interior row that flips fewer cells
    int rowCounts[MaxBoard + 1]; // states at the start of each row walked so far
    // When filtered, a row's start states must also cross to a frontier the degree check can
    // finish in the rows below (degree_check.h).
    bool filtered;
    FrontiersBelow finishes;
};

Board board;  // the board being walked
Board parked; // the other walk's, while it waits for its turn
DpEntry rowStore[2][MaxBoard + 1][RowCapacity];
DpEntry (*rowSets)[RowCapacity] = rowStore[0]; // rowSets[y]: the states at the start of row y
const Essence* essence;                        // when set, only paths with this essence count

DpEntry stepSets[2][StepCapacity];
// The hash table of a step: per slot the key, the step's stamp and the index of the entry.
uint64_t slots[1 << MaxTableBits];
uint32_t stampNow;
int64_t statesLooked;                       // work done, in states taken through one cell
const int64_t searchLimit = 1 << 14;        // work the first search for a win may do
int64_t walkLimit = INT64_MAX;              // a walk stops (as if no state were left) beyond this
bool walkCut;                               // the last row walk stopped at walkLimit
const int64_t FirstRowRoom = 1 << 14;       // work a row of the whole walks may take at first
const int64_t WholeWalkFirstWork = 1 << 15; // work the whole walks do before the others
const int DepthFirstChoices = 16;           // the densest passing row choices they try
const int DepthFirstRounds = 2;
const int64_t DepthFirstSteps[DepthFirstRounds] = {256, 8192}; // steps a walk may take, by round

RowChoice foundChoice; // the choice of the last row walk's end that explore reached
SolverTry settledBy;   // the try that settled the last call of solveLevel
// What backtracking found for every cell.
uint8_t usedCell[MaxBoard][MaxBoard], downStep[MaxBoard][MaxBoard], rightStep[MaxBoard][MaxBoard];

// ---- the level ------------------------------------------------------------------------------

uint8_t fullRow(const SolverLevel& level) {
    return (uint8_t)((1u << level.width) - 1);
}

// The cells row r flips under a choice.
uint8_t flipMask(const SolverLevel& level, RowChoice choice, int r) {
    return (choice >> r) & 1 ? level.rowsA[r] : (uint8_t)(~level.rowsA[r] & fullRow(level));
}

// The checks a player makes at a glance, each one needed for a win: there is something to
// flip; every cell to flip can be reached from another one or from the frame; at most two of
// them are dead ends (the path's two ends); and all of them hang together through each other
// and the frame. Worked on whole rows at once: bit x of a row mask is grid column x.
bool plausible(const SolverLevel& level, RowChoice choice) {
    int total = flipCount(level, choice);
    if (total == 0) {
        return false;
    }
    const int height = level.height + 2;
    const uint32_t frameRow = (1u << (level.width + 2)) - 1;
    const uint32_t sides = 1u | 1u << (level.width + 1);
    // usable[y + 1] and flips[y + 1] for grid row y, with an empty row above and below.
    uint32_t usable[MaxBoard + 2] = {};
    uint32_t flips[MaxBoard + 2] = {};
    usable[1] = usable[height] = frameRow;
    for (int r = 0; r < level.height; r++) {
        flips[r + 2] = (uint32_t)flipMask(level, choice, r) << 1;
        usable[r + 2] = flips[r + 2] | sides;
    }
    int deadEnds = 0;
    for (int y = 2; y < height && total > 1; y++) {
        uint32_t left = usable[y] << 1;
        uint32_t right = usable[y] >> 1;
        uint32_t up = usable[y - 1];
        uint32_t down = usable[y + 1];
        uint32_t one = left | right | up | down;
        uint32_t two = (left & right) | (up & down) | ((left | right) & (up | down));
        if (flips[y] & ~one) {
            return false;
        }
        deadEnds += __builtin_popcount(flips[y] & ~two);
    }
    if (deadEnds > 2) {
        return false;
    }
    // Flood from one cell to flip over the set and the frame.
    uint32_t reached[MaxBoard + 2] = {};
    for (int y = 2; y < height; y++) {
        if (flips[y]) {
            reached[y] = flips[y] & -flips[y];
            break;
        }
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (int y = 1; y <= height; y++) {
            uint32_t row = reached[y] | ((reached[y - 1] | reached[y + 1]) & usable[y]);
            for (uint32_t last = 0; row != last;) {
                last = row;
                row |= ((row << 1) | (row >> 1)) & usable[y];
            }
            grew = grew || row != reached[y];
            reached[y] = row;
        }
    }
    int count = 0;
    for (int y = 2; y < height; y++) {
        count += __builtin_popcount(reached[y] & flips[y]);
    }
    return count == total;
}

// ---- one cell of the walk -------------------------------------------------------------------

int plugAt(uint32_t key, int i) {
    return (int)(key >> (2 * i)) & 3;
}

uint32_t withPlug(uint32_t key, int i, int value) {
    return (key & ~(3u << (2 * i))) | ((uint32_t)value << (2 * i));
}

// Bit i set for every plug i of key that is not empty.
uint32_t pluggedAt(uint32_t key) {
    uint32_t bits = (key | key >> 1) & LowPlugBits; // bit 2i for plug i
    bits = (bits | bits >> 1) & 0x33333333u;
    bits = (bits | bits >> 2) & 0x0F0F0F0Fu;
    bits = (bits | bits >> 4) & 0x00FF00FFu;
    return (bits | bits >> 8) & 0x0000FFFFu;
}

// The partner of the bracket plug at i.
int partner(uint32_t key, int i) {
    int open = plugAt(key, i);
    int depth = 0;
    int step = open == 1 ? 1 : -1;
    for (int j = i;; j += step) {
        int p = plugAt(key, j);
        if (p == 1 || p == 2) {
            depth += p == open ? 1 : -1;
            if (depth == 0) {
                return j;
            }
        }
    }
}

bool interior(int x, int y) {
    return x >= 1 && x <= board.width - 2 && y >= 1 && y <= board.height - 2;
}

bool interiorRow(int y) {
    return y >= 1 && y <= board.height - 2;
}

// Every way the partial paths of state key can meet cell (x, y). Left of the cell is plug x,
// above it plug x + 1; afterwards plug x is the step down from the cell, plug x + 1 the step
// right. Paths end on cells to flip only (they are trimmed).
int cellMoves(uint32_t key, int x, int y, Move* moves) {
    int when = board.flipsWhen[y][x];
    int role = when == 2 ? Optional : (int)(key >> 24 & 1) == when ? Mandatory : Forbidden;
    bool canDown = y < board.height - 1;
    bool canRight = x < board.width - 1;
    int left = plugAt(key, x);
    int up = plugAt(key, x + 1);
    int ends = (int)(key >> EndsShift & 3);
    uint32_t base = key & ~(15u << (2 * x));
    uint32_t others = base & PlugBits;
    uint32_t oneMoreEnd = base + (1u << EndsShift);
    uint32_t finished = (key & ~PathBits) | Finished;
    int n = 0;
    if (left == 0 && up == 0) {
        if (role != Mandatory) {
            moves[n++] = {key, 0, 0, 0};
        }
        if (role == Forbidden || (key & PathBits) == Finished) {
            return n;
        }
        if (canDown && canRight) {
            moves[n++] = {withPlug(withPlug(base, x, 1), x + 1, 2), 1, 1, 1};
        }
        if (ends < 2 && role == Mandatory) {
            if (canDown) {
                moves[n++] = {withPlug(oneMoreEnd, x, 3), 1, 1, 0};
            }
            if (canRight) {
                moves[n++] = {withPlug(oneMoreEnd, x + 1, 3), 1, 0, 1};
            }
            if (ends == 0 && others == 0) {
                moves[n++] = {finished, 1, 0, 0}; // a path of this one cell
            }
        }
        return n;
    }
    if (role == Forbidden) {
        return 0;
    }
    if (left == 0 || up == 0) {
        int plug = left | up;
        int at = left ? x : x + 1;
        if (canDown) {
            moves[n++] = {withPlug(base, x, plug), 1, 1, 0};
        }
        if (canRight) {
            moves[n++] = {withPlug(base, x + 1, plug), 1, 0, 1};
        }
        if (ends < 2 && role == Mandatory) { // the path ends here
            if (plug != 3) {
                moves[n++] = {withPlug(oneMoreEnd, partner(key, at), 3), 1, 0, 0};
            } else if (others == 0) {
                moves[n++] = {finished, 1, 0, 0};
            }
        }
        return n;
    }
    // Two pieces meet in this cell.
    if (left == 1 && up == 2) {
        return 0; // the two ends of one piece: a loop
    }
    uint32_t joined = base;
    if (left == 3 && up == 3) {
        if (others != 0) {
            return 0;
        }
        joined = finished;
    } else if (left == 3 || up == 3) {
        joined = withPlug(base, partner(key, left == 3 ? x + 1 : x), 3);
    } else if (left == 1 && up == 1) {
        joined = withPlug(base, partner(key, x + 1), 1);
    } else if (left == 2 && up == 2) {
        joined = withPlug(base, partner(key, x), 2);
    }
    moves[n++] = {joined, 1, 0, 0};
    return n;
}

// Whether the walk takes a move: its steps down reach one kind of the row below, and it keeps
// the essence being counted.
bool takesMove(uint32_t key, int x, int y, const Move& move) {
    if (move.down) {
        uint32_t downPlugs = (1u << (2 * x + 2)) - 1; // plugs 0..x are steps down
        uint32_t occupied = (move.key | move.key >> 1) & downPlugs & LowPlugBits;
        if ((occupied & board.belowA[y]) && (occupied & board.belowB[y])) {
            return false;
        }
    }
    if (!essence || !move.used || !interior(x, y)) {
        return true;
    }
    if (interior(x, y + 1) && move.down != essence->down[y][x]) {
        return false;
    }
    if (interior(x + 1, y) && move.right != essence->right[y][x]) {
        return false;
    }
    int frameSteps = (plugAt(key, x) != 0 && x == 1) + (plugAt(key, x + 1) != 0 && y == 1) +
                     (move.right && x == board.width - 2) + (move.down && y == board.height - 2);
    return frameSteps == essence->frameSteps[y][x];
}

// A state after the last cell of a row becomes a start state of the next row: the plugs
// move over by one and the row's choice is forgotten.
uint32_t settled(uint32_t key, int x) {
    if (x < board.width - 1) {
        return key;
    }
    return ((key & PlugBits) << 2 & PlugBits) | (key & 3u << EndsShift);
}

uint64_t addPaths(uint64_t a, uint64_t b) {
    return a + b < a ? UINT64_MAX : a + b;
}

// One cell of the frontier walk: in[0..n) to out, merging equal states.
int stepCell(const DpEntry* in, int n, DpEntry* out, int x, int y) {
    int bits = 10;
    while ((1 << bits) < 8 * n && bits < MaxTableBits) {
        bits++;
    }
    const uint32_t mask = (1u << bits) - 1;
    const uint32_t stampMask = (1u << (32 - IndexBits)) - 1;
    stampNow = (stampNow + 1) & stampMask;
    if (stampNow == 0) {
        for (uint64_t& slot : slots) {
            slot = 0;
        }
        stampNow = 1;
    }
    const uint64_t tagMask = ~(uint64_t)((1u << IndexBits) - 1);
    const uint64_t stamp = (uint64_t)stampNow << IndexBits;
    statesLooked += n;
    int count = 0;
    // The moves of a batch of states are made first and their slots fetched ahead, so that
    // the table's memory is waited for once per batch rather than once per move.
    const int Batch = 16;
    struct Pending {
        uint32_t key, slot;
        int from;
        uint8_t cells;
    } pending[Batch * 6];
    for (int first = 0; first < n; first += Batch) {
        int last = first + Batch < n ? first + Batch : n;
        int p = 0;
        for (int i = first; i < last; i++) {
            Move moves[6];
            int m = cellMoves(in[i].key, x, y, moves);
            for (int k = 0; k < m; k++) {
                if (takesMove(in[i].key, x, y, moves[k])) {
                    uint32_t key = settled(moves[k].key, x);
                    uint32_t slot = (key * 0x9E3779B1u) >> (32 - bits);
                    __builtin_prefetch(&slots[slot]);
                    pending[p++] = {key, slot, i, (uint8_t)(in[i].cells + moves[k].used)};
                }
            }
        }
        for (int k = 0; k < p; k++) {
            const Pending& move = pending[k];
            const DpEntry& from = in[move.from];
            uint64_t tag = (uint64_t)move.key << 32 | stamp;
            uint32_t slot = move.slot;
            while ((uint32_t)slots[slot] >> IndexBits == stampNow &&
                   (slots[slot] & tagMask) != tag) {
                slot = (slot + 1) & mask;
            }
            if ((uint32_t)slots[slot] >> IndexBits != stampNow) {
                slots[slot] = tag | (uint32_t)count;
                out[count++] = {from.paths, from.choices, move.key, from.origin, move.cells};
                continue;
            }
            DpEntry& entry = out[slots[slot] & ~tagMask];
            if (move.cells < entry.cells) {
                entry.cells = move.cells;
                entry.origin = from.origin;
            }
            entry.paths = addPaths(entry.paths, from.paths);
            entry.choices |= from.choices;
        }
    }
    return count;
}

// The first `cells` cells of row y from the states in[0..n); returns where they are.
const DpEntry* walkRow(const DpEntry* in, int n, int y, int cells, int* count) {
    const DpEntry* current = in;
    walkCut = false;
    for (int x = 0; x < cells && n > 0; x++) {
        DpEntry* next = stepSets[x % 2];
        walkCut = statesLooked > walkLimit;
        n = walkCut ? 0 : stepCell(current, n, next, x, y);
        current = next;
    }
    *count = n;
    return current;
}

// ---- whole rows -----------------------------------------------------------------------------

// The choice bits a start state of row y allows: steps down into an interior row fix its
// choice (they all reach one kind); a state without any allows both.
int allowedChoices(uint32_t key, int y) {
    if (!interiorRow(y)) {
        return 1; // a frame row: no choice, bit 0
    }
    uint32_t occupied = ((key | key >> 1) >> 2) & LowPlugBits;
    if (occupied & board.belowA[y - 1]) {
        return 2;
    }
    return occupied & board.belowB[y - 1] ? 1 : 3;
}

// The class of the rows after interior row r once r chose b, from the class of the rows from
// r on: the odd or the even bits, closed up, then opened for the row that enters the window.
uint64_t followers(uint64_t choices, int b, int r) {
    uint64_t x = (b ? choices >> 1 : choices) & 0x5555555555555555u;
    x = (x | x >> 1) & 0x3333333333333333u;
    x = (x | x >> 2) & 0x0F0F0F0F0F0F0F0Fu;
    x = (x | x >> 4) & 0x00FF00FF00FF00FFu;
    x = (x | x >> 8) & 0x0000FFFF0000FFFFu;
    x = (x | x >> 16) & 0x00000000FFFFFFFFu;
    if (r + 1 >= board.rows) {
        return x; // bit 0: the empty rest
    }
    if (r + ClassRows < board.rows) {
        x |= x << 32;
    }
    return x & board.window[r + 1];
}

// Whether the degree check can finish the rows below grid row y - 1 for a start state of
// row y: its plugs 1 .. width are the steps down into the columns of row y.
bool finishable(uint32_t key, int y) {
    return finishesBelow(board.finishes, y, pluggedAt(key) >> 1, (int)(key >> EndsShift & 3));
}

// Row y from its start states in rowSets[y], under the choice bit given, or under every
// choice each state allows for bit < 0: the start states of row y + 1, in rowSets[y + 1].
int runRow(int y, int bit) {
    DpEntry* input = stepSets[1];
    int n = 0;
    for (int i = 0; i < board.rowCounts[y]; i++) {
        DpEntry entry = rowSets[y][i];
        entry.origin = (uint16_t)i;
        int allowed = allowedChoices(entry.key, y);
        for (int b = 0; b < 2; b++) {
            if (!(allowed >> b & 1) || (bit >= 0 && bit != b)) {
                continue;
            }
            input[n] = entry;
            if (interiorRow(y)) {
                input[n].key |= b ? ChoiceBit : 0;
                input[n].choices = followers(entry.choices, b, y - 1);
                n += input[n].choices != 0;
            } else {
                n++;
            }
        }
    }
    const DpEntry* end = walkRow(input, n, y, board.width, &n);
    int kept = 0;
    for (int i = 0; i < n; i++) {
        if (!board.filtered || y + 1 == board.height || finishable(end[i].key, y + 1)) {
            rowSets[y + 1][kept++] = end[i];
        }
    }
    board.rowCounts[y + 1] = kept;
    return kept;
}

void setWindows(const bool* allowed);

// Sets the board up for a walk of a level: sizes, kinds, quick checks, the single empty start
// state.
void startBoard(const SolverLevel& level) {
    bool again = board.level.width == level.width && board.level.height == level.height &&
                 std::memcmp(board.level.rowsA, level.rowsA, sizeof level.rowsA) == 0;
    board.level = level;
    board.width = level.width + 2;
    board.height = level.height + 2;
    board.rows = level.height;
    for (int y = 0; y < board.height; y++) {
        int kindA = interiorRow(y) ? __builtin_popcount(level.rowsA[y - 1]) : 0;
        board.sparser[y] = interiorRow(y) && 2 * kindA < level.width;
        board.belowA[y] = board.belowB[y] = 0;
        for (int x = 0; x < board.width; x++) {
            board.flipsWhen[y][x] = interior(x, y) ? (level.rowsA[y - 1] >> (x - 1)) & 1 : 2;
            if (interior(x, y + 1)) {
                uint32_t bit = 1u << (2 * x);
                ((level.rowsA[y] >> (x - 1)) & 1 ? board.belowA[y] : board.belowB[y]) |= bit;
            }
        }
    }
    for (int c = 0; c < 1 << level.height && !again; c++) {
        board.plausible[c] = plausible(level, (RowChoice)c);
    }
    board.filtered = false;
    setWindows(board.plausible);
}

// Lets the walk take only the row choices that allowed marks (all of them plausible) from
// the next row it starts on.
void narrowWindows(const bool* allowed) {
    for (int r = 0; r < board.rows; r++) {
        board.window[r] = 0;
    }
    for (int c = 0; c < 1 << board.rows; c++) {
        for (int r = 0; r < board.rows && allowed[c]; r++) {
            board.window[r] |= 1ull << ((c >> r) & ((1 << ClassRows) - 1));
        }
    }
}

// Lets the walk take only the row choices that allowed marks, and sets it at its start: the
// single empty state.
void setWindows(const bool* allowed) {
    narrowWindows(allowed);
    rowSets[0][0] = {1, board.window[0], 0, 0, 0};
    board.rowCounts[0] = 1;
}

// The finished state after the last row, or null.
const DpEntry* finishedEntry() {
    for (int i = 0; i < board.rowCounts[board.height]; i++) {
        if (rowSets[board.height][i].key == Finished) {
            return &rowSets[board.height][i];
        }
    }
    return nullptr;
}

// Walks the whole board from the top under one row choice; the finished state, or null.
const DpEntry* walkBoard(const SolverLevel& level, RowChoice choice) {
    rowSets = rowStore[0];
    startBoard(level);
    for (int y = 0; y < board.height; y++) {
        if (runRow(y, interiorRow(y) ? (int)(choice >> (y - 1) & 1) : 0) == 0) {
            return nullptr;
        }
    }
    return finishedEntry();
}

// The row choices below grid row y, whose start states are in rowSets[y]. Given outcomes,
// every choice is decided; without, the search stops at the first winning choice (true), with
// its walk in rowSets, or once it has looked at more than searchLimit states.
bool explore(ChoiceOutcome* outcomes, int y, RowChoice choice) {
    if (y == board.height - 1) {
        runRow(y, 0);
        const DpEntry* done = finishedEntry();
        foundChoice = choice;
        if (done && outcomes) {
            ChoiceOutcome& outcome = outcomes[choice];
            outcome.wins = true;
            outcome.shortestPath = done->cells;
            outcome.paths = done->paths;
        }
        return done != nullptr;
    }
    for (int k = 0; k < (interiorRow(y) ? 2 : 1); k++) {
        int bit = k ^ board.sparser[y];
        if (!outcomes && statesLooked > searchLimit) {
            return false;
        }
        RowChoice next = choice | (interiorRow(y) ? (RowChoice)bit << (y - 1) : 0);
        if (runRow(y, bit) > 0 && explore(outcomes, y + 1, next) && !outcomes) {
            return true;
        }
    }
    return false;
}

// ---- the path -------------------------------------------------------------------------------

// Inside row y, the moves from one start state to the state target with exactly `cells`
// cells at the end of the row, marked cell by cell, last cell first.
void backtrackRow(const DpEntry& start, int y, uint32_t target, int cells) {
    for (int x = board.width - 1; x >= 0; x--) {
        int n = 0;
        const DpEntry* layer = walkRow(&start, 1, y, x, &n);
        bool found = false;
        for (int i = 0; i < n && !found; i++) {
            Move moves[6];
            int m = cellMoves(layer[i].key, x, y, moves);
            for (int k = 0; k < m && !found; k++) {
                if (settled(moves[k].key, x) == target && layer[i].cells + moves[k].used == cells &&
                    takesMove(layer[i].key, x, y, moves[k])) {
                    usedCell[y][x] = moves[k].used;
                    downStep[y][x] = moves[k].down;
                    rightStep[y][x] = moves[k].right;
                    target = layer[i].key;
                    cells = layer[i].cells;
                    found = true;
                }
            }
        }
    }
}

// Backtracks the walk of the board from its finished state along the fewest cells, marking
// the cells and steps of the path. A walk under one row choice (choice not negative) is
// followed under that choice only.
void backtrack(int64_t choice) {
    const DpEntry* target = finishedEntry();
    for (int y = board.height - 1; y >= 0; y--) {
        DpEntry start = rowSets[y][target->origin];
        start.origin = 0;
        // Which choice of this row leads from that start state to the target.
        int allowed = allowedChoices(start.key, y);
        if (choice >= 0 && interiorRow(y)) {
            allowed &= 1 << (choice >> (y - 1) & 1);
        }
        for (int b = 0; b < 2; b++) {
            if (!(allowed >> b & 1)) {
                continue;
            }
            DpEntry trial = start;
            trial.key |= b ? ChoiceBit : 0;
            int n = 0;
            const DpEntry* end = walkRow(&trial, 1, y, board.width, &n);
            bool reaches = false;
            for (int i = 0; i < n; i++) {
                reaches = reaches || (end[i].key == target->key && end[i].cells == target->cells);
            }
            if (reaches) {
                backtrackRow(trial, y, target->key, target->cells);
                break;
            }
        }
        target = &rowSets[y][target->origin];
    }
}

// The path that backtrack marked, in drawing order from one of its ends.
void markedPath(SolverPath* path) {
    int degree[MaxBoard][MaxBoard] = {};
    for (int y = 0; y < board.height; y++) {
        for (int x = 0; x < board.width; x++) {
            if (downStep[y][x]) {
                degree[y][x]++;
                degree[y + 1][x]++;
            }
            if (rightStep[y][x]) {
                degree[y][x]++;
                degree[y][x + 1]++;
            }
        }
    }
    path->length = 0;
    int x = -1;
    int y = -1;
    for (int cy = 0; cy < board.height && x < 0; cy++) {
        for (int cx = 0; cx < board.width && x < 0; cx++) {
            if (usedCell[cy][cx] && degree[cy][cx] <= 1) {
                x = cx;
                y = cy;
            }
        }
    }
    int fromX = -1;
    int fromY = -1;
    while (x >= 0) {
        path->points[path->length++] = {x, y};
        int nextX = -1;
        int nextY = -1;
        if (rightStep[y][x] && x + 1 != fromX) {
            nextX = x + 1;
            nextY = y;
        } else if (x > 0 && rightStep[y][x - 1] && x - 1 != fromX) {
            nextX = x - 1;
            nextY = y;
        } else if (downStep[y][x] && y + 1 != fromY) {
            nextX = x;
            nextY = y + 1;
        } else if (y > 0 && downStep[y - 1][x] && y - 1 != fromY) {
            nextX = x;
            nextY = y - 1;
        }
        fromX = x;
        fromY = y;
        x = nextX;
        y = nextY;
    }
}

// ---- the depth-first walk under one row choice ---------------------------------------------

// The walk cell by cell in the same states as the frontier walk, but one partial path at a
// time, deepest first: where a choice has many winning paths it comes upon one after about
// as many steps as the board has cells. The pairs of a cell and a state it found no way on
// from are kept, so that it never walks on from them again.
const int DeadBits = 16;
uint64_t deadSlots[1 << DeadBits]; // the walk's stamp << 32 | cell << 25 | state, or older
uint32_t deadStamp;
int deadCount;
RowChoice depthChoice;
int64_t depthStepsLeft;
const FrontiersAfter* depthFinishes; // what the degree check can finish after each cell

uint64_t* deadSlot(uint64_t entry) {
    uint32_t slot = (uint32_t)(entry * 0x9E3779B97F4A7C15ull >> (64 - DeadBits));
    while ((deadSlots[slot] >> 32) == deadStamp && deadSlots[slot] != entry) {
        slot = (slot + 1) & ((1u << DeadBits) - 1);
    }
    return &deadSlots[slot];
}

// Whether the partial paths in state key before cell (x, y) can go on to win; when they can,
// the moves of one way are marked, as backtrack marks them.
bool walksOn(uint32_t key, int x, int y) {
    if (y == board.height) {
        return key == Finished;
    }
    if (x == 0 && interiorRow(y)) {
        int bit = (int)(depthChoice >> (y - 1) & 1);
        if (!(allowedChoices(key, y) >> bit & 1)) {
            return false;
        }
        key |= bit ? ChoiceBit : 0;
    }
    // Plugs left of the cell are steps down from its row, those right of it steps down into
    // it, and plug x the step in from the left.
    uint32_t plugged = pluggedAt(key);
    uint32_t columns = (plugged & ((1u << x) - 1)) | (plugged >> (x + 1) << x);
    if (!finishesAfter(*depthFinishes, x, y, columns, (int)(plugged >> x & 1),
                       (int)(key >> EndsShift & 3))) {
        return false;
    }
    uint64_t entry = (uint64_t)deadStamp << 32 | (uint32_t)(y * board.width + x) << 25 | key;
    uint64_t* slot = deadSlot(entry);
    if (*slot == entry || --depthStepsLeft < 0) {
        return false;
    }
    Move moves[6];
    int m = cellMoves(key, x, y, moves);
    for (int k = 0; k < m; k++) {
        if (!takesMove(key, x, y, moves[k])) {
            continue;
        }
        usedCell[y][x] = moves[k].used;
        downStep[y][x] = moves[k].down;
        rightStep[y][x] = moves[k].right;
        bool last = x == board.width - 1;
        if (walksOn(settled(moves[k].key, x), last ? 0 : x + 1, last ? y + 1 : y)) {
            return true;
        }
    }
    if (depthStepsLeft >= 0 && deadCount < (1 << DeadBits) / 2) {
        *deadSlot(entry) = entry; // the slot may have moved while deeper cells were marked
        deadCount++;
    }
    return false;
}

// The depth-first walk of the board under one row choice, taking at most `steps` steps;
// whether it found a winning path, then marked.
bool depthFirstWalk(RowChoice choice, int64_t steps, const FrontiersAfter* finishes) {
    if (++deadStamp == 0) {
        for (uint64_t& slot : deadSlots) {
            slot = 0;
        }
        deadStamp = 1;
    }
    deadCount = 0;
    depthChoice = choice;
    depthStepsLeft = steps;
    depthFinishes = finishes;
    return walksOn(0, 0, 0);
}

// ---- the walks from both ends --------------------------------------------------------------

// Makes walk `way` (0 from the top, 1 on the level upside down) the board being walked; the
// other waits in parked.
void switchWalk(int way, int* turn) {
    if (way == *turn) {
        return;
    }
    Board waiting = board;
    board = parked;
    parked = waiting;
    rowSets = rowStore[way];
    *turn = way;
}

// A path found on the level upside down (way 1), the right way up.
void turnPath(SolverPath* path, int way) {
    for (int i = 0; way == 1 && i < path->length; i++) {
        path->points[i].y = board.height - 1 - path->points[i].y;
    }
}

// How far the two whole walks have got: rows done, work done, the work a row may take.
struct WholeWalks {
    int rowsDone[2];
    int64_t work[2];
    int64_t room[2];
    int turn; // the walk on the board, the other one parked
};

// The whole walks by turns, each a row at a time while it has done less work than the other,
// until one finishes or they have done `work` more between them: 1 when the level is won
// (and path, if not null, gets the path), 0 when it is lost, -1 when they stopped short. A
// row may take only so much work, twice as much each time it has to be walked again, so that
// one costly row of one walk does not hold up the other, which may be nearly done.
int walkWhole(WholeWalks* walks, int64_t work, SolverPath* path) {
    const int64_t stop = work == INT64_MAX ? INT64_MAX : walks->work[0] + walks->work[1] + work;
    while (walks->work[0] + walks->work[1] < stop) {
        int turn = walks->work[1] < walks->work[0] ? 1 : 0;
        switchWalk(turn, &walks->turn);
        statesLooked = 0;
        walkLimit = walks->room[turn];
        int states = runRow(walks->rowsDone[turn], -1);
        walkLimit = INT64_MAX;
        walks->work[turn] += statesLooked + 1;
        if (walkCut) {
            walks->room[turn] *= 2;
            continue;
        }
        if (states == 0) {
            return 0;
        }
        if (++walks->rowsDone[turn] == board.height) {
            if (!finishedEntry()) {
                return 0;
            }
            if (path) {
                backtrack(-1);
                markedPath(path);
                turnPath(path, turn);
            }
            return 1;
        }
    }
    return -1;
}

} // namespace

bool solveLevel(const SolverLevel& level, SolverPath* path) {
    essence = nullptr;
    // First a short search, one row choice after another, each row trying first the kind it
    // holds fewer of: a level that is won at all is usually won by one of the first choices
    // it tries, and sparse choices are quick to walk.
    rowSets = rowStore[0];
    startBoard(level);
    statesLooked = 0;
    walkLimit = searchLimit;
    bool won = explore(nullptr, 0, 0);
    walkLimit = INT64_MAX;
    settledBy = FirstChoicesTry;
    if (won) {
        if (path) {
            backtrack(foundChoice);
            markedPath(path);
        }
        return true;
    }
    if (statesLooked <= searchLimit) {
        return false; // it tried every choice
    }
    // The degree check settles most of the levels that cannot be won, and leaves the walks
    // fewer choices to take. It counts only paths that take steps, not the path of a single
    // cell; but a choice that flips one cell is among the first the first try walks (every
    // other row flips nothing, the fewer of its kinds), so such a level never gets this far.
    static bool passes[1 << MaxSolverSide];
    static bool passesTurned[1 << MaxSolverSide];
    settledBy = DegreeCheckTry;
    if (checkDegrees(level, board.plausible, passes) == 0) {
        return false;
    }
    // The passing choices, the densest first.
    static RowChoice order[1 << MaxSolverSide];
    static int cells[1 << MaxSolverSide];
    int count = 0;
    for (int c = 0; c < 1 << level.height; c++) {
        passesTurned[turnedChoice(c, level.height)] = passes[c];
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
    // Both whole walks, from the top and on the level upside down, take only the passing
    // choices, and their row start states must pass the degree check below them.
    SolverLevel turned = upsideDown(level);
    const SolverLevel* ways[2] = {&level, &turned};
    rowSets = rowStore[1];
    startBoard(turned);
    setWindows(passesTurned);
    board.filtered = true;
    frontiersBelow(turned, AnyChoice, &board.finishes);
    parked = board;
    rowSets = rowStore[0];
    startBoard(level);
    setWindows(passes);
    board.filtered = true;
    frontiersBelow(level, AnyChoice, &board.finishes);
    WholeWalks whole = {{0, 0}, {0, 0}, {FirstRowRoom, FirstRowRoom}, 0};
    // A little of the whole walks first: on most levels that get this far they finish soon.
    settledBy = WholeWalkTry;
    int outcome = walkWhole(&whole, WholeWalkFirstWork, path);
    if (outcome >= 0) {
        return outcome == 1;
    }
    // Then depth-first walks under one of the densest passing choices at a time, from either
    // end, in rounds that allow more steps each: where dense choices have many winning paths,
    // which the whole walks are slowest to get through, they come upon one quickly, and a
    // walk that runs out of ways before it runs out of steps proves its choice lost.
    settledBy = DepthFirstTry;
    static FrontiersAfter finishesAfterCell[DepthFirstChoices][2];
    static bool allowed[1 << MaxSolverSide];
    bool lost[DepthFirstChoices] = {};
    const int tried = count < DepthFirstChoices ? count : DepthFirstChoices;
    for (int round = 0; round < DepthFirstRounds; round++) {
        for (int i = 0; i < tried; i++) {
            for (int way = 0; way < 2 && !lost[i]; way++) {
                switchWalk(way, &whole.turn);
                RowChoice choice = way ? turnedChoice(order[i], level.height) : order[i];
                if (round == 0) {
                    frontiersAfter(*ways[way], choice, &finishesAfterCell[i][way]);
                }
                if (depthFirstWalk(choice, DepthFirstSteps[round], &finishesAfterCell[i][way])) {
                    if (path) {
                        markedPath(path);
                        turnPath(path, way);
                    }
                    return true;
                }
                lost[i] = depthStepsLeft >= 0;
            }
        }
    }
    // The whole walks need not take the choices proved lost.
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
    for (int c = 0; c < 1 << level.height; c++) {
        passesTurned[turnedChoice(c, level.height)] = allowed[c];
    }
    for (int way = 0; way < 2; way++) {
        switchWalk(way, &whole.turn);
        narrowWindows(way ? passesTurned : allowed);
    }
    // Last, the whole walks to their end.
    settledBy = WholeWalkTry;
    return walkWhole(&whole, INT64_MAX, path) == 1;
}

int flipCount(const SolverLevel& level, RowChoice choice) {
    int count = 0;
    for (int r = 0; r < level.height; r++) {
        count += __builtin_popcount(flipMask(level, choice, r));
    }
    return count;
}

SolverLevel upsideDown(const SolverLevel& level) {
    SolverLevel turned = level;
    for (int r = 0; r < level.height; r++) {
        turned.rowsA[r] = level.rowsA[level.height - 1 - r];
    }
    return turned;
}

RowChoice turnedChoice(RowChoice choice, int rows) {
    RowChoice turned = 0;
    for (int r = 0; r < rows; r++) {
        turned |= ((choice >> r) & 1) << (rows - 1 - r);
    }
    return turned;
}

SolverTry lastSolverTry() {
    return settledBy;
}

bool shortestPathFor(const SolverLevel& level, RowChoice choice, SolverPath* path) {
    essence = nullptr;
    if (flipCount(level, choice) == 0 || !walkBoard(level, choice)) {
        return false;
    }
    backtrack(choice);
    markedPath(path);
    return true;
}

int decideEveryChoice(const SolverLevel& level, ChoiceOutcome* outcomes) {
    bool any = solveLevel(level, nullptr);
    rowSets = rowStore[0];
    startBoard(level);
    for (int c = 0; c < 1 << level.height; c++) {
        outcomes[c] = {flipCount(level, (RowChoice)c), 0, 0, board.plausible[c], false};
    }
    if (any) {
        explore(outcomes, 0, 0);
    }
    int wins = 0;
    for (int c = 0; c < 1 << level.height; c++) {
        wins += outcomes[c].wins;
    }
    return wins;
}

bool essentiallyUnique(const SolverLevel& level, RowChoice choice, const SolverPath& path) {
    static Essence shape;
    shape = {};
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
    essence = nullptr;
    const DpEntry* all = walkBoard(level, choice);
    uint64_t allPaths = all ? all->paths : 0;
    essence = &shape;
    const DpEntry* same = walkBoard(level, choice);
    uint64_t samePaths = same ? same->paths : 0;
    essence = nullptr;
    return allPaths != UINT64_MAX && allPaths == samePaths;
}

SolverLevel solverLevelFromBoard() {
    SolverLevel level = {};
    level.width = game.gridWidth - 2;
    level.height = game.gridHeight - 2;
    for (int y = 0; y < level.height; y++) {
        for (int x = 0; x < level.width; x++) {
            if (game.cells[x + 1][y + 1].kind == AnimalA) {
                level.rowsA[y] |= (uint8_t)(1u << x);
            }
        }
    }
    return level;
}

void solverLevelToBoard(const SolverLevel& level) {
    game.gridWidth = level.width + 2;
    game.gridHeight = level.height + 2;
    for (int y = 0; y < level.height; y++) {
        for (int x = 0; x < level.width; x++) {
            game.cells[x + 1][y + 1].kind = (level.rowsA[y] >> x) & 1 ? AnimalA : AnimalB;
        }
    }
}
