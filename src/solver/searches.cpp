// The searches over the frontier walk: the row choices one after another, the depth-first
// walk under one choice, and the whole walks from both ends.
#include "solver/searches.h"

#include <cstring>

// ---- the row choices one after another ------------------------------------------------------

bool exploreChoices(FrontierWalk* walk, WalkScratch* scratch, ChoiceOutcome* outcomes, int y,
                    RowChoice choice, RowChoice* found) {
    if (y == walk->height - 1) {
        runRow(walk, scratch, y, 0);
        const DpEntry* done = finishedEntry(*walk);
        *found = choice;
        if (done && outcomes) {
            outcomes[choice].wins = true;
        }
        return done != nullptr;
    }
    const bool inside = interiorRow(*walk, y);
    for (int k = 0; k < (inside ? 2 : 1); k++) {
        int bit = k ^ walk->sparser[y];
        if (!outcomes && scratch->statesLooked > scratch->limit) {
            return false;
        }
        RowChoice next = choice | (inside ? (RowChoice)bit << (y - 1) : 0);
        if (runRow(walk, scratch, y, bit) > 0 &&
            exploreChoices(walk, scratch, outcomes, y + 1, next, found) && !outcomes) {
            return true;
        }
    }
    return false;
}

// ---- the depth-first walk under one row choice ---------------------------------------------

namespace {

// The walk cell by cell in the same states as the frontier walk, but one partial path at a
// time, deepest first: where a choice has many winning paths it comes upon one after about
// as many steps as the board has cells.
uint64_t* deadSlot(DepthFirstMemory* memory, uint64_t entry) {
    uint32_t slot = (uint32_t)(entry * 0x9E3779B97F4A7C15ull >> (64 - DeadBits));
    while ((memory->deadSlots[slot] >> 32) == memory->deadStamp &&
           memory->deadSlots[slot] != entry) {
        slot = (slot + 1) & ((1u << DeadBits) - 1);
    }
    return &memory->deadSlots[slot];
}

// Whether the partial paths in state key before cell (x, y) can go on to win; when they can,
// the moves of one way are marked, as backtrack marks them.
bool walksOn(FrontierWalk* walk, DepthFirstMemory* memory, uint32_t key, int x, int y) {
    if (y == walk->height) {
        return key == Finished;
    }
    if (x == 0 && interiorRow(*walk, y)) {
        int bit = (int)(memory->choice >> (y - 1) & 1);
        if (!(allowedChoices(*walk, key, y) >> bit & 1)) {
            return false;
        }
        key |= bit ? ChoiceBit : 0;
    }
    // Plugs left of the cell are steps down from its row, those right of it steps down into
    // it, and plug x the step in from the left.
    uint32_t plugged = pluggedAt(key);
    uint32_t columns = (plugged & ((1u << x) - 1)) | (plugged >> (x + 1) << x);
    if (!finishesAfter(*memory->finishes, x, y, columns, (int)(plugged >> x & 1),
                       (int)(key >> EndsShift & 3))) {
        return false;
    }
    uint64_t entry =
        (uint64_t)memory->deadStamp << 32 | (uint32_t)(y * walk->width + x) << 25 | key;
    uint64_t* slot = deadSlot(memory, entry);
    if (*slot == entry || --memory->stepsLeft < 0) {
        return false;
    }
    Move moves[6];
    int m = movesTaken(*walk, key, x, y, moves);
    for (int k = 0; k < m; k++) {
        walk->usedCell[y][x] = moves[k].used;
        walk->downStep[y][x] = moves[k].down;
        walk->rightStep[y][x] = moves[k].right;
        bool last = x == walk->width - 1;
        if (walksOn(walk, memory, moves[k].key, last ? 0 : x + 1, last ? y + 1 : y)) {
            return true;
        }
    }
    if (memory->stepsLeft >= 0 && memory->deadCount < (1 << DeadBits) / 2) {
        *deadSlot(memory, entry) = entry; // the slot may have moved while deeper cells were marked
        memory->deadCount++;
    }
    return false;
}

} // namespace

bool depthFirstWalk(FrontierWalk* walk, DepthFirstMemory* memory, RowChoice choice, int64_t steps,
                    const FrontiersAfter* finishes) {
    if (++memory->deadStamp == 0) {
        std::memset(memory->deadSlots, 0, sizeof memory->deadSlots);
        memory->deadStamp = 1;
    }
    memory->deadCount = 0;
    memory->choice = choice;
    memory->stepsLeft = steps;
    memory->finishes = finishes;
    return walksOn(walk, memory, 0, 0, 0);
}

// ---- the whole walks from both ends --------------------------------------------------------

void turnPath(const FrontierWalk& walk, SolverPath* path, int way) {
    for (int i = 0; way == 1 && i < path->length; i++) {
        path->points[i].y = walk.height - 1 - path->points[i].y;
    }
}

int walkWhole(FrontierWalk walks[2], WalkScratch* scratch, WholeWalks* whole, int64_t work,
              SolverPath* path) {
    const int64_t stop = work == INT64_MAX ? INT64_MAX : whole->work[0] + whole->work[1] + work;
    while (whole->work[0] + whole->work[1] < stop) {
        int turn = whole->work[1] < whole->work[0] ? 1 : 0;
        FrontierWalk* walk = &walks[turn];
        scratch->statesLooked = 0;
        scratch->limit = whole->room[turn];
        int states = runRow(walk, scratch, whole->rowsDone[turn], -1);
        scratch->limit = INT64_MAX;
        whole->work[turn] += scratch->statesLooked + 1;
        if (scratch->cut) {
            whole->room[turn] *= 2;
            continue;
        }
        if (states == 0) {
            return 0;
        }
        if (++whole->rowsDone[turn] == walk->height) {
            if (!finishedEntry(*walk)) {
                return 0;
            }
            if (path) {
                backtrack(walk, scratch, -1);
                markedPath(*walk, path);
                turnPath(*walk, path, turn);
            }
            return 1;
        }
    }
    return -1;
}
