// The commit, the flip and clear timers and the verdict, pinned to the frame through real
// frames: frame 0 is always the frame of the commit.
#include "input/screen_rects.h"
#include "puzzle/play.h"
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

using Sounds = std::vector<SoundId>;

const int FlipPoint[2] = {274, 90}; // inside Flip, outside Replay
const int CancelPoint[2] = {274, 60};
const int SolvePoint[2] = {222, 45};

// What one frame left behind.
struct FrameLog {
    Sounds sounds;
    LevelResult result;
    int panelOpen;
    Cell cells[GridCells][GridCells];
};

static std::vector<FrameLog> runLogged(int count) {
    std::vector<FrameLog> log(count);
    for (FrameLog& entry : log) {
        entry.sounds = frame();
        entry.result = game.result;
        entry.panelOpen = game.panelOpen;
        std::memcpy(entry.cells, game.cells, sizeof entry.cells);
    }
    return log;
}

// The frames that asked for sounds, with their sounds.
static std::map<int, Sounds> soundFrames(const std::vector<FrameLog>& log) {
    std::map<int, Sounds> frames;
    for (int i = 0; i < (int)log.size(); i++) {
        if (!log[i].sounds.empty()) {
            frames[i] = log[i].sounds;
        }
    }
    return frames;
}

static void drawCells(std::initializer_list<std::pair<int, int>> cells) {
    for (const auto& cell : cells) {
        queueClick(cellCentreX(cell.first), cellCentreY(cell.second));
        frame();
    }
}

TEST(Flipping, OneFlipInTheMiddleOfARowClearsItAndCompletes) {
    playFixtureLevel("ABA"); // a grid of 5 x 3
    drawCells({{2, 1}});
    queueClick(FlipPoint[0], FlipPoint[1]);
    std::vector<FrameLog> log = runLogged(200);

    std::map<int, Sounds> sounds = {
        {0, {SoundId::Flip}}, {31, {SoundId::Explo1}}, {63, {SoundId::LevComplete}}};
    EXPECT_EQ(soundFrames(log), sounds);

    EXPECT_EQ(log[0].cells[2][1].flipTimer, 31); // counted in the frame of its commit
    EXPECT_EQ(log[30].cells[2][1].flipTimer, 1);
    EXPECT_EQ(log[30].cells[2][1].kind, CellKind::AnimalB);
    EXPECT_EQ(log[31].cells[2][1].kind, CellKind::AnimalA);
    EXPECT_EQ(log[31].cells[2][1].flipTimer, 0);

    // The scan ran at (2, 1): the cell before it keeps 32, it and every cell after it in pass
    // order 31; the margin is marked too, the frame lines never.
    const Cell(&marked)[GridCells][GridCells] = log[31].cells;
    EXPECT_EQ(marked[1][1].clearTimer, 32);
    EXPECT_EQ(marked[2][1].clearTimer, 31);
    EXPECT_EQ(marked[3][1].clearTimer, 31);
    EXPECT_EQ(marked[7][1].clearTimer, 31);   // margin beside the grid
    EXPECT_EQ(marked[10][10].clearTimer, 31); // margin below it
    EXPECT_EQ(marked[1][5].clearTimer, 31);   // row 5 comes after row 1, whatever the column
    EXPECT_EQ(marked[0][1].clearTimer, 0);
    EXPECT_EQ(marked[4][1].clearTimer, 0);
    for (int x = 0; x < GridCells; x++) {
        EXPECT_EQ(marked[x][0].clearTimer, 0) << x;
        EXPECT_EQ(marked[x][2].clearTimer, 0) << x;
    }

    EXPECT_EQ(log[62].cells[2][1].kind, CellKind::Empty);
    EXPECT_EQ(log[62].cells[3][1].kind, CellKind::Empty);
    EXPECT_EQ(log[62].cells[1][1].kind, CellKind::AnimalA);
    EXPECT_EQ(log[62].result, LevelResult::Pending);
    EXPECT_EQ(log[63].cells[1][1].kind, CellKind::Empty);
    EXPECT_EQ(log[63].result, LevelResult::Complete);

    EXPECT_EQ(game.levels[0][0].state, LevelState::Solved);
    EXPECT_EQ(game.levels[0][0].solutionLength, 1);
    EXPECT_EQ(game.levels[0][0].solution[0].x, 2);
    EXPECT_EQ(game.levels[0][0].solution[0].y, 1);
    // The panel opens by itself 126 frames after the verdict.
    EXPECT_EQ(log[63 + 125].panelOpen, 0);
    EXPECT_EQ(log[63 + 126].panelOpen, 1);
}

TEST(Flipping, TwoFlipsInAColumnClearBothRows) {
    playFixtureLevel("AB/BA"); // a grid of 4 x 4
    drawCells({{1, 1}, {1, 2}});
    queueButton(3); // the right click commits from the event pump
    std::vector<FrameLog> log = runLogged(64);

    std::map<int, Sounds> sounds = {
        {0, {SoundId::Flip}}, {31, {SoundId::Explo1}}, {63, {SoundId::LevComplete}}};
    EXPECT_EQ(soundFrames(log), sounds);

    const Cell(&ended)[GridCells][GridCells] = log[31].cells;
    EXPECT_EQ(ended[1][1].kind, CellKind::AnimalB);
    EXPECT_EQ(ended[2][1].kind, CellKind::AnimalB);
    EXPECT_EQ(ended[1][2].kind, CellKind::AnimalA);
    EXPECT_EQ(ended[2][2].kind, CellKind::AnimalA);
    // The scan at (1, 1) already marked the top row, the scan at (1, 2) marked it again after
    // its cells were counted: 32. The bottom row, marked at (1, 2), is counted once: 31.
    EXPECT_EQ(ended[1][1].clearTimer, 32);
    EXPECT_EQ(ended[2][1].clearTimer, 32);
    EXPECT_EQ(ended[1][2].clearTimer, 31);
    EXPECT_EQ(ended[2][2].clearTimer, 31);

    EXPECT_EQ(log[62].cells[1][2].kind, CellKind::Empty);
    EXPECT_EQ(log[62].cells[2][2].kind, CellKind::Empty);
    EXPECT_EQ(log[62].cells[1][1].kind, CellKind::AnimalB);
    EXPECT_EQ(log[62].result, LevelResult::Pending);
    EXPECT_EQ(log[63].cells[1][1].kind, CellKind::Empty);
    EXPECT_EQ(log[63].result, LevelResult::Complete);
    EXPECT_EQ(game.levels[0][0].solutionLength, 2);
}

TEST(Flipping, ACommitThatFlipsNothingFailsAtOnceAndClearsNothing) {
    // The top row is one kind from the start; nothing the commit does flips it.
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> path;
    } cases[] = {{"empty path", {}}, {"frame cells only", {{0, 0}, {1, 0}, {2, 0}}}};
    for (const Case& c : cases) {
        playFixtureLevel("AA/AB");
        drawCells(c.path);
        queueClick(FlipPoint[0], FlipPoint[1]);
        std::vector<FrameLog> log = runLogged(40);
        std::map<int, Sounds> sounds = {{0, {SoundId::Flip, SoundId::Failed}}};
        EXPECT_EQ(soundFrames(log), sounds) << c.what;
        EXPECT_EQ(log[0].result, LevelResult::Failed) << c.what;
        for (int x = 0; x < GridCells; x++) {
            for (int y = 0; y < GridCells; y++) {
                EXPECT_EQ(log[39].cells[x][y].clearTimer, 0) << c.what << " " << x << "," << y;
                EXPECT_EQ(log[39].cells[x][y].flipTimer, 0) << c.what << " " << x << "," << y;
            }
        }
        EXPECT_EQ(log[39].cells[1][1].kind, CellKind::AnimalA) << c.what;
        EXPECT_EQ(log[39].cells[2][1].kind, CellKind::AnimalA) << c.what;
    }
}

TEST(Flipping, FlipsLeavingEveryRowMixedExplodeAndFailInOneFrame) {
    playFixtureLevel("AB");
    drawCells({{0, 1}, {1, 1}, {2, 1}, {3, 1}}); // from frame to frame
    queueButton(3);
    std::vector<FrameLog> log = runLogged(40);
    // Only the animals of the path flip.
    EXPECT_EQ(log[0].cells[0][1].flipTimer, 0);
    EXPECT_EQ(log[0].cells[3][1].flipTimer, 0);
    EXPECT_EQ(log[0].cells[1][1].flipTimer, 31);
    EXPECT_EQ(log[0].cells[2][1].flipTimer, 31);
    std::map<int, Sounds> sounds = {{0, {SoundId::Flip}}, {31, {SoundId::Explo1, SoundId::Failed}}};
    EXPECT_EQ(soundFrames(log), sounds);
    EXPECT_EQ(log[31].cells[1][1].kind, CellKind::AnimalB);
    EXPECT_EQ(log[31].cells[2][1].kind, CellKind::AnimalA);
    EXPECT_EQ(log[31].result, LevelResult::Failed);
    EXPECT_EQ(game.committedLength, 4);
}

TEST(Flipping, ARightClickDuringTheIntroCommitsAndReplayWaitsForTheIntro) {
    freshGame();
    installBuiltInLevel(0, "AB");
    queueClickOn(PuzzleHit);
    frame();
    queueButton(3);
    EXPECT_EQ(frame(), Sounds({SoundId::Flip, SoundId::Failed}));
    EXPECT_EQ(game.result, LevelResult::Failed);
    frames(117);
    ASSERT_EQ(game.introTimer, 952);
    queueClick(274, 73); // Replay
    frame();
    EXPECT_EQ(game.result, LevelResult::Failed);
    queueClick(274, 73);
    frame();
    EXPECT_EQ(game.result, LevelResult::Pending);
    EXPECT_EQ(game.introTimer, 8);
}

TEST(Flipping, ARightClickWithThePanelOpenCommitsButTheTimersWaitForItToClose) {
    playFixtureLevel("ABA");
    drawCells({{2, 1}});
    game.panelOpen = 1;
    queueButton(3);
    EXPECT_EQ(frame(), Sounds({SoundId::Flip}));
    EXPECT_EQ(game.committed, 1);
    frames(40);
    EXPECT_EQ(game.cells[2][1].flipTimer, 32);
    game.panelOpen = 0;
    std::vector<FrameLog> log = runLogged(32);
    EXPECT_EQ(log[30].cells[2][1].flipTimer, 1);
    EXPECT_EQ(log[31].cells[2][1].kind, CellKind::AnimalA);
    EXPECT_EQ(log[31].sounds, Sounds({SoundId::Explo1}));
}

TEST(Flipping, NothingCommitsOrDrawsAgainUntilTheNextLevelStart) {
    struct Action {
        const char* what;
        int x, y;
        int button;
    };
    const Action actions[] = {
        {"right click", 0, 0, 3},
        {"Flip", FlipPoint[0], FlipPoint[1], 1},
        {"Cancel", CancelPoint[0], CancelPoint[1], 1},
        {"Solve", SolvePoint[0], SolvePoint[1], 1},
        {"grid", -1, -1, 1},
    };
    // While flipping, while clearing, and after the verdict.
    for (int wait : {5, 40, 70}) {
        for (const Action& a : actions) {
            playFixtureLevel("ABA");
            game.levels[0][0].state = LevelState::Solved; // so that Solve would load something
            game.levels[0][0].solutionLength = 1;
            game.levels[0][0].solution[0] = {1, 1};
            drawCells({{2, 1}});
            queueButton(3);
            frames(wait);
            if (a.x < 0) {
                queueMotion(cellCentreX(1), cellCentreY(1));
            } else {
                queueMotion(a.x, a.y);
            }
            queueButton(a.button);
            EXPECT_EQ(frame(), Sounds({})) << a.what << " after " << wait;
            EXPECT_EQ(game.committedLength, 1) << a.what << " after " << wait;
            EXPECT_EQ(game.pathLength, 0) << a.what << " after " << wait;
            frames(70 - wait);
            EXPECT_EQ(game.result, LevelResult::Complete) << a.what << " after " << wait;
            EXPECT_EQ(game.levels[0][0].solution[0].x, 2) << a.what << " after " << wait;
        }
    }
}
