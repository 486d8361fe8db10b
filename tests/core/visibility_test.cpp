// Only what can be seen is drawn: the level panel while it is neither closed nor slid out of
// view, the intro's group while it shows, and nothing at all at alpha 0. Whole frames are run
// from the menu on and every blit of each is looked at.
#include "core/recording_platform.h"
#include "input/screen_rects.h"
#include "render/sheet_rects.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

// What one frame drew of the panel and of the intro's group.
struct Seen {
    int panelBlits;     // body, close button, tabs and level buttons
    int panelDarkens;   // the panel's dimming, over the whole window
    int introBlits;     // Or plate, Ready and Level banners, the two animals, the big number
    int invisibleDraws; // blits from a sheet at alpha 0, darkening at alpha 0
};

// The panel's numbers share the font with the editor's digits, and its sheet holds the
// editor's code box: those are not counted.
bool blitOf(const RecordedBlit& blit, const Picture& picture) {
    return blit.sheet == picture.sheet && blit.sx == picture.rect.x && blit.sy == picture.rect.y;
}

bool isPanelBlit(const RecordedBlit& blit) {
    bool levelButton = false;
    for (const Picture& button : UiLevelButton) {
        levelButton = levelButton || blitOf(blit, button);
    }
    bool codeBox = blitOf(blit, PanelCodeBox);
    return (blit.sheet == SheetId::PanelSheet && !codeBox) || levelButton;
}

bool isIntroBlit(const RecordedBlit& blit) {
    bool plate = blitOf(blit, UiOrPlate);
    bool ready = blitOf(blit, UiReady);
    bool banner = blitOf(blit, UiLevel) && blit.dy == IntroBanner.y;
    bool animal = blit.sheet == SheetId::TileSheet && blit.dy == IntroAnimalA.y &&
                  (blit.dx == IntroAnimalA.x || blit.dx == IntroAnimalB.x);
    bool number = blit.sheet == SheetId::BigDigitSheet && blit.dy == IntroBanner.y;
    return plate || ready || banner || animal || number;
}

Seen runFrame() {
    recordBlits();
    frame();
    Seen seen{};
    for (const RecordedBlit& blit : recording.blits) {
        seen.panelBlits += isPanelBlit(blit);
        seen.introBlits += isIntroBlit(blit);
        seen.invisibleDraws += blit.alpha == 0;
    }
    for (const RecordedDarken& darken : recording.darkens) {
        seen.panelDarkens += darken.y == PanelDim.y && darken.h == PanelDim.h;
        seen.invisibleDraws += darken.alpha == 0;
    }
    return seen;
}

// Runs frames, each checked against what may be seen in it; the events go into the first.
void expectFrames(int count, bool panelSeen, bool introSeen, const char* what) {
    for (int i = 0; i < count; i++) {
        SCOPED_TRACE(testing::Message() << what << ", frame " << i + 1 << " of " << count);
        Seen seen = runFrame();
        EXPECT_EQ(seen.invisibleDraws, 0);
        if (panelSeen) {
            EXPECT_GE(seen.panelBlits, 102); // body, close button, a tab, 100 level buttons
            EXPECT_EQ(seen.panelDarkens, 1);
        } else {
            EXPECT_EQ(seen.panelBlits, 0);
            EXPECT_EQ(seen.panelDarkens, 0);
        }
        if (introSeen) {
            EXPECT_GE(seen.introBlits, 5);
        } else {
            EXPECT_EQ(seen.introBlits, 0);
        }
    }
}

TEST(Visibility, ThePanelAndTheIntroAreDrawnOnlyWhileTheyShow) {
    freshGame();
    expectFrames(4, false, false, "menu");

    queueClickOn(PuzzleHit);
    expectFrames(119, false, true, "intro, up to its last visible frame");
    ASSERT_EQ(game.introTimer, 952);
    expectFrames(30, false, false, "intro over, panel closed");

    queueClickOn(LevelsButton);
    expectFrames(1, false, false, "Levels pressed: the panel still fully hidden");
    expectFrames(16, true, false, "panel sliding open, then shown");
    ASSERT_EQ(game.panelSlide, 0);
    expectFrames(10, true, false, "panel shown");

    queueClickOn(atPanel(CloseOffset, PanelRest));
    expectFrames(16, true, false, "Close pressed, then the panel closing");
    expectFrames(20, false, false, "panel closed again");
    ASSERT_EQ(game.panelSlide, 16);

    // The panel chooses a level: it closes while the new level's intro runs.
    queueClickOn(LevelsButton);
    frames(17);
    queueClick(25, 35); // level 1
    expectFrames(16, true, true, "panel closing over the new intro");
    expectFrames(10, false, true, "the new intro alone");

    queueClickOn(QuitButton);
    frame();
    queueClickOn(DesignHit);
    expectFrames(30, false, false, "editor, its intro over from the start");
}

} // namespace
