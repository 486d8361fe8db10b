// The first row teaches in order: no level before the one whose line teaches the frame needs
// the frame, for its hint or for winning at all.
#include "hint/hint.h"
#include "puzzle/grid.h"
#include "render/text_line.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool interior(int x, int y) {
    return x >= 1 && x <= game.gridWidth - 2 && y >= 1 && y <= game.gridHeight - 2;
}

// Whether some path of interior cells only, carrying on from the points given, wins the
// board on screen; every such path is tried (a first-row board has a dozen cells at most).
bool winsInside(PathPoint* path, int length) {
    if (length > 0 && pathWins(path, length)) {
        return true;
    }
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int x = 0; x < game.gridWidth && length == 0; x++) {
        for (int y = 0; y < game.gridHeight; y++) {
            if (interior(x, y)) {
                path[0] = {x, y};
                if (winsInside(path, 1)) {
                    return true;
                }
            }
        }
    }
    if (length == 0) {
        return false;
    }
    for (const auto& step : steps) {
        PathPoint next = {path[length - 1].x + step[0], path[length - 1].y + step[1]};
        bool taken = false;
        for (int i = 0; i < length; i++) {
            taken = taken || (path[i].x == next.x && path[i].y == next.y);
        }
        if (interior(next.x, next.y) && !taken) {
            path[length] = next;
            if (winsInside(path, length + 1)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(TeachingOrder, NoFirstRowLevelNeedsTheFrameBeforeItsLesson) {
    freshGame();
    int lesson = -1;
    for (int i = 0; i < 10 && lesson < 0; i++) {
        const char* line = tutorialLineFor(0, i);
        ASSERT_NE(line, nullptr) << "level " << i + 1 << " teaches nothing";
        if (std::string(line).find("FRAME") != std::string::npos) {
            lesson = i;
        }
    }
    ASSERT_GE(lesson, 0) << "no level of the first row teaches the frame";
    EXPECT_TRUE(frameTaught(0, lesson));
    EXPECT_FALSE(frameTaught(0, lesson - 1)); // the hints keep off the frame up to here
    for (int i = 0; i < lesson; i++) {
        freshGame();
        game.screenMode = ScreenMode::Play;
        game.currentPage = 0;
        startLevel(i, game.levels[0][i].code);
        game.introTimer = IntroDone;
        // The whole hint, run by run, as presses of H show it.
        for (int press = 0; press < MaxPathLength && game.hintRuns < 1000; press++) {
            int before = game.hintRuns;
            pressHint();
            if (game.hintRuns == before) {
                break;
            }
        }
        ASSERT_GT(game.hintLength, 0) << "level " << i + 1 << " has no hint";
        EXPECT_TRUE(pathWins(game.hintPath, game.hintLength)) << "level " << i + 1;
        for (int k = 0; k < game.hintLength; k++) {
            EXPECT_TRUE(interior(game.hintPath[k].x, game.hintPath[k].y))
                << "level " << i + 1 << ": the hint runs over the frame at " << game.hintPath[k].x
                << "," << game.hintPath[k].y << ", before level " << lesson + 1
                << " says paths may";
        }
        PathPoint path[MaxPathLength];
        EXPECT_TRUE(winsInside(path, 0))
            << "level " << i + 1 << " cannot be won without the frame, before level " << lesson + 1
            << " teaches it";
    }
}
