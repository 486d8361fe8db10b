// The play screen's drawing steps, watched through a recording platform.
#include "core/recording_platform.h"
#include "input/screen_rects.h"
#include "render/animation.h"
#include "render/play_screen.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using Sounds = std::vector<SoundId>;
using Spot = std::pair<int, int>;

// A 3 x 3 board (one cell inside its frame) at a fixed place, the animals in columns 2 and 5.
static void freshBoard() {
    // The state is set by hand rather than by loading a level, so the drawing tests depend on
    // these values alone.
    freshGame();
    recordBlits();
    game.screenMode = ScreenMode::Play;
    game.gridWidth = 3;
    game.gridHeight = 3;
    game.gridOriginX = 100;
    game.gridOriginY = 150;
    // The sprite numbers are columns of the tile sheet, 23 pixels wide: animal A is taken from x
    // 46 and animal B from x 115. The tests below expect these numbers.
    game.spriteA = 2;
    game.spriteB = 5;
    // With the intro over, its group and its dimming are not drawn unless a test sets the timer
    // back.
    game.introTimer = IntroDone;
    for (int x = 0; x < 3; x++) {
        for (int y = 0; y < 3; y++) {
            game.cells[x][y] = Cell{CellKind::Frame, 0, 0};
        }
    }
    // The only interior cell. Its window corner is (100 + 23, 150 + 23) = (123, 173), the point at
    // which the grid tests look for its picture.
    game.cells[1][1] = Cell{CellKind::AnimalA, 0, 0};
}

// The source corner of the last TileSheet picture drawn at a window point.
static Spot lastTileAt(int dx, int dy) {
    // Stays (-1, -1) if nothing was drawn at that point, which no picture has as its source
    // corner. Later pictures overwrite earlier ones, so for a cell with an animal the result is
    // the animal on top, and for an empty cell its background.
    Spot source{-1, -1};
    for (const RecordedBlit& blit : blitsOf(SheetId::TileSheet)) {
        if (blit.dx == dx && blit.dy == dy) {
            source = {blit.sx, blit.sy};
        }
    }
    return source;
}

static Spot destinationOf(const RecordedBlit& blit) {
    return {blit.dx, blit.dy};
}

TEST(PlayScreenIntro, StartFrameDimsAt127AndShowsTheGroupAt16) {
    freshGame();
    recordBlits();
    queueClickOn(PuzzleHit);
    // One frame both switches to the play screen and takes the first step of the intro. The timer
    // then stands at 8 and the group's alpha at twice that, 16.
    frame();
    ASSERT_EQ(game.screenMode, ScreenMode::Play);
    // Everything from y = 60 down is dimmed; the hidden level panel dims nothing.
    ASSERT_EQ(recording.darkens.size(), 1u);
    const RecordedDarken& dim = recording.darkens[0];
    EXPECT_EQ(std::vector<int>({dim.x, dim.y, dim.w, dim.h, dim.alpha}),
              std::vector<int>({0, 60, 300, 300, 127}));
    std::vector<RecordedBlit> plate = blitsOf(UiOrPlate);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].alpha, 16);
    // Alpha belongs to a whole sheet, so a step that leaves one translucent would also fade
    // whatever is drawn from that sheet next.
    EXPECT_TRUE(everySheetOpaque());
}

TEST(PlayScreenIntro, PlaysTheIntroSoundOnceOnTheEighthFrame) {
    freshGame();
    queueClickOn(PuzzleHit);
    std::vector<int> introFrames;
    // The timer needs 960 / 8 = 120 frames, so 200 run well past the end and would also catch a
    // second sound after it.
    for (int i = 1; i <= 200; i++) {
        Sounds sounds = frame();
        if (std::count(sounds.begin(), sounds.end(), SoundId::Intro) > 0) {
            introFrames.push_back(i);
            // Frame 8 brings the timer to 8 * 8 = 64, the value at which the sound is due.
            EXPECT_EQ(game.introTimer, 64);
        }
    }
    EXPECT_EQ(introFrames, std::vector<int>({8}));
    EXPECT_EQ(game.introTimer, IntroDone);
}

TEST(PlayScreenIntro, TheEditorNeverPlaysTheIntroAndKeepsTheGroupInvisible) {
    freshBoard();
    game.screenMode = ScreenMode::Editor;
    for (int i = 0; i < 130; i++) {
        recordBlits();
        animateIntro();
        drawIntroLayer();
        EXPECT_EQ(game.soundRequestCount, 0);
        EXPECT_EQ(game.introAlpha, 0);
        // On the play screen the same finished timer shows the header with the level number, so
        // the empty recording also means that the editor has no header.
        EXPECT_TRUE(recording.blits.empty()); // an invisible group is not drawn
    }
}

// The group fades and slides in until t = 128, rests until 832 and leaves until 960. Its alpha is
// 2 * t on the way in and 2 * (960 - t) on the way out, at most 255: t = 840 gives 240. The header
// appears only during the way out, with 255 minus the group's alpha, here 15.
TEST(PlayScreenIntro, GroupAndHeaderFollowTheTimerAndTheLevelNumber) {
    struct Case {
        int level; // currentLevel
        int t;     // introTimer after the step
        int groupAlpha, readyX, bannerX;
        std::vector<int> digitsX;
        int headerAlpha, headerX;
        std::vector<int> headerDigitsX;
    };
    // Ready comes from the right and the banner from the left, each 1 pixel per unit of t. At t =
    // 8 both are 120 pixels from rest: 81 + 120 = 201 and 67 - 120 = -53. The first digit lies 88
    // pixels right of the intro's banner and 90 right of the header's.
    const Case cases[] = {
        {0, 8, 16, 201, -53, {35}, 0, 144, {}},
        {0, 120, 240, 89, 59, {147}, 0, 144, {}},
        {0, 128, 255, 81, 67, {155}, 0, 144, {}},
        {0, 832, 255, 81, 67, {155}, 0, 144, {}},
        {0, 840, 240, 73, 75, {163}, 15, 136, {226}},
        {0, 952, 16, -39, 187, {275}, 239, 24, {114}},
        {0, 960, 0, -47, 195, {}, 255, 16, {106}},
        // level 10: half a digit left; the digits 19 px apart, outline to outline
        {9, 128, 255, 81, 57, {145, 164}, 0, 144, {}},
        {9, 960, 0, -47, 185, {}, 255, 16, {106, 125}}, // the header does not move
        {99, 128, 255, 81, 47, {135, 154, 173}, 0, 144, {}},
        {99, 960, 0, -47, 175, {}, 255, 16, {106, 125, 144}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level + 1 << ", t " << c.t);
        freshBoard();
        game.currentLevel = c.level;
        // animateIntro adds 8 before anything is drawn, so the timer starts one step early. A
        // finished timer stays where it is, so the IntroDone cases start at IntroDone itself.
        game.introTimer = c.t == IntroDone ? IntroDone : c.t - 8;
        animateIntro();
        drawIntroLayer();
        EXPECT_EQ(game.introTimer, c.t);
        EXPECT_EQ(game.introAlpha, c.groupAlpha);
        // The slide is the distance from the resting place x 81: 120 at t = 8, 0 at rest and -128
        // at the end.
        EXPECT_EQ(game.introSlide, c.readyX - 81);
        EXPECT_EQ(game.headerAlpha, c.headerAlpha);
        // The header's slide counts from its starting place x 144 and ends at 16 - 144 = -128.
        EXPECT_EQ(game.headerSlide, c.headerX - 144);
        EXPECT_TRUE(everySheetOpaque());

        // A fully transparent group or header is not drawn at all.
        bool group = c.groupAlpha > 0, header = c.headerAlpha > 0;
        std::vector<RecordedBlit> plate = blitsOf(UiOrPlate);
        std::vector<RecordedBlit> ready = blitsOf(UiReady);
        // Both the group and the header use this banner picture. The group's is drawn first, so it
        // is the first entry and the header's is the last; while only one of them is visible, both
        // ends are the same entry.
        std::vector<RecordedBlit> banners = blitsOf(UiLevel);
        ASSERT_EQ(plate.size(), group ? 1u : 0u);
        ASSERT_EQ(ready.size(), group ? 1u : 0u);
        ASSERT_EQ(banners.size(), (group ? 1u : 0u) + (header ? 1u : 0u)); // intro's, header's
        if (group) {
            // The plate only fades; it does not slide with Ready and the banner.
            EXPECT_EQ(destinationOf(plate[0]), Spot(52, 168));
            EXPECT_EQ(plate[0].alpha, c.groupAlpha);
            EXPECT_EQ(destinationOf(ready[0]), Spot(c.readyX, 220));
            EXPECT_EQ(destinationOf(banners[0]), Spot(c.bannerX, 145));
            EXPECT_EQ(banners[0].alpha, c.groupAlpha);
            // The level's two animals stand on the plate in their resting row 0: columns 2 and 5
            // start at 2 * 23 = 46 and 5 * 23 = 115.
            EXPECT_EQ(lastTileAt(80, 181), Spot(46, 0));
            EXPECT_EQ(lastTileAt(143, 181), Spot(115, 0));
        } else {
            EXPECT_TRUE(blitsOf(SheetId::TileSheet).empty());
        }
        if (header) {
            EXPECT_EQ(destinationOf(banners.back()), Spot(c.headerX, 15));
            EXPECT_EQ(banners.back().alpha, c.headerAlpha);
        }

        std::vector<int> digitsX, headerDigitsX;
        std::string digits, headerDigits;
        for (const RecordedBlit& blit : blitsOf(SheetId::BigDigitSheet)) {
            // Both numbers come from the same sheet, so the window row tells them apart: 145 for
            // the group, 15 for the header.
            if (blit.dy == 145) {
                EXPECT_EQ(blit.alpha, c.groupAlpha);
                digitsX.push_back(blit.dx);
                // The digits lie 24 pixels apart in the sheet, so source x 24 is a 1 and level 10
                // reads back as "10".
                digits += (char)('0' + blit.sx / 24);
            } else {
                EXPECT_EQ(blit.dy, 15);
                EXPECT_EQ(blit.alpha, c.headerAlpha);
                headerDigitsX.push_back(blit.dx);
                headerDigits += (char)('0' + blit.sx / 24);
            }
        }
        EXPECT_EQ(digitsX, c.digitsX);
        EXPECT_EQ(headerDigitsX, c.headerDigitsX);
        EXPECT_EQ(digits, group ? std::to_string(c.level + 1) : "");
        EXPECT_EQ(headerDigits, header ? std::to_string(c.level + 1) : "");
    }
}

// The panel only suppresses the drawing. One step after it is closed the header stands at its
// final place with full alpha, without fading or sliding in again.
TEST(PlayScreenIntro, TheHeaderIsHiddenWhileThePanelIsOpenAndBackAtOnceAfter) {
    freshBoard();
    game.currentLevel = 4;
    game.panelOpen = 1;
    animateIntro();
    drawIntroLayer();
    EXPECT_TRUE(blitsOf(UiLevel).empty()); // the intro is over: its group is not drawn
    EXPECT_TRUE(blitsOf(SheetId::BigDigitSheet).empty());

    recordBlits();
    game.panelOpen = 0;
    animateIntro();
    drawIntroLayer();
    std::vector<RecordedBlit> banners = blitsOf(UiLevel);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(destinationOf(banners[0]), Spot(16, 15));
    EXPECT_EQ(banners[0].alpha, 255);
}

// The table gives the timer before animateIntro adds 8. The alpha is 127 up to 832 and then loses
// 1 per unit, so 840 gives 127 - 8 = 119. Starting from 952 the step still dims by 7 although it
// finishes the intro; only the step after it leaves the screen bright.
TEST(PlayScreenIntro, DimmingFollowsTheTimerAndEndsWithTheIntro) {
    const std::pair<int, int> cases[] = {{0, 127}, {832, 127}, {840, 119}, {952, 7}};
    for (auto [timer, alpha] : cases) {
        SCOPED_TRACE(timer);
        freshBoard();
        game.introTimer = timer;
        animateIntro();
        drawIntroDim();
        ASSERT_EQ(recording.darkens.size(), 1u);
        const RecordedDarken& dim = recording.darkens[0];
        EXPECT_EQ(std::vector<int>({dim.x, dim.y, dim.w, dim.h, dim.alpha}),
                  std::vector<int>({0, 60, 300, 300, alpha}));
        EXPECT_TRUE(recording.blits.empty());
    }
    freshBoard();
    animateIntro();
    drawIntroDim();
    EXPECT_TRUE(recording.darkens.empty());
    EXPECT_TRUE(recording.blits.empty());
}

// The row is (32 - flipTimer) / 4, rounded down: 21 gives row 2 and 4 gives row 7. Timer 0 means
// no flip and shows row 0. The column changes between 16 and 15 while the row stays 4, so the
// animals are exchanged in the middle of the turn.
TEST(PlayScreenGrid, FlipFramesTurnToTheOtherKindFromTimer15) {
    // (flipTimer, TileSheet column, row) for an AnimalA cell drawn with sprite 2 over sprite 5.
    const std::tuple<int, int, int> cases[] = {
        {0, 2, 0},  {32, 2, 0}, {29, 2, 0}, {28, 2, 1}, {21, 2, 2}, {17, 2, 3}, {16, 2, 4},
        {15, 5, 4}, {13, 5, 4}, {12, 5, 5}, {8, 5, 6},  {5, 5, 6},  {4, 5, 7},  {1, 5, 7},
    };
    for (auto [timer, column, row] : cases) {
        for (CellKind kind : {CellKind::AnimalA, CellKind::AnimalB}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << static_cast<int>(kind) << ", flipTimer " << timer);
            freshBoard();
            game.cells[1][1] = Cell{kind, timer, 0};
            // With the sprites exchanged, a cell of kind B also starts from column 2 and turns to
            // column 5, so the same table covers both directions.
            if (kind == CellKind::AnimalB) {
                std::swap(game.spriteA, game.spriteB);
            }
            drawGrid();
            EXPECT_EQ(lastTileAt(123, 173), Spot(23 * column, 23 * row));
        }
    }
}

// Timer 32 still shows the normal face, and 31 to 17 the startled one at y 8 * 23 = 184. From 16
// down the source x is clearTimer / 4 * 23, rounded down first: 16 gives 92, 15 to 12 give 69, and
// the last three steps give 0. The explosion thus plays from right to left in the sheet.
TEST(PlayScreenGrid, ClearFramesShowTheStartledFaceThenTheExplosion) {
    // (clearTimer, source corner): startled row 8 of the cell's column, then explosion frames.
    const std::tuple<int, int, int> cases[] = {
        {32, 46, 0},   {31, 46, 184}, {17, 46, 184}, {16, 92, 208}, {15, 69, 208}, {12, 69, 208},
        {11, 46, 208}, {8, 46, 208},  {7, 23, 208},  {4, 23, 208},  {3, 0, 208},   {1, 0, 208},
    };
    for (auto [timer, sx, sy] : cases) {
        SCOPED_TRACE(timer);
        freshBoard();
        game.cells[1][1].clearTimer = timer;
        drawGrid();
        EXPECT_EQ(lastTileAt(123, 173), Spot(sx, sy));
    }
}

// A cell's tile follows the sum of its column and row: even cells use the A tiles at x 161, odd
// ones the B tiles at x 184.
TEST(PlayScreenGrid, BackgroundsFrameCellsAndTrimFollowTheChecker) {
    freshBoard();
    game.cells[2][1].kind = CellKind::Empty;
    drawGrid();
    std::vector<RecordedBlit> tiles = blitsOf(SheetId::TileSheet);
    // Row by row: background, then the sprite unless the cell is empty; then 4 corners and
    // 3 + 3 edges across, 3 + 3 down.
    ASSERT_EQ(tiles.size(), 9u + 8u + 16u);
    EXPECT_EQ(destinationOf(tiles[0]), Spot(100, 150));
    EXPECT_EQ(Spot(tiles[0].sx, tiles[0].sy), Spot(161, 0));  // light A
    // Still cell (0, 0): a frame cell's sprite is the dark tile of its own checker colour, laid
    // over the light background. The next two pictures do the same for cell (1, 0).
    EXPECT_EQ(Spot(tiles[1].sx, tiles[1].sy), Spot(161, 23)); // dark A
    EXPECT_EQ(Spot(tiles[2].sx, tiles[2].sy), Spot(184, 0));  // light B
    EXPECT_EQ(Spot(tiles[3].sx, tiles[3].sy), Spot(184, 23)); // dark B
    EXPECT_EQ(lastTileAt(146, 173), Spot(184, 0));            // empty: background only

    std::vector<std::tuple<int, int, int, int, int, int>> trim;
    // The trim begins after the 9 + 8 pictures of the cells.
    for (size_t i = 17; i < tiles.size(); i++) {
        trim.push_back(
            {tiles[i].sx, tiles[i].sy, tiles[i].w, tiles[i].h, tiles[i].dx, tiles[i].dy});
    }
    using T = std::tuple<int, int, int, int, int, int>;
    // The trim is 3 pixels thick and lies outside the cells, so it starts at 100 - 3 and 150 - 3
    // and continues at 100 + 69 and 150 + 69 on the far sides.
    EXPECT_EQ(trim[0], T(161, 46, 3, 3, 97, 147));
    EXPECT_EQ(trim[1], T(187, 46, 3, 3, 169, 147));
    EXPECT_EQ(trim[2], T(161, 72, 3, 3, 97, 219));
    EXPECT_EQ(trim[3], T(187, 72, 3, 3, 169, 219));
    // Edges come in pairs, top and bottom for each column, then left and right for each row. Entry
    // 9 is therefore the bottom edge of column 2 and entry 15 the right edge of row 2.
    EXPECT_EQ(trim[4], T(164, 46, 23, 3, 100, 147));
    EXPECT_EQ(trim[5], T(164, 72, 23, 3, 100, 219));
    EXPECT_EQ(trim[9], T(164, 72, 23, 3, 146, 219));
    EXPECT_EQ(trim[10], T(161, 49, 3, 23, 97, 150));
    EXPECT_EQ(trim[15], T(187, 49, 3, 23, 169, 196));
}

// Tiles repeat every 32 pixels, so a drift of 32 can start over without a visible jump. Downwards
// that happens after 64 frames: frame 64 draws at y 64 and frame 65 at 32 again. Leftwards it
// takes 128 frames, so frame 129 is back at x 0.
TEST(PlayScreenBackdrop, TilesDriftLeftEveryFourFramesAndDownEveryTwo) {
    // (frames drawn, first tile's x, first tile's y)
    const std::tuple<int, int, int> cases[] = {
        {1, 0, 32}, {4, -1, 34}, {64, -16, 64}, {65, -16, 32}, {129, 0, 32}};
    for (auto [count, x, y] : cases) {
        SCOPED_TRACE(count);
        freshBoard();
        for (int i = 0; i < count; i++) {
            // Emptied on every pass, so only the last frame's pictures are left to count.
            recordBlits();
            animatePlayScreen();
            drawPlayBackdrop();
        }
        // Eleven columns by ten rows, 32 pixels apart, which puts the last tile 320 right of and
        // 288 below the first.
        ASSERT_EQ(recording.blits.size(), 110u);
        EXPECT_EQ(destinationOf(recording.blits[0]), Spot(x, y));
        EXPECT_EQ(destinationOf(recording.blits[109]), Spot(x + 320, y + 288));
    }
}

// The sides of the yellow outline drawn at each path cell, as "cell:sides" words with the
// sides in the order t, r, b, l.
static std::vector<std::string> outlineSides() {
    std::vector<std::string> cells;
    std::string current;
    // No path cell has these coordinates, so the first side always starts a new word and
    // cells.back() below has something to add to.
    Spot at{-1, -1};
    for (const RecordedBlit& blit : blitsOf(SheetId::TileSheet)) {
        // The outline's sides lie at x 207 of the sheet above y 108; the shadow's lie below that
        // and are left out here.
        if (blit.sx != 207 || blit.sy >= 108) {
            continue;
        }
        EXPECT_EQ(blit.alpha, 255);
        // An outline picture is 2 pixels larger than its cell on every side, so the 2 must be
        // added before dividing: 121 + 2 - 100 = 23 gives column 1, while 21 would give column 0.
        Spot cell{(blit.dx + 2 - 100) / 23, (blit.dy + 2 - 150) / 23};
        // Sides are grouped by a change of cell, which relies on all sides of one cell being drawn
        // one after another.
        if (cell != at) {
            at = cell;
            cells.push_back(std::to_string(cell.first) + std::to_string(cell.second) + ":");
        }
        // The side pictures are 27 pixels apart in the order t, r, b, l, so source y 54 is a b.
        cells.back() += "trbl"[blit.sy / 27];
    }
    return cells;
}

// pathLength serves as the write position and ends as the number of points; an empty list gives an
// empty path.
static void setPath(std::initializer_list<Spot> points) {
    game.pathLength = 0;
    for (Spot p : points) {
        game.path[game.pathLength++] = PathPoint{p.first, p.second};
    }
}

// A letter missing from a word is an open side. In the path from (1, 1) to (2, 1) the first cell
// lacks r and the second lacks l, so the two share one outline. What counts is the order along the
// path, not mere contact.
TEST(PlayScreenPath, TheOutlineStaysOpenOnlyBetweenConsecutiveCells) {
    struct Case {
        std::initializer_list<Spot> path;
        std::vector<std::string> sides;
    };
    const Case cases[] = {
        {{{1, 1}}, {"11:trbl"}},
        {{{1, 1}, {2, 1}}, {"11:tbl", "21:trb"}},
        {{{1, 1}, {1, 2}, {1, 3}}, {"11:trl", "12:rl", "13:rbl"}},
        // Doubling back beside itself: (1, 1) and (1, 2) touch but keep the outline between.
        {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, {"11:tbl", "21:tr", "22:rb", "12:tbl"}},
    };
    for (const Case& c : cases) {
        freshBoard();
        setPath(c.path);
        animatePlayScreen();
        drawPathOverlay();
        EXPECT_EQ(outlineSides(), c.sides);
        // The shadow draws the same sides, 3 px right and down, at half strength.
        std::vector<RecordedBlit> shadow, outline;
        for (const RecordedBlit& blit : blitsOf(SheetId::TileSheet)) {
            (blit.sy >= 108 ? shadow : outline).push_back(blit);
        }
        // The pairs below are matched by index, so a different number of pictures must stop the
        // test first.
        ASSERT_EQ(shadow.size(), outline.size());
        for (size_t i = 0; i < shadow.size(); i++) {
            EXPECT_EQ(shadow[i].alpha, 128);
            // The shadow's four pictures follow the outline's four in the sheet, 4 * 27 = 108
            // pixels further down.
            EXPECT_EQ(shadow[i].sy, outline[i].sy + 108);
            EXPECT_EQ(destinationOf(shadow[i]), Spot(outline[i].dx + 3, outline[i].dy + 3));
        }
        EXPECT_TRUE(everySheetOpaque());
    }
}

// Arrows move along their own direction by pulse / 4, rounded towards zero: -10 gives -2, so a
// right arrow resting at x 130 is drawn at 128. The last cell points the way the path entered it,
// and a single cell has no direction and gets no arrow. After 46 the pulse jumps to -49, which
// moves an up arrow 12 pixels down.
TEST(PlayScreenPath, ArrowsFollowThePathAndTurnWithThePulse) {
    struct Case {
        std::initializer_list<Spot> path;
        int pulseBefore, pulseAfter;
        std::vector<std::tuple<int, int, int, int>> arrows; // source corner, destination
    };
    // Cell (1, 1) is at (123, 173); arrows sit 7 px inside, moved by pulse / 4.
    const Case cases[] = {
        {{{1, 1}}, 0, 1, {}},
        {{{1, 1}, {2, 1}}, 3, 4, {{106, 72, 131, 180}, {106, 72, 154, 180}}},
        {{{2, 1}, {1, 1}}, 3, 4, {{96, 72, 152, 180}, {96, 72, 129, 180}}},
        // The corner cell points along its entering segment in the negative half of the cycle,
        // along its leaving one in the positive half.
        {{{1, 1}, {2, 1}, {2, 2}},
         -11,
         -10,
         {{106, 72, 128, 180}, {106, 72, 151, 180}, {106, 82, 153, 201}}},
        {{{1, 1}, {2, 1}, {2, 2}},
         7,
         8,
         {{106, 72, 132, 180}, {106, 82, 153, 182}, {106, 82, 153, 205}}},
        {{{1, 2}, {1, 1}}, 46, -49, {{96, 82, 130, 215}, {96, 82, 130, 192}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pulseBefore);
        freshBoard();
        setPath(c.path);
        // Set before the step because animatePlayScreen advances the pulse and the arrows are
        // placed by the new value.
        game.pathPulse = c.pulseBefore;
        animatePlayScreen();
        drawPathOverlay();
        EXPECT_EQ(game.pathPulse, c.pulseAfter);
        std::vector<std::tuple<int, int, int, int>> arrows;
        for (const RecordedBlit& blit : blitsOf(SheetId::UiSheet)) {
            EXPECT_EQ(blit.alpha, 255); // opaque, to stand out from every animal
            arrows.push_back({blit.sx, blit.sy, blit.dx, blit.dy});
        }
        EXPECT_EQ(arrows, c.arrows);
        EXPECT_TRUE(everySheetOpaque());
    }
}

// The editor draws only the button of row 2, even for a solved record. In play, row 7 appears only
// for a solved record, and either verdict replaces rows 0, 1 and 7 with row 8.
TEST(PlayScreenButtons, TheButtonsFollowTheScreenTheRecordAndTheVerdict) {
    struct Case {
        ScreenMode mode;
        LevelState state;
        int result;
        std::vector<std::tuple<int, int, int>> buttons; // row, x, y
    };
    const Case cases[] = {
        {ScreenMode::Editor, LevelState::Solved, 0, {{2, 252, 10}}},
        {ScreenMode::Play, LevelState::Open, 0, {{0, 252, 75}, {1, 252, 50}, {2, 252, 10}}},
        {ScreenMode::Play,
         LevelState::Solved,
         0,
         {{7, 200, 35}, {0, 252, 75}, {1, 252, 50}, {2, 252, 10}}},
        {ScreenMode::Play, LevelState::Solved, 1, {{8, 252, 67}, {2, 252, 10}}},
        {ScreenMode::Play, LevelState::Open, -1, {{8, 252, 67}, {2, 252, 10}}},
    };
    for (const Case& c : cases) {
        freshBoard();
        game.screenMode = c.mode;
        game.currentPage = 1;
        game.currentLevel = 7;
        game.levels[1][7].state = c.state;
        // The same level number on the other page gets the opposite state, so looking up the wrong
        // page would add or drop the button of row 7.
        game.levels[0][7].state = c.state == LevelState::Solved
                                      ? LevelState::Open
                                      : LevelState::Solved; // the other page's record
        game.result = static_cast<LevelResult>(c.result);
        drawPlayButtons();
        std::vector<std::tuple<int, int, int>> buttons;
        for (const RecordedBlit& blit : blitsOf(SheetId::ButtonSheet)) {
            // The buttons are 21 pixels apart in their sheet, so the source y gives the row. The
            // comparison below also fixes the drawing order.
            buttons.push_back({blit.sy / 21, blit.dx, blit.dy});
        }
        EXPECT_EQ(buttons, c.buttons);
    }
}

TEST(PlayScreenBanner, TheVerdictFadesInAndAPendingResultClearsIt) {
    const std::tuple<int, int, int, int> banners[] = {{1, 129, 176, 35}, {-1, 160, 107, 70}};
    for (auto [result, sy, w, x] : banners) {
        freshBoard();
        game.result = static_cast<LevelResult>(result);
        std::vector<int> alphas;
        // The alpha grows by 8 per step: 8 after the first, 248 after the 31st, and 255 after the
        // 32nd, where 256 is cut off. The 33rd step shows that it stays there instead of wrapping
        // round.
        for (int i = 0; i < 33; i++) {
            recordBlits();
            animatePlayScreen();
            drawResultBanner();
            ASSERT_EQ(recording.blits.size(), 1u);
            EXPECT_EQ(std::make_tuple(recording.blits[0].sy, recording.blits[0].w,
                                      destinationOf(recording.blits[0])),
                      std::make_tuple(sy, w, Spot(x, 177)));
            alphas.push_back(recording.blits[0].alpha);
            EXPECT_TRUE(everySheetOpaque());
        }
        EXPECT_EQ(alphas[0], 8);
        EXPECT_EQ(alphas[30], 248);
        EXPECT_EQ(alphas[31], 255);
        EXPECT_EQ(alphas[32], 255);

        recordBlits();
        // There is no fading out: a single step with a pending result clears the alpha, so the
        // next verdict fades in from the beginning.
        game.result = LevelResult::Pending;
        animatePlayScreen();
        drawResultBanner();
        EXPECT_TRUE(recording.blits.empty());
        EXPECT_EQ(game.bannerAlpha, 0);
    }
}

TEST(PlayScreen, EveryStepLeavesEverySheetOpaque) {
    freshBoard();
    setPath({{1, 1}, {2, 1}, {2, 2}});
    game.result = LevelResult::Complete;
    // In the middle of the way out, the step to 848 makes the group, the header and the dimming
    // translucent at once, so each has an alpha that must be put back.
    game.introTimer = 840;
    game.currentLevel = 12;
    animatePlayScreen();
    animateIntro();
    void (*const steps[])() = {drawPlayBackdrop, drawGrid,        drawIntroDim,     drawDecorations,
                               drawPathOverlay,  drawPlayButtons, drawResultBanner, drawIntroLayer};
    for (auto step : steps) {
        recordBlits();
        step();
        // A step that drew nothing would pass the opacity check without proving anything. The
        // dimming step records only a darkening and no picture, so either kind counts.
        EXPECT_FALSE(recording.blits.empty() && recording.darkens.empty());
        EXPECT_TRUE(everySheetOpaque());
    }
}
