// The frontier walk (the technique and its words are in solver.h). In order: the plugs of a key,
// the moves of one cell, one cell for a whole set of states, whole rows, setting a walk up, and
// the way back from the finished state to one path. Each part keeps its own helpers in an
// unnamed namespace before the routines the other files call.
#include "solver/frontier_walk.h"

#include <cstring>

namespace {

enum class CellRole { Optional, Mandatory, Forbidden };

// ---- the plugs of a key ---------------------------------------------------------------------

int plugAt(uint32_t key, int i) {
    return (int)(key >> (2 * i)) & 3;
}

uint32_t withPlug(uint32_t key, int i, int value) {
    return (key & ~(3u << (2 * i))) | ((uint32_t)value << (2 * i));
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

bool interior(const FrontierWalk& walk, int x, int y) {
    return x >= 1 && x <= walk.width - 2 && y >= 1 && y <= walk.height - 2;
}

uint64_t addPaths(uint64_t a, uint64_t b) {
    return a + b < a ? UINT64_MAX : a + b;
}

// ---- the moves of one cell ------------------------------------------------------------------

// Every way the partial paths of state key can meet cell (x, y). Left of the cell is plug x,
// above it plug x + 1; afterwards plug x is the step down from the cell, plug x + 1 the step
// right. Paths end on cells to flip only (they are trimmed).
int cellMoves(const FrontierWalk& walk, uint32_t key, int x, int y, Move* moves) {
    int when = walk.flipsWhen[y][x];
    CellRole role = when == 2                      ? CellRole::Optional
                    : (int)(key >> 24 & 1) == when ? CellRole::Mandatory
                                                   : CellRole::Forbidden;
    bool canDown = y < walk.height - 1;
    bool canRight = x < walk.width - 1;
    int left = plugAt(key, x);
    int up = plugAt(key, x + 1);
    int ends = (int)(key >> EndsShift & 3);
    uint32_t base = key & ~(15u << (2 * x));
    uint32_t others = base & PlugBits;
    uint32_t oneMoreEnd = base + (1u << EndsShift);
    uint32_t finished = (key & ~PathBits) | Finished;
    int n = 0;
    if (left == 0 && up == 0) {
        if (role != CellRole::Mandatory) {
            moves[n++] = {key, 0, 0, 0};
        }
        if (role == CellRole::Forbidden || (key & PathBits) == Finished) {
            return n;
        }
        if (canDown && canRight) {
            moves[n++] = {withPlug(withPlug(base, x, 1), x + 1, 2), 1, 1, 1};
        }
        if (ends < 2 && role == CellRole::Mandatory) {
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
    if (role == CellRole::Forbidden) {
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
        if (ends < 2 && role == CellRole::Mandatory) { // the path ends here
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

// Whether a move at an interior cell on the path keeps the essence being counted. Out of line:
// only the walks that count one essence come here, and inlined it would make every move of the
// others save registers for it.
[[gnu::noinline]] bool keepsEssence(const FrontierWalk& walk, const Essence& essence, uint32_t key,
                                    int x, int y, const Move& move) {
    if (interior(walk, x, y + 1) && move.down != essence.down[y][x]) {
        return false;
    }
    if (interior(walk, x + 1, y) && move.right != essence.right[y][x]) {
        return false;
    }
    int frameSteps = (plugAt(key, x) != 0 && x == 1) + (plugAt(key, x + 1) != 0 && y == 1) +
                     (move.right && x == walk.width - 2) + (move.down && y == walk.height - 2);
    return frameSteps == essence.frameSteps[y][x];
}

// Whether the walk takes a move: its steps down reach one kind of the row below, and it keeps
// the essence being counted.
bool takesMove(const FrontierWalk& walk, uint32_t key, int x, int y, const Move& move) {
    if (move.down) {
        uint32_t downPlugs = (1u << (2 * x + 2)) - 1; // plugs 0..x are steps down
        uint32_t occupied = (move.key | move.key >> 1) & downPlugs & LowPlugBits;
        if ((occupied & walk.belowA[y]) && (occupied & walk.belowB[y])) {
            return false;
        }
    }
    return !walk.essence || !move.used || !interior(walk, x, y) ||
           keepsEssence(walk, *walk.essence, key, x, y, move);
}

// A state after the last cell of a row becomes a start state of the next row: the plugs
// move over by one and the row's choice is forgotten.
uint32_t settled(const FrontierWalk& walk, uint32_t key, int x) {
    if (x < walk.width - 1) {
        return key;
    }
    return ((key & PlugBits) << 2 & PlugBits) | (key & 3u << EndsShift);
}

} // namespace

bool interiorRow(const FrontierWalk& walk, int y) {
    return y >= 1 && y <= walk.height - 2;
}

int movesTaken(const FrontierWalk& walk, uint32_t key, int x, int y, Move* moves) {
    int m = cellMoves(walk, key, x, y, moves);
    int n = 0;
    for (int k = 0; k < m; k++) {
        if (takesMove(walk, key, x, y, moves[k])) {
            moves[n] = moves[k];
            moves[n++].key = settled(walk, moves[k].key, x);
        }
    }
    return n;
}

// ---- one cell for a set of states -----------------------------------------------------------

namespace {

// One cell of the frontier walk: in[0..n) to out, merging equal states.
int stepCell(const FrontierWalk& walk, WalkScratch* scratch, const DpEntry* in, int n, DpEntry* out,
             int x, int y) {
    int bits = 10;
    while ((1 << bits) < 8 * n && bits < MaxTableBits) {
        bits++;
    }
    uint64_t* slots = scratch->slots;
    const uint32_t mask = (1u << bits) - 1;
    const uint32_t stampMask = (1u << (32 - IndexBits)) - 1;
    scratch->stamp = (scratch->stamp + 1) & stampMask;
    if (scratch->stamp == 0) {
        std::memset(scratch->slots, 0, sizeof scratch->slots);
        scratch->stamp = 1;
    }
    const uint32_t stampNow = scratch->stamp;
    const uint64_t tagMask = ~(uint64_t)((1u << IndexBits) - 1);
    const uint64_t stamp = (uint64_t)stampNow << IndexBits;
    scratch->statesLooked += n;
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
            int m = cellMoves(walk, in[i].key, x, y, moves);
            for (int k = 0; k < m; k++) {
                if (takesMove(walk, in[i].key, x, y, moves[k])) {
                    uint32_t key = settled(walk, moves[k].key, x);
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
                out[count++] = {from.paths,  from.choices, move.key,
                                from.origin, move.cells,   from.rowsChosen};
                continue;
            }
            DpEntry& entry = out[slots[slot] & ~tagMask];
            if (move.cells < entry.cells) {
                entry.cells = move.cells;
                entry.origin = from.origin;
                entry.rowsChosen = from.rowsChosen;
            } else if (move.cells == entry.cells && from.rowsChosen < entry.rowsChosen) {
                entry.rowsChosen = from.rowsChosen;
            }
            entry.paths = addPaths(entry.paths, from.paths);
            entry.choices |= from.choices;
        }
    }
    return count;
}

// The first `cells` cells of row y from the states in[0..n); returns where they are.
const DpEntry* walkCells(const FrontierWalk& walk, WalkScratch* scratch, const DpEntry* in, int n,
                         int y, int cells, int* count) {
    const DpEntry* current = in;
    scratch->cut = false;
    for (int x = 0; x < cells && n > 0; x++) {
        DpEntry* next = scratch->stepSets[x % 2];
        scratch->cut = scratch->statesLooked > scratch->limit;
        n = scratch->cut ? 0 : stepCell(walk, scratch, current, n, next, x, y);
        current = next;
    }
    *count = n;
    return current;
}

} // namespace

// ---- whole rows -----------------------------------------------------------------------------

namespace {

// The class of the rows after interior row r once r chose b, from the class of the rows from
// r on: the odd or the even bits, closed up, then opened for the row that enters the window.
uint64_t followers(const FrontierWalk& walk, uint64_t choices, int b, int r) {
    uint64_t x = (b ? choices >> 1 : choices) & 0x5555555555555555u;
    x = (x | x >> 1) & 0x3333333333333333u;
    x = (x | x >> 2) & 0x0F0F0F0F0F0F0F0Fu;
    x = (x | x >> 4) & 0x00FF00FF00FF00FFu;
    x = (x | x >> 8) & 0x0000FFFF0000FFFFu;
    x = (x | x >> 16) & 0x00000000FFFFFFFFu;
    if (r + 1 >= walk.rows) {
        return x; // bit 0: the empty rest
    }
    if (r + ClassRows < walk.rows) {
        x |= x << 32;
    }
    return x & walk.window[r + 1];
}

// Whether the degree check can finish the rows below grid row y - 1 for a start state of
// row y: its plugs 1 .. width are the steps down into the columns of row y.
bool finishable(const FrontierWalk& walk, uint32_t key, int y) {
    return finishesBelow(walk.finishes, y, pluggedAt(key) >> 1, (int)(key >> EndsShift & 3));
}

} // namespace

int allowedChoices(const FrontierWalk& walk, uint32_t key, int y) {
    if (!interiorRow(walk, y)) {
        return 1; // a frame row: no choice, bit 0
    }
    uint32_t occupied = ((key | key >> 1) >> 2) & LowPlugBits;
    if (occupied & walk.belowA[y - 1]) {
        return 2;
    }
    return occupied & walk.belowB[y - 1] ? 1 : 3;
}

int runRow(FrontierWalk* walk, WalkScratch* scratch, int y, int bit) {
    DpEntry* input = scratch->stepSets[1];
    int n = 0;
    for (int i = 0; i < walk->rowCounts[y]; i++) {
        DpEntry entry = walk->rowSets[y][i];
        entry.origin = (uint16_t)i;
        int allowed = allowedChoices(*walk, entry.key, y);
        for (int b = 0; b < 2; b++) {
            if (!(allowed >> b & 1) || (bit >= 0 && bit != b)) {
                continue;
            }
            input[n] = entry;
            if (interiorRow(*walk, y)) {
                input[n].key |= b ? ChoiceBit : 0;
                input[n].choices = followers(*walk, entry.choices, b, y - 1);
                input[n].rowsChosen = (uint8_t)(entry.rowsChosen << 1 | b);
                n += input[n].choices != 0;
            } else {
                n++;
            }
        }
    }
    const DpEntry* end = walkCells(*walk, scratch, input, n, y, walk->width, &n);
    int kept = 0;
    for (int i = 0; i < n; i++) {
        if (!walk->filtered || y + 1 == walk->height || finishable(*walk, end[i].key, y + 1)) {
            walk->rowSets[y + 1][kept++] = end[i];
        }
    }
    walk->rowCounts[y + 1] = kept;
    return kept;
}

// ---- setting a walk up ----------------------------------------------------------------------

// Every cell and row of the fixed-size tables is set, those beyond the level as frame, so that
// nothing is left from a larger level walked before.
void startWalk(FrontierWalk* walk, const SolverLevel& level, const Essence* essence) {
    bool again = walk->level.width == level.width && walk->level.height == level.height &&
                 std::memcmp(walk->level.rowsA, level.rowsA, sizeof level.rowsA) == 0;
    walk->level = level;
    walk->width = level.width + 2;
    walk->height = level.height + 2;
    walk->rows = level.height;
    walk->essence = essence;
    for (int y = 0; y < MaxBoard; y++) {
        bool inside = interiorRow(*walk, y);
        int kindA = inside ? __builtin_popcount(level.rowsA[y - 1]) : 0;
        walk->sparser[y] = inside && 2 * kindA < level.width;
        walk->belowA[y] = walk->belowB[y] = 0;
        for (int x = 0; x < MaxBoard; x++) {
            walk->flipsWhen[y][x] = interior(*walk, x, y) ? (level.rowsA[y - 1] >> (x - 1)) & 1 : 2;
            if (interior(*walk, x, y + 1)) {
                uint32_t bit = 1u << (2 * x);
                ((level.rowsA[y] >> (x - 1)) & 1 ? walk->belowA[y] : walk->belowB[y]) |= bit;
            }
        }
    }
    for (int c = 0; c < 1 << level.height && !again; c++) {
        walk->plausible[c] = plausible(level, (RowChoice)c);
    }
    walk->filtered = false;
    setWindows(walk, walk->plausible);
}

void narrowWindows(FrontierWalk* walk, const bool* allowed) {
    for (int r = 0; r < walk->rows; r++) {
        walk->window[r] = 0;
    }
    for (int c = 0; c < 1 << walk->rows; c++) {
        for (int r = 0; r < walk->rows && allowed[c]; r++) {
            walk->window[r] |= 1ull << ((c >> r) & ((1 << ClassRows) - 1));
        }
    }
}

void setWindows(FrontierWalk* walk, const bool* allowed) {
    narrowWindows(walk, allowed);
    walk->rowSets[0][0] = {1, walk->window[0], 0, 0, 0, 0};
    walk->rowCounts[0] = 1;
}

const DpEntry* finishedEntry(const FrontierWalk& walk) {
    for (int i = 0; i < walk.rowCounts[walk.height]; i++) {
        if (walk.rowSets[walk.height][i].key == Finished) {
            return &walk.rowSets[walk.height][i];
        }
    }
    return nullptr;
}

const DpEntry* walkBoard(FrontierWalk* walk, WalkScratch* scratch, const SolverLevel& level,
                         RowChoice choice, const Essence* essence) {
    startWalk(walk, level, essence);
    for (int y = 0; y < walk->height; y++) {
        int bit = interiorRow(*walk, y) ? (int)(choice >> (y - 1) & 1) : 0;
        if (runRow(walk, scratch, y, bit) == 0) {
            return nullptr;
        }
    }
    return finishedEntry(*walk);
}

// ---- the path -------------------------------------------------------------------------------

namespace {

// Inside row y, the moves from one start state to the state target with exactly `cells`
// cells at the end of the row, marked cell by cell, last cell first.
void backtrackRow(FrontierWalk* walk, WalkScratch* scratch, const DpEntry& start, int y,
                  uint32_t target, int cells) {
    for (int x = walk->width - 1; x >= 0; x--) {
        int n = 0;
        const DpEntry* layer = walkCells(*walk, scratch, &start, 1, y, x, &n);
        bool found = false;
        for (int i = 0; i < n && !found; i++) {
            Move moves[6];
            int m = cellMoves(*walk, layer[i].key, x, y, moves);
            for (int k = 0; k < m && !found; k++) {
                if (settled(*walk, moves[k].key, x) == target &&
                    layer[i].cells + moves[k].used == cells &&
                    takesMove(*walk, layer[i].key, x, y, moves[k])) {
                    walk->usedCell[y][x] = moves[k].used;
                    walk->downStep[y][x] = moves[k].down;
                    walk->rightStep[y][x] = moves[k].right;
                    target = layer[i].key;
                    cells = layer[i].cells;
                    found = true;
                }
            }
        }
    }
}

} // namespace

void backtrack(FrontierWalk* walk, WalkScratch* scratch, int64_t choice) {
    const DpEntry* target = finishedEntry(*walk);
    for (int y = walk->height - 1; y >= 0; y--) {
        DpEntry start = walk->rowSets[y][target->origin];
        start.origin = 0;
        // Which choice of this row leads from that start state to the target.
        int allowed = allowedChoices(*walk, start.key, y);
        if (choice >= 0 && interiorRow(*walk, y)) {
            allowed &= 1 << (choice >> (y - 1) & 1);
        }
        for (int b = 0; b < 2; b++) {
            if (!(allowed >> b & 1)) {
                continue;
            }
            DpEntry trial = start;
            trial.key |= b ? ChoiceBit : 0;
            int n = 0;
            const DpEntry* end = walkCells(*walk, scratch, &trial, 1, y, walk->width, &n);
            bool reaches = false;
            for (int i = 0; i < n; i++) {
                reaches = reaches || (end[i].key == target->key && end[i].cells == target->cells);
            }
            if (reaches) {
                backtrackRow(walk, scratch, trial, y, target->key, target->cells);
                break;
            }
        }
        target = &walk->rowSets[y][target->origin];
    }
}

void markedPath(const FrontierWalk& walk, SolverPath* path) {
    int degree[MaxBoard][MaxBoard] = {};
    for (int y = 0; y < walk.height; y++) {
        for (int x = 0; x < walk.width; x++) {
            if (walk.downStep[y][x]) {
                degree[y][x]++;
                degree[y + 1][x]++;
            }
            if (walk.rightStep[y][x]) {
                degree[y][x]++;
                degree[y][x + 1]++;
            }
        }
    }
    path->length = 0;
    int x = -1;
    int y = -1;
    for (int cy = 0; cy < walk.height && x < 0; cy++) {
        for (int cx = 0; cx < walk.width && x < 0; cx++) {
            if (walk.usedCell[cy][cx] && degree[cy][cx] <= 1) {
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
        if (walk.rightStep[y][x] && x + 1 != fromX) {
            nextX = x + 1;
            nextY = y;
        } else if (x > 0 && walk.rightStep[y][x - 1] && x - 1 != fromX) {
            nextX = x - 1;
            nextY = y;
        } else if (walk.downStep[y][x] && y + 1 != fromY) {
            nextX = x;
            nextY = y + 1;
        } else if (y > 0 && walk.downStep[y - 1][x] && y - 1 != fromY) {
            nextX = x;
            nextY = y - 1;
        }
        fromX = x;
        fromY = y;
        x = nextX;
        y = nextY;
    }
}
