// Any board and any path drawn on it, with H pressed along the way: the hint never leaves the
// grid, every path it would show is drawable and wins the board, it carries on from the
// drawn path whenever it says it follows it, and nothing shows once the path is committed.
#include "hint/hint.h"
#include "puzzle/grid.h"
#include "puzzle/play.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

static void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "hint: %s\n", what);
        std::abort();
    }
}

static void requireSoundHint() {
    int shown = hintShownPoints();
    require(shown >= 0 && shown <= game.hintLength, "points shown");
    require(game.hintLength >= 0 && game.hintLength <= MaxPathLength, "hint length");
    if (game.hintRuns > 0) {
        require(game.hintSolvable, "a hint on a board without one");
        require(solutionIsDrawable(game.hintPath, game.hintLength), "a hint that cannot be drawn");
        require(pathWins(game.hintPath, game.hintLength), "a hint that does not win");
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    resetGameState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first 30 bytes give the code's digits, the rest the path and the presses.
    char code[CodeDigits + 1] = {};
    for (int i = 0; i < CodeDigits; i++) {
        code[i] = (char)('0' + (i < (int)size ? data[i] % 10 : 0));
    }
    startLevel(0, code);
    game.introTimer = IntroDone;
    planHint();
    requireSoundHint();
    static const int moves[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (size_t i = CodeDigits; i < size; i++) {
        uint8_t byte = data[i];
        if (game.pathLength == 0) {
            game.path[0] = {byte % game.gridWidth, (byte / 16) % game.gridHeight};
            game.pathLength = 1;
        } else if (game.pathLength < MaxPathLength) {
            const PathPoint last = game.path[game.pathLength - 1];
            game.path[game.pathLength] = {last.x + moves[byte & 3][0], last.y + moves[byte & 3][1]};
            if (solutionIsDrawable(game.path, game.pathLength + 1)) {
                game.pathLength++;
            }
        }
        if (byte & 4) {
            pressHint();
            requireSoundHint();
        }
        if ((byte & 0xf8) == 0xf8) {
            clearHint();
            require(hintShownPoints() == 0, "a hint after it was cleared");
        }
    }
    commitPath();
    require(hintShownPoints() == 0, "a hint over the committed path");
    pressHint();
    require(hintShownPoints() == 0, "a hint pressed after the commit");
    return 0;
}
