// The level start: geometry, frame lines, the animal pairs and what a start resets.
#include "app/frame.h"
#include "codes/level_code.h"
#include "puzzle/grid.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

// The blank editor board takes its size from gridWidth and gridHeight, so both are set before the
// start, and no code is passed. Its intro counts as over at once, unlike a level's, which starts
// at 0.
TEST(StartLevel, EditorBlankBoard) {
    freshGame();
    game.gridWidth = 4;
    game.gridHeight = 4;
    startLevel(EditorBlank, nullptr);
    EXPECT_EQ(game.gridOriginX, 77);
    EXPECT_EQ(game.gridOriginY, 145);
    EXPECT_EQ(game.introTimer, IntroDone);
    for (int x = 0; x < GridCells; x++) {
        for (int y = 0; y < GridCells; y++) {
            // The loop runs past the 4 x 4 board: the frame lines go on through the margin, and
            // all other cells, margin included, hold AnimalA. On a level board the margin between
            // the lines is Empty instead.
            bool frame = x == 0 || x == 3 || y == 0 || y == 3;
            EXPECT_EQ(game.cells[x][y].kind, frame ? CellKind::Frame : CellKind::AnimalA)
                << x << "," << y;
        }
    }
}

// The expected origins keep the board centred on one point: they fit 123 - 23 * width / 2 and 191
// - 23 * height / 2 in integer division. Width 3 gives 123 - 34 = 89, and height 3 gives 191 - 34
// = 157.
TEST(StartLevel, GeometryFollowsTheSize) {
    freshGame();
    struct Case {
        int gridWidth, gridHeight, originX, originY;
    } cases[] = {
        {10, 10, 8, 76}, {3, 3, 89, 157}, {4, 3, 77, 157}, {2, 2, 100, 168}, {10, 3, 8, 157}};
    for (const Case& c : cases) {
        game.gridWidth = c.gridWidth;
        game.gridHeight = c.gridHeight;
        startLevel(EditorBlank, nullptr);
        EXPECT_EQ(game.gridOriginX, c.originX) << c.gridWidth;
        EXPECT_EQ(game.gridOriginY, c.originY) << c.gridHeight;
    }
}

TEST(StartLevel, LevelBoardHasFrameLinesThroughTheMargin) {
    freshGame();
    startLevel(3, "904622734101462273416543829120"); // interior 2 x 1: grid 4 x 3
    EXPECT_EQ(game.introTimer, 0);
    EXPECT_EQ(game.currentLevel, 3);
    for (int x = 0; x < GridCells; x++) {
        for (int y = 0; y < GridCells; y++) {
            CellKind expected = CellKind::Empty;
            // A frame line is a whole row or column of the array, so cells[0][9] is Frame although
            // the board is only 3 cells high, while cells[5][5] is Empty.
            if (x == 0 || x == 3 || y == 0 || y == 2) {
                expected = CellKind::Frame;
            } else if (y == 1 && (x == 1 || x == 2)) {
                expected = x == 1 ? CellKind::AnimalA : CellKind::AnimalB;
            }
            EXPECT_EQ(game.cells[x][y].kind, expected) << x << "," << y;
        }
    }
}

TEST(StartLevel, ResetsTimersPathVerdictAndPendingPanel) {
    freshGame();
    // Every cell is made dirty, margin included, because anyCellFlipping() reads the whole array
    // and a timer left outside the new board would still count.
    for (auto& column : game.cells) {
        for (Cell& cell : column) {
            cell.flipTimer = 12;
            cell.clearTimer = 20;
        }
    }
    game.pathLength = 5;
    game.committed = 1;
    game.result = LevelResult::Failed;
    game.panelAutoOpenDelay = 90;
    startLevel(0, game.levels[0][0].code);
    EXPECT_FALSE(anyCellFlipping());
    for (const auto& column : game.cells) {
        for (const Cell& cell : column) {
            EXPECT_EQ(cell.clearTimer, 0);
        }
    }
    EXPECT_EQ(game.pathLength, 0);
    EXPECT_EQ(game.committed, 0);
    EXPECT_EQ(game.result, LevelResult::Pending);
    EXPECT_EQ(game.panelAutoOpenDelay, 0);
}

TEST(AnyCellFlipping, LooksAtTheWholeArray) {
    freshGame();
    EXPECT_FALSE(anyCellFlipping());
    game.cells[10][10].flipTimer = 1; // margin cells count too
    EXPECT_TRUE(anyCellFlipping());
}

// freshGame() starts the random sequence over, so each call sees the same ten starts; without it a
// second call would carry on where the first stopped.
static std::vector<std::pair<int, int>> pairsOfTenStarts() {
    freshGame();
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < 10; i++) {
        startLevel(0, game.levels[0][0].code);
        pairs.push_back({game.spriteA, game.spriteB});
    }
    return pairs;
}

TEST(SpritePair, TwoDifferentAnimalsRepeatingFromRunToRun) {
    std::vector<std::pair<int, int>> first = pairsOfTenStarts();
    std::set<std::pair<int, int>> distinct;
    for (auto [a, b] : first) {
        EXPECT_NE(a, b);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 7);
        EXPECT_GE(b, 0);
        EXPECT_LT(b, 7);
        distinct.insert({a, b});
    }
    // Pairs are ordered, so (2, 5) and (5, 2) count as two.
    EXPECT_GT(distinct.size(), 3u);       // the pairs vary from start to start
    EXPECT_EQ(pairsOfTenStarts(), first); // and the sequence is the same in every run
}

TEST(SpritePair, PalModeUsesThePlainBlocksInEitherOrder) {
    freshGame();
    game.palMode = 1;
    std::set<int> firstColumns;
    for (int i = 0; i < 20; i++) {
        startLevel(0, game.levels[0][0].code);
        EXPECT_TRUE((game.spriteA == 11 && game.spriteB == 12) ||
                    (game.spriteA == 12 && game.spriteB == 11));
        // The first column alone tells the order, as the check above ties the second to it: both
        // 11 and 12 must turn up within 20 starts.
        firstColumns.insert(game.spriteA);
    }
    EXPECT_EQ(firstColumns.size(), 2u);
}

static std::vector<int> firstValues(int count) {
    resetGameState();
    std::vector<int> values;
    for (int i = 0; i < count; i++) {
        values.push_back(nextRandom());
    }
    return values;
}

// Replays and golden frames hold the exact sequence; here, what any good sequence must be.
TEST(Random, TheSequenceRepeatsFromEveryStartAndSpreadsOverItsRange) {
    const int count = 7000;
    std::vector<int> values = firstValues(count);
    EXPECT_EQ(firstValues(count), values); // a fresh record starts it over

    std::set<int> distinct(values.begin(), values.end());
    int buckets[7] = {}, odd = 0;
    for (int value : values) {
        // The range is asserted before the value is used, since a negative one would give a
        // negative index into buckets.
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
        buckets[value % 7]++; // how the animals are picked
        odd += value % 2;     // and the order of the Pal Mode blocks
    }
    // Even an ideal generator repeats itself: 7,000 draws from 32,768 values give about 6,300
    // distinct ones, so the bound sits a little below that.
    EXPECT_GT(distinct.size(), 6000u); // 15-bit values: few repeats among 7,000
    for (int bucket : buckets) {
        // Each bucket should hold about 1,000 values, give or take 100; the odd count below is
        // likewise 3,500, give or take 350.
        EXPECT_NEAR(bucket, count / 7, count / 70);
    }
    EXPECT_NEAR(odd, count / 2, count / 20);
}
