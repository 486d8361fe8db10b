// A frame that would draw exactly what the frame before drew is not drawn again; every other
// frame is drawn whole, in order, with each blit at its own alpha.
#include "app/frame.h"
#include "core/recording_platform.h"
#include "input/screen_rects.h"
#include "render/draw_list.h"
#include "render/primitives.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int fills = 0;

void countFill() {
    fills++;
}

// The recording platform, with a screen that is cleared: the list then decides the picture.
void recordWithFill() {
    recordBlits();
    fills = 0;
    game.platform.fillScreen = countFill;
}

TEST(DrawList, TheDriftingTitleIsDrawnOnlyWhenItMoves) {
    freshGame();
    recordWithFill();
    frame();
    int drawn = 0;
    bool wasDrawn = false;
    for (int i = 0; i < 64; i++) { // the backdrop moves one pixel every second frame
        int before = fills;
        int offset = game.menuScrollX / DriftCountsPerPixel;
        recording.blits.clear();
        frame();
        wasDrawn = fills > before;
        drawn += wasDrawn;
        EXPECT_EQ(wasDrawn, game.menuScrollX / DriftCountsPerPixel != offset) << i;
        EXPECT_EQ(recording.blits.empty(), !wasDrawn) << i;
    }
    EXPECT_GE(drawn, 32);
    EXPECT_LE(drawn, 33); // the drift's wrap moves the backdrop in two frames running
    // In a frame where the backdrop stays, the mouse coming over Puzzle is drawn at once.
    if (!wasDrawn) {
        frame();
    }
    queueMotion(PuzzleHit.x + 2, PuzzleHit.y + 2);
    int before = fills;
    frame();
    EXPECT_EQ(fills, before + 1);
}

TEST(DrawList, ListsDifferingOnlyInAnAlphaAreBothDrawn) {
    freshGame();
    recordWithFill();
    for (int alpha : {255, 255, 128, 128, 255}) {
        recording.blits.clear();
        beginFrameDrawing();
        clearScreen();
        setSheetAlpha(UiSheet, alpha);
        blitSheet(UiSheet, 0, 0, 10, 10, 5, 5);
        setSheetAlpha(UiSheet, Opaque);
        endFrameDrawing();
        SCOPED_TRACE(alpha);
        if (recording.blits.empty()) {
            continue;
        }
        ASSERT_EQ(recording.blits.size(), 1u);
        EXPECT_EQ(recording.blits[0].alpha, alpha);
    }
    // Drawn: the first, the change to 128, the change back; and the sheet ends opaque.
    EXPECT_EQ(fills, 3);
    EXPECT_EQ(recording.alpha[UiSheet], Opaque);
}

TEST(DrawList, AFrameWithARefusedBlitIsDrawnAndReportedAgain) {
    freshGame();
    recordWithFill();
    recording.blitResult = -1;
    testing::internal::CaptureStderr();
    frames(3);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fills, 3);
    size_t lines = 0;
    for (size_t at = errors.find("BlitSurface error"); at != std::string::npos;
         at = errors.find("BlitSurface error", at + 1)) {
        lines++;
    }
    EXPECT_GT(lines, 0u);
    EXPECT_EQ(lines % 3, 0u); // the same reports each frame
}

TEST(DrawList, AFrameLongerThanTheListIsDrawnInOrderAndNeverSkipped) {
    freshGame();
    recordWithFill();
    const int blits = MaxDrawCommands + 500;
    for (int pass = 0; pass < 2; pass++) {
        recording.blits.clear();
        beginFrameDrawing();
        clearScreen();
        for (int i = 0; i < blits; i++) {
            blitSheet(TileSheet, 0, 0, 1, 1, i % 300, i / 300);
        }
        EXPECT_TRUE(endFrameDrawing());
        ASSERT_EQ(recording.blits.size(), (size_t)blits);
        for (int i = 0; i < blits; i++) {
            ASSERT_EQ(recording.blits[i].dx + 300 * recording.blits[i].dy, i);
        }
    }
    EXPECT_EQ(fills, 2);
}

TEST(DrawList, WithoutAScreenClearEveryFrameIsDrawn) {
    freshGame();
    recordBlits(); // draws over whatever the screen held: the list alone decides nothing
    for (int i = 0; i < 4; i++) {
        recording.blits.clear();
        frame();
        EXPECT_FALSE(recording.blits.empty()) << i;
    }
}

TEST(DrawList, OutsideAFrameDrawingGoesStraightToThePlatform) {
    freshGame();
    recordWithFill();
    setSheetAlpha(FontSheet, 40);
    blitSheet(FontSheet, 0, 0, 8, 8, 0, 0);
    ASSERT_EQ(recording.blits.size(), 1u);
    EXPECT_EQ(recording.blits[0].alpha, 40);
    setSheetAlpha(FontSheet, Opaque);
    EXPECT_EQ(recording.alpha[FontSheet], Opaque);
    clearScreen();
    EXPECT_EQ(fills, 1);
}

} // namespace
