// The player's search for a path under one row choice, on whole rows at once: bit x of a row
// mask is grid column x.
#include "solver/path_search.h"

namespace {

const int MaxGrid = MaxSolverSide + 2;
const int StartsTried = 8; // start cells a search shares its steps between

struct Search {
    int width, height;        // grid cells, frame included
    uint32_t usable[MaxGrid]; // [y]: the frame, and the cells the choice flips
    uint32_t toFlip[MaxGrid]; // [y]: the cells the choice flips
    uint32_t visited[MaxGrid];
    int stepsLeft;
    SolverPath* path;
};

Search s;

// The cells the path has to flip and has not reached yet, of row y.
uint32_t missing(int y) {
    return s.toFlip[y] & ~s.visited[y];
}

bool done() {
    for (int y = 1; y <= s.height - 2; y++) {
        if (missing(y)) {
            return false;
        }
    }
    return true;
}

// Whether the path ending at (hx, hy) may still win: every cell it has to flip can still be
// entered, at most one of them only as the path's last cell, and all of them can be reached
// from the end.
bool hopeful(int hx, int hy) {
    uint32_t open[MaxGrid + 2] = {}; // [y + 1], with an empty row above and below
    for (int y = 0; y < s.height; y++) {
        open[y + 1] = (s.usable[y] & ~s.visited[y]) | (y == hy ? 1u << hx : 0);
    }
    int lastCells = 0;
    for (int y = 1; y <= s.height - 2; y++) {
        uint32_t wanted = missing(y);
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
    }
    return true;
}

bool canEnter(int x, int y) {
    return x >= 0 && y >= 0 && x < s.width && y < s.height && (s.usable[y] >> x & 1) &&
           !(s.visited[y] >> x & 1);
}

void enter(int x, int y) {
    s.visited[y] |= 1u << x;
    s.path->points[s.path->length++] = {x, y};
}

void leave(int x, int y) {
    s.visited[y] &= ~(1u << x);
    s.path->length--;
}

bool extend(int hx, int hy) {
    if (done()) {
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
        if (!canEnter(x, y)) {
            continue;
        }
        int ways = 0;
        for (int e = 0; e < 4; e++) {
            ways += canEnter(x + dx[e], y + dy[e]);
        }
        int key = (s.toFlip[y] >> x & 1) ? ways : 8 + ways;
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
        enter(x, y);
        if (extend(x, y)) {
            return true;
        }
        leave(x, y);
    }
    return false;
}

} // namespace

bool searchPath(const SolverLevel& level, RowChoice choice, int steps, SolverPath* path) {
    s.width = level.width + 2;
    s.height = level.height + 2;
    uint32_t all = (1u << s.width) - 1;
    uint32_t sides = 1u | 1u << (s.width - 1);
    for (int y = 0; y < s.height; y++) {
        s.toFlip[y] = 0;
        if (y >= 1 && y <= level.height) {
            uint32_t kindA = (uint32_t)level.rowsA[y - 1] << 1;
            s.toFlip[y] = choice >> (y - 1) & 1 ? kindA : all & ~sides & ~kindA;
        }
        s.usable[y] = y == 0 || y == s.height - 1 ? all : s.toFlip[y] | sides;
        s.visited[y] = 0;
    }
    s.path = path;
    path->length = 0;
    // Start cells, the ones with the fewest ways on first: a cell to flip with a single way
    // on is one of the path's two ends, so when there is one the search starts there only.
    const int dx[4] = {1, -1, 0, 0};
    const int dy[4] = {0, 0, 1, -1};
    PathPoint starts[MaxSolverSide * MaxSolverSide];
    int ways[MaxSolverSide * MaxSolverSide];
    int count = 0;
    for (int y = 1; y <= s.height - 2; y++) {
        for (int x = 1; x <= s.width - 2; x++) {
            if (!(s.toFlip[y] >> x & 1)) {
                continue;
            }
            int w = 0;
            for (int d = 0; d < 4; d++) {
                w += canEnter(x + dx[d], y + dy[d]);
            }
            int at = count++;
            while (at > 0 && ways[at - 1] > w) {
                starts[at] = starts[at - 1];
                ways[at] = ways[at - 1];
                at--;
            }
            starts[at] = {x, y};
            ways[at] = w;
        }
    }
    if (count > 0 && ways[0] <= 1) {
        while (count > 1 && ways[count - 1] > 1) {
            count--;
        }
    }
    // Each start gets an equal share of the steps, so that one hopeless start cannot use
    // them all.
    int tried = count < StartsTried ? count : StartsTried;
    for (int i = 0; i < tried; i++) {
        s.stepsLeft = steps / tried;
        enter(starts[i].x, starts[i].y);
        if (extend(starts[i].x, starts[i].y)) {
            return true;
        }
        leave(starts[i].x, starts[i].y);
    }
    return false;
}
