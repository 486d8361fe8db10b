// The mode machine: Menu, Play and Editor, their transitions, sounds and the Quit rules.
#include "app/frame.h"
#include "app/screen_change.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "menu/menu.h"
#include "puzzle/grid.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using Sounds = std::vector<SoundId>;

TEST(Modes, StartUpEndsInTheMenuWithAnEmptyPath) {
    // Whatever start-up left behind (a path read back, a quit asked for on the way), its last
    // step shows the menu with nothing drawn.
    freshGame();
    game.screenMode = ScreenMode::Editor;
    game.pathLength = 5;
    game.quitRequested = true;
    enterStartScreen();
    EXPECT_EQ(game.screenMode, ScreenMode::Menu);
    EXPECT_EQ(game.pathLength, 0);
    EXPECT_FALSE(game.quitRequested);
    queueClickOn(PuzzleHit); // and the menu answers in the next frame
    frame();
    EXPECT_EQ(game.screenMode, ScreenMode::Play);
}

TEST(Modes, PuzzleStartsBuiltInLevelZeroWithItsIntro) {
    freshGame();
    game.currentPage = 1;
    game.panelTab = 1;
    queueClickOn(PuzzleHit);
    EXPECT_EQ(frame(), Sounds({SoundId::Start}));
    EXPECT_EQ(game.screenMode, ScreenMode::Play);
    EXPECT_EQ(game.currentPage, 0);
    EXPECT_EQ(game.currentLevel, 0);
    EXPECT_EQ(game.panelOpen, 0);
    EXPECT_EQ(game.panelSlide, 16);
    EXPECT_EQ(game.panelX, 15);
    EXPECT_EQ(game.panelY, 30);
    EXPECT_EQ(game.panelTab, 1);   // the tab is kept
    EXPECT_EQ(game.introTimer, 8); // the frame's animation step already advanced the intro
}

TEST(Modes, DesignGivesABlankFourByFourAndAnEmptyBox) {
    freshGame();
    game.codeLength = 12;
    queueClickOn(DesignHit);
    EXPECT_EQ(frame(), Sounds({SoundId::Start}));
    EXPECT_EQ(game.screenMode, ScreenMode::Editor);
    EXPECT_EQ(game.gridWidth, 4);
    EXPECT_EQ(game.gridHeight, 4);
    EXPECT_EQ(game.currentLevel, EditorBlank);
    EXPECT_EQ(game.introTimer, IntroDone);
    EXPECT_EQ(game.codeLength, 0);
    EXPECT_EQ(game.cells[1][1].kind, CellKind::AnimalA);
    EXPECT_EQ(game.cells[2][2].kind, CellKind::AnimalA);
}

TEST(Modes, QuitWorksDuringTheIntroAndTheMenuRunsFromTheNextFrame) {
    freshGame();
    queueClickOn(PuzzleHit);
    frame();
    frames(3);
    ASSERT_LT(game.introTimer, IntroDone);
    queueClickOn(QuitButton);
    EXPECT_EQ(frame(), Sounds({SoundId::ByeBye}));
    EXPECT_EQ(game.screenMode, ScreenMode::Menu);

    // Only the play screen's logic ran in that frame: its click is still the frame's. The menu's
    // own poll comes with the next frame, which finds no events and clears it.
    EXPECT_EQ(game.clickActive, 1);
    EXPECT_EQ(frame(), Sounds({}));
    EXPECT_EQ(game.clickActive, 0);
}

TEST(Modes, QuitIsIgnoredWhileThePanelIsOpen) {
    for (ScreenMode mode : {ScreenMode::Play, ScreenMode::Editor}) {
        freshGame();
        queueClickOn(mode == ScreenMode::Play ? PuzzleHit : DesignHit);
        frame();
        game.panelOpen = 1;
        queueClickOn(QuitButton);
        frame();
        EXPECT_EQ(game.screenMode, mode);
    }
}

TEST(Modes, PuzzleAlwaysRestartsLevelZero) {
    freshGame();
    queueClickOn(PuzzleHit);
    frame();
    frames(130);
    game.currentLevel = 7;
    game.currentPage = 1;
    queueClickOn(QuitButton);
    frame();
    queueClickOn(PuzzleHit);
    frame();
    EXPECT_EQ(game.currentLevel, 0);
    EXPECT_EQ(game.currentPage, 0);
    EXPECT_EQ(game.introTimer, 8);
}

TEST(Modes, EscAndWindowCloseEndAfterTheFrameInEveryMode) {
    for (int startClick = 0; startClick < 3; startClick++) {
        for (InputEventType endEvent : {InputEventType::KeyDownEvent, InputEventType::QuitEvent}) {
            freshGame();
            if (startClick == 1) {
                queueClickOn(PuzzleHit);
                frame();
            } else if (startClick == 2) {
                queueClickOn(DesignHit);
                frame();
            }
            ScreenMode mode = game.screenMode;
            InputEvent event{};
            event.type = endEvent;
            event.sym = GameKey::KeyEscape;
            queueEvent(event);
            frame();
            EXPECT_TRUE(game.quitRequested);
            EXPECT_EQ(game.screenMode, mode);
            FILE* file = std::fopen(game.progressPath, "r");
            EXPECT_EQ(file, nullptr); // nothing saved on the way out
            if (file) {
                std::fclose(file);
            }
        }
    }
}

TEST(Modes, SlowMotionSwitchesThePeriod) {
    freshGame();
    EXPECT_EQ(framePeriod(), 16);
    queueKeyDown(GameKey::KeyF1);
    queueKeyUp(GameKey::KeyF1);
    queueKeyDown(GameKey::KeyF1);
    frame();
    EXPECT_EQ(framePeriod(), 50);
    queueKeyDown(GameKey::KeyF2);
    frame();
    EXPECT_EQ(framePeriod(), 16);
}

TEST(Menu, HitRectanglesAndThePalToggle) {
    struct Case {
        int x, y;
        MenuChoice choice;
        int palMode;
    } cases[] = {
        {150, 176, MenuChoice::MenuDesign, 0},  // the gap between the drawn buttons belongs to
                                                // Design
        {150, 208, MenuChoice::MenuNothing, 0}, // the lowest rows of the drawn Design button do not
        {150, 173, MenuChoice::MenuNothing, 0}, // the edge shared by both rectangles
        {150, 150, MenuChoice::MenuPuzzle, 0},
        {11, 298, MenuChoice::MenuNothing, 1}, // inside the toggle
        {10, 297, MenuChoice::MenuNothing, 0}, // on its edge
    };
    for (const Case& c : cases) {
        freshGame();
        game.mouseX = c.x;
        game.mouseY = c.y;
        game.clickActive = 1;
        EXPECT_EQ(menuHitTest(), c.choice) << c.x << "," << c.y;
        EXPECT_EQ(game.palMode, c.palMode) << c.x << "," << c.y;
        game.clickActive = 0;
        EXPECT_EQ(menuHitTest(), MenuChoice::MenuNothing); // nothing without a click
    }
}

TEST(Menu, RightClickOnTheMenuFlipsNothingButSoundsTheFlip) {
    freshGame();
    queueButton(3);
    EXPECT_EQ(frame(), Sounds({SoundId::Flip}));
    queueButton(3); // the path stays committed until a level start
    EXPECT_EQ(frame(), Sounds({}));
}

TEST(Modes, ACodeOpenedWhileADesignPlaysEndsTheTrialAndQuitThenGoesToTheMenu) {
    freshGame();
    queueClickOn(DesignHit);
    frame();
    queueKeyDown(GameKey::KeyP);
    frame();
    queueKeyUp(GameKey::KeyP);
    ASSERT_EQ(game.screenMode, ScreenMode::Play);
    ASSERT_TRUE(game.designOnTrial);

    // A link opened in the browser while the design plays: the editor with the link's board,
    // its text line as at any visit to the editor.
    changeScreen(ScreenChange::CodeToEditor, game.levels[0][0].code);
    EXPECT_EQ(game.screenMode, ScreenMode::Editor);
    EXPECT_FALSE(game.designOnTrial);
    EXPECT_STREQ(game.editorMessage, "");
    frames(2);
    queueClickOn(QuitButton);
    EXPECT_EQ(frame(), Sounds({SoundId::ByeBye}));
    EXPECT_EQ(game.screenMode, ScreenMode::Menu);
}
