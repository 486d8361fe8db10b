// Path drawing through real frames: whole free runs, shortening along the final run, the grid
// edges, the intro gate and the buttons that act on the path or the level.
#include "input/screen_rects.h"
#include "progress/level_table.h"
#include "puzzle/play.h"
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Sounds = std::vector<SoundId>;
using Points = std::vector<std::pair<int, int>>;

// Interior 5 x 5: a grid of 7 x 7 cells, frame included, at (43, 111).
const char* const Board = "AABBA/ABABA/BBAAB/AAAAA/BABAB";

// Window points of the buttons; the Replay point lies outside Flip and Cancel.
const int FlipPoint[2] = {274, 90};
const int CancelPoint[2] = {274, 60};
const int ReplayOnlyPoint[2] = {274, 73};
const int SolvePoint[2] = {222, 45};

// Writes the path straight into the game state, so a case can start from a shape without clicking
// it together. Nothing here checks that the points touch, differ or fit the array; that is left to
// the caller.
static void setPath(const Points& points) {
    game.pathLength = (int)points.size();
    for (int i = 0; i < game.pathLength; i++) {
        game.path[i] = {points[i].first, points[i].second};
    }
}

// Copies only the first pathLength entries. Whatever an earlier, longer path left behind them in
// the array is not part of the path and must not reach a comparison.
static Points currentPath() {
    Points points;
    for (int i = 0; i < game.pathLength; i++) {
        points.push_back({game.path[i].x, game.path[i].y});
    }
    return points;
}

// Runs exactly one frame after queuing the click, so the returned sounds are those of the frame
// that handled it. An empty result means that the click was silent.
static Sounds clickAt(int x, int y) {
    queueClick(x, y);
    return frame();
}

// Cells count from the frame, so (0, 0) is the frame's corner and (1, 1) the first interior cell.
static Sounds clickCell(int x, int y) {
    return clickAt(cellCentreX(x), cellCentreY(y));
}

// A click extends the path only along a row or column from its last point, and only if every cell
// on the way is free. In the blocked column case the path ends at (3, 2) and already holds (3, 4),
// so a click on (3, 6) adds nothing, not even the free cell (3, 3). A refused click is silent too.
TEST(PathDrawing, ExtendsByWholeFreeRunsOrNotAtAll) {
    struct Case {
        const char* what;
        Points before;
        int x, y;
        Points after;
        Sounds sounds;
    } cases[] = {
        {"first point on the frame", {}, 0, 0, {{0, 0}}, {SoundId::FirstClick}},
        {"down the column",
         {{3, 2}},
         3,
         6,
         {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}},
         {SoundId::SecondClick}},
        {"up the column", {{3, 2}}, 3, 0, {{3, 2}, {3, 1}, {3, 0}}, {SoundId::SecondClick}},
        {"left along the row", {{3, 2}}, 1, 2, {{3, 2}, {2, 2}, {1, 2}}, {SoundId::SecondClick}},
        {"right along the row",
         {{3, 2}},
         6,
         2,
         {{3, 2}, {4, 2}, {5, 2}, {6, 2}},
         {SoundId::SecondClick}},
        {"diagonal target", {{3, 2}}, 5, 4, {{3, 2}}, {}},
        {"run blocked in the column",
         {{3, 4}, {4, 4}, {4, 3}, {4, 2}, {3, 2}},
         3,
         6,
         {{3, 4}, {4, 4}, {4, 3}, {4, 2}, {3, 2}},
         {}},
        {"run blocked in the row",
         {{1, 3}, {1, 2}, {2, 2}, {2, 3}, {3, 3}},
         0,
         3,
         {{1, 3}, {1, 2}, {2, 2}, {2, 3}, {3, 3}},
         {}},
        {"the only point", {{3, 2}}, 3, 2, {{3, 2}}, {}},
        {"the last point", {{3, 2}, {3, 3}}, 3, 3, {{3, 2}, {3, 3}}, {}},
        {"along the frame",
         {{4, 0}, {5, 0}, {6, 0}},
         6,
         3,
         {{4, 0}, {5, 0}, {6, 0}, {6, 1}, {6, 2}, {6, 3}},
         {SoundId::SecondClick}},
    };
    for (const Case& c : cases) {
        playFixtureLevel(Board);
        setPath(c.before);
        EXPECT_EQ(clickCell(c.x, c.y), c.sounds) << c.what;
        EXPECT_EQ(currentPath(), c.after) << c.what;
    }
}

// The path runs down column 1 to the corner (1, 3) and then right to (3, 3), so its final run is
// (1, 3) to (3, 3). A click on that run cuts the path after the clicked cell: (2, 3) leaves 4
// points. A click before the corner changes nothing.
TEST(PathDrawing, ShortensOnlyBackAlongTheFinalRun) {
    const Points corner = {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}};
    struct Case {
        Points clicks;
        int length;
        Sounds lastSounds;
    } cases[] = {
        {{{2, 3}}, 4, {SoundId::SecondClick}},
        {{{1, 3}}, 3, {SoundId::SecondClick}}, // the corner that starts the final run
        {{{1, 2}}, 5, {}},                     // before the corner
        {{{1, 1}}, 5, {}},
        {{{3, 3}}, 5, {}}, // the last point
        // Taken back one cell at a time, the path retracts around its corner too.
        {{{2, 3}, {1, 3}, {1, 2}, {1, 1}}, 1, {SoundId::SecondClick}},
    };
    for (const Case& c : cases) {
        playFixtureLevel(Board);
        setPath(corner);
        Sounds sounds;
        for (const auto& cell : c.clicks) {
            // Overwritten by each click, so only the last click's sounds are compared. In the
            // four-click case the lengths go 4, 3, 2, 1: once (1, 3) is the end, column 1 has
            // become the final run, and (1, 2), refused from the full path, is now accepted.
            sounds = clickCell(cell.first, cell.second);
        }
        EXPECT_EQ(game.pathLength, c.length) << c.clicks.size() << " clicks";
        EXPECT_EQ(sounds, c.lastSounds) << c.clicks.size() << " clicks";
    }
}

// Each motion gets its own frame, so the path changes by one cell at a time: its length goes 1, 2,
// 3, 4, 3, 2. Drawing and taking back make the same sound.
TEST(PathDrawing, ADragDrawsAndRetractsCellByCell) {
    playFixtureLevel(Board);
    EXPECT_EQ(clickCell(1, 1), Sounds({SoundId::FirstClick}));
    const Points drag = {{1, 2}, {1, 3}, {2, 3}, {1, 3}, {1, 2}};
    for (const auto& cell : drag) {
        // The last argument marks the button as held during the motion; the motion further down
        // leaves it out.
        queueMotion(cellCentreX(cell.first), cellCentreY(cell.second), 1);
        EXPECT_EQ(frame(), Sounds({SoundId::SecondClick}));
    }
    EXPECT_EQ(currentPath(), Points({{1, 1}, {1, 2}}));
    // Motion without the button held draws nothing.
    queueMotion(cellCentreX(1), cellCentreY(4));
    // Cell (1, 4) lies straight below the end (1, 2) with free cells between, so only the missing
    // button keeps the path from growing.
    EXPECT_EQ(frame(), Sounds({}));
    EXPECT_EQ(game.pathLength, 2);
}

// The 161 pixels are 7 cells of 23. Clicks draw from offset 1 to 160 in both directions, so the
// lines at 0 and 161 do not count. The hover cell is worked out for every mouse position and
// clamped to 0 to 6: offset 256 gives 256 / 23 = 11, which becomes 6.
TEST(PathDrawing, GridRectangleEdgesAndTheClampedHoverCell) {
    struct Case {
        int dx, dy; // mouse relative to the grid origin (43, 111); the grid is 161 x 161
        int hoverX, hoverY;
        bool drawn;
    } cases[] = {
        {0, 11, 0, 0, false},                           // on the left edge line
        {1, 11, 0, 0, true},      {11, 0, 0, 0, false}, // on the top edge line
        {11, 1, 0, 0, true},      {160, 11, 6, 0, true},
        {161, 11, 6, 0, false},   // on the right edge line: column 7, clamped to 6
        {11, 161, 0, 6, false},   // on the bottom edge line
        {-5, -5, 0, 0, false},    // just outside: -5 / 23 is 0
        {-43, -111, 0, 0, false}, // the window corner
        {256, 203, 6, 6, false},  // the far window corner
    };
    for (const Case& c : cases) {
        playFixtureLevel(Board);
        // The offsets in the table mean something only for this origin, so a board placed
        // elsewhere stops the test here instead of failing case by case.
        ASSERT_EQ(game.gridOriginX, 43);
        ASSERT_EQ(game.gridOriginY, 111);
        Sounds sounds = clickAt(43 + c.dx, 111 + c.dy);
        EXPECT_EQ(game.hoverCellX, c.hoverX) << c.dx << "," << c.dy;
        EXPECT_EQ(game.hoverCellY, c.hoverY) << c.dx << "," << c.dy;
        EXPECT_EQ(game.pathLength, c.drawn ? 1 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(sounds, c.drawn ? Sounds({SoundId::FirstClick}) : Sounds({}))
            << c.dx << "," << c.dy;
    }
}

// The intro timer grows by 8 per frame, the frame of the starting click included, so 119 frames
// bring it to 952. The next frame handles its input while the timer still stands at 952 and ends
// with it at IntroDone, which makes it the last frame that must ignore the click.
TEST(PathDrawing, TheIntroHoldsEveryPathInputToItsLastFrame) {
    struct Case {
        const char* what;
        int x, y;
    } cases[] = {{"grid", 100, 160},
                 {"Flip", FlipPoint[0], FlipPoint[1]},
                 {"Cancel", CancelPoint[0], CancelPoint[1]},
                 {"Solve", SolvePoint[0], SolvePoint[1]}};
    for (const Case& c : cases) {
        freshGame();
        installBuiltInLevel(0, Board);
        // The record holds a loadable solution of one point. Without it a click on Solve would
        // leave the path empty even if the intro did not hold it back.
        game.levels[0][0].state = LevelState::Solved;
        game.levels[0][0].solutionLength = 1;
        game.levels[0][0].solution[0] = {1, 1};
        queueClickOn(PuzzleHit);
        frames(119);
        ASSERT_EQ(game.introTimer, 952);
        EXPECT_EQ(clickAt(c.x, c.y), Sounds({})) << c.what;
        EXPECT_EQ(game.pathLength, 0) << c.what;
        EXPECT_EQ(game.committed, 0) << c.what;
        ASSERT_EQ(game.introTimer, IntroDone);
        // The next frame's logic sees the intro over.
        EXPECT_EQ(clickAt(100, 160), Sounds({SoundId::FirstClick})) << c.what;
    }
}

// The empty path is a case of its own because the sound must not depend on there being anything to
// remove.
TEST(PathButtons, CancelEmptiesThePathWithItsSoundEvenWhenEmpty) {
    for (const Points& before : {Points{}, Points{{1, 1}, {2, 1}}}) {
        playFixtureLevel(Board);
        setPath(before);
        EXPECT_EQ(clickAt(CancelPoint[0], CancelPoint[1]), Sounds({SoundId::Select}));
        EXPECT_EQ(game.pathLength, 0);
        EXPECT_EQ(game.committed, 0);
    }
}

// A stored path is loaded only if the record is solved, the length lies within 0 to MaxPathLength,
// every point lies in the 7 x 7 grid, each step goes to a direct neighbour and no cell repeats.
// Otherwise the path on the screen stays as it was.
TEST(PathButtons, SolveLoadsTheStoredPathOnlyWhenItCanBeDrawnHere) {
    const Points drawn = {{3, 3}, {3, 4}};
    struct Case {
        const char* what;
        LevelState state;
        int length; // solutionLength; the points below fill the first entries
        Points solution;
        bool loaded;
    } cases[] = {
        {"stored path", LevelState::Solved, 3, {{1, 1}, {1, 2}, {2, 2}}, true},
        {"empty stored path", LevelState::Solved, 0, {}, true},
        {"over the frame to the far corner", LevelState::Solved, 2, {{6, 5}, {6, 6}}, true},
        {"record not solved", LevelState::Open, 3, {{1, 1}, {1, 2}, {2, 2}}, false},
        {"column outside the grid", LevelState::Solved, 2, {{6, 1}, {7, 1}}, false},
        {"row above the grid", LevelState::Solved, 2, {{1, 0}, {1, -1}}, false},
        {"far outside the array", LevelState::Solved, 1, {{300, 2}}, false},
        {"a jump", LevelState::Solved, 2, {{1, 1}, {1, 3}}, false},
        {"a diagonal step", LevelState::Solved, 2, {{1, 1}, {2, 2}}, false},
        {"a cell twice", LevelState::Solved, 3, {{1, 1}, {1, 2}, {1, 1}}, false},
        {"standing still", LevelState::Solved, 2, {{1, 1}, {1, 1}}, false},
        {"negative length", LevelState::Solved, -1, {}, false},
        {"length beyond the capacity", LevelState::Solved, MaxPathLength + 1, {}, false},
    };
    for (const Case& c : cases) {
        playFixtureLevel(Board);
        LevelRecord& record = currentRecord();
        record.state = c.state;
        // The length is set apart from the points, so the cases with a bad length write nothing
        // outside the solution array; only the number itself is wrong.
        record.solutionLength = c.length;
        for (std::size_t i = 0; i < c.solution.size(); i++) {
            record.solution[i] = {c.solution[i].first, c.solution[i].second};
        }
        // This path differs from every stored one, so a load and a refusal always look different,
        // even when the stored path is empty.
        setPath(drawn);
        // Solve is silent in both outcomes, so the path is the only sign of what happened.
        EXPECT_EQ(clickAt(SolvePoint[0], SolvePoint[1]), Sounds({})) << c.what;
        EXPECT_EQ(currentPath(), c.loaded ? c.solution : drawn) << c.what;
    }
}

TEST(PathButtons, ReplayActsOnlyAfterAVerdict) {
    // Pending: nothing happens, and the path stays.
    playFixtureLevel(Board);
    setPath({{1, 1}});
    EXPECT_EQ(clickAt(ReplayOnlyPoint[0], ReplayOnlyPoint[1]), Sounds({}));
    // A restart would have set the timer back to the beginning of the intro.
    EXPECT_EQ(game.introTimer, IntroDone);
    EXPECT_EQ(game.pathLength, 1);

    // After Failed (an empty path committed) and after Complete the same level starts again
    // with a new intro, silently.
    struct Case {
        const char* rows;
        Points path;
        LevelResult result;
        int frames; // from the commit to the verdict
    } cases[] = {{Board, {}, LevelResult::Failed, 1}, {"A", {{1, 1}}, LevelResult::Complete, 64}};
    for (const Case& c : cases) {
        playFixtureLevel(c.rows);
        setPath(c.path);
        // Button 3 commits the path without a click on Flip. The empty path fails within that same
        // frame, while the single cell of the second board needs 64 frames to its verdict.
        queueButton(3);
        frames(c.frames);
        ASSERT_EQ(game.result, c.result) << c.rows;
        EXPECT_EQ(clickAt(ReplayOnlyPoint[0], ReplayOnlyPoint[1]), Sounds({})) << c.rows;
        EXPECT_EQ(game.result, LevelResult::Pending) << c.rows;
        EXPECT_EQ(game.committed, 0) << c.rows;
        EXPECT_EQ(game.currentLevel, 0) << c.rows;
        EXPECT_EQ(game.introTimer, 8) << c.rows; // that frame's drawing already advanced it
        // Both boards have an A in this cell, so one expectation serves both cases and shows that
        // the level was laid out again.
        EXPECT_EQ(game.cells[1][1].kind, CellKind::AnimalA) << c.rows;
    }
}
