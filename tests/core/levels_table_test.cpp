// The levels that ship: every built-in level and the default custom level can be won in the
// game with the path the solver gives, and no two of them are the same puzzle.
#include "codes/level_code.h"
#include "solver/rating.h"
#include "solver/solver.h"
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SolverContext solver;

SolverLevel levelOfCode(const char* code) {
    decodeLevelCode(code);
    return solverLevelFromBoard();
}

// Plays a level from its code with a path drawn by the mouse; the verdict, or 0 when the game
// did not draw the path as given.
int playedResult(const char* code, const SolverPath& path) {
    bool drawnAsGiven = false;
    int result = playDrawnPath(code, path.points, path.length, &drawnAsGiven);
    return drawnAsGiven ? result : 0;
}

} // namespace

TEST(ShippedLevels, EveryOneIsWonInTheGameWithItsSolution) {
    freshGame();
    std::vector<const char*> codes;
    for (int i = 0; i < LevelsPerPage; i++) {
        codes.push_back(game.builtInCodes[i]);
    }
    codes.push_back(game.defaultCustomCode);
    std::vector<SolverLevel> seen;
    for (size_t i = 0; i < codes.size(); i++) {
        char code[32];
        std::snprintf(code, sizeof code, "%s", codes[i]);
        ASSERT_TRUE(levelCodeTextIsValid(code)) << "level " << i + 1;
        int w = 0;
        int h = 0;
        ASSERT_TRUE(rawLevelCodeSize(code, &w, &h));
        EXPECT_TRUE(w >= 1 && w <= MaxInterior && h >= 1 && h <= MaxInterior) << code;
        SolverLevel level = levelOfCode(code);
        static LevelFigures figures;
        rateLevel(&solver, level, &figures);
        ASSERT_GT(figures.wins, 0) << "level " << i + 1 << " " << code;
        EXPECT_EQ(playedResult(code, figures.path), 1) << "level " << i + 1 << " " << code;
        for (size_t j = 0; j < seen.size(); j++) {
            EXPECT_FALSE(sameLevel(level, seen[j])) << "levels " << j + 1 << " and " << i + 1;
        }
        seen.push_back(level);
    }
}
