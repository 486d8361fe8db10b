// The player's search for a winning path, on whole rows at once: bit x of a row mask is grid
// column x.
#include "solver/path_search.h"

namespace {

const int MaxGrid = MaxSolverSide + 2;

struct Search {
    int width, height;       // grid cells, frame included
    uint32_t all;            // every column
    uint32_t sides;          // the two frame columns
    uint32_t inner;          // the interior columns
    uint32_t kindA[MaxGrid]; // [y]: the interior cells of row y holding AnimalA
    bool oneKind[MaxGrid];   // [y]: row y holds one kind from the start
    int choice[MaxGrid];     // [y]: -1 not taken yet, 1 the row flips AnimalA, 0 AnimalB
    uint32_t visited[MaxGrid];
    int stepsLeft;
    SolverPath* path;
};

Search s;

bool interiorRow(int y) {
    return y >= 1 && y <= s.height - 2;
}

// The cells of row y the path may still take, visited or not.
uint32_t allowed(int y) {
    if (!interiorRow(y)) {
        return s.all;
    }
    uint32_t cells = s.choice[y] < 0    ? s.inner
                     : s.choice[y] == 1 ? s.kindA[y]
                                        : s.inner & ~s.kindA[y];
    return cells | s.sides;
}

// The cells of row y that the path has to flip and has not reached yet.
uint32_t missing(int y) {
    return interiorRow(y) && s.choice[y] >= 0 ? allowed(y) & s.inner & ~s.visited[y] : 0;
}

bool won() {
    for (int y = 1; y <= s.height - 2; y++) {
        if (missing(y) || (s.choice[y] < 0 && !s.oneKind[y])) {
            return false;
        }
    }
    return true;
}

// Whether the path ending at (hx, hy) may still win: every cell it has to flip can still be
// entered, at most one of them only as the path's last cell, and all of them, with a cell of
// every row not yet taken that needs one, can be reached from the end.
bool hopeful(int hx, int hy) {
    uint32_t open[MaxGrid + 2] = {}; // [y + 1], with an empty row above and below
    for (int y = 0; y < s.height; y++) {
        open[y + 1] = (allowed(y) & ~s.visited[y]) | (y == hy ? 1u << hx : 0);
    }
    int lastCells = 0;
    for (int y = 1; y <= s.height - 2; y++) {
        uint32_t wanted = missing(y);
        if (!wanted) {
            continue;
        }
        uint32_t left = open[y + 1] << 1;
        uint32_t right = open[y + 1] >> 1;
        uint32_t up = open[y];
        uint32_t down = open[y + 2];
        uint32_t one = left | right | up | down;
        uint32_t two = (left & right) | (up & down) | ((left | right) & (up | down));
        if (wanted & ~one) {
            return false;
        }
        lastCells += __builtin_popcount(wanted & ~two);
    }
    if (lastCells > 1) {
        return false;
    }
    uint32_t reached[MaxGrid + 2] = {};
    reached[hy + 1] = 1u << hx;
    for (bool grew = true; grew;) {
        grew = false;
        for (int y = 1; y <= s.height; y++) {
            uint32_t row = reached[y] | ((reached[y - 1] | reached[y + 1]) & open[y]);
            for (uint32_t last = 0; row != last;) {
                last = row;
                row |= ((row << 1) | (row >> 1)) & open[y];
            }
            grew = grew || row != reached[y];
            reached[y] = row;
        }
    }
    for (int y = 1; y <= s.height - 2; y++) {
        if (missing(y) & ~reached[y + 1]) {
            return false;
        }
        if (s.choice[y] < 0 && !s.oneKind[y] && !(reached[y + 1] & s.inner)) {
            return false;
        }
    }
    return true;
}

// Steps into (x, y), taking its row's kind when the row is not taken yet; the choice it had.
int enter(int x, int y) {
    int had = s.choice[y];
    if (interiorRow(y) && (s.inner >> x & 1) && had < 0) {
        s.choice[y] = (int)(s.kindA[y] >> x & 1);
    }
    s.visited[y] |= 1u << x;
    s.path->points[s.path->length++] = {x, y};
    return had;
}

void leave(int x, int y, int had) {
    s.choice[y] = had;
    s.visited[y] &= ~(1u << x);
    s.path->length--;
}

bool extend(int hx, int hy) {
    if (won()) {
        return true;
    }
    if (--s.stepsLeft < 0 || !hopeful(hx, hy)) {
        return false;
    }
    // The next cells: animals first, the one with the fewest ways on first, then the frame.
    const int dx[4] = {1, -1, 0, 0};
    const int dy[4] = {0, 0, 1, -1};
    int order[4];
    int rank[4];
    int count = 0;
    for (int d = 0; d < 4; d++) {
        int x = hx + dx[d];
        int y = hy + dy[d];
        if (x < 0 || y < 0 || x >= s.width || y >= s.height || (s.visited[y] >> x & 1) ||
            !(allowed(y) >> x & 1)) {
            continue;
        }
        int ways = 0;
        for (int e = 0; e < 4; e++) {
            int nx = x + dx[e];
            int ny = y + dy[e];
            ways += nx >= 0 && ny >= 0 && nx < s.width && ny < s.height &&
                    !(s.visited[ny] >> nx & 1) && (allowed(ny) >> nx & 1);
        }
        bool animal = interiorRow(y) && (s.inner >> x & 1);
        int key = animal ? ways : 8 + ways;
        int at = count++;
        while (at > 0 && rank[at - 1] > key) {
            order[at] = order[at - 1];
            rank[at] = rank[at - 1];
            at--;
        }
        order[at] = d;
        rank[at] = key;
    }
    for (int k = 0; k < count; k++) {
        int x = hx + dx[order[k]];
        int y = hy + dy[order[k]];
        int had = enter(x, y);
        if (extend(x, y)) {
            return true;
        }
        leave(x, y, had);
    }
    return false;
}

// Searches from every animal in turn, the rows' kinds fixed by choice where taken is set.
bool search(const SolverLevel& level, RowChoice choice, bool taken, int steps, SolverPath* path) {
    s.width = level.width + 2;
    s.height = level.height + 2;
    s.all = (1u << s.width) - 1;
    s.sides = 1u | 1u << (s.width - 1);
    s.inner = s.all & ~s.sides;
    for (int y = 0; y < s.height; y++) {
        s.kindA[y] = interiorRow(y) ? (uint32_t)level.rowsA[y - 1] << 1 : 0;
        s.oneKind[y] = s.kindA[y] == 0 || s.kindA[y] == s.inner;
        s.choice[y] = taken && interiorRow(y) ? (int)(choice >> (y - 1) & 1) : -1;
        s.visited[y] = 0;
    }
    s.stepsLeft = steps;
    s.path = path;
    path->length = 0;
    for (int y = 1; y <= s.height - 2; y++) {
        for (int x = 1; x <= s.width - 2; x++) {
            if (!(allowed(y) >> x & 1)) {
                continue;
            }
            int had = enter(x, y);
            if (extend(x, y)) {
                return true;
            }
            leave(x, y, had);
            if (s.stepsLeft < 0) {
                return false;
            }
        }
    }
    return false;
}

} // namespace

bool searchPath(const SolverLevel& level, int steps, SolverPath* path) {
    return search(level, 0, false, steps, path);
}

bool searchPathFor(const SolverLevel& level, RowChoice choice, int steps, SolverPath* path) {
    return search(level, choice, true, steps, path);
}
