// The level as the solver reads it: row choices, the cells they flip, the glance checks, the
// level upside down, and the way to and from the game's board.
#include "solver/solver_level.h"

namespace {

const int MaxBoard = MaxSolverSide + 2; // grid cells in each direction, frame included

uint8_t fullRow(const SolverLevel& level) {
    return (uint8_t)((1u << level.width) - 1);
}

// The cells row r flips under a choice.
uint8_t flipMask(const SolverLevel& level, RowChoice choice, int r) {
    return (choice >> r) & 1 ? level.rowsA[r] : (uint8_t)(~level.rowsA[r] & fullRow(level));
}

} // namespace

int flipCount(const SolverLevel& level, RowChoice choice) {
    int count = 0;
    for (int r = 0; r < level.height; r++) {
        count += __builtin_popcount(flipMask(level, choice, r));
    }
    return count;
}

// Worked on whole rows at once: bit x of a row mask is grid column x.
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

SolverLevel solverLevelFromBoard() {
    SolverLevel level = {};
    level.width = game.gridWidth - 2;
    level.height = game.gridHeight - 2;
    for (int y = 0; y < level.height; y++) {
        for (int x = 0; x < level.width; x++) {
            if (game.cells[x + 1][y + 1].kind == CellKind::AnimalA) {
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
            game.cells[x + 1][y + 1].kind =
                (level.rowsA[y] >> x) & 1 ? CellKind::AnimalA : CellKind::AnimalB;
        }
    }
}
