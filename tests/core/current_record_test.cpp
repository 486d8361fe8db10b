// The current record when the level comes from the custom page: completion, Replay and Solve
// all act on that record, never on the built-in one with the same index.
#include "app/frame.h"
#include "input/screen_rects.h"
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>

static void clickAndRun(int x, int y, int frameCount) {
    queueClick(x, y);
    frames(frameCount);
}

static void clickAndRun(const Rect& rect, int frameCount) {
    queueClickOn(rect);
    frames(frameCount);
}

TEST(CurrentRecord, ACustomLevelIsSolvedReplayedAndShownByItsOwnRecord) {
    freshGame();
    ASSERT_TRUE(codeFromRows("AB/BA", game.levels[1][0].code));
    Point panel = PanelRest;
    clickAndRun(PuzzleHit, 130); // built-in level 1, its intro over
    clickAndRun(LevelsButton, 1);
    clickAndRun(atPanel(CustomTabOffset, panel), 1);
    // custom slot 1, while the panel is still opening
    clickAndRun(atPanel(levelButtonOffset(0, 0), panel), 125);
    ASSERT_EQ(game.currentPage, 1);
    ASSERT_EQ(game.currentLevel, 0);
    ASSERT_EQ(game.gridWidth, 4);
    ASSERT_EQ(game.introTimer, IntroDone);

    clickAndRun(cellCentreX(1), cellCentreY(1), 1);
    clickAndRun(cellCentreX(1), cellCentreY(2), 1);
    queueButton(3);
    frames(64);
    ASSERT_EQ(game.result, LevelResult::Complete);
    EXPECT_EQ(game.levels[1][0].state, LevelState::Solved);
    EXPECT_EQ(game.levels[1][0].solutionLength, 2);
    EXPECT_EQ(game.levels[0][0].state, LevelState::Open);
    EXPECT_EQ(game.levels[0][0].solutionLength, 0);

    clickAndRun(ReplayButton, 121); // Replay starts the custom level again
    EXPECT_EQ(game.currentPage, 1);
    EXPECT_EQ(game.result, LevelResult::Pending);
    EXPECT_EQ(game.cells[1][1].kind, CellKind::AnimalA);
    EXPECT_EQ(game.cells[2][1].kind, CellKind::AnimalB);

    clickAndRun(SolveButton, 1); // Solve loads the custom record's path
    ASSERT_EQ(game.pathLength, 2);
    EXPECT_EQ(game.path[0].x, 1);
    EXPECT_EQ(game.path[0].y, 1);
    EXPECT_EQ(game.path[1].x, 1);
    EXPECT_EQ(game.path[1].y, 2);
}
