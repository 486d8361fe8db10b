// The degree check. A winning trimmed path takes one or two steps at every cell it flips (one
// at each of its two ends), none at any other interior cell, and none or two at each frame
// cell. The check asks whether some set of steps between neighbouring cells gives every cell
// such a count with exactly two ends in all: what a winning path does, except that loops
// beside it are allowed and its pieces need not join. A choice that fails it cannot win; one
// that passes may still lose. It catches what a player finds only by trying: cells that
// leave no way through but a dead end, rows whose steps up and down cannot be matched.
//
// Like the solver's walk it goes cell by cell through the grid, but it only has to hold
// which steps cross the frontier and how many ends are used, so a whole set of frontiers is
// one bitset per number of ends: bit i of a set is the frontier word i, with bit x of i for
// a step down from column x (or into it from above) and bit `width` for a step right from the
// cell just done. The top half of the rows and the bottom half are walked apart, from their
// frame rows in, every choice of a half's rows sharing the work of the rows they share; a row
// choice passes when its two halves cross between them at the same columns with two ends.
// The same walk from the bottom row up (frontiersBelow), or from the last cell back on the
// level turned half round (frontiersAfter), tells the solver's walks which of their frontiers
// the rest of the board can still finish.
#include "solver/degree_check.h"

namespace {

const int MaxWords = DegreeWords;
const int MaxHalfRows = (MaxSolverSide + 1) / 2; // interior rows of the taller half
const int MaxHalfChoices = 1 << MaxHalfRows;

// Bit i of lowBits[p] is bit p of i, for the bits of a frontier word inside one 64-bit word.
const uint64_t lowBits[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                             0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

enum class CellRole { Forbidden, Mandatory, Optional };

// The ways steps can meet a cell: in from the left (l) and from above (u), out to the right
// (r) and down (d), and whether the cell is an end of the path.
struct CellWay {
    uint8_t l, u, d, r, end;
};

const CellWay frameWays[] = {{0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, {1, 0, 1, 0, 0}, {1, 0, 0, 1, 0},
                             {0, 1, 1, 0, 0}, {0, 1, 0, 1, 0}, {1, 1, 0, 0, 0}};
const CellWay flipWays[] = {{0, 0, 1, 1, 0}, {1, 0, 1, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 1, 0, 0},
                            {0, 1, 0, 1, 0}, {1, 1, 0, 0, 0}, {0, 0, 1, 0, 1}, {0, 0, 0, 1, 1},
                            {1, 0, 0, 0, 1}, {0, 1, 0, 0, 1}};
const CellWay noWays[] = {{0, 0, 0, 0, 0}};

// The grid the check walks: its columns and the bitset words its frontiers take.
struct DegreeGrid {
    int width; // grid columns, frame included
    int words; // 64-bit words in use
};

DegreeGrid gridOf(const SolverLevel& level) {
    const int width = level.width + 2;
    const int words = (1 << (width + 1)) / 64;
    return {width, words > 0 ? words : 1};
}

// How one bit p of a frontier word sits in a bitset: inside each 64-bit word (p < 6), where
// inWord has the bits of the frontiers that have it set, or in the word's index (wordBit).
struct BitPlace {
    uint64_t inWord;
    int wordBit;
    int shift; // what setting the bit adds to a frontier's place inside its word
};

BitPlace placeOf(int p) {
    if (p < 6) {
        return {lowBits[p], 0, 1 << p};
    }
    return {~0ull, 1 << (p - 6), 0};
}

// The bits of bitset word w that stand for frontiers whose bit is v.
uint64_t withBit(const BitPlace& place, int w, int v) {
    if (place.wordBit == 0) {
        return v ? place.inWord : ~place.inWord;
    }
    return ((w & place.wordBit) != 0) == (v != 0) ? ~0ull : 0;
}

bool empty(const DegreeGrid& grid, const uint64_t* set) {
    uint64_t any = 0;
    for (int w = 0; w < grid.words; w++) {
        any |= set[w];
    }
    return any == 0;
}

// Cell x of a row: the frontiers after it, from those before it. For each way the cell can be
// met, the frontiers with its steps in (l on the step right, u on the step down of column x)
// move to their places with its steps out, in one pass over the words.
void stepCell(const DegreeGrid& grid, const Frontiers& in, Frontiers* out, int x, CellRole role,
              bool lastRow = false) {
    const CellWay* ways = role == CellRole::Optional    ? frameWays
                          : role == CellRole::Mandatory ? flipWays
                                                        : noWays;
    int count = role == CellRole::Optional    ? (int)(sizeof frameWays / sizeof *frameWays)
                : role == CellRole::Mandatory ? (int)(sizeof flipWays / sizeof *flipWays)
                                              : 1;
    const BitPlace down = placeOf(x);
    const BitPlace right = placeOf(grid.width); // the step right from the cell just done
    *out = {};
    for (int e = 0; e < 3; e++) {
        // Only the words that hold frontiers are worked: under one row choice most are empty.
        int live[MaxWords];
        int lives = 0;
        for (int w = 0; w < grid.words; w++) {
            if (in.ends[e][w]) {
                live[lives++] = w;
            }
        }
        if (lives == 0) {
            continue;
        }
        // picked[l][u]: the frontiers with those steps in.
        uint64_t picked[2][2][MaxWords];
        for (int i = 0; i < lives; i++) {
            int w = live[i];
            for (int l = 0; l < 2; l++) {
                uint64_t sideways = in.ends[e][w] & withBit(right, w, l);
                picked[l][0][w] = sideways & withBit(down, w, 0);
                picked[l][1][w] = sideways & withBit(down, w, 1);
            }
        }
        for (int k = 0; k < count; k++) {
            const CellWay& way = ways[k];
            if ((way.r && x == grid.width - 1) || (way.d && lastRow) || e + way.end > 2) {
                continue;
            }
            int shift = (way.d - way.u) * down.shift + (way.r - way.l) * right.shift;
            int moveWords =
                (way.d != way.u ? down.wordBit : 0) ^ (way.r != way.l ? right.wordBit : 0);
            const uint64_t* from = picked[way.l][way.u];
            uint64_t* to = out->ends[e + way.end];
            for (int i = 0; i < lives; i++) {
                int w = live[i];
                to[w ^ moveWords] |= shift >= 0 ? from[w] << shift : from[w] >> -shift;
            }
        }
    }
}

// An interior row holding AnimalA where kindsA has bits, flipping its AnimalA cells when
// flipsA is 1: the frontiers after it from those before it. False when none is left.
bool walkRow(const DegreeGrid& grid, const Frontiers& before, uint8_t kindsA, int flipsA,
             Frontiers* after) {
    Frontiers sets[2];
    sets[0] = before;
    for (int x = 0; x < grid.width; x++) {
        CellRole role = CellRole::Optional;
        if (x >= 1 && x <= grid.width - 2) {
            role = ((kindsA >> (x - 1)) & 1) == flipsA ? CellRole::Mandatory : CellRole::Forbidden;
        }
        stepCell(grid, sets[x % 2], &sets[(x + 1) % 2], x, role);
    }
    *after = sets[grid.width % 2];
    bool any = false;
    for (int e = 0; e < 3; e++) {
        any = any || !empty(grid, after->ends[e]);
    }
    return any;
}

// The frontiers after a frame row, from nothing crossing.
void walkFrameRow(const DegreeGrid& grid, Frontiers* after) {
    Frontiers sets[2] = {};
    sets[0].ends[0][0] = 1; // nothing crosses, no end used
    for (int x = 0; x < grid.width; x++) {
        stepCell(grid, sets[x % 2], &sets[(x + 1) % 2], x, CellRole::Optional);
    }
    *after = sets[grid.width % 2];
}

// The frontiers after the frame row and interior rows 0 .. done - 1 of level, chosen as
// prefix, are in at; the rows after them go on to `rows`, into sets[choice of those rows]
// for every choice that wanted[depth][prefix] allows.
void walkRows(const DegreeGrid& grid, const SolverLevel& level, const Frontiers& at, int done,
              int rows, int prefix, const bool (*wanted)[MaxHalfChoices], Frontiers* sets) {
    if (done == rows) {
        sets[prefix] = at;
        return;
    }
    for (int b = 0; b < 2; b++) {
        int next = prefix | b << done;
        if (!wanted[done + 1][next]) {
            continue;
        }
        Frontiers after;
        if (walkRow(grid, at, level.rowsA[done], b, &after)) {
            walkRows(grid, level, after, done + 1, rows, next, wanted, sets);
        }
    }
}

// The frontiers of the first `rows` interior rows of level, from its top frame row down.
void walkHalf(const SolverLevel& level, int rows, const bool (*wanted)[MaxHalfChoices],
              Frontiers* sets) {
    for (int c = 0; c < 1 << rows; c++) {
        sets[c] = {};
    }
    const DegreeGrid grid = gridOf(level);
    Frontiers start;
    walkFrameRow(grid, &start);
    walkRows(grid, level, start, 0, rows, 0, wanted, sets);
}

} // namespace

int checkDegrees(const SolverLevel& level, const bool* candidates, bool* passes) {
    const DegreeGrid grid = gridOf(level);
    const int topRows = level.height / 2;
    const int bottomRows = level.height - topRows;
    const SolverLevel turned = upsideDown(level);
    // wanted[n][p]: some candidate's first n rows of the half are chosen as p.
    bool topWanted[MaxHalfRows + 1][MaxHalfChoices] = {};
    bool bottomWanted[MaxHalfRows + 1][MaxHalfChoices] = {};
    for (int c = 0; c < 1 << level.height; c++) {
        if (!candidates[c]) {
            continue;
        }
        int top = c & ((1 << topRows) - 1);
        int bottom = (int)turnedChoice((RowChoice)c >> topRows, bottomRows);
        for (int n = 0; n <= topRows; n++) {
            topWanted[n][top & ((1 << n) - 1)] = true;
        }
        for (int n = 0; n <= bottomRows; n++) {
            bottomWanted[n][bottom & ((1 << n) - 1)] = true;
        }
    }
    Frontiers topSets[MaxHalfChoices];
    Frontiers bottomSets[MaxHalfChoices];
    walkHalf(level, topRows, topWanted, topSets);
    walkHalf(turned, bottomRows, bottomWanted, bottomSets);
    int passing = 0;
    for (int c = 0; c < 1 << level.height; c++) {
        passes[c] = false;
        if (!candidates[c]) {
            continue;
        }
        const Frontiers& top = topSets[c & ((1 << topRows) - 1)];
        const Frontiers& bottom =
            bottomSets[(int)turnedChoice((RowChoice)c >> topRows, bottomRows)];
        bool meet = flipCount(level, (RowChoice)c) == 1; // a path of one cell has no steps
        for (int e = 0; e < 3 && !meet; e++) {
            for (int w = 0; w < grid.words && !meet; w++) {
                meet = (top.ends[e][w] & bottom.ends[2 - e][w]) != 0;
            }
        }
        passes[c] = meet;
        passing += meet;
    }
    return passing;
}

void frontiersBelow(const SolverLevel& level, int64_t choice, FrontiersBelow* out) {
    const DegreeGrid grid = gridOf(level);
    const int height = level.height + 2;
    // Up from the bottom frame row: the frontier after grid row y is the one above it.
    out->below[height - 1] = {};
    walkFrameRow(grid, &out->below[height - 1]);
    for (int y = height - 2; y >= 1; y--) {
        Frontiers& sets = out->below[y];
        sets = {};
        for (int b = 0; b < 2; b++) {
            if (choice != AnyChoice && ((choice >> (y - 1)) & 1) != b) {
                continue;
            }
            Frontiers after;
            walkRow(grid, out->below[y + 1], level.rowsA[y - 1], b, &after);
            for (int e = 0; e < 3; e++) {
                for (int w = 0; w < grid.words; w++) {
                    sets.ends[e][w] |= after.ends[e][w];
                }
            }
        }
    }
}

bool finishesBelow(const FrontiersBelow& sets, int y, uint32_t columns, int ends) {
    return (sets.below[y].ends[2 - ends][columns >> 6] >> (columns & 63)) & 1;
}

void frontiersAfter(const SolverLevel& level, RowChoice choice, FrontiersAfter* out, int fromRow) {
    const DegreeGrid grid = gridOf(level);
    const int height = level.height + 2;
    // The level turned half round, walked from what was its last cell: the frontiers after a
    // cell of that walk are those after the cut before the cell in the level as it is.
    Frontiers sets[2];
    int top = fromRow >= 0 && fromRow < height - 1 ? fromRow : height - 1;
    if (top == height - 1) {
        sets[0] = {};
        sets[0].ends[0][0] = 1;
    } else {
        sets[0] = out->at[(top + 1) * grid.width];
    }
    int at = 0;
    for (int y = top; y >= 0; y--) {
        for (int x = grid.width - 1; x >= 0; x--) {
            CellRole role = CellRole::Optional;
            if (y >= 1 && y <= level.height && x >= 1 && x <= level.width) {
                int kindA = (level.rowsA[y - 1] >> (x - 1)) & 1;
                role = kindA == (int)((choice >> (y - 1)) & 1) ? CellRole::Mandatory
                                                               : CellRole::Forbidden;
            }
            stepCell(grid, sets[at], &sets[at ^ 1], grid.width - 1 - x, role, y == 0);
            at ^= 1;
            out->at[y * grid.width + x] = sets[at];
        }
    }
    out->width = grid.width;
}

bool finishesAfter(const FrontiersAfter& sets, int x, int y, uint32_t columns, int stepIn,
                   int ends) {
    // Turned half round, column c is column width - 1 - c, and the step in from the left is
    // the step right of the turned walk.
    uint32_t mirrored = columns;
    mirrored = (mirrored >> 1 & 0x5555u) | (mirrored & 0x5555u) << 1;
    mirrored = (mirrored >> 2 & 0x3333u) | (mirrored & 0x3333u) << 2;
    mirrored = (mirrored >> 4 & 0x0F0Fu) | (mirrored & 0x0F0Fu) << 4;
    mirrored = (mirrored >> 8 & 0x00FFu) | (mirrored & 0x00FFu) << 8; // 16 bits reversed
    uint32_t word = (uint32_t)stepIn << sets.width | mirrored >> (16 - sets.width);
    const Frontiers& after = sets.at[y * sets.width + x];
    return (after.ends[2 - ends][word >> 6] >> (word & 63)) & 1;
}
