// Keys of our own: Space ends the intro, Enter or N go on after a Complete, and the window
// scale for a screen; and the text line's tutorial lines and the Pal Mode tooltip.
#include "app/window_scale.h"
#include "core/recording_platform.h"
#include "input/screen_rects.h"
#include "keyboard/shortcuts.h"
#include "menu/menu.h"
#include "puzzle/grid.h"
#include "puzzle/play.h"
#include "render/text_line.h"
#include "support/replay.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

static void pressKey(GameKey sym) {
    queueKeyDown(sym);
    queueKeyUp(sym);
    frame();
}

// On the A B A level of the fixture, its middle cell flipped and the verdict reached.
static void flipTheMiddleCell() {
    queueClick(cellCentreX(2), cellCentreY(1));
    frame();
    queueButton(3);
    for (int i = 0; i < 80 && game.result == LevelResult::Pending; i++) {
        frame();
    }
    ASSERT_EQ(game.result, LevelResult::Complete);
}

// Built-in level 1 (A B A) completed.
static void completeLevelOne() {
    playFixtureLevel("ABA");
    flipTheMiddleCell();
}

TEST(Shortcuts, SpaceEndsTheIntroAtOnceAndTheBoardTakesClicks) {
    freshGame();
    queueClick(150, 156); // Puzzle
    frames(3);
    ASSERT_LT(game.introTimer, IntroDone);
    pressKey(GameKey::KeySpace);
    EXPECT_EQ(game.introTimer, IntroDone);
    EXPECT_EQ(game.headerAlpha, 255) << "the header is not at rest";
    queueClick(cellCentreX(2), cellCentreY(1));
    frame();
    EXPECT_EQ(game.pathLength, 1) << "the board did not take the click after Space";
    pressKey(GameKey::KeySpace);
    EXPECT_EQ(game.pathLength, 1) << "Space after the intro changed the path";
}

TEST(Shortcuts, EnterOrNAfterACompleteStartTheNextLevelPanelOpenOrNot) {
    struct Case {
        const char* name;
        GameKey key;
        int waitFrames; // after the verdict
    };
    const Case cases[] = {
        {"Enter at once", GameKey::KeyReturn, 0},
        {"N at once", GameKey::KeyN, 0},
        {"keypad Enter", GameKey::KeyPadEnter, 0},
        {"Enter once the panel opened", GameKey::KeyReturn, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completeLevelOne();
        frames(c.waitFrames);
        EXPECT_EQ(game.panelOpen, c.waitFrames > 0 ? 1 : 0);
        pressKey(c.key);
        EXPECT_EQ(game.currentPage, 0);
        EXPECT_EQ(game.currentLevel, 1);
        EXPECT_EQ(game.result, LevelResult::Pending);
        EXPECT_EQ(game.panelOpen, 0);
        EXPECT_EQ(game.panelAutoOpenDelay, 0) << "the panel would still open by itself";
        EXPECT_LT(game.introTimer, IntroDone) << "the next level starts with its intro";
    }
}

TEST(Shortcuts, EnterDoesNothingBeforeACompleteOrAfterAFailure) {
    playFixtureLevel("ABA");
    pressKey(GameKey::KeyReturn);
    EXPECT_EQ(game.currentLevel, 0);
    EXPECT_EQ(game.introTimer, IntroDone);
    queueButton(3); // an empty path: Failed at once
    frame();
    ASSERT_EQ(game.result, LevelResult::Failed);
    pressKey(GameKey::KeyN);
    EXPECT_EQ(game.currentLevel, 0);
    EXPECT_EQ(game.result, LevelResult::Failed);
}

TEST(Shortcuts, TheNextLevelIsTheFirstOpenOneAfterThisOneRoundAgain) {
    struct Case {
        const char* name;
        int page, current;
        std::vector<int> solved; // built-in indexes solved besides the defaults
        std::vector<int> opened; // built-in indexes opened
        int next;
    };
    const Case cases[] = {
        {"the one after", 0, 0, {0}, {}, 1},
        {"solved ones are passed over", 0, 2, {0, 1, 2, 3, 4}, {}, 5},
        {"round again to one left open", 0, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 0},
        {"the next row once it opened", 0, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11}, 10},
        {"from a custom level, the first open one", 1, 50, {0, 1}, {}, 2},
        {"none left", 0, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        for (int i : c.solved) {
            game.levels[0][i].state = LevelState::Solved;
        }
        for (int i : c.opened) {
            game.levels[0][i].state = LevelState::Open;
        }
        game.currentPage = c.page;
        game.currentLevel = c.current;
        EXPECT_EQ(nextOpenLevel(), c.next);
    }
}

TEST(WindowScale, TheLargestWholeScaleThatFitsThreeQuartersOfTheScreen) {
    struct Case {
        int width, height, scale;
    };
    // The window is 300 by 315 at scale 1. For 1920x1080, three quarters is 1440x810, and 810 /
    // 315 is 2.57, so 2; upright, 1080x1920, the width decides with 810 / 300, also 2. Sizes that
    // are zero or negative still give 1.
    const Case cases[] = {
        {640, 480, 1},   {800, 600, 1},   {1366, 768, 1},   {1920, 1080, 2}, {2560, 1440, 3},
        {3840, 2160, 5}, {1080, 1920, 2}, {7680, 4320, 10}, {0, 0, 1},       {-5, 900, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowScaleFor(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}

// The player's scale is kept only as a whole number that the whole window fits the screen at;
// anything else gets the automatic scale and one line naming the text.
TEST(WindowScale, APlayersScaleIsKeptOnlyWhenTheScreenHoldsIt) {
    struct Case {
        const char* chosen;
        int width, height, scale;
        bool refused;
    };
    const Case cases[] = {
        {nullptr, 1920, 1080, 2, false},
        {"", 1920, 1080, 2, false},
        {"1", 1920, 1080, 1, false},
        {"3", 1920, 1080, 3, false},
        {"03", 1920, 1080, 3, false},
        // 4 would make a 1200 x 1260 window, taller than the screen.
        {"4", 1920, 1080, 2, true},
        {"1000", 1920, 1080, 2, true},
        {"99999999999999999999", 1920, 1080, 2, true},
        {"0", 1920, 1080, 2, true},
        {"-1", 1920, 1080, 2, true},
        {"2.5", 1920, 1080, 2, true},
        {" 3", 1920, 1080, 2, true},
        {"3x", 1920, 1080, 2, true},
        {"+3", 1920, 1080, 2, true},
        {"2", 640, 480, 1, true},
        {"1", 640, 480, 1, false},
        // A screen smaller than the window still takes it at scale 1.
        {"1", 200, 200, 1, false},
        // On an unknown screen, the largest window the library makes (16384 high) bounds it.
        {"52", 0, 0, 52, false},
        {"53", 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        std::string shown = std::string("'") + (c.chosen ? c.chosen : "(unset)") + "' on " +
                            std::to_string(c.width) + "x" + std::to_string(c.height);
        char message[256] = "unchanged";
        EXPECT_EQ(startWindowScale(c.chosen, c.width, c.height, message, sizeof message), c.scale)
            << shown;
        if (c.refused) {
            std::string expected =
                std::string("velmora: SDL12COMPAT_WINDOW_SCALING '") + c.chosen + "'";
            EXPECT_EQ(std::string(message).rfind(expected, 0), 0u) << shown << ": " << message;
            EXPECT_NE(std::strstr(message, ("at scale " + std::to_string(c.scale)).c_str()),
                      nullptr)
                << shown << ": " << message;
            EXPECT_EQ(std::strchr(message, '\n'), nullptr) << message;
        } else {
            EXPECT_STREQ(message, "") << shown;
        }
    }
}

TEST(WindowScale, AnUnprintableOrLongTextIsShownShortAndPrintable) {
    char message[256];
    std::string chosen = "3\x1b[2J" + std::string(300, '9');
    EXPECT_EQ(startWindowScale(chosen.c_str(), 1920, 1080, message, sizeof message), 2);
    EXPECT_EQ(std::string(message).rfind("velmora: SDL12COMPAT_WINDOW_SCALING '3?[2J999", 0), 0u)
        << message;
    EXPECT_NE(std::strstr(message, "...'"), nullptr) << message;
    for (const char* p = message; *p; p++) {
        EXPECT_TRUE(*p >= 0x20 && *p < 0x7F) << message;
    }
}

// The text of the tooltip strip drawn since the recorder was installed, or "" without one.
static std::string stripText() {
    // Only y and height are compared, because a strip may start further right than TooltipStrip
    // does, as the Pal Mode one must.
    for (const RecordedDarken& strip : recording.darkens) {
        if (strip.y == TooltipStrip.y && strip.h == TooltipStrip.h) {
            return game.tooltipText;
        }
    }
    return "";
}

TEST(TutorialLine, EachLevelOfTheFirstRowSaysItsIdeaUntilItIsSolved) {
    freshGame();
    for (int level = 0; level < 10; level++) {
        const char* line = tutorialLineFor(0, level);
        ASSERT_NE(line, nullptr) << "level " << level + 1;
        EXPECT_LE(std::strlen(line), 40u) << line;
        for (const char* p = line; *p; p++) {
            EXPECT_TRUE(*p == ' ' || (*p >= '0' && *p <= 'Z' && *p != ':')) << line;
        }
    }
    EXPECT_EQ(tutorialLineFor(0, 10), nullptr) << "the second row";
    EXPECT_EQ(tutorialLineFor(1, 0), nullptr) << "a custom level";
    game.levels[0][3].state = LevelState::Solved;
    EXPECT_EQ(tutorialLineFor(0, 3), nullptr) << "a solved level";
}

TEST(TutorialLine, IsTypedOutAfterTheIntroAndGoesWithTheComplete) {
    playFixtureLevel("ABA");
    // The fixture leaves the intro finished, so the level is started again to have one running.
    startLevel(0, game.levels[0][0].code);
    recordBlits();
    frame();
    EXPECT_EQ(stripText(), "") << "a line during the intro";
    game.introTimer = IntroDone;
    // Recording starts afresh before each checked frame; otherwise a strip from an earlier frame
    // would still be found.
    recordBlits();
    frame();
    EXPECT_EQ(stripText(), tutorialLineFor(0, 0));
    int shown = game.tooltipShown;
    frames(5);
    EXPECT_EQ(game.tooltipShown, shown + 5) << "the line is typed one character a frame";
    game.panelOpen = 1;
    recordBlits();
    frame();
    EXPECT_EQ(stripText(), "") << "a line over the open panel";
    // The panel is closed again so that only the solved level can account for the missing line
    // below.
    game.panelOpen = 0;
    flipTheMiddleCell();
    recordBlits();
    frame();
    EXPECT_EQ(stripText(), "") << "a line after the level was solved";
}

TEST(PalModeTooltip, ShowsOnlyWhileTheMouseIsOverTheToggleAndLeavesItClear) {
    freshGame();
    recordBlits();
    queueMotion(150, 60);
    frame();
    EXPECT_EQ(stripText(), "");
    recordBlits();
    queueMotion(PalToggleHit.x + 5, PalToggleHit.y + 5);
    frame();
    // This has to be fatal: with no strip recorded, the loop below could pass without checking
    // anything.
    ASSERT_NE(stripText(), "");
    // Every darkened rectangle of the frame is held to these bounds, not just the first match: it
    // starts at or past the toggle's right edge and ends where the full strip ends.
    for (const RecordedDarken& strip : recording.darkens) {
        EXPECT_GE(strip.x, PalToggleHit.x + PalToggleHit.w) << "the strip covers the toggle";
        EXPECT_EQ(strip.x + strip.w, TooltipStrip.x + TooltipStrip.w) << "the strip stops short";
    }
}
