// The level panel: its slide, the automatic opening, the tabs, choosing and saving, and the
// pictures it draws.
#include "app/frame.h"
#include "codes/level_code.h"
#include "core/recording_platform.h"
#include "input/input.h"
#include "input/screen_rects.h"
#include "panel/panel.h"
#include "progress/progress_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The panel's controls where they rest.
const Rect GameTab = atPanel(GameTabOffset, PanelRest);
const Rect CustomTab = atPanel(CustomTabOffset, PanelRest);
const Rect CloseButton = atPanel(CloseOffset, PanelRest);

Rect levelButton(int index) {
    return atPanel(levelButtonOffset(index / PanelColumns, index % PanelColumns), PanelRest);
}

// The centre of level button index's click rectangle, where it rests.
void clickLevel(int index) {
    click(levelButton(index));
}

void enterPlay() {
    freshGame();
    click(PuzzleHit);
    ASSERT_EQ(game.screenMode, ScreenMode::Play);
}

void enterEditor() {
    freshGame();
    click(DesignHit);
    ASSERT_EQ(game.screenMode, ScreenMode::Editor);
}

// The Levels button, then the frames until the panel is fully shown.
void openPanel() {
    click(LevelsButton);
    frames(16);
    ASSERT_EQ(game.panelSlide, 0);
}

// The level numbers' digits the panel drew, in drawing order: the digit, whether it is the
// white one (under the mouse), and where.
struct DrawnDigit {
    int digit;
    bool white;
    int dx, dy;
    bool operator==(const DrawnDigit& o) const {
        return digit == o.digit && white == o.white && dx == o.dx && dy == o.dy;
    }
};

std::vector<DrawnDigit> drawnDigits() {
    std::vector<DrawnDigit> digits;
    for (const RecordedBlit& blit : blitsOf(SheetId::UiSheet)) {
        for (int d = 0; d < 10; d++) {
            for (bool white : {false, true}) {
                const Picture& p = white ? UiButtonDigitHi[d] : UiButtonDigit[d];
                if (blit.sx == p.rect.x && blit.sy == p.rect.y && blit.w == p.rect.w &&
                    blit.h == p.rect.h) {
                    digits.push_back({d, white, blit.dx, blit.dy});
                }
            }
        }
    }
    return digits;
}

} // namespace

TEST(Panel, OpensAndClosesInSixteenFrames) {
    enterPlay();
    click(LevelsButton); // the slide starts in the next frame
    EXPECT_EQ(game.panelOpen, 1);
    EXPECT_EQ(game.panelSlide, 16);

    click(CloseButton); // the close button waits until the panel is fully shown
    EXPECT_EQ(game.panelOpen, 1);
    EXPECT_EQ(game.panelSlide, 15);
    frames(14);
    EXPECT_EQ(game.panelSlide, 1);
    frame();
    EXPECT_EQ(game.panelSlide, 0);

    click(CloseButton);
    EXPECT_EQ(game.panelOpen, 0);
    frames(15);
    EXPECT_EQ(game.panelSlide, 15);
    frame();
    EXPECT_EQ(game.panelSlide, 16);
    frame();
    EXPECT_EQ(game.panelSlide, 16);
}

TEST(Panel, TheLevelsButtonReopensAClosingPanel) {
    struct Case {
        int framesAfterClose;
        int slide; // where the slide stands in the frame of the click
    } cases[] = {{0, 1}, {14, 15}};
    for (const Case& c : cases) {
        enterPlay();
        openPanel();
        click(CloseButton);
        frames(c.framesAfterClose);
        click(LevelsButton);
        EXPECT_EQ(game.panelOpen, 1) << c.slide;
        EXPECT_EQ(game.panelSlide, c.slide);
        frame();
        EXPECT_EQ(game.panelSlide, c.slide - 1); // back on its way in from where it was
    }
}

TEST(Panel, OpensByItself126FramesAfterTheVerdict) {
    enterPlay();
    game.panelAutoOpenDelay = 128; // as the verdict of a completed level leaves it
    frames(126);
    EXPECT_EQ(game.panelOpen, 0);
    EXPECT_EQ(game.panelSlide, 16);
    frame();
    EXPECT_EQ(game.panelOpen, 1);
    EXPECT_EQ(game.panelSlide, 15);
    frames(20);
    EXPECT_EQ(game.panelAutoOpenDelay, 0);
    EXPECT_EQ(game.panelSlide, 0);
}

TEST(Panel, LockedAndVacantButtonsDoNothing) {
    struct Case {
        Rect tab;
        int index;
        LevelState state;
    } cases[] = {{GameTab, 15, LevelState::Locked}, {CustomTab, 5, LevelState::Vacant}};
    for (const Case& c : cases) {
        enterPlay();
        openPanel();
        click(c.tab);
        ASSERT_EQ(game.levels[game.panelTab][c.index].state, c.state);
        clickLevel(c.index);
        EXPECT_EQ(game.panelOpen, 1) << c.index;
        EXPECT_EQ(game.currentPage, 0);
        EXPECT_EQ(game.currentLevel, 0);
    }
}

TEST(Panel, ChoosingALevelClosesThePanelAndStartsItInTheSameFrame) {
    struct Case {
        Rect tab;
        int page;
        int index;
    } cases[] = {{GameTab, 0, 3}, {CustomTab, 1, 0}};
    for (const Case& c : cases) {
        enterPlay();
        game.levels[c.page][c.index].state =
            LevelState::Solved; // solved levels start as well as open ones
        openPanel();
        click(c.tab);
        clickLevel(c.index);
        EXPECT_EQ(game.panelOpen, 0);
        EXPECT_EQ(game.currentPage, c.page);
        EXPECT_EQ(game.currentLevel, c.index);
        EXPECT_LT(game.introTimer, IntroDone);
        int width = 0, height = 0;
        ASSERT_TRUE(levelCodeSize(game.levels[c.page][c.index].code, &width, &height));
        EXPECT_EQ(game.gridWidth, width + 2);
        EXPECT_EQ(game.gridHeight, height + 2);
        frames(16);
        EXPECT_EQ(game.panelSlide, 16);
    }
}

TEST(Panel, SwitchingTabsWithoutAChoiceKeepsTheCurrentRecord) {
    enterPlay();
    openPanel();
    click(CustomTab);
    EXPECT_EQ(game.panelTab, 1);
    click(GameTab);
    EXPECT_EQ(game.panelTab, 0);
    click(CustomTab);
    click(CloseButton);
    EXPECT_EQ(game.panelOpen, 0);
    EXPECT_EQ(game.currentPage, 0);
    EXPECT_EQ(game.currentLevel, 0);

    click(GameTab); // the tabs rest while the panel is not wanted open
    EXPECT_EQ(game.panelTab, 1);
}

// The custom tab is drawn one pixel left of its click rectangle, which starts where the game
// tab's ends: x 65 belongs to neither.
TEST(Panel, TheCustomTabIsClickedFrom66ThoughDrawnFrom64) {
    struct Case {
        int tabBefore, x, tabAfter;
    } cases[] = {{1, 64, 0}, {0, 65, 0}, {1, 65, 1}, {0, 66, 1}};
    for (const Case& c : cases) {
        enterPlay();
        openPanel();
        game.panelTab = c.tabBefore;
        click(c.x, centreOf(CustomTab).y);
        EXPECT_EQ(game.panelTab, c.tabAfter) << c.x;
    }
    recordBlits();
    drawPanel();
    std::vector<RecordedBlit> tabs;
    for (const RecordedBlit& blit : blitsOf(SheetId::PanelSheet)) {
        if (blit.sy == 147 || blit.sy == 169) {
            tabs.push_back(blit);
        }
    }
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].dx, 20);
    EXPECT_EQ(tabs[1].dx, 64);
    EXPECT_EQ(tabs[1].dy, 9);
}

TEST(Panel, ClicksCountAtTheRestPositionDuringTheSlide) {
    enterPlay();
    click(LevelsButton);
    click(251, 35); // on the drifted picture of button 9, far from any rest rectangle
    EXPECT_EQ(game.panelSlide, 15);
    EXPECT_EQ(game.panelOpen, 1);
    clickLevel(2);
    EXPECT_EQ(game.panelOpen, 0);
    EXPECT_EQ(game.currentLevel, 2);
}

TEST(Panel, TheEditorShowsTheCustomPageAndHasNoLevelsButton) {
    freshGame();
    game.panelTab = 0;
    click(DesignHit);
    frame(); // the first frame of the editor's own logic
    EXPECT_EQ(game.panelTab, 1);
    click(LevelsButton);
    EXPECT_EQ(game.panelOpen, 0);
}

TEST(Panel, TheEditorDrawsTheCustomTabWithoutTheGameTabOrTheLevelsButton) {
    struct Case {
        int framesAfterSave; // -1: never saved, the panel stays hidden
        int customTabX;      // the pictures lie 2 pixels right per step still to slide
    } cases[] = {{-1, 0}, {1, 94}, {16, 64}};
    for (const Case& c : cases) {
        enterEditor();
        frame(); // the editor's first frame of logic turns to the custom page
        if (c.framesAfterSave >= 0) {
            game.codeLength = CodeDigits;
            click(SaveCodeButton);
            frames(c.framesAfterSave - 1);
        }
        recordBlits();
        drawPanel();
        EXPECT_TRUE(blitsOf(SheetId::ButtonSheet).empty()) << c.framesAfterSave;
        if (c.framesAfterSave < 0) {
            EXPECT_TRUE(recording.blits.empty()); // hidden: nothing of the panel is drawn
            EXPECT_TRUE(recording.darkens.empty());
            continue;
        }
        std::vector<RecordedBlit> tabs;
        for (const RecordedBlit& blit : blitsOf(SheetId::PanelSheet)) {
            if (blit.sy == 147 || blit.sy == 169) {
                tabs.push_back(blit);
            }
        }
        ASSERT_EQ(tabs.size(), 1u) << c.framesAfterSave;
        EXPECT_EQ(tabs[0].sx, 0); // the active custom tab
        EXPECT_EQ(tabs[0].sy, 169);
        EXPECT_EQ(tabs[0].dx, c.customTabX);
        EXPECT_EQ(tabs[0].dy, 9);
    }
}

TEST(Panel, TheEditorSavesTheDigitsAsTheyStandAtTheClick) {
    enterEditor();
    std::string expected;
    for (int i = 0; i < CodeDigits; i++) {
        game.codeDigits[i] = (uint8_t)(i * 7 % 10);
        expected += (char)('0' + i * 7 % 10);
    }
    game.codeLength = CodeDigits;
    click(SaveCodeButton);
    ASSERT_EQ(game.panelOpen, 1);

    // Typing goes on while the panel is open: a digit replaces the last entry, and the
    // backspace after it hides that entry from the box but not from the save.
    for (GameKey key : {GameKey::KeyBackspace, GameKey::KeyDigit5, GameKey::KeyBackspace}) {
        queueKeyDown(key);
        queueKeyUp(key);
        frame();
        queueKeyDown(key);
        frame();
        queueKeyUp(key);
        frame();
    }
    expected[29] = '5';
    ASSERT_EQ(game.codeLength, 29);

    clickLevel(42); // a vacant slot, while the panel is still opening
    EXPECT_EQ(game.panelOpen, 0);
    EXPECT_EQ(game.levels[1][42].state, LevelState::Open);
    EXPECT_EQ(std::string(game.levels[1][42].code), expected);
    loadProgress(); // the save was written at the click
    EXPECT_EQ(game.levels[1][42].state, LevelState::Open);
    EXPECT_EQ(std::string(game.levels[1][42].code), expected);
}

TEST(Panel, DrawsThePageWithStatePicturesNumbersAndTheSlide) {
    enterPlay();
    game.levels[0][1].state = LevelState::Solved;
    openPanel();
    game.mouseX = 47; // over button 1 (the level numbered 2)
    game.mouseY = 35;
    recordBlits();
    drawPanel();

    std::vector<RecordedBlit> buttons;
    for (const RecordedBlit& blit : blitsOf(SheetId::UiSheet)) {
        if (blit.sx == 96 && blit.w == 20) {
            buttons.push_back(blit);
        }
    }
    ASSERT_EQ(buttons.size(), 100u);
    struct Button {
        int index, pictureY;
    } expectedButtons[] = {{0, 32}, {1, 42}, {9, 32}, {15, 62}, {99, 62}};
    for (const Button& b : expectedButtons) {
        const RecordedBlit& blit = buttons[b.index];
        EXPECT_EQ(blit.sy, b.pictureY) << b.index;
        EXPECT_EQ(blit.dx, levelButton(b.index).x); // drawn where it is clicked, at rest
        EXPECT_EQ(blit.dy, levelButton(b.index).y);
        EXPECT_EQ(blit.alpha, 255);
    }

    // Numbers 1 to 10 of the ten open levels, centred inside the buttons' rims two rows
    // down; 2 is under the mouse and white.
    std::vector<DrawnDigit> expectedDigits = {
        {1, false, 23, 32},  {2, true, 45, 32},   {3, false, 67, 32},  {4, false, 89, 32},
        {5, false, 111, 32}, {6, false, 133, 32}, {7, false, 155, 32}, {8, false, 177, 32},
        {9, false, 199, 32}, {1, false, 218, 32}, {0, false, 223, 32}};
    EXPECT_TRUE(drawnDigits() == expectedDigits);
    EXPECT_TRUE(blitsOf(SheetId::FontSheet).empty());

    // Halfway: the pictures 16 pixels right, the panel half translucent, the screen dimmed a
    // quarter; every sheet opaque again afterwards.
    game.panelSlide = 8;
    recordBlits();
    drawPanel();
    const std::vector<RecordedDarken>& darkens = recording.darkens;
    ASSERT_EQ(darkens.size(), 1u);
    EXPECT_EQ(std::vector<int>({darkens[0].x, darkens[0].y, darkens[0].w, darkens[0].h}),
              std::vector<int>({PanelDim.x, PanelDim.y, PanelDim.w, PanelDim.h}));
    EXPECT_EQ(darkens[0].alpha, 64);
    EXPECT_TRUE(blitsOf(SheetId::BackdropSheet).empty());
    std::vector<RecordedBlit> panel = blitsOf(SheetId::PanelSheet);
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(panel[0].dx, 12 + 16); // the body
    EXPECT_EQ(panel[0].alpha, 127);
    EXPECT_EQ(blitsOf(SheetId::UiSheet)[0].dx, 15 + 16);
    EXPECT_TRUE(everySheetOpaque());
}

// The number turns white under the mouse where its button is drawn, up to 32 pixels right of
// the button's click rectangle during the slide.
TEST(Panel, TheNumberHighlightFollowsTheDrawnButton) {
    struct Case {
        int slide, mouseX;
        int white; // the level number shown white, 0 for none
    } cases[] = {
        {0, 40, 2}, // at rest, on button 1
        {8, 40, 1}, // button 0 drawn 16 pixels right, over button 1's click rectangle
        {8, 20, 0}, // inside button 0's click rectangle, left of its picture
    };
    for (const Case& c : cases) {
        enterPlay();
        openPanel();
        game.panelSlide = c.slide;
        game.mouseX = c.mouseX;
        game.mouseY = 35;
        recordBlits();
        drawPanel();
        std::vector<int> white;
        for (const DrawnDigit& digit : drawnDigits()) {
            if (digit.white) {
                white.push_back(digit.digit);
            }
        }
        EXPECT_EQ(white, c.white ? std::vector<int>{c.white} : std::vector<int>{})
            << c.slide << "," << c.mouseX;
    }
}

TEST(Panel, TheHundredthLevelShowsThreeDigits) {
    enterPlay();
    game.levels[1][99].state = LevelState::Open;
    openPanel();
    click(CustomTab);
    recordBlits();
    drawPanel();
    std::vector<DrawnDigit> digits = drawnDigits();
    ASSERT_GE(digits.size(), 3u);
    int x = levelButton(99).x, y = levelButton(99).y;
    // 14 pixels wide, inside the rim of the 20-pixel button
    std::vector<DrawnDigit> expected = {
        {1, false, x + 3, y + 2}, {0, false, x + 8, y + 2}, {0, false, x + 13, y + 2}};
    EXPECT_TRUE(std::vector<DrawnDigit>(digits.end() - 3, digits.end()) == expected);
}

// Custom slots are numbered whatever they hold, so the slot to save into can be found; the
// number of the one under the mouse turns white, vacant or not. Locked built-in levels stay
// blank.
TEST(Panel, EveryCustomSlotShowsItsNumberVacantOnesIncluded) {
    enterPlay();
    openPanel();
    recordBlits();
    drawPanel();
    EXPECT_EQ(drawnDigits().size(), 9u + 2u); // built-in levels 1 to 10, the others locked
    click(CustomTab);
    ASSERT_EQ(game.levels[1][44].state, LevelState::Vacant);
    const Rect slot = levelButton(44);
    game.mouseX = slot.x + slot.w / 2; // over slot 45
    game.mouseY = slot.y + slot.h / 2;
    recordBlits();
    drawPanel();
    std::vector<DrawnDigit> digits = drawnDigits();
    EXPECT_EQ(digits.size(), 9u + 2u * 90u + 3u); // 1..9, 10..99, 100
    std::vector<int> white;
    for (const DrawnDigit& digit : digits) {
        if (digit.white) {
            white.push_back(digit.digit);
        }
    }
    EXPECT_EQ(white, (std::vector<int>{4, 5}));
}
