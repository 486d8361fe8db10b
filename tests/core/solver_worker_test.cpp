// The solver's workers: an answer belongs to the latest board asked for only, and each step of
// a job hands its answer over. A worker whose thread cannot start works its boards out in the
// frames, and one whose solver cannot be had offers nothing; neither ends the game.
#include "editor/designer.h"
#include "hint/hint.h"
#include "puzzle/grid.h"
#include "solver/solver_level.h"
#include "support/replay.h"
#include "support/test_support.h"
#include "worker/solver_worker.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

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
    for (SolverWorkerId worker : {SolverWorkerId::VerdictWorker, SolverWorkerId::PlanWorker}) {
        uint32_t first = askSolver(worker, heavy, TwoSteps);
        uint32_t second = askSolver(worker, lost, TwoSteps);
        uint32_t third = askSolver(worker, small, TwoSteps);
        EXPECT_NE(first, 0u);
        EXPECT_LT(first, second);
        EXPECT_LT(second, third);
        awaitSolver(worker);
        SolverAnswer answer = {};
        answer.solvable = 7;
        EXPECT_EQ(solverAnswer(worker, first, &answer), 0);
        EXPECT_EQ(solverAnswer(worker, second, &answer), 0);
        EXPECT_EQ(answer.solvable, 7) << "an answer for an older board was handed out";
        EXPECT_EQ(solverAnswer(worker, 0, &answer), 0);
        ASSERT_EQ(solverAnswer(worker, third, &answer), 2);
        EXPECT_EQ(answer.solvable, 1);
        EXPECT_EQ(answer.wins, 31);
        EXPECT_GT(answer.path.length, 0);

        uint32_t fourth = askSolver(worker, lost, TwoSteps);
        awaitSolver(worker);
        ASSERT_EQ(solverAnswer(worker, fourth, &answer), 2);
        EXPECT_EQ(answer.solvable, 0);
        EXPECT_EQ(answer.wins, 55);
    }
}

} // namespace

namespace {

// The checks of a death test's child, which ends with status 1 at the first that fails.
void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "FAIL %s\n", what);
        std::exit(1);
    }
}

// Each worker asked for a lost board, then a small one, its answers checked after each.
void askBothWorkers(int expectedSteps) {
    const SolverLevel lost = levelOf("ABAAB/ABABA/AABBA/ABABA/AABBB");
    const SolverLevel small = levelOf("ABA");
    for (SolverWorkerId worker : {SolverWorkerId::VerdictWorker, SolverWorkerId::PlanWorker}) {
        SolverAnswer answer = {};
        uint32_t serial = askSolver(worker, lost, TwoSteps);
        tendSolver(worker);
        require(solverAnswer(worker, serial, &answer) == (expectedSteps < 0 ? -1 : 0),
                "an answer in the frame the board was asked in");
        game.frameCount++;
        tendSolver(worker);
        require(solverAnswer(worker, serial, &answer) == expectedSteps,
                "the steps done by the frame after");
        require(expectedSteps < 0 || (answer.solvable == 0 && answer.wins == 55),
                "the answer for the lost board");
        serial = askSolver(worker, small, TwoSteps);
        awaitSolver(worker);
        require(solverAnswer(worker, serial, &answer) == expectedSteps,
                "the steps done once awaited");
        require(expectedSteps < 0 || (answer.solvable == 1 && answer.wins == 31),
                "the answer for the small board");
    }
}

// No thread can start: RLIMIT_NPROC, which binds no process of root, so one of root's becomes
// an unprivileged user first.
int withoutThreads() {
    require(geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0),
            "becoming an unprivileged user");
    struct rlimit one = {1, 1};
    require(setrlimit(RLIMIT_NPROC, &one) == 0, "the thread limit");
    freshGame();
    askBothWorkers(2);
    return 0;
}

// No memory for a solver: an address space a little larger than what the process holds.
int withoutMemory() {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    rlim_t room = pages * (rlim_t)sysconf(_SC_PAGESIZE) + (16 << 20);
    struct rlimit little = {room, room};
    require(pages > 0 && setrlimit(RLIMIT_AS, &little) == 0, "the address-space limit");
    freshGame();
    askBothWorkers(-1);
    // The designer's text line shows no verdict, and H shows no hint.
    game.screenMode = ScreenMode::Editor;
    designBoardChanged();
    frame();
    char text[64];
    designerTextLine(text, sizeof text);
    require(game.verdictStage == -1 && text[0] == '\0', "no verdict on the text line");
    startLevel(0, game.builtInCodes[0]);
    game.introTimer = IntroDone;
    pressHint();
    require(hintShownPoints() == 0, "no hint shown");
    return 0;
}

const char* const ThreadLines =
    "^velmora: no thread for the editor's verdict \\([^)]+\\): it is worked out in the frames\n"
    "velmora: no thread for hints \\([^)]+\\): it is worked out in the frames\n$";
const char* const MemoryLines =
    "^velmora: no memory for the solver of the editor's verdict: it is not offered\n"
    "velmora: no memory for the solver of hints: it is not offered\n$";

// Each runs in a process of its own, started afresh ("threadsafe"), in which no worker has
// taken its thread or solver yet.
TEST(SolverWorkerDeathTest, AWorkerWhoseThreadCannotStartWorksInTheFramesAndSaysSoOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(withoutThreads()), testing::ExitedWithCode(0), ThreadLines);
}

TEST(SolverWorkerDeathTest, AWorkerWithoutMemoryForItsSolverOffersNothingAndSaysSoOnce) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit in a small address space";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(withoutMemory()), testing::ExitedWithCode(0), MemoryLines);
}

} // namespace
