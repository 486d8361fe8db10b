// The solver's workers: an answer belongs to the latest board asked for only, and each step of
// a job hands its answer over.
#include "app/solver_worker.h"
#include "puzzle/grid.h"
#include "solver/solver_level.h"
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

// The level drawn as rows, as the solver reads it from the board.
SolverLevel levelOf(const char* rows) {
    char code[32];
    EXPECT_TRUE(codeFromRows(rows, code));
    // The level is loaded onto the game's own board and read back from there, so each call
    // replaces the board the previous one set up.
    startLevel(0, code);
    return solverLevelFromBoard();
}

void solveStep(SolverContext* solver, const SolverLevel& level, SolverAnswer* answer) {
    answer->solvable = solveLevel(solver, level, &answer->path) ? 1 : 0;
}

// Marks which board was worked on without solving it: 3 by 1 gives 31, 5 by 5 gives 55.
void countStep(SolverContext*, const SolverLevel& level, SolverAnswer* answer) {
    answer->wins = level.width * 10 + level.height;
}

// Both steps fill the same answer, each its own fields, so the finished one holds solvable, path
// and wins together.
const SolverJob TwoSteps = {2, {solveStep, countStep}};

TEST(SolverWorker, AnAnswerIsForTheLatestBoardAskedForOnly) {
    freshGame();
    const SolverLevel heavy =
        levelOf("BAABBAAB/AAAABBBA/BBBBABBB/ABBBBBBB/AAAABABA/AAAABAAB/AAAABBBA/BAABBBAA");
    const SolverLevel lost = levelOf("ABAAB/ABABA/AABBA/ABABA/AABBB");
    const SolverLevel small = levelOf("ABA");
    for (SolverWorkerId worker : {VerdictWorker, PlanWorker}) {
        uint32_t first = askSolver(worker, heavy, TwoSteps);
        uint32_t second = askSolver(worker, lost, TwoSteps);
        uint32_t third = askSolver(worker, small, TwoSteps);
        EXPECT_NE(first, 0u);
        EXPECT_LT(first, second);
        EXPECT_LT(second, third);
        awaitSolver(worker);
        SolverAnswer answer = {};
        // solveStep only ever writes 0 or 1, so a 7 that survives shows the refused calls left the
        // caller's answer untouched.
        answer.solvable = 7;
        EXPECT_EQ(solverAnswer(worker, first, &answer), 0);
        EXPECT_EQ(solverAnswer(worker, second, &answer), 0);
        EXPECT_EQ(answer.solvable, 7) << "an answer for an older board was handed out";
        EXPECT_EQ(solverAnswer(worker, 0, &answer), 0);
        // The 2 matches the two steps of the job, both done once awaitSolver returns.
        ASSERT_EQ(solverAnswer(worker, third, &answer), 2);
        EXPECT_EQ(answer.solvable, 1);
        EXPECT_EQ(answer.wins, 31);
        EXPECT_GT(answer.path.length, 0);

        // The answer still holds 1 and 31 from the third board, so 0 and 55 can only come from
        // this job.
        uint32_t fourth = askSolver(worker, lost, TwoSteps);
        awaitSolver(worker);
        ASSERT_EQ(solverAnswer(worker, fourth, &answer), 2);
        EXPECT_EQ(answer.solvable, 0);
        EXPECT_EQ(answer.wins, 55);
    }
}

} // namespace
