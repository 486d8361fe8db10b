// The hint: its plan comes from the solver and always leads to a win, it follows the player's
// path where one can, it is shown run by run, and it never shows once the path is committed.
#include "hint/hint.h"
#include "input/screen_rects.h"
#include "keyboard/shortcuts.h"
#include "puzzle/grid.h"
#include "puzzle/play.h"
#include "solver/solver.h"
#include "support/replay.h"
#include "support/test_support.h"
#include "worker/solver_worker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Points = std::vector<PathPoint>;

static std::string text(const Points& points) {
    std::string out;
    for (const PathPoint& p : points) {
        out += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    }
    return out;
}

static Points wholeHint() {
    return Points(game.hintPath, game.hintPath + game.hintLength);
}

// A level on the board as the panel starts it, its intro over and its hint planned.
static void startBoard(const char* code) {
    startLevel(0, code);
    game.introTimer = IntroDone;
    takeHintPlan();
}

static void drawOnBoard(const Points& points) {
    game.pathLength = (int)points.size();
    for (size_t i = 0; i < points.size(); i++) {
        game.path[i] = points[i];
    }
}

// Whether the game itself, drawing these points cell by cell and committing them, completes
// the level of code.
static bool playingWins(const char* code, const Points& points) {
    bool drawnAsGiven = false;
    int result = playDrawnPath(code, points.data(), (int)points.size(), &drawnAsGiven);
    return drawnAsGiven && result == 1;
}

TEST(Hint, EveryBuiltInLevelsHintGrowsRunByRunIntoAPathThatWins) {
    freshGame();
    for (int level = 0; level < LevelsPerPage; level++) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        const char* code = game.builtInCodes[level];
        startBoard(code);
        ASSERT_TRUE(game.hintSolvable);
        EXPECT_EQ(hintShownPoints(), 0) << "a hint before any press";
        int ends[MaxPathLength];
        int runs = pathRunEnds(game.hintBase, game.hintBaseLength, ends);
        for (int press = 1; press <= runs; press++) {
            pressHint();
            EXPECT_EQ(hintShownPoints(), ends[press - 1] + 1) << "press " << press;
        }
        pressHint();
        EXPECT_EQ(hintShownPoints(), game.hintLength) << "a press past the last run";
        Points hint = wholeHint();
        EXPECT_TRUE(pathWins(hint.data(), (int)hint.size()));
        EXPECT_TRUE(playingWins(code, hint)) << text(hint);
    }
}

TEST(Hint, RunsEndAtEveryCornerAndAtTheLastPoint) {
    struct Case {
        Points path;
        std::vector<int> ends;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{{2, 1}}, {0}},
        {{{2, 1}, {2, 2}, {2, 3}}, {2}},
        {{{2, 1}, {2, 2}, {3, 2}, {4, 2}, {4, 1}}, {1, 3, 4}},
        {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        int ends[MaxPathLength];
        int count = pathRunEnds(c.path.data(), (int)c.path.size(), ends);
        EXPECT_EQ(std::vector<int>(ends, ends + count), c.ends) << text(c.path);
    }
}

TEST(Hint, ThePlayersRunsAreCarriedOnWhenAWinningPathExtendsThem) {
    struct Case {
        const char* name;
        int level;    // built-in, from 1
        Points drawn; // what the player has drawn before pressing H
    };
    const std::vector<Case> cases = {
        {"the solver's own start", 6, {{2, 1}, {2, 2}}},
        {"the solver's path from its far end", 6, {{4, 1}, {4, 2}}},
        {"a start of the player's own over the frame", 1, {{1, 1}, {1, 0}}},
        {"a start of the player's own", 4, {{3, 2}}},
        {"down the frame", 3, {{0, 1}, {0, 2}}},
        {"a long way round", 12, {{1, 1}, {1, 0}, {2, 0}}},
    };
    freshGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* code = game.builtInCodes[c.level - 1];
        startBoard(code);
        drawOnBoard(c.drawn);
        pressHint();
        Points hint = wholeHint();
        ASSERT_GE(hint.size(), c.drawn.size());
        EXPECT_EQ(text(Points(hint.begin(), hint.begin() + (long)c.drawn.size())), text(c.drawn))
            << "the hint does not carry on from the drawn path: " << text(hint);
        EXPECT_GT(hintShownPoints(), (int)c.drawn.size()) << "nothing beyond the drawn runs";
        EXPECT_TRUE(playingWins(code, hint)) << text(hint);
    }
}

TEST(Hint, APathThatCannotWinAnyMoreGetsAFreshHintFromTheStart) {
    freshGame();
    const char* code = game.builtInCodes[0]; // A B A in one row
    startBoard(code);
    Points base(game.hintBase, game.hintBase + game.hintBaseLength);
    drawOnBoard({{1, 1}, {2, 1}}); // both kinds of one row: no winning path starts so
    pressHint();
    EXPECT_EQ(text(wholeHint()), text(base));
    EXPECT_EQ(hintShownPoints(), 1);
    EXPECT_TRUE(playingWins(code, wholeHint()));
}

TEST(Hint, ASearchFromAnyDrawableStartEndsInAWinOrFindsNothing) {
    freshGame();
    uint32_t seed = 12345;
    auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 16) % (uint32_t)below);
    };
    int found = 0;
    for (int trial = 0; trial < 300; trial++) {
        const char* code = game.builtInCodes[next(40)];
        startBoard(code);
        // A random drawable walk of one to five cells.
        Points walk = {{next(game.gridWidth), next(game.gridHeight)}};
        static const int moves[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (int step = next(5); step > 0; step--) {
            const int* move = moves[next(4)];
            walk.push_back({walk.back().x + move[0], walk.back().y + move[1]});
            if (!solutionIsDrawable(walk.data(), (int)walk.size())) {
                walk.pop_back();
            }
        }
        PathPoint out[MaxPathLength];
        int length = 0;
        if (!extendToWin(walk.data(), (int)walk.size(), out, &length)) {
            continue;
        }
        found++;
        Points extended(out, out + length);
        ASSERT_EQ(text(Points(out, out + walk.size())), text(walk));
        ASSERT_TRUE(playingWins(code, extended)) << code << ": " << text(extended);
    }
    EXPECT_GT(found, 100) << "the search found too few ways on to test them";
}

TEST(Hint, NeverShowsOnceThePathIsCommittedAndGoesWithCancelOrARestart) {
    freshGame();
    auto hintedLevelSix = [] {
        startBoard(game.levels[0][5].code);
        pressHint();
        ASSERT_GT(hintShownPoints(), 0);
    };
    hintedLevelSix();
    commitPath();
    EXPECT_EQ(hintShownPoints(), 0) << "a hint over a committed path";
    pressHint();
    EXPECT_EQ(hintShownPoints(), 0) << "H after the commit";

    hintedLevelSix();
    game.screenMode = ScreenMode::Play;
    queueClickOn(CancelButton);
    frame();
    EXPECT_EQ(hintShownPoints(), 0) << "a hint after Cancel";

    hintedLevelSix();
    startLevel(game.currentLevel, game.levels[0][5].code);
    EXPECT_EQ(hintShownPoints(), 0) << "a hint after the level started again";
    EXPECT_EQ(game.hintPlanned, 0);
}

TEST(Hint, HWorksOnThePlayScreenOnlyOnceTheIntroIsOverAndThePanelClosed) {
    playFixtureLevel("ABAB");
    queueKeyDown(GameKey::KeyH);
    queueKeyUp(GameKey::KeyH);
    frame();
    EXPECT_GT(hintShownPoints(), 0) << "H on a playable level";

    playFixtureLevel("ABAB");
    startLevel(0, game.levels[0][0].code);
    queueKeyDown(GameKey::KeyH);
    frame();
    EXPECT_EQ(hintShownPoints(), 0) << "H during the intro";

    playFixtureLevel("ABAB");
    game.panelOpen = 1;
    queueKeyDown(GameKey::KeyH);
    frame();
    EXPECT_EQ(hintShownPoints(), 0) << "H with the panel open";
}

// ---- the plan, worked out beside the frames --------------------------------------------------

// Slow to plan (milliseconds), so a press right after the level starts finds the worker on it.
const char* const HeavyRows =
    "BAABBAAB/AAAABBBA/BBBBABBB/ABBBBBBB/AAAABABA/AAAABAAB/AAAABBBA/BAABBBAA";

// The path the solver itself gives for the board now set up: what the hint's plan must be.
static Points solversPath() {
    static SolverContext solver;
    static SolverPath path;
    path.length = 0;
    solveLevel(&solver, solverLevelFromBoard(), &path);
    return Points(path.points, path.points + path.length);
}

static Points hintBase() {
    return Points(game.hintBase, game.hintBase + game.hintBaseLength);
}

TEST(HintPlan, APressRightAfterTheLevelStartsTakesThePlanAndTheFramesDoNotDependOnTheWorker) {
    struct Case {
        const char* name;
        int framesBefore; // Play frames between the level's start and the press
        bool workerDone;  // the plan is worked out before the press
    };
    const std::vector<Case> cases = {
        {"H in the level's first frame, with the intro skipped", 0, false},
        {"H in the frame after", 1, false},
        {"H once the plan is surely worked out", 3, true},
    };
    std::string firstHint;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        ASSERT_TRUE(installBuiltInLevel(0, HeavyRows));
        queueClickOn(PuzzleHit);
        frames(c.framesBefore);
        if (c.framesBefore > 0) {
            EXPECT_NE(game.hintSerial, 0u) << "no plan asked for in the level's first frame";
            EXPECT_EQ(game.hintPlanned, 0) << "the plan taken before H";
        }
        if (c.workerDone) {
            awaitSolver(SolverWorkerId::PlanWorker);
        }
        queueKeyDown(GameKey::KeySpace);
        queueKeyDown(GameKey::KeyH);
        frame();
        ASSERT_EQ(game.screenMode, ScreenMode::Play);
        ASSERT_EQ(game.hintPlanned, 1);
        ASSERT_EQ(game.hintSolvable, 1);
        EXPECT_EQ(text(hintBase()), text(solversPath()));
        EXPECT_GT(hintShownPoints(), 0);
        if (firstHint.empty()) {
            firstHint = text(wholeHint());
        }
        EXPECT_EQ(text(wholeHint()), firstHint) << "the same presses showed another hint";
        EXPECT_TRUE(playingWins(game.levels[0][0].code, wholeHint()));
    }
}

TEST(HintPlan, APlanForTheBoardBeforeIsNeverTakenAfterARestartOrANewLevel) {
    struct Case {
        const char* name;
        const char* first;  // the board whose plan is asked for first
        const char* second; // the board set up while it is worked out
    };
    const std::vector<Case> cases = {
        {"a small level after a heavy one", HeavyRows, "ABA"},
        {"a heavy level after a small one", "ABA", HeavyRows},
        {"a restart of the level", HeavyRows, HeavyRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        ASSERT_TRUE(installBuiltInLevel(0, c.first));
        ASSERT_TRUE(installBuiltInLevel(1, c.second));
        queueClickOn(PuzzleHit);
        frame();
        uint32_t firstSerial = game.hintSerial;
        ASSERT_NE(firstSerial, 0u);
        // As the panel, Replay or Enter start it: the plan asked for is still being worked out.
        startLevel(1, game.levels[0][1].code);
        EXPECT_EQ(game.hintSerial, 0u);
        EXPECT_EQ(game.hintPlanned, 0);
        frame();
        EXPECT_GT(game.hintSerial, firstSerial) << "no new plan asked for";
        game.introTimer = IntroDone;
        pressHint();
        ASSERT_EQ(game.hintSolvable, 1);
        EXPECT_EQ(text(hintBase()), text(solversPath()));
        EXPECT_TRUE(pathWins(game.hintBase, game.hintBaseLength));
        EXPECT_TRUE(playingWins(game.levels[0][1].code, wholeHint())) << text(wholeHint());
    }
}

TEST(HintPlan, HBeforeAnyPlayFrameOfABoardAsksForItsPlanThere) {
    freshGame();
    ASSERT_TRUE(installBuiltInLevel(0, HeavyRows));
    ASSERT_TRUE(installBuiltInLevel(1, "ABA"));
    queueClickOn(PuzzleHit);
    frame();
    // A new board with no Play frame yet: H plans it, not the board before.
    startLevel(1, game.levels[0][1].code);
    game.introTimer = IntroDone;
    pressHint();
    EXPECT_NE(game.hintSerial, 0u);
    ASSERT_EQ(game.hintSolvable, 1);
    EXPECT_EQ(text(hintBase()), text(solversPath()));
    EXPECT_TRUE(playingWins(game.levels[0][1].code, wholeHint()));
}
