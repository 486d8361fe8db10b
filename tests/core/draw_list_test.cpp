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
#include <vector>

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
        setSheetAlpha(SheetId::UiSheet, alpha);
        blitSheet(SheetId::UiSheet, 0, 0, 10, 10, 5, 5);
        setSheetAlpha(SheetId::UiSheet, Opaque);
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
    EXPECT_EQ(recordedAlpha(SheetId::UiSheet), Opaque);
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
            blitSheet(SheetId::TileSheet, 0, 0, 1, 1, i % 300, i / 300);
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
    setSheetAlpha(SheetId::FontSheet, 40);
    blitSheet(SheetId::FontSheet, 0, 0, 8, 8, 0, 0);
    ASSERT_EQ(recording.blits.size(), 1u);
    EXPECT_EQ(recording.blits[0].alpha, 40);
    setSheetAlpha(SheetId::FontSheet, Opaque);
    EXPECT_EQ(recordedAlpha(SheetId::FontSheet), Opaque);
    clearScreen();
    EXPECT_EQ(fills, 1);
}

// Every rectangle of the backdrop sheet is opaque, none of the tile sheet's.
bool backdropOpaque(int sheet, int, int, int, int) {
    return sheet == sheetIndex(SheetId::BackdropSheet);
}

struct Blit {
    SheetId sheet;
    int alpha, x, y, w, h;
};

// One frame of the given blits after the clear, with a darkening first when asked, over the
// frame before.
void drawOver(const std::vector<Blit>& blits, bool darkenFirst = false) {
    beginFrameDrawing();
    clearScreen();
    if (darkenFirst) {
        darkenRect({0, 0, 1, 1}, 100);
    }
    for (const Blit& b : blits) {
        setSheetAlpha(b.sheet, b.alpha);
        blitSheet(b.sheet, 0, 0, b.w, b.h, b.x, b.y);
    }
    setSheetAlpha(SheetId::BackdropSheet, Opaque);
    setSheetAlpha(SheetId::TileSheet, Opaque);
    endFrameDrawing();
}

// The same drawn afresh; returns whether the clear reached the platform.
bool clearedUnder(const std::vector<Blit>& blits, bool darkenFirst = false) {
    int before = fills;
    forgetDrawnFrame();
    drawOver(blits, darkenFirst);
    return fills > before;
}

// Tiles of 32 x 32 from (x0, y0) on, cols x rows of them, one left out when asked.
std::vector<Blit> tiles(int x0, int y0, int cols, int rows, int missing = -1,
                        SheetId sheet = SheetId::BackdropSheet, int alpha = Opaque) {
    std::vector<Blit> out;
    for (int i = 0; i < cols * rows; i++) {
        if (i != missing) {
            out.push_back({sheet, alpha, x0 + 32 * (i % cols), y0 + 32 * (i / cols), 32, 32});
        }
    }
    return out;
}

// The blits with the one at `again` drawn a second time at the end.
std::vector<Blit> twice(std::vector<Blit> blits, int again) {
    blits.push_back(blits[(size_t)again]);
    return blits;
}

TEST(DrawList, TheClearIsLeftOutOnlyWhereOpaqueBlitsCoverTheScreen) {
    freshGame();
    recordWithFill();
    game.platform.rectOpaque = backdropOpaque;
    struct Case {
        const char* what;
        std::vector<Blit> blits;
        bool darkenFirst, cleared;
    } cases[] = {
        {"tiles over the edges", tiles(-5, -7, 10, 11), false, false},
        {"a tile left out", tiles(-5, -7, 10, 11, 45), false, true},
        {"a tile left out, another drawn twice", twice(tiles(-5, -7, 10, 11, 45), 12), false, true},
        {"the last corner left out, a tile drawn twice", twice(tiles(-5, -7, 10, 11, 109), 12),
         false, true},
        {"one column short at the right", tiles(-21, -7, 10, 11), false, true},
        {"one row short at the bottom", tiles(-5, -38, 10, 11), false, true},
        {"tiles drawn translucent", tiles(-5, -7, 10, 11, -1, SheetId::BackdropSheet, 128), false,
         true},
        {"tiles with key pixels", tiles(-5, -7, 10, 11, -1, SheetId::TileSheet), false, true},
        {"a darkening before the tiles", tiles(-5, -7, 10, 11), true, true},
        {"two halves meeting",
         {{SheetId::BackdropSheet, Opaque, 0, 0, 300, 158},
          {SheetId::BackdropSheet, Opaque, 0, 158, 300, 157}},
         false,
         false},
        {"strips meeting at a word's edge",
         {{SheetId::BackdropSheet, Opaque, 0, 0, 64, 315},
          {SheetId::BackdropSheet, Opaque, 64, 0, 236, 315}},
         false,
         false},
        {"a column left between strips",
         {{SheetId::BackdropSheet, Opaque, 0, 0, 63, 315},
          {SheetId::BackdropSheet, Opaque, 64, 0, 236, 315}},
         false,
         true},
        {"the last column left", {{SheetId::BackdropSheet, Opaque, 0, 0, 299, 315}}, false, true},
    };
    for (const Case& c : cases) {
        recording.blits.clear();
        EXPECT_EQ(clearedUnder(c.blits, c.darkenFirst), c.cleared) << c.what;
        EXPECT_EQ(recording.blits.size(), c.blits.size()) << c.what;
    }
    // A covering blit refused: the frame is drawn again, cleared first.
    recording.blits.clear();
    recording.blitResult = -1;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(clearedUnder(tiles(-5, -7, 10, 11)));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(recording.blits.size(), 1u + 110u);
}

struct AcrossCall {
    int sheet, dx, dy, w, across;
};
std::vector<AcrossCall> acrossCalls;
bool acrossDraws = true; // what the platform's row of blits answers

bool recordAcross(int sheet, int, int, int w, int, int dx, int dy, int across) {
    acrossCalls.push_back({sheet, dx, dy, w, across});
    return acrossDraws;
}

// The blits of one frame after the clear, with the platform's row of blits installed.
void drawWithAcross(const std::vector<Blit>& blits) {
    acrossCalls.clear();
    recording.blits.clear();
    clearedUnder(blits);
}

TEST(DrawList, OnePictureSideBySideAlongARowGoesToThePlatformAtOnce) {
    freshGame();
    recordWithFill();
    game.platform.blitAcross = recordAcross;
    std::vector<Blit> steps = {{SheetId::BackdropSheet, Opaque, 0, 0, 32, 32},
                               {SheetId::BackdropSheet, Opaque, 31, 0, 32, 32},
                               {SheetId::BackdropSheet, Opaque, 62, 0, 32, 32}};
    std::vector<Blit> sizes = {{SheetId::BackdropSheet, Opaque, 0, 0, 32, 32},
                               {SheetId::BackdropSheet, Opaque, 32, 0, 32, 32},
                               {SheetId::BackdropSheet, Opaque, 64, 0, 16, 32},
                               {SheetId::BackdropSheet, Opaque, 80, 0, 16, 32}};
    std::vector<Blit> alphas = tiles(0, 0, 3, 1);
    for (const Blit& b : tiles(96, 0, 3, 1, -1, SheetId::BackdropSheet, 128)) {
        alphas.push_back(b);
    }
    std::vector<Blit> sheets = tiles(0, 9, 3, 1, -1, SheetId::TileSheet);
    for (const Blit& b : tiles(96, 9, 2, 1)) {
        sheets.push_back(b);
    }
    // Each case's runs in drawing order: a run of one is a plain blit, any longer one a row.
    struct Case {
        const char* what;
        std::vector<Blit> blits;
        std::vector<int> runs;
    } cases[] = {
        {"a row of tiles over the edges", tiles(-5, -7, 10, 1), {10}},
        {"rows of tiles", tiles(-5, -7, 10, 3), {10, 10, 10}},
        {"a tile left out", tiles(-5, -7, 10, 1, 4), {4, 5}},
        {"a step other than the width", steps, {1, 1, 1}},
        {"a step down as well",
         {{SheetId::BackdropSheet, Opaque, 0, 0, 32, 32},
          {SheetId::BackdropSheet, Opaque, 32, 1, 32, 32}},
         {1, 1}},
        {"a narrower picture after a wider", sizes, {2, 2}},
        {"translucent after opaque", alphas, {3, 1, 1, 1}},
        {"another sheet", sheets, {3, 2}},
    };
    for (const Case& c : cases) {
        drawWithAcross(c.blits);
        size_t call = 0, single = 0, at = 0;
        for (int run : c.runs) {
            const Blit& first = c.blits[at];
            if (run == 1) {
                ASSERT_LT(single, recording.blits.size()) << c.what;
                EXPECT_EQ(recording.blits[single].dx, first.x) << c.what;
                EXPECT_EQ(recording.blits[single].alpha, first.alpha) << c.what;
                single++;
            } else {
                ASSERT_LT(call, acrossCalls.size()) << c.what;
                const AcrossCall& a = acrossCalls[call++];
                EXPECT_EQ(a.sheet, sheetIndex(first.sheet)) << c.what;
                EXPECT_EQ(a.dx, first.x) << c.what;
                EXPECT_EQ(a.dy, first.y) << c.what;
                EXPECT_EQ(a.w, first.w) << c.what;
                EXPECT_EQ(a.across, run) << c.what;
            }
            at += (size_t)run;
        }
        EXPECT_EQ(call, acrossCalls.size()) << c.what;
        EXPECT_EQ(single, recording.blits.size()) << c.what;
    }
    // A covering backdrop drawn by rows still needs no clear.
    game.platform.rectOpaque = backdropOpaque;
    acrossCalls.clear();
    EXPECT_FALSE(clearedUnder(tiles(-5, -7, 10, 11)));
    EXPECT_EQ(acrossCalls.size(), 11u);
    // A platform that cannot draw the row gets every blit of it, in order.
    acrossDraws = false;
    drawWithAcross(tiles(-5, -7, 10, 2, 3));
    acrossDraws = true;
    EXPECT_EQ(acrossCalls.size(), 3u);
    std::vector<RecordedBlit> oneByOne = recording.blits;
    game.platform.blitAcross = nullptr;
    drawWithAcross(tiles(-5, -7, 10, 2, 3));
    ASSERT_EQ(oneByOne.size(), recording.blits.size());
    for (size_t i = 0; i < oneByOne.size(); i++) {
        EXPECT_EQ(oneByOne[i].dx, recording.blits[i].dx) << i;
        EXPECT_EQ(oneByOne[i].dy, recording.blits[i].dy) << i;
    }
}

std::vector<std::pair<int, int>> clearedRows;

void recordRows(int top, int bottom) {
    clearedRows.push_back({top, bottom});
}

TEST(DrawList, OnlyTheRowsTheCoveringBlitsLeaveAreCleared) {
    freshGame();
    recordWithFill();
    game.platform.rectOpaque = backdropOpaque;
    game.platform.clearRows = recordRows;
    using Bands = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        std::vector<Blit> blits;
        Bands bands;  // rows cleared, band by band
        bool cleared; // the whole screen instead
    } cases[] = {
        {"the whole screen covered", tiles(-5, -7, 10, 11), {}, false},
        {"a band left at the top", tiles(-5, 40, 10, 9), {{0, 40}}, false},
        {"a band left at the bottom", tiles(-5, -7, 10, 5), {{153, 315}}, false},
        {"a tile left out", tiles(-5, -7, 10, 11, 45), {{121, 153}}, false},
        {"a band at the top, a tile left out",
         tiles(-5, 25, 10, 10, 33),
         {{0, 25}, {121, 153}},
         false},
        {"rows left at both ends", tiles(-5, 3, 10, 2), {{0, 3}, {67, 315}}, false},
        {"a column short everywhere", tiles(-21, -7, 10, 11), {}, true},
        {"translucent tiles", tiles(-5, -7, 10, 11, -1, SheetId::BackdropSheet, 128), {}, true},
        {"tiles with key pixels", tiles(-5, 40, 10, 9, -1, SheetId::TileSheet), {}, true},
    };
    for (const Case& c : cases) {
        clearedRows.clear();
        recording.blits.clear();
        EXPECT_EQ(clearedUnder(c.blits), c.cleared) << c.what;
        EXPECT_EQ(clearedRows, c.bands) << c.what;
        EXPECT_EQ(recording.blits.size(), c.blits.size()) << c.what;
    }
    // A covering blit refused: the frame is drawn again, the whole screen cleared first.
    clearedRows.clear();
    recording.blits.clear();
    recording.blitResult = -1;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(clearedUnder(tiles(-5, 40, 10, 9)));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(clearedRows, (Bands{{0, 40}}));
    EXPECT_EQ(recording.blits.size(), 1u + 90u);
}

} // namespace

std::vector<std::pair<int, int>> clippedBands;
std::pair<int, int> clipNow;

void recordClip(int top, int bottom) {
    clipNow = {top, bottom};
    if (top != 0 || bottom != WindowHeight) {
        clippedBands.push_back({top, bottom});
    }
}

// The backdrop moved `drift` pixels, a band across the top at `headerAlpha` and a keyed
// picture at (pictureX, pictureY).
std::vector<Blit> board(int drift, int headerAlpha, int pictureX, int pictureY) {
    std::vector<Blit> blits = tiles(-5 + drift, -7 + drift, 10, 11);
    blits.push_back({SheetId::BackdropSheet, headerAlpha, 0, 0, 300, 60});
    blits.push_back({SheetId::TileSheet, Opaque, pictureX, pictureY, 23, 23});
    return blits;
}

TEST(DrawList, OverTheFrameShownOnlyTheRowsThatComeOutOtherwiseAreDrawn) {
    freshGame();
    recordWithFill();
    game.platform.rectOpaque = backdropOpaque;
    game.platform.clearRows = recordRows;
    game.platform.clipRows = recordClip;
    using Bands = std::vector<std::pair<int, int>>;
    std::vector<Blit> shown = board(0, Opaque, 100, 150);
    std::vector<Blit> longer = shown;
    longer.push_back({SheetId::TileSheet, Opaque, 0, 0, 1, 1});
    // Each band draws the rows of 10 tiles it reaches, and the pictures that reach it.
    struct Case {
        const char* what;
        std::vector<Blit> blits;
        Bands bands; // none: drawn whole
        size_t blitsDrawn;
    } cases[] = {
        {"the backdrop moves under the band", board(1, Opaque, 100, 150), {{60, 315}}, 90 + 1},
        {"a picture moves", board(0, Opaque, 100, 200), {{150, 173}, {200, 223}}, 20 + 20 + 1},
        {"a picture moves a little", board(0, Opaque, 100, 160), {{150, 183}}, 20 + 1},
        {"a picture moves under the band, drawn after it",
         board(0, Opaque, 100, 10),
         {{10, 33}, {150, 173}},
         20 + 2 + 20},
        {"the band goes translucent", board(0, 128, 100, 150), {{0, 60}}, 30 + 1},
        {"the backdrop moves, the band translucent", board(1, 128, 100, 150), {}, 110 + 2},
        {"a step more", longer, {}, 110 + 3},
    };
    for (const Case& c : cases) {
        forgetDrawnFrame();
        drawOver(shown);
        clippedBands.clear();
        recording.blits.clear();
        drawOver(c.blits);
        EXPECT_EQ(clippedBands, c.bands) << c.what;
        EXPECT_EQ(clipNow, std::make_pair(0, WindowHeight)) << c.what;
        EXPECT_EQ(recording.blits.size(), c.blitsDrawn) << c.what;
    }
    // A blit refused in a band: the same frame once more is drawn whole again.
    forgetDrawnFrame();
    drawOver(shown);
    recording.blitResult = -1;
    testing::internal::CaptureStderr();
    drawOver(board(1, Opaque, 100, 150));
    recording.blitResult = 0;
    clippedBands.clear();
    recording.blits.clear();
    drawOver(board(1, Opaque, 100, 150));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(clippedBands.empty());
    EXPECT_EQ(recording.blits.size(), 110u + 2u);
}
