// Drawing of the title screen: the drifting backdrop, the pictures, the hover sound and the
// reported blit failures.
#include "menu/menu_screen.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Sounds = std::vector<int>;

struct Blit {
    int sx, sy, dx, dy;
};
std::vector<Blit> blits;
int blitResult = 0;

int recordBlit(int sheet, int sx, int sy, int, int, int dx, int dy) {
    EXPECT_EQ(sheet, BackdropSheet);
    blits.push_back({sx, sy, dx, dy});
    return blitResult;
}

const char* lostSurface() {
    return "surface lost";
}

void recordMenu() {
    freshGame();
    blits.clear();
    blitResult = 0;
    game.platform.blit = recordBlit;
    game.platform.errorText = lostSurface;
}

std::vector<Blit> blitsFrom(int sx, int sy) {
    std::vector<Blit> found;
    for (const Blit& blit : blits) {
        if (blit.sx == sx && blit.sy == sy) {
            found.push_back(blit);
        }
    }
    return found;
}

} // namespace

TEST(MenuScreen, HoveringAButtonPlaysSelectOnce) {
    freshGame();
    struct Step {
        int x, y;
        Sounds sounds;
    } steps[] = {
        {150, 156, {Select}}, {152, 157, {}}, // resting on Puzzle
        {150, 190, {Select}},                 // straight onto Design
        {5, 5, {}},           {150, 190, {Select}},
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
        int mode; // the screen the button leads to
    } cases[] = {{150, 156, Play}, {150, 190, Editor}};
    for (const Case& c : cases) {
        freshGame();
        queueMotion(c.x, c.y);
        EXPECT_EQ(frame(), Sounds({Select}));
        queueClick(c.x, c.y);
        EXPECT_EQ(frame(), Sounds({Start}));
        ASSERT_EQ(game.screenMode, c.mode);
        queueMotion(5, 150);
        frames(10);

        game.screenMode = Menu; // back, as Quit returns, with the mouse already on the button
        queueMotion(c.x, c.y);
        EXPECT_EQ(frame(), Sounds{}) << c.x << "," << c.y;
        queueMotion(5, 5);
        frame();
        queueMotion(c.x, c.y);
        EXPECT_EQ(frame(), Sounds({Select})) << c.x << "," << c.y;
    }
}

TEST(MenuScreen, ButtonsHighlightUnderTheMouseAndTheToggleFollowsPalMode) {
    struct Case {
        int x, y;
        bool click;
        int puzzleY, designY, toggleY;
    } cases[] = {
        {5, 5, false, 154, 220, 89},
        {150, 150, false, 121, 220, 89},
        {150, 176, false, 154, 187, 89}, // the gap between the drawn buttons is Design's
        {11, 298, true, 154, 220, 100},  // the toggle changes in the frame of the click
    };
    for (const Case& c : cases) {
        recordMenu();
        if (c.click) {
            queueClick(c.x, c.y);
        } else {
            queueMotion(c.x, c.y);
        }
        frame();
        EXPECT_EQ(blitsFrom(0, c.puzzleY).size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(blitsFrom(0, c.designY).size(), 1u) << c.x << "," << c.y;
        ASSERT_EQ(blitsFrom(32, c.toggleY).size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(blitsFrom(32, c.toggleY)[0].dx, 10);
        EXPECT_EQ(blitsFrom(32, c.toggleY)[0].dy, 297);
    }
}

TEST(MenuScreen, TheBackdropDriftsAndRepeatsEvery64Frames) {
    recordMenu();
    std::vector<Blit> corners;
    for (int i = 0; i < 130; i++) {
        blits.clear();
        frame();
        std::vector<Blit> tiles = blitsFrom(0, 89);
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
    blitResult = -1;
    testing::internal::CaptureStderr();
    frame();
    std::string errors = testing::internal::GetCapturedStderr();
    std::string expected;
    for (int i = 0; i < 121 + 4; i++) { // tiles, logo, credit strip and the two buttons
        expected += "BlitSurface error: surface lost\n";
    }
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(blits.size(), 126u); // and the toggle, drawn but not reported
}
