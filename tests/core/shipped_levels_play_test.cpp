// The levels that ship, played: every built-in level and the default custom level is won in the
// game, through the mouse and the play logic, with the path the solver gives for it. That each
// one can be won and no two are the same puzzle is `velmora-levels check`'s to say (a ctest).
#include "codes/level_code.h"
#include "solver/solver.h"
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SolverContext solver;

SolverLevel levelOfCode(const char* code) {
    decodeLevelCode(code);
    return solverLevelFromBoard();
}

} // namespace

TEST(ShippedLevels, EveryOneIsWonInTheGameWithItsSolution) {
    freshGame();
    std::vector<std::string> codes;
    for (int i = 0; i < LevelsPerPage; i++) {
        codes.push_back(game.builtInCodes[i]);
    }
    codes.push_back(game.defaultCustomCode);
    for (size_t i = 0; i < codes.size(); i++) {
        const char* code = codes[i].c_str();
        SolverPath path;
        ASSERT_TRUE(solveLevel(&solver, levelOfCode(code), &path))
            << "level " << i + 1 << " " << code;
        bool drawnAsGiven = false;
        EXPECT_EQ(playDrawnPath(code, path.points, path.length, &drawnAsGiven), 1)
            << "level " << i + 1 << " " << code;
        EXPECT_TRUE(drawnAsGiven) << "level " << i + 1 << " " << code;
    }
}
