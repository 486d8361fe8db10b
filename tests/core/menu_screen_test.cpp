// Drawing of the title screen: the drifting backdrop, the pictures, the hover sound and the
// reported blit failures.
#include "core/recording_platform.h"
#include "input/screen_rects.h"
#include "menu/menu_screen.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Sounds = std::vector<SoundId>;

const Point Puzzle = centreOf(PuzzleHit), Design = centreOf(DesignHit);

void recordMenu() {
    freshGame();
    recordBlits();
}

// The menu draws from the backdrop sheet alone.
std::vector<RecordedBlit> menuBlitsOf(const Picture& picture) {
    EXPECT_EQ(blitsOf(SheetId::BackdropSheet).size(), recording.blits.size());
    return blitsOf(picture);
}

} // namespace

TEST(MenuScreen, HoveringAButtonPlaysSelectOnce) {
    freshGame();
    struct Step {
        int x, y;
        Sounds sounds;
    } steps[] = {
        {Puzzle.x, Puzzle.y, {SoundId::Select}},
        {Puzzle.x + 2, Puzzle.y + 1, {}},        // resting on Puzzle
        {Design.x, Design.y, {SoundId::Select}}, // straight onto Design
        {5, 5, {}},
        {Design.x, Design.y, {SoundId::Select}},
    };
    for (const Step& step : steps) {
        queueMotion(step.x, step.y);
        EXPECT_EQ(frame(), step.sounds) << step.x << "," << step.y;
    }
}

// The latch of a clicked button stays set while the chosen screen runs, so the menu met again
// with the mouse over that button stays quiet until the mouse has left it.
TEST(MenuScreen, TheHoverLatchKeepsItsValueWhileOtherScreensRun) {
    struct Case {
        int x, y;
        ScreenMode mode; // the screen the button leads to
    } cases[] = {{Puzzle.x, Puzzle.y, ScreenMode::Play}, {Design.x, Design.y, ScreenMode::Editor}};
    for (const Case& c : cases) {
        freshGame();
        queueMotion(c.x, c.y);
        EXPECT_EQ(frame(), Sounds({SoundId::Select}));
        queueClick(c.x, c.y);
        EXPECT_EQ(frame(), Sounds({SoundId::Start}));
        ASSERT_EQ(game.screenMode, c.mode);
        queueMotion(5, 150);
        frames(10);

        game.screenMode =
            ScreenMode::Menu; // back, as Quit returns, with the mouse already on the button
        queueMotion(c.x, c.y);
        EXPECT_EQ(frame(), Sounds{}) << c.x << "," << c.y;
        queueMotion(5, 5);
        frame();
        queueMotion(c.x, c.y);
        EXPECT_EQ(frame(), Sounds({SoundId::Select})) << c.x << "," << c.y;
    }
}

TEST(MenuScreen, ButtonsHighlightUnderTheMouseAndTheToggleFollowsPalMode) {
    struct Case {
        int x, y;
        bool click;
        const Picture &puzzle, &design, &toggle;
    } cases[] = {
        {5, 5, false, BackdropPuzzle, BackdropDesign, BackdropPalOff},
        {150, 150, false, BackdropPuzzleHi, BackdropDesign, BackdropPalOff},
        // the gap between the drawn buttons is Design's
        {150, 176, false, BackdropPuzzle, BackdropDesignHi, BackdropPalOff},
        // the toggle changes in the frame of the click
        {11, 298, true, BackdropPuzzle, BackdropDesign, BackdropPalOn},
    };
    for (const Case& c : cases) {
        recordMenu();
        if (c.click) {
            queueClick(c.x, c.y);
        } else {
            queueMotion(c.x, c.y);
        }
        frame();
        EXPECT_EQ(menuBlitsOf(c.puzzle).size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(menuBlitsOf(c.design).size(), 1u) << c.x << "," << c.y;
        std::vector<RecordedBlit> toggle = menuBlitsOf(c.toggle);
        ASSERT_EQ(toggle.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(toggle[0].dx, 10); // where the toggle is clicked
        EXPECT_EQ(toggle[0].dy, 297);
    }
}

TEST(MenuScreen, TheBackdropDriftsAndRepeatsEvery64Frames) {
    recordMenu();
    std::vector<RecordedBlit> corners;
    for (int i = 0; i < 130; i++) {
        recording.blits.clear();
        frame();
        std::vector<RecordedBlit> tiles = menuBlitsOf(BackdropTile);
        ASSERT_EQ(tiles.size(), 121u);
        corners.push_back(tiles[0]);
        if (i == 0) {
            EXPECT_EQ(game.menuScrollX, 2);
            EXPECT_EQ(game.menuScrollY, 2);
            EXPECT_EQ(tiles[120].dx, 9 * 32);
            EXPECT_EQ(tiles[120].dy, 9 * 32);
        }
    }
    EXPECT_EQ(corners[0].dx, -32); // offset 0 in the first frame
    EXPECT_EQ(corners[0].dy, -32);
    EXPECT_EQ(corners[1].dx, -31); // one pixel every second frame
    EXPECT_EQ(corners[63].dx, 0);  // counter 128: a whole tile on
    for (int i = 0; i + 64 < 130; i++) {
        EXPECT_EQ(corners[i + 64].dx, corners[i].dx) << i;
        EXPECT_EQ(corners[i + 64].dy, corners[i].dy) << i;
    }
}

TEST(MenuScreen, FailedBlitsAreReportedExceptTheToggle) {
    recordMenu();
    recording.blitResult = -1;
    testing::internal::CaptureStderr();
    frame();
    std::string errors = testing::internal::GetCapturedStderr();
    std::string expected;
    for (int i = 0; i < 121 + 4; i++) { // tiles, logo, credit strip and the two buttons
        expected += "BlitSurface error: surface lost\n";
    }
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(recording.blits.size(), 126u); // and the toggle, drawn but not reported
}

TEST(MenuScreen, ThePalModeTooltipStandsAloneOverTheCreditsCorner) {
    for (bool over : {false, true}) {
        recordMenu();
        queueMotion(over ? 20 : 150, over ? 300 : 60);
        frames(40); // the whole tooltip typed out
        recording.blits.clear();
        recording.darkens.clear();
        frame();
        EXPECT_EQ(blitsOf(BackdropCredit).size(), over ? 0u : 1u) << over;
        EXPECT_EQ(recording.darkens.size(), over ? 1u : 0u) << over; // the tooltip's strip
    }
}
