// The sprite sheets as the game decodes them, and the primitives drawing them with real blits
// onto the real 16-bit window surface (dummy video driver).
#include "app/platform.h"
#include "render/primitives.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Point = std::pair<int, int>;

// Pixel reads; the surface must be locked (a run-length encoded sheet has no pixels otherwise).
static Uint8 sheetPixel(SDL_Surface* sheet, int x, int y) {
    return ((const Uint8*)sheet->pixels)[y * sheet->pitch + x];
}

static Uint16 screenPixel(int x, int y) {
    return ((const Uint16*)game.screen->pixels)[y * game.screen->pitch / 2 + x];
}

static bool isKey(SDL_Surface* sheet, int x, int y) {
    return sheetPixel(sheet, x, y) == sheet->format->colorkey;
}

// The screen value of a sheet pixel drawn opaque.
static Uint16 drawnColour(SDL_Surface* sheet, int x, int y) {
    const SDL_Color& c = sheet->format->palette->colors[sheetPixel(sheet, x, y)];
    return (Uint16)SDL_MapRGB(game.screen->format, c.r, c.g, c.b);
}

static void fillScreen(Uint16 colour) {
    SDL_FillRect(game.screen, nullptr, colour);
}

static void lock(SDL_Surface* sheet) {
    SDL_LockSurface(sheet);
    SDL_LockSurface(game.screen);
}

static void unlock(SDL_Surface* sheet) {
    SDL_UnlockSurface(game.screen);
    SDL_UnlockSurface(sheet);
}

const Uint16 Backing = 0xf81f; // a magenta no sheet is drawn in

// Checks a region of the screen against a sheet's rectangle drawn opaque at (dx, dy) over the
// backing colour: key pixels left alone, every other pixel in its own colour.
static void expectDrawn(int sheet, int sx, int sy, int w, int h, int dx, int dy) {
    SDL_Surface* surface = game.sheets[sheet];
    lock(surface);
    int wrong = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            int px = dx + x, py = dy + y;
            if (px < 0 || py < 0 || px >= 300 || py >= 315) {
                continue;
            }
            Uint16 expected =
                isKey(surface, sx + x, sy + y) ? Backing : drawnColour(surface, sx + x, sy + y);
            wrong += screenPixel(px, py) != expected;
        }
    }
    unlock(surface);
    EXPECT_EQ(wrong, 0) << "sheet " << sheet << " at (" << sx << ", " << sy << ")";
}

// The colour at one screen point.
static Uint16 screenAt(int x, int y) {
    SDL_LockSurface(game.screen);
    Uint16 value = screenPixel(x, y);
    SDL_UnlockSurface(game.screen);
    return value;
}

TEST(Sheets, SizesAndEightBitFormat) {
    freshGameWithSheets();
    const int sizes[SheetCount][2] = {{32, 32},   {344, 22},  {256, 256}, {320, 256},
                                      {256, 350}, {256, 256}, {240, 32},  {128, 256}};
    ASSERT_NE(game.screen, nullptr);
    EXPECT_EQ(game.screen->w, 300);
    EXPECT_EQ(game.screen->h, 315);
    EXPECT_EQ(game.screen->format->BitsPerPixel, 16);
    for (int sheet = 0; sheet < SheetCount; sheet++) {
        SCOPED_TRACE(sheet);
        ASSERT_NE(game.sheets[sheet], nullptr);
        EXPECT_EQ(game.sheets[sheet]->w, sizes[sheet][0]);
        EXPECT_EQ(game.sheets[sheet]->h, sizes[sheet][1]);
        EXPECT_EQ(game.sheets[sheet]->format->BitsPerPixel, 8);
    }
}

enum Fill { Some, Solid, Blank }; // some non-key pixels, no key pixel, only key pixels

struct Picture {
    std::string name;
    int sheet, x, y, w, h;
    Fill fill;
};

// Every picture the screens cut out, where the layout puts it.
static std::vector<Picture> layout() {
    std::vector<Picture> pictures = {
        {"icon", WindowIcon, 0, 0, 32, 32, Some},
        {"light tile A", TileSheet, 161, 0, 23, 23, Solid},
        {"light tile B", TileSheet, 184, 0, 23, 23, Solid},
        {"dark tile A", TileSheet, 161, 23, 23, 23, Solid},
        {"dark tile B", TileSheet, 184, 23, 23, 23, Solid},
        {"trim top-left", TileSheet, 161, 46, 3, 3, Some},
        {"trim top-right", TileSheet, 187, 46, 3, 3, Some},
        {"trim bottom-left", TileSheet, 161, 72, 3, 3, Some},
        {"trim bottom-right", TileSheet, 187, 72, 3, 3, Some},
        {"trim top", TileSheet, 164, 46, 23, 3, Some},
        {"trim bottom", TileSheet, 164, 72, 23, 3, Some},
        {"trim left", TileSheet, 161, 49, 3, 23, Some},
        {"trim right", TileSheet, 187, 49, 3, 23, Some},
        {"trim hole", TileSheet, 164, 49, 23, 23, Blank},
        {"explosion 4", TileSheet, 92, 208, 23, 23, Blank},
        {"top bar", UiSheet, 150, 0, 106, 67, Some},
        {"button tray", UiSheet, 0, 42, 57, 45, Some},
        {"level Open", UiSheet, 96, 32, 20, 10, Some},
        {"level Solved", UiSheet, 96, 42, 20, 10, Some},
        {"level Vacant", UiSheet, 96, 52, 20, 10, Some},
        {"level Locked", UiSheet, 96, 62, 20, 10, Some},
        {"arrow left", UiSheet, 96, 72, 10, 10, Some},
        {"arrow right", UiSheet, 106, 72, 10, 10, Some},
        {"arrow up", UiSheet, 96, 82, 10, 10, Some},
        {"arrow down", UiSheet, 106, 82, 10, 10, Some},
        {"Complete banner", UiSheet, 0, 129, 176, 31, Some},
        {"Failed banner", UiSheet, 0, 160, 107, 31, Some},
        {"Ready banner", UiSheet, 0, 191, 84, 26, Some},
        {"Level banner", UiSheet, 0, 217, 88, 32, Some},
        {"Or plate", UiSheet, 114, 209, 142, 47, Some},
        {"panel body", PanelSheet, 0, 0, 225, 147, Some},
        {"game tab active", PanelSheet, 0, 147, 45, 18, Some},
        {"game tab inactive", PanelSheet, 45, 147, 45, 16, Some},
        {"custom tab active", PanelSheet, 0, 169, 45, 18, Some},
        {"custom tab inactive", PanelSheet, 45, 169, 45, 16, Some},
        {"close button", PanelSheet, 0, 191, 15, 18, Some},
        {"code box", PanelSheet, 90, 148, 102, 53, Some},
        {"backdrop tile", BackdropSheet, 0, 89, 32, 32, Solid},
        {"black block", BackdropSheet, 156, 250, 100, 100, Solid},
    };
    for (int side = 0; side < 8; side++) {
        pictures.push_back(
            {"path piece " + std::to_string(side), TileSheet, 207, 27 * side, 27, 27, Some});
    }
    for (int column = 0; column < 7; column++) {
        for (int row = 0; row <= 8; row++) {
            pictures.push_back({"animal " + std::to_string(column) + " row " + std::to_string(row),
                                TileSheet, 23 * column, 23 * row, 23, 23, Some});
        }
    }
    for (int column = 11; column <= 12; column++) {
        for (int row = 0; row <= 8; row++) {
            pictures.push_back({"pal " + std::to_string(column) + " row " + std::to_string(row),
                                TileSheet, 23 * column, 23 * row, 23, 23, row < 8 ? Some : Blank});
        }
    }
    for (int frame = 0; frame < 4; frame++) {
        pictures.push_back(
            {"explosion " + std::to_string(frame), TileSheet, 23 * frame, 208, 23, 23, Some});
    }
    for (int row = 0; row < 12; row++) {
        int h = row < 9 ? 21 : 11;
        for (int highlighted = 0; highlighted <= 1; highlighted++) {
            pictures.push_back({"button " + std::to_string(row) + "/" + std::to_string(highlighted),
                                ButtonSheet, 45 * highlighted, 21 * row, 45, h, Some});
        }
        if (row >= 9) {
            pictures.push_back({"below button " + std::to_string(row), ButtonSheet, 0,
                                21 * row + 11, 90, 10, Blank});
        }
    }
    for (int digit = 0; digit < 10; digit++) {
        pictures.push_back(
            {"big digit " + std::to_string(digit), BigDigitSheet, 24 * digit, 0, 24, 32, Some});
    }
    for (int cell = 0; cell < 43; cell++) {
        for (int row = 0; row <= 1; row++) {
            pictures.push_back(
                {std::string("glyph ") + (char)('0' + cell) + "/" + std::to_string(row), FontSheet,
                 8 * cell, 11 * row, 8, 11, Some});
        }
    }
    return pictures;
}

TEST(Sheets, EveryPictureLiesInsideItsSheetAndHoldsItsPixels) {
    freshGameWithSheets();
    for (const Picture& picture : layout()) {
        SCOPED_TRACE(picture.name);
        SDL_Surface* sheet = game.sheets[picture.sheet];
        ASSERT_LE(picture.x + picture.w, sheet->w);
        ASSERT_LE(picture.y + picture.h, sheet->h);
        int keyed = 0;
        lock(sheet);
        for (int y = picture.y; y < picture.y + picture.h; y++) {
            for (int x = picture.x; x < picture.x + picture.w; x++) {
                keyed += isKey(sheet, x, y);
            }
        }
        unlock(sheet);
        int all = picture.w * picture.h;
        if (picture.fill == Some) {
            EXPECT_LT(keyed, all);
        } else {
            EXPECT_EQ(keyed, picture.fill == Solid ? 0 : all);
        }
    }
}

TEST(Sheets, GreenIsTheKeyOfEverySheetAndNeverReachesTheScreen) {
    freshGameWithSheets();
    for (int sheet = 0; sheet < SheetCount; sheet++) {
        SCOPED_TRACE(sheet);
        SDL_Surface* surface = game.sheets[sheet];
        ASSERT_TRUE(surface->flags & SDL_SRCCOLORKEY);
        EXPECT_EQ(surface->format->colorkey, SDL_MapRGB(surface->format, 0, 255, 0));
        const SDL_Color& key = surface->format->palette->colors[surface->format->colorkey];
        EXPECT_EQ(std::vector<int>({key.r, key.g, key.b}), std::vector<int>({0, 255, 0}));

        // Opaque, the whole sheet in two blits (the second shows what the first clipped off);
        // translucent, the keyed pixels stay untouched as well.
        int w = surface->w, h = surface->h;
        const int corners[2][2] = {{0, 0}, {std::min(0, 300 - w), std::min(0, 315 - h)}};
        for (const auto& corner : corners) {
            fillScreen(Backing);
            ASSERT_EQ(blitSheet(sheet, 0, 0, w, h, corner[0], corner[1]), 0);
            expectDrawn(sheet, 0, 0, w, h, corner[0], corner[1]);
        }
        fillScreen(Backing);
        setSheetAlpha(sheet, 100);
        ASSERT_EQ(blitSheet(sheet, 0, 0, w, h, 0, 0), 0);
        setSheetAlpha(sheet, 255);
        int leaked = 0;
        lock(surface);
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
    const Case cases[] = {{0, 31, 63}, {64, 23, 47}, {128, 15, 31}, {192, 7, 15}, {255, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        fillScreen(0xffff);
        setSheetAlpha(BackdropSheet, c.alpha);
        EXPECT_EQ(blitSheet(BackdropSheet, 156, 250, 100, 100, 10, 10), 0);
        Uint16 pixel = screenAt(50, 50);
        EXPECT_NEAR(pixel >> 11, c.red, 1);
        EXPECT_NEAR((pixel >> 5) & 63, c.green, 1);
    }
    // Back at 255 the keyed 8-bit sheet must still blit, fully opaque.
    setSheetAlpha(BackdropSheet, 128);
    setSheetAlpha(BackdropSheet, 255);
    fillScreen(0xffff);
    EXPECT_EQ(blitSheet(BackdropSheet, 156, 250, 100, 100, 10, 10), 0);
    EXPECT_EQ(screenAt(50, 50), 0);
}

TEST(Sheets, PicturesAtTheBorderAreClippedAndOutsideDrawNothing) {
    freshGameWithSheets();
    fillScreen(Backing);
    EXPECT_EQ(blitSheet(BackdropSheet, 0, 89, 32, 32, -20, 300), 0);
    expectDrawn(BackdropSheet, 0, 89, 32, 32, -20, 300);
    fillScreen(Backing);
    EXPECT_EQ(blitSheet(BackdropSheet, 0, 89, 32, 32, 300, 40), 0);
    EXPECT_EQ(blitSheet(BackdropSheet, 0, 89, 32, 32, -32, 40), 0);
    int changed = 0;
    SDL_LockSurface(game.screen);
    for (int y = 0; y < 315; y++) {
        for (int x = 0; x < 300; x++) {
            changed += screenPixel(x, y) != Backing;
        }
    }
    SDL_UnlockSurface(game.screen);
    EXPECT_EQ(changed, 0);
}

static int lastButtonColumn = -1;
static int lastButtonResult = -1;
static int (*realBlit)(int, int, int, int, int, int, int) = nullptr;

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
    const std::pair<Point, bool> cases[] = {
        {{100, 110}, false}, {{101, 110}, true}, {{145, 110}, false}, {{144, 110}, true},
        {{120, 100}, false}, {{120, 101}, true}, {{120, 121}, false}, {{120, 120}, true},
        {{101, 101}, true},  {{144, 120}, true}, {{0, 0}, false},
    };
    for (const auto& [mouse, highlighted] : cases) {
        SCOPED_TRACE(testing::Message() << mouse.first << ", " << mouse.second);
        game.mouseX = mouse.first;
        game.mouseY = mouse.second;
        fillScreen(Backing);
        drawButton(4, 100, 100);
        EXPECT_EQ(lastButtonResult, 0);
        EXPECT_EQ(lastButtonColumn, highlighted ? 45 : 0);
        expectDrawn(ButtonSheet, highlighted ? 45 : 0, 84, 45, 21, 100, 100);
    }
}

TEST(Primitives, SmallDigitsComeFromTheFontRowsWithTheSameShapes) {
    freshGameWithSheets();
    SDL_Surface* font = game.sheets[FontSheet];
    for (int digit = 0; digit <= 10; digit++) {
        SCOPED_TRACE(digit);
        for (int row = 0; row <= 1; row++) {
            fillScreen(Backing);
            drawSmallDigit(60, 70, digit, row);
            expectDrawn(FontSheet, 8 * digit, 11 * row, 8, 11, 60, 70);
        }
        int shapeDiffers = 0, colourDiffers = 0;
        lock(font);
        for (int y = 0; y < 11; y++) {
            for (int x = 8 * digit; x < 8 * digit + 8; x++) {
                shapeDiffers += isKey(font, x, y) != isKey(font, x, y + 11);
                colourDiffers += sheetPixel(font, x, y) != sheetPixel(font, x, y + 11);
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
        drawBigDigit(200 - 20 * digit, 250, digit);
        expectDrawn(BigDigitSheet, 24 * digit, 0, 24, 32, 200 - 20 * digit, 250);
    }
    clearScreen();
    EXPECT_EQ(screenAt(0, 0), 0);
    EXPECT_EQ(screenAt(299, 314), 0);
}
