// The hint's plan and its presses, and the small search that carries a player's path on to a
// win.
//
// A path wins when, once its animals have flipped, every interior row holds one kind: in each
// row it covers exactly that row's AnimalA cells or exactly its AnimalB cells (none, for a row
// already of one kind), and it flips at least one animal. Frame cells may be crossed freely.
#include "hint/hint.h"

#include "puzzle/grid.h"

#include <cstdlib>

// Search steps one press may take to carry the player's path on; small levels are searched
// to the end well within it, and a press stays far below a frame's time.
const int ExtendBudget = 40000;

struct RowMasks {
    uint32_t a[GridCells]; // interior AnimalA cells of each row, bit x for column x
    uint32_t b[GridCells];
};

static RowMasks boardMasks() {
    RowMasks masks = {};
    for (int y = 1; y < game.gridHeight - 1; y++) {
        for (int x = 1; x < game.gridWidth - 1; x++) {
            if (game.cells[x][y].kind == CellKind::AnimalA) {
                masks.a[y] |= 1u << x;
            } else if (game.cells[x][y].kind == CellKind::AnimalB) {
                masks.b[y] |= 1u << x;
            }
        }
    }
    return masks;
}

static bool isInterior(int x, int y) {
    return x > 0 && y > 0 && x < game.gridWidth - 1 && y < game.gridHeight - 1;
}

// Whether cells covered in a row can still end as one kind: all of one kind so far.
static bool rowOpen(const RowMasks& masks, int y, uint32_t covered) {
    return (covered & ~masks.a[y]) == 0 || (covered & ~masks.b[y]) == 0;
}

static bool rowsWin(const RowMasks& masks, const uint32_t* covered) {
    bool flips = false;
    for (int y = 1; y < game.gridHeight - 1; y++) {
        if (covered[y] != masks.a[y] && covered[y] != masks.b[y]) {
            return false;
        }
        flips = flips || covered[y] != 0;
    }
    return flips;
}

bool pathWins(const PathPoint* points, int length) {
    if (!solutionIsDrawable(points, length)) {
        return false;
    }
    RowMasks masks = boardMasks();
    uint32_t covered[GridCells] = {};
    for (int i = 0; i < length; i++) {
        if (isInterior(points[i].x, points[i].y)) {
            covered[points[i].y] |= 1u << points[i].x;
        }
    }
    return rowsWin(masks, covered);
}

int pathRunEnds(const PathPoint* points, int length, int* ends) {
    int count = 0;
    for (int i = 1; i + 1 < length; i++) {
        int inX = points[i].x - points[i - 1].x, inY = points[i].y - points[i - 1].y;
        int outX = points[i + 1].x - points[i].x, outY = points[i + 1].y - points[i].y;
        if (inX != outX || inY != outY) {
            ends[count++] = i;
        }
    }
    if (length > 0) {
        ends[count++] = length - 1;
    }
    return count;
}

// The depth-first search behind extendToWin: the path so far in out, the cells it covers.
struct Search {
    RowMasks masks;
    uint32_t covered[GridCells];
    bool on[GridCells][GridCells];
    PathPoint* out;
    int length;
    int budget;
    bool inside; // the frame is not crossed
};

static bool searchFrom(Search& s) {
    if (rowsWin(s.masks, s.covered)) {
        return true;
    }
    if (--s.budget <= 0 || s.length >= MaxPathLength) {
        return false;
    }
    static const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    PathPoint last = s.out[s.length - 1];
    for (const auto& step : steps) {
        int x = last.x + step[0];
        int y = last.y + step[1];
        if (x < 0 || y < 0 || x >= game.gridWidth || y >= game.gridHeight || s.on[x][y]) {
            continue;
        }
        bool interior = isInterior(x, y);
        if (s.inside && !interior) {
            continue;
        }
        uint32_t before = s.covered[y];
        if (interior && !rowOpen(s.masks, y, before | (1u << x))) {
            continue;
        }
        if (interior) {
            s.covered[y] |= 1u << x;
        }
        s.on[x][y] = true;
        s.out[s.length++] = {x, y};
        if (searchFrom(s)) {
            return true;
        }
        s.length--;
        s.on[x][y] = false;
        s.covered[y] = before;
    }
    return false;
}

bool extendToWin(const PathPoint* prefix, int prefixLength, PathPoint* out, int* outLength) {
    *outLength = 0;
    if (prefixLength < 1 || !solutionIsDrawable(prefix, prefixLength)) {
        return false;
    }
    static Search s;
    s = Search{};
    s.masks = boardMasks();
    s.out = out;
    s.budget = ExtendBudget;
    for (int i = 0; i < prefixLength; i++) {
        int x = prefix[i].x, y = prefix[i].y;
        if (isInterior(x, y)) {
            s.covered[y] |= 1u << x;
            if (!rowOpen(s.masks, y, s.covered[y])) {
                return false;
            }
        }
        s.on[x][y] = true;
        out[i] = prefix[i];
    }
    s.length = prefixLength;
    if (!searchFrom(s)) {
        return false;
    }
    *outLength = s.length;
    return true;
}

bool winInside(PathPoint* out, int* outLength) {
    *outLength = 0;
    static Search s;
    for (int y = 1; y < game.gridHeight - 1; y++) {
        for (int x = 1; x < game.gridWidth - 1; x++) {
            s = Search{};
            s.masks = boardMasks();
            s.out = out;
            s.budget = ExtendBudget;
            s.inside = true;
            if (!rowOpen(s.masks, y, 1u << x)) {
                continue;
            }
            s.covered[y] = 1u << x;
            s.on[x][y] = true;
            out[0] = {x, y};
            s.length = 1;
            if (searchFrom(s)) {
                *outLength = s.length;
                return true;
            }
        }
    }
    return false;
}

static bool crossesFrame(const PathPoint* points, int length) {
    for (int i = 0; i < length; i++) {
        int x = points[i].x, y = points[i].y;
        if (x <= 0 || y <= 0 || x >= game.gridWidth - 1 || y >= game.gridHeight - 1) {
            return true;
        }
    }
    return false;
}

// The level whose tutorial line first says that paths may cross the frame.
const int FrameLessonLevel = 5;

bool frameTaught(int page, int index) {
    return page != 0 || index >= FrameLessonLevel;
}

// Before the first row has taught that paths may cross the frame, the hint keeps off it where
// a winning path can.
static void keepPlanOffTheFrame() {
    if (!game.hintSolvable || frameTaught(game.currentPage, game.currentLevel) ||
        !crossesFrame(game.hintBase, game.hintBaseLength)) {
        return;
    }
    static PathPoint inside[MaxPathLength];
    int length = 0;
    if (winInside(inside, &length)) {
        game.hintBaseLength = length;
        for (int i = 0; i < length; i++) {
            game.hintBase[i] = inside[i];
        }
    }
}

void clearHint() {
    game.hintRuns = 0;
}

static bool startsWith(const PathPoint* path, int length, const PathPoint* prefix, int count) {
    if (count > length) {
        return false;
    }
    for (int i = 0; i < count; i++) {
        if (path[i].x != prefix[i].x || path[i].y != prefix[i].y) {
            return false;
        }
    }
    return true;
}

static void useAsPlan(const PathPoint* points, int length, bool reversed) {
    for (int i = 0; i < length; i++) {
        game.hintPath[i] = points[reversed ? length - 1 - i : i];
    }
    game.hintLength = length;
}

// A plan that carries on from the player's path: the solver's path either way round, or one
// found by the search; false when none is found and the hint starts afresh.
static bool planFromPlayersPath() {
    const int n = game.pathLength;
    const PathPoint* drawn = game.path;
    useAsPlan(game.hintBase, game.hintBaseLength, false);
    if (startsWith(game.hintPath, game.hintLength, drawn, n)) {
        return true;
    }
    useAsPlan(game.hintBase, game.hintBaseLength, true);
    if (startsWith(game.hintPath, game.hintLength, drawn, n)) {
        return true;
    }
    static PathPoint extended[MaxPathLength];
    int length = 0;
    if (extendToWin(drawn, n, extended, &length)) {
        useAsPlan(extended, length, false);
        return true;
    }
    useAsPlan(game.hintBase, game.hintBaseLength, false);
    return false;
}

void pressHint() {
    if (game.committed || game.result != LevelResult::Pending) {
        return;
    }
    if (takeHintPlan()) {
        keepPlanOffTheFrame();
    }
    if (!game.hintSolvable) {
        return;
    }
    const int n = game.pathLength;
    bool follows = game.hintRuns > 0 && startsWith(game.hintPath, game.hintLength, game.path, n);
    if (!follows) {
        game.hintRuns = 0;
        follows = planFromPlayersPath();
    }
    int ends[MaxPathLength];
    int runs = pathRunEnds(game.hintPath, game.hintLength, ends);
    // Runs the player has drawn along the plan already count as shown.
    int drawnRuns = 0;
    while (follows && drawnRuns < runs && ends[drawnRuns] < n) {
        drawnRuns++;
    }
    int shown = (game.hintRuns > drawnRuns ? game.hintRuns : drawnRuns) + 1;
    game.hintRuns = shown < runs ? shown : runs;
}

int hintShownPoints() {
    if (game.hintRuns == 0 || game.committed || game.result != LevelResult::Pending) {
        return 0;
    }
    int ends[MaxPathLength];
    int runs = pathRunEnds(game.hintPath, game.hintLength, ends);
    if (runs == 0) {
        return 0;
    }
    return ends[(game.hintRuns < runs ? game.hintRuns : runs) - 1] + 1;
}
