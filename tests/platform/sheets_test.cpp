// The sprite sheets as the game decodes them, and the primitives drawing them with real blits
// onto the real 16-bit window surface (dummy video driver).
#include "app/platform.h"
#include "input/screen_rects.h"
#include "platform/sdl/platform_sdl.h"
#include "render/primitives.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Spot = std::pair<int, int>;

// Pixel reads; the surface must be locked (a run-length encoded sheet has no pixels otherwise).
static Uint8 sheetPixel(SDL_Surface* sheet, int x, int y) {
    // The sheets hold one byte a pixel, so the pitch counts pixels as well, and what comes back is
    // a palette index, not a colour.
    return ((const Uint8*)sheet->pixels)[y * sheet->pitch + x];
}

// The pitch is in bytes and the screen's pixels take two, so the row offset is halved: with a
// pitch of 600, row 2 starts at pixel 2 * 600 / 2 = 600. Nothing is checked against the borders
// here; callers keep x in 0-299 and y in 0-314.
static Uint16 screenPixel(int x, int y) {
    return ((const Uint16*)sdl.screen->pixels)[y * sdl.screen->pitch / 2 + x];
}

// Compares palette indices, not colours: a second palette entry of the same green would not count
// as key.
static bool isKey(SDL_Surface* sheet, int x, int y) {
    return sheetPixel(sheet, x, y) == sheet->format->colorkey;
}

// The screen value of a sheet pixel drawn opaque.
static Uint16 drawnColour(SDL_Surface* sheet, int x, int y) {
    // The index goes through the sheet's palette and then into the screen's own format, so the
    // expected value follows whatever 16-bit layout the screen has.
    const SDL_Color& c = sheet->format->palette->colors[sheetPixel(sheet, x, y)];
    return (Uint16)SDL_MapRGB(sdl.screen->format, c.r, c.g, c.b);
}

static void fillScreen(Uint16 colour) {
    SDL_FillRect(sdl.screen, nullptr, colour);
}

// Needed before sheetPixel or screenPixel is called. SDL refuses to blit a locked surface, so each
// test draws first, locks to read, and unlocks before it draws again.
static void lock(SDL_Surface* sheet) {
    SDL_LockSurface(sheet);
    SDL_LockSurface(sdl.screen);
}

// Releases the two in the reverse order of lock(), and must come before the next blit from this
// sheet or onto the screen.
static void unlock(SDL_Surface* sheet) {
    SDL_UnlockSurface(sdl.screen);
    SDL_UnlockSurface(sheet);
}

// Tests fill the screen with this before drawing, so a pixel still holding it counts as untouched.
// A sheet colour that mapped to the same value would make a drawn pixel look like a skipped one.
const Uint16 Backing = 0xf81f; // a magenta no sheet is drawn in

// Checks a region of the screen against a sheet's rectangle drawn opaque at (dx, dy) over the
// backing colour: key pixels left alone, every other pixel in its own colour.
static void expectDrawn(SheetId sheet, int sx, int sy, int w, int h, int dx, int dy) {
    SDL_Surface* surface = sdl.sheets[sheetIndex(sheet)];
    lock(surface);
    // Mismatches are counted and reported once, so a misplaced picture gives one failure and not
    // one for each of its pixels.
    int wrong = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            int px = dx + x, py = dy + y;
            // The part that falls off the 300 x 315 screen has no pixel to compare. For a picture
            // drawn at x -20, its columns 0-19 are skipped and column 20 is compared with screen
            // column 0.
            if (px < 0 || py < 0 || px >= 300 || py >= 315) {
                continue;
            }
            Uint16 expected =
                isKey(surface, sx + x, sy + y) ? Backing : drawnColour(surface, sx + x, sy + y);
            wrong += screenPixel(px, py) != expected;
        }
    }
    unlock(surface);
    EXPECT_EQ(wrong, 0) << "sheet " << sheetIndex(sheet) << " at (" << sx << ", " << sy << ")";
}

// The colour at one screen point.
static Uint16 screenAt(int x, int y) {
    // Takes and releases its own lock, so it can stand between two blits, unlike a bare
    // screenPixel.
    SDL_LockSurface(sdl.screen);
    Uint16 value = screenPixel(x, y);
    SDL_UnlockSurface(sdl.screen);
    return value;
}

TEST(Sheets, SizesAndEightBitFormat) {
    freshGameWithSheets();
    // Width and height in the order of the sheet indices; a sheet added or moved in SheetId needs
    // its row here in the same place.
    const int sizes[SheetCount][2] = {{32, 32},   {344, 22},  {256, 256}, {320, 256},
                                      {256, 350}, {256, 256}, {240, 32},  {128, 256}};
    // Fatal, as the lines below read through the pointer; the same holds for each sheet in the
    // loop.
    ASSERT_NE(sdl.screen, nullptr);
    EXPECT_EQ(sdl.screen->w, 300);
    EXPECT_EQ(sdl.screen->h, 315);
    EXPECT_EQ(sdl.screen->format->BitsPerPixel, 16);
    for (int sheet = 0; sheet < SheetCount; sheet++) {
        SCOPED_TRACE(sheet);
        ASSERT_NE(sdl.sheets[sheet], nullptr);
        EXPECT_EQ(sdl.sheets[sheet]->w, sizes[sheet][0]);
        EXPECT_EQ(sdl.sheets[sheet]->h, sizes[sheet][1]);
        // sheetPixel steps one byte a pixel and drawnColour looks up a palette, so the other tests
        // depend on this depth.
        EXPECT_EQ(sdl.sheets[sheet]->format->BitsPerPixel, 8);
    }
}

enum class Fill { Some, Solid, Blank }; // some non-key pixels, no key pixel, only key pixels

struct NamedPicture {
    std::string name;
    Picture picture;
    Fill fill;
};

// Appends `count` neighbouring pictures that share one expectation, numbered from 0 whatever the
// pointer's offset: "glyph" with 43 gives "glyph 0" to "glyph 42", and TileExplosion + 4 gives
// "explosion blank 0".
static void addRow(std::vector<NamedPicture>& list, const std::string& name,
                   const Picture* pictures, int count, Fill fill) {
    for (int i = 0; i < count; i++) {
        list.push_back({name + " " + std::to_string(i), pictures[i], fill});
    }
}

// Every picture the screens cut out, as the generated table names it, with what it must hold.
static std::vector<NamedPicture> layout() {
    std::vector<NamedPicture> pictures = {
        {"icon", Icon, Fill::Some},
        {"trim top-left", TileTrimTl, Fill::Some},
        {"trim top-right", TileTrimTr, Fill::Some},
        {"trim bottom-left", TileTrimBl, Fill::Some},
        {"trim bottom-right", TileTrimBr, Fill::Some},
        {"trim top", TileTrimTop, Fill::Some},
        {"trim bottom", TileTrimBottom, Fill::Some},
        {"trim left", TileTrimLeft, Fill::Some},
        {"trim right", TileTrimRight, Fill::Some},
        {"trim hole", TileTrimInside, Fill::Blank},
        {"top bar left", UiBarLeft, Fill::Some},
        {"top bar middle", UiBarMiddle, Fill::Some},
        {"top bar right", UiBarRight, Fill::Some},
        {"button tray", UiTray, Fill::Some},
        {"arrow left", UiArrowLeft, Fill::Some},
        {"arrow right", UiArrowRight, Fill::Some},
        {"arrow up", UiArrowUp, Fill::Some},
        {"arrow down", UiArrowDown, Fill::Some},
        {"code to level", UiCodeToLevel, Fill::Some},
        {"level to code", UiLevelToCode, Fill::Some},
        {"Complete banner", UiComplete, Fill::Some},
        {"Failed banner", UiFailed, Fill::Some},
        {"Ready banner", UiReady, Fill::Some},
        {"Level banner", UiLevel, Fill::Some},
        {"Or plate", UiOrPlate, Fill::Some},
        {"panel body", PanelBody, Fill::Some},
        {"game tab active", PanelGameTab, Fill::Some},
        {"game tab inactive", PanelGameTabOff, Fill::Some},
        {"custom tab active", PanelCustomTab, Fill::Some},
        {"custom tab inactive", PanelCustomTabOff, Fill::Some},
        {"close button", PanelClose, Fill::Some},
        {"code box", PanelCodeBox, Fill::Some},
        {"logo", BackdropLogo, Fill::Some},
        {"backdrop tile", BackdropTile, Fill::Solid},
        {"pal off", BackdropPalOff, Fill::Some},
        {"pal on", BackdropPalOn, Fill::Some},
        {"puzzle", BackdropPuzzle, Fill::Some},
        {"puzzle highlighted", BackdropPuzzleHi, Fill::Some},
        {"design", BackdropDesign, Fill::Some},
        {"design highlighted", BackdropDesignHi, Fill::Some},
        {"black block", BackdropBlack, Fill::Solid},
    };
    addRow(pictures, "light tile", TileBackground, 2, Fill::Solid);
    addRow(pictures, "dark tile", TileFrame, 2, Fill::Solid);
    addRow(pictures, "path edge", TilePathEdge, 4, Fill::Some);
    addRow(pictures, "path shadow", TilePathShadow, 4, Fill::Some);
    addRow(pictures, "explosion", TileExplosion, 4, Fill::Some);
    // The entry after the four explosion pictures is in the table too but holds only key pixels,
    // so it is listed apart with its own expectation. The ninth picture of each pal block is
    // handled the same way.
    addRow(pictures, "explosion blank", TileExplosion + 4, 1, Fill::Blank);
    addRow(pictures, "level button", UiLevelButton, 4, Fill::Some);
    addRow(pictures, "big digit", BigDigit, 10, Fill::Some);
    addRow(pictures, "glyph", FontGlyph, 43, Fill::Some);
    addRow(pictures, "glyph highlighted", FontGlyphHi, 43, Fill::Some);
    addRow(pictures, "button", ButtonNormal, 12, Fill::Some);
    addRow(pictures, "button highlighted", ButtonHighlighted, 12, Fill::Some);
    for (int animal = 0; animal < 7; animal++) {
        addRow(pictures, "animal " + std::to_string(animal), TileAnimal[animal], 9, Fill::Some);
    }
    for (int block = 0; block < 2; block++) {
        addRow(pictures, "pal block " + std::to_string(block), TilePalBlock[block], 8, Fill::Some);
        addRow(pictures, "pal block blank " + std::to_string(block), TilePalBlock[block] + 8, 1,
               Fill::Blank);
    }
    // The small buttons fill only the top of their 21-pixel row; the rest stays key.
    for (int row = static_cast<int>(ButtonId::ButtonCutSmall);
         row <= static_cast<int>(ButtonId::ButtonClearSmall); row++) {
        // The strip starts just under the button and reaches to the end of its row, from x 0
        // across two button widths. A button 15 pixels high in a row of 21 would leave 21 - 15 = 6
        // rows to check.
        const Rect& r = ButtonNormal[row].rect;
        pictures.push_back({"below button " + std::to_string(row),
                            {SheetId::ButtonSheet, {0, r.y + r.h, 2 * r.w, ButtonHeight - r.h}},
                            Fill::Blank});
    }
    return pictures;
}

TEST(Sheets, EveryPictureLiesInsideItsSheetAndHoldsItsPixels) {
    freshGameWithSheets();
    for (const NamedPicture& named : layout()) {
        SCOPED_TRACE(named.name);
        const Rect& r = named.picture.rect;
        SDL_Surface* sheet = sdl.sheets[sheetIndex(named.picture.sheet)];
        // Fatal, because the loops below would otherwise read pixels beyond the sheet's right or
        // bottom edge.
        ASSERT_LE(r.x + r.w, sheet->w);
        ASSERT_LE(r.y + r.h, sheet->h);
        int keyed = 0;
        lock(sheet);
        for (int y = r.y; y < r.y + r.h; y++) {
            for (int x = r.x; x < r.x + r.w; x++) {
                keyed += isKey(sheet, x, y);
            }
        }
        unlock(sheet);
        int all = r.w * r.h;
        // For a picture of 20 x 10, `all` is 200: Some passes with up to 199 key pixels, Solid
        // needs exactly 0 and Blank exactly 200. Some therefore also accepts a picture with no key
        // pixel at all.
        if (named.fill == Fill::Some) {
            EXPECT_LT(keyed, all);
        } else {
            EXPECT_EQ(keyed, named.fill == Fill::Solid ? 0 : all);
        }
    }
}

TEST(Sheets, GreenIsTheKeyOfEverySheetAndNeverReachesTheScreen) {
    freshGameWithSheets();
    for (int sheet = 0; sheet < SheetCount; sheet++) {
        SCOPED_TRACE(sheet);
        SDL_Surface* surface = sdl.sheets[sheet];
        ASSERT_TRUE(surface->flags & SDL_SRCCOLORKEY);
        // On a paletted surface SDL_MapRGB gives the nearest entry, which need not be green
        // itself, so the entry's own colour is checked next.
        EXPECT_EQ(surface->format->colorkey, SDL_MapRGB(surface->format, 0, 255, 0));
        const SDL_Color& key = surface->format->palette->colors[surface->format->colorkey];
        EXPECT_EQ(std::vector<int>({key.r, key.g, key.b}), std::vector<int>({0, 255, 0}));

        // Opaque, the whole sheet in two blits (the second shows what the first clipped off);
        // translucent, the keyed pixels stay untouched as well.
        int w = surface->w, h = surface->h;
        // The second corner pulls a large sheet back until its far edge meets the screen's: a
        // width of 344 gives 300 - 344 = -44, a height of 350 gives 315 - 350 = -35. A sheet that
        // fits gets 0, 0 again.
        const int corners[2][2] = {{0, 0}, {std::min(0, 300 - w), std::min(0, 315 - h)}};
        for (const auto& corner : corners) {
            fillScreen(Backing);
            ASSERT_EQ(blitSheet((SheetId)sheet, 0, 0, w, h, corner[0], corner[1]), Result::Done);
            expectDrawn((SheetId)sheet, 0, 0, w, h, corner[0], corner[1]);
        }
        fillScreen(Backing);
        // The alpha stays with the sheet until it is set again, so it is put back to Opaque
        // straight after the one translucent blit.
        setSheetAlpha((SheetId)sheet, 100);
        ASSERT_EQ(blitSheet((SheetId)sheet, 0, 0, w, h, 0, 0), Result::Done);
        setSheetAlpha((SheetId)sheet, Opaque);
        // Blended pixels have no simple expected value here, so only the key pixels are looked at:
        // each must still show the backing.
        int leaked = 0;
        lock(surface);
        // Only the part of the sheet that landed on the screen is read, as screenPixel has no
        // border check.
        for (int y = 0; y < std::min(h, 315); y++) {
            for (int x = 0; x < std::min(w, 300); x++) {
                leaked += isKey(surface, x, y) && screenPixel(x, y) != Backing;
            }
        }
        unlock(surface);
        EXPECT_EQ(leaked, 0);
    }
}

TEST(Sheets, TranslucentBlitsBlendAndTheSheetDrawsOpaqueAgainAfterwards) {
    freshGameWithSheets();
    struct Case {
        int alpha;
        int red, green; // 565 channels of black over white
    };
    // White fades by the share that alpha leaves: at 64, red is 31 * 191 / 255 = 23 and green 63 *
    // 191 / 255 = 47. The checks allow 1 either way for rounding in the blend.
    const Case cases[] = {{0, 31, 63}, {64, 23, 47}, {128, 15, 31}, {192, 7, 15}, {255, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        fillScreen(0xffff);
        setSheetAlpha(SheetId::BackdropSheet, c.alpha);
        EXPECT_EQ(drawPicture(BackdropBlack, {10, 10}), Result::Done);
        // The point must lie inside the black block drawn from (10, 10), or the white fill would
        // be read instead.
        Uint16 pixel = screenAt(50, 50);
        // Red is the top five bits and green the six in the middle.
        EXPECT_NEAR(pixel >> 11, c.red, 1);
        EXPECT_NEAR((pixel >> 5) & 63, c.green, 1);
    }
    // Back at 255 the keyed 8-bit sheet must still blit, fully opaque.
    setSheetAlpha(SheetId::BackdropSheet, 128);
    // The loop above ended at 255, so the sheet is first set to 128 to make this a real change
    // back to opaque.
    setSheetAlpha(SheetId::BackdropSheet, 255);
    fillScreen(0xffff);
    EXPECT_EQ(drawPicture(BackdropBlack, {10, 10}), Result::Done);
    EXPECT_EQ(screenAt(50, 50), 0);
}

TEST(Sheets, PicturesAtTheBorderAreClippedAndOutsideDrawNothing) {
    freshGameWithSheets();
    fillScreen(Backing);
    const Rect& tile = BackdropTile.rect;
    // Clipped at two borders at once: 20 columns are lost on the left, and only the picture's
    // first 15 rows, screen rows 300-314, are above the bottom.
    EXPECT_EQ(drawPicture(BackdropTile, {-20, 300}), Result::Done);
    expectDrawn(SheetId::BackdropSheet, tile.x, tile.y, tile.w, tile.h, -20, 300);
    fillScreen(Backing);
    // Just outside on either side: x 300 is one past the last column, and a tile 32 wide at -32
    // ends at column -1. Being clipped away entirely still counts as Done, not as a failure.
    EXPECT_EQ(drawPicture(BackdropTile, {300, 40}), Result::Done);
    EXPECT_EQ(drawPicture(BackdropTile, {-32, 40}), Result::Done);
    int changed = 0;
    SDL_LockSurface(sdl.screen);
    for (int y = 0; y < 315; y++) {
        for (int x = 0; x < 300; x++) {
            changed += screenPixel(x, y) != Backing;
        }
    }
    SDL_UnlockSurface(sdl.screen);
    EXPECT_EQ(changed, 0);
}

// The platform's blit is a plain function pointer and can carry no state of its own, so the
// watcher leaves what it saw in these file-level variables.
static int lastButtonColumn = -1;
static int lastButtonResult = -1;
static int (*realBlit)(int, int, int, int, int, int, int) = nullptr;

// Stands in for the platform's blit: it notes the source column and the result, and passes the
// call on so the pixels are really drawn. realBlit must be set before this is installed.
static int watchedBlit(int sheet, int sx, int sy, int w, int h, int dx, int dy) {
    lastButtonColumn = sx;
    lastButtonResult = realBlit(sheet, sx, sy, w, h, dx, dy);
    return lastButtonResult;
}

TEST(Primitives, TheButtonHighlightsOnlyStrictlyInside) {
    freshGameWithSheets();
    realBlit = game.platform.blit;
    game.platform.blit = watchedBlit;
    // The button at (100, 100) is 45 x 21: its edge lines x 100 and 145, y 100 and 121.
    const std::pair<Spot, bool> cases[] = {
        {{100, 110}, false}, {{101, 110}, true}, {{145, 110}, false}, {{144, 110}, true},
        {{120, 100}, false}, {{120, 101}, true}, {{120, 121}, false}, {{120, 120}, true},
        {{101, 101}, true},  {{144, 120}, true}, {{0, 0}, false},
    };
    for (const auto& [mouse, highlighted] : cases) {
        SCOPED_TRACE(testing::Message() << mouse.first << ", " << mouse.second);
        game.mouseX = mouse.first;
        game.mouseY = mouse.second;
        // Refilled for each case, so the pixels of the case before cannot pass for this one's.
        fillScreen(Backing);
        drawButton(ButtonId::ButtonLevels, 100, 100);
        const Rect& r = (highlighted ? ButtonHighlighted
                                     : ButtonNormal)[static_cast<int>(ButtonId::ButtonLevels)]
                            .rect;
        EXPECT_EQ(lastButtonResult, 0);
        // Only the last blit is remembered, so this relies on drawButton making the button's
        // picture its final one.
        EXPECT_EQ(lastButtonColumn, r.x);
        expectDrawn(SheetId::ButtonSheet, r.x, r.y, r.w, r.h, 100, 100);
    }
}

TEST(Primitives, SmallDigitsComeFromTheFontRowsWithTheSameShapes) {
    freshGameWithSheets();
    SDL_Surface* font = sdl.sheets[sheetIndex(SheetId::FontSheet)];
    // Runs to 10, not 9: the glyph after the ten digits is drawn through the same call and is held
    // to the same checks.
    for (int digit = 0; digit <= 10; digit++) {
        SCOPED_TRACE(digit);
        for (int row = 0; row <= 1; row++) {
            fillScreen(Backing);
            drawSmallDigit(60, 70, digit, row == 1);
            const Rect& r = (row == 1 ? FontGlyphHi : FontGlyph)[digit].rect;
            expectDrawn(SheetId::FontSheet, r.x, r.y, r.w, r.h, 60, 70);
        }
        // Two glyphs have the same shape when their key pixels fall in the same places. The
        // colours are compared as palette indices, and one differing pixel is enough.
        int shapeDiffers = 0, colourDiffers = 0;
        lock(font);
        const Rect& normal = FontGlyph[digit].rect;
        const Rect& white = FontGlyphHi[digit].rect;
        for (int y = 0; y < normal.h; y++) {
            for (int x = 0; x < normal.w; x++) {
                int nx = normal.x + x, ny = normal.y + y, wx = white.x + x, wy = white.y + y;
                shapeDiffers += isKey(font, nx, ny) != isKey(font, wx, wy);
                colourDiffers += sheetPixel(font, nx, ny) != sheetPixel(font, wx, wy);
            }
        }
        unlock(font);
        EXPECT_EQ(shapeDiffers, 0);
        EXPECT_GT(colourDiffers, 0);
    }
}

TEST(Primitives, BigDigitsAndTheClearedScreen) {
    freshGameWithSheets();
    for (int digit = 0; digit < 10; digit++) {
        fillScreen(Backing);
        // Each digit gets its own place, from x 200 for 0 down to x 20 for 9, so the position
        // passed in is tested along with the picture.
        drawBigDigit(200 - 20 * digit, 250, digit);
        const Rect& r = BigDigit[digit].rect;
        expectDrawn(SheetId::BigDigitSheet, r.x, r.y, r.w, r.h, 200 - 20 * digit, 250);
    }
    // The screen still holds the backing colour around the last digit, so a 0 in both opposite
    // corners comes from the clearing.
    clearScreen();
    EXPECT_EQ(screenAt(0, 0), 0);
    EXPECT_EQ(screenAt(299, 314), 0);
}
