// The game's own ways of drawing a picture (opaque ones from the screen-format copies by runs of
// pixels, translucent ones through blend tables or vector lanes) against the library's blit of
// the same picture: every sheet, opaque and at many alphas, over a screen holding every pixel
// value, with rectangles inside, over the borders of the screen and of the sheet. Opaque blits
// also give back the library's target rectangle, whole sheets cover every run, and a rectangle
// sliding along the sheet's busiest rows cuts runs at every place. Translucent pictures are
// drawn in rows of every length from 1 to 40 pixels at every place in the lanes, and with every
// palette colour over every pixel value at every alpha, each case every way this processor
// runs.
#include "app/platform.h"
#include "platform/sdl/blend_ways_sdl.h"
#include "platform/sdl/platform_sdl.h"
#include "render/sheet_rects.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<BlendWay> waysThatRun() {
    std::vector<BlendWay> ways;
    for (BlendWay way : {BlendWay::TableBlend, BlendWay::Lanes128Blend, BlendWay::Lanes256Blend}) {
        if (blendWayRuns(way)) {
            ways.push_back(way);
        }
    }
    return ways;
}

void fillWithEveryValue() {
    SDL_LockSurface(sdl.screen);
    int i = 0;
    for (int y = 0; y < sdl.screen->h; y++) {
        uint16_t* row = (uint16_t*)((uint8_t*)sdl.screen->pixels + y * sdl.screen->pitch);
        for (int x = 0; x < sdl.screen->w; x++, i++) {
            row[x] = (uint16_t)(i * 40503u); // odd: every value in 65536 places
        }
    }
    SDL_UnlockSurface(sdl.screen);
}

std::vector<uint8_t> screenPixels() {
    SDL_LockSurface(sdl.screen);
    const uint8_t* start = (const uint8_t*)sdl.screen->pixels;
    std::vector<uint8_t> copy(start, start + (size_t)sdl.screen->pitch * sdl.screen->h);
    SDL_UnlockSurface(sdl.screen);
    return copy;
}

struct Blit {
    int sx, sy, w, h, dx, dy;
};

// Draws the blit the library's way and the game's way, each way the processor runs; the
// number of bytes that differ, over all of them.
int differences(int sheet, int alpha, const Blit& b) {
    game.platform.setSheetAlpha(sheet, alpha);
    fillWithEveryValue();
    SDL_Rect source = {(Sint16)b.sx, (Sint16)b.sy, (Uint16)b.w, (Uint16)b.h};
    SDL_Rect target = {(Sint16)b.dx, (Sint16)b.dy, 0, 0};
    int libraryResult = SDL_UpperBlit(sdl.sheets[sheet], &source, sdl.screen, &target);
    std::vector<uint8_t> expected = screenPixels();
    BlendWay chosen = blendWay;
    int wrong = 0;
    for (BlendWay way : waysThatRun()) {
        blendWay = way;
        fillWithEveryValue();
        int gameResult = game.platform.blit(sheet, b.sx, b.sy, b.w, b.h, b.dx, b.dy);
        std::vector<uint8_t> got = screenPixels();
        EXPECT_EQ(gameResult, libraryResult) << "way " << static_cast<int>(way);
        for (size_t i = 0; i < got.size(); i++) {
            wrong += got[i] != expected[i];
        }
    }
    blendWay = chosen;
    game.platform.setSheetAlpha(sheet, 255);
    return wrong;
}

// Rectangles for a sheet of size w x h: the whole sheet at several places, pieces with and
// without key pixels, over every border.
std::vector<Blit> blitsFor(int w, int h) {
    return {
        {0, 0, w, h, 0, 0},       {0, 0, w, h, 44, 58},
        {0, 0, w, h, -37, -21},   {0, 0, w, h, 300 - w / 2, 315 - h / 2},
        {-5, -7, 40, 30, 10, 10}, {w - 20, h - 9, 40, 30, 100, 200},
        {3, 5, 23, 23, 299, 314}, {1, 2, 7, 3, 150, 150},
        {0, 0, 32, 32, -31, -31}, {w / 3, h / 3, w / 2, h / 2, 120, 90},
    };
}

TEST(BlitPaths, EverySheetOpaqueAndTranslucentGivesTheLibrarysPixels) {
    freshGameWithSheets();
    for (int sheet = sheetIndex(SheetId::FontSheet); sheet < SheetCount; sheet++) {
        SDL_Surface* surface = sdl.sheets[sheet];
        ASSERT_NE(surface, nullptr);
        for (int alpha : {255, 1, 7, 8, 15, 16, 64, 119, 127, 128, 129, 200, 239, 240, 254}) {
            for (const Blit& b : blitsFor(surface->w, surface->h)) {
                EXPECT_EQ(differences(sheet, alpha, b), 0)
                    << "sheet " << sheet << " alpha " << alpha << " (" << b.sx << ", " << b.sy
                    << ", " << b.w << ", " << b.h << ") at (" << b.dx << ", " << b.dy << ")";
            }
        }
    }
}

TEST(BlitPaths, ThePicturesOfAFrameGiveTheLibrarysPixels) {
    freshGameWithSheets();
    struct Case {
        int sheet;
        Blit blit;
    } cases[] = {
        {sheetIndex(SheetId::BackdropSheet), {0, 89, 32, 32, -3, 40}}, // a backdrop tile, keyless
        {sheetIndex(SheetId::UiSheet), {150, 0, 100, 67, 0, 0}},       // the top bar
        {sheetIndex(SheetId::TileSheet), {161, 0, 23, 23, 80, 120}},   // a cell background
        {sheetIndex(SheetId::TileSheet), {207, 108, 27, 27, 81, 121}}, // a path side, mostly key
        {sheetIndex(SheetId::PanelSheet), {0, 0, 225, 147, 40, 25}},   // the panel body
        {sheetIndex(SheetId::UiSheet), {96, 62, 20, 10, 47, 58}},      // a locked level button
        {sheetIndex(SheetId::FontSheet), {56, 11, 8, 11, 61, 58}},     // a white digit
        {sheetIndex(SheetId::BackdropSheet),
         {0, 322, 154, 29, 175, 280}}, // the credit strip, past the sheet
    };
    for (const Case& c : cases) {
        for (int alpha : {255, 15, 128, 239}) {
            EXPECT_EQ(differences(c.sheet, alpha, c.blit), 0)
                << "sheet " << c.sheet << " alpha " << alpha << " at (" << c.blit.sx << ", "
                << c.blit.sy << ")";
        }
    }
}

struct Drawn {
    int result;
    SDL_Rect target;
    std::vector<uint8_t> pixels;
};

// An opaque blit the library's way, from the 8-bit keyed sheet.
Drawn libraryOpaque(int sheet, const Blit& b) {
    fillWithEveryValue();
    SDL_Rect source = {(Sint16)b.sx, (Sint16)b.sy, (Uint16)b.w, (Uint16)b.h};
    Drawn drawn = {0, {(Sint16)b.dx, (Sint16)b.dy, 0, 0}, {}};
    drawn.result = SDL_UpperBlit(sdl.sheets[sheet], &source, sdl.screen, &drawn.target);
    drawn.pixels = screenPixels();
    return drawn;
}

// The same blit the game's way; it must not leave it to the library.
Drawn gameOpaque(int sheet, const Blit& b) {
    fillWithEveryValue();
    SDL_Rect source = {(Sint16)b.sx, (Sint16)b.sy, (Uint16)b.w, (Uint16)b.h};
    Drawn drawn = {-2, {(Sint16)b.dx, (Sint16)b.dy, 0, 0}, {}};
    EXPECT_TRUE(drawnFromOpaqueCopy(sheet, &source, &drawn.target, &drawn.result));
    drawn.pixels = screenPixels();
    return drawn;
}

void expectLibrarysOpaqueBlit(int sheet, const Blit& b) {
    Drawn expected = libraryOpaque(sheet, b);
    Drawn got = gameOpaque(sheet, b);
    size_t wrong = 0;
    for (size_t i = 0; i < got.pixels.size(); i++) {
        wrong += got.pixels[i] != expected.pixels[i];
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(got.result, expected.result);
    EXPECT_EQ(got.target.x, expected.target.x);
    EXPECT_EQ(got.target.y, expected.target.y);
    EXPECT_EQ(got.target.w, expected.target.w);
    EXPECT_EQ(got.target.h, expected.target.h);
}

std::string describe(int sheet, const Blit& b) {
    return "sheet " + std::to_string(sheet) + " (" + std::to_string(b.sx) + ", " +
           std::to_string(b.sy) + ", " + std::to_string(b.w) + ", " + std::to_string(b.h) +
           ") at (" + std::to_string(b.dx) + ", " + std::to_string(b.dy) + ")";
}

// Cut rectangles for a sheet of size w x h: before, past and over each border of the sheet
// and of the screen, empty, one pixel, and wider than the sheet.
std::vector<Blit> cutBlitsFor(int w, int h) {
    return {
        {0, 0, w, h, -40, -50},
        {0, 0, w, h, -w, 0},
        {0, 0, w, h, 0, -h},
        {0, 0, w, h, -w + 1, -h + 1},
        {0, 0, w, h, 300, 0},
        {0, 0, w, h, 0, 315},
        {0, 0, w, h, 299, 314},
        {0, 0, w, h, 250, 290},
        {-5, -7, 40, 30, -3, -4},
        {-w - 3, 0, w, h, 10, 10},
        {0, -h, w, h, 10, 10},
        {-10, -10, 5, 5, 20, 20},
        {w, h, 5, 5, 20, 20},
        {w - 1, h - 1, 5, 5, 20, 20},
        {0, 0, 0, h, 10, 10},
        {0, 0, w, 0, 10, 10},
        {1, 1, 1, h - 2, 0, 0},
        {0, h / 2, w, 1, 7, 300},
        {-3, 4, w + 10, 7, 295, -2},
        {0, 0, 1000, 1000, -3, -3},
        {-5, 0, 20, 20, 32767, 10},
        {0, 0, w, h, -32768, -32768},
        {w / 2, 0, 65535, 65535, 0, 0},
    };
}

// Key pixels in a rectangle that lies inside its sheet.
int keyPixels(int sheet, const Blit& b) {
    SDL_Surface* surface = sdl.sheets[sheet];
    SDL_LockSurface(surface);
    const Uint8 key = (Uint8)surface->format->colorkey;
    int keys = 0;
    for (int y = b.sy; y < b.sy + b.h; y++) {
        for (int x = b.sx; x < b.sx + b.w; x++) {
            keys += ((const Uint8*)surface->pixels)[y * surface->pitch + x] == key;
        }
    }
    SDL_UnlockSurface(surface);
    return keys;
}

// The top of the band of eight rows with the most runs, where a rectangle cuts most of them.
int busiestBand(int sheet) {
    SDL_Surface* surface = sdl.sheets[sheet];
    SDL_LockSurface(surface);
    const Uint8 key = (Uint8)surface->format->colorkey;
    std::vector<int> runs((size_t)surface->h, 0);
    for (int y = 0; y < surface->h; y++) {
        const Uint8* row = (const Uint8*)surface->pixels + y * surface->pitch;
        for (int x = 0; x < surface->w; x++) {
            runs[(size_t)y] += row[x] != key && (x == 0 || row[x - 1] == key);
        }
    }
    SDL_UnlockSurface(surface);
    int best = 0, bestRuns = -1;
    for (int top = 0; top + 8 <= surface->h; top++) {
        int sum = 0;
        for (int y = top; y < top + 8; y++) {
            sum += runs[(size_t)y];
        }
        if (sum > bestRuns) {
            best = top;
            bestRuns = sum;
        }
    }
    return best;
}

TEST(BlitPaths, OpaqueBlitsGiveTheLibrarysPixelsResultAndTarget) {
    freshGameWithSheets();
    for (int sheet = sheetIndex(SheetId::FontSheet); sheet < SheetCount; sheet++) {
        SDL_Surface* surface = sdl.sheets[sheet];
        ASSERT_NE(surface, nullptr);
        int w = surface->w, h = surface->h;
        std::vector<Blit> blits = cutBlitsFor(w, h);
        for (int y = 0; y < h; y += 315) {
            for (int x = 0; x < w; x += 300) {
                blits.push_back({0, 0, w, h, -x, -y}); // every pixel of the sheet once
            }
        }
        int band = busiestBand(sheet);
        for (int x = -9; x < w; x++) {
            blits.push_back({x, band, 9, 8, (x * 7) % 290, 100});
        }
        for (const Blit& b : blits) {
            SCOPED_TRACE(describe(sheet, b));
            expectLibrarysOpaqueBlit(sheet, b);
        }
        // The cuts again inside a clip rectangle of the screen's, which moves every border.
        SDL_Rect clip = {20, 30, 200, 150};
        SDL_SetClipRect(sdl.screen, &clip);
        for (const Blit& b : cutBlitsFor(w, h)) {
            SCOPED_TRACE("clipped " + describe(sheet, b));
            expectLibrarysOpaqueBlit(sheet, b);
        }
        SDL_SetClipRect(sdl.screen, nullptr);
    }
    // Pictures of a frame, their rectangles checked to hold no key pixel, many (more than one in
    // sixteen) or mostly key pixels, as said.
    enum class Keys { NoKeys, ManyKeys, MostlyKeys };
    struct Case {
        int sheet;
        Blit blit;
        Keys keys;
    } cases[] = {
        {sheetIndex(SheetId::BackdropSheet),
         {0, 89, 32, 32, -3, 40},
         Keys::NoKeys},                                                        // a backdrop tile
        {sheetIndex(SheetId::UiSheet), {150, 0, 100, 67, 0, 0}, Keys::NoKeys}, // the top bar
        {sheetIndex(SheetId::TileSheet),
         {161, 0, 23, 23, 80, 120},
         Keys::NoKeys}, // a cell background
        {sheetIndex(SheetId::TileSheet),
         {207, 108, 27, 27, 81, 121},
         Keys::MostlyKeys},                                                        // a path side
        {sheetIndex(SheetId::FontSheet), {56, 11, 8, 11, 61, 58}, Keys::ManyKeys}, // a white digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.sheet, c.blit));
        int keys = keyPixels(c.sheet, c.blit);
        int area = c.blit.w * c.blit.h;
        if (c.keys == Keys::NoKeys) {
            EXPECT_EQ(keys, 0);
        } else {
            EXPECT_GT(keys * (c.keys == Keys::ManyKeys ? 16 : 2), area);
        }
        expectLibrarysOpaqueBlit(c.sheet, c.blit);
    }
}

// What lets the clear be left out: a rectangle an opaque blit draws every pixel of.
TEST(BlitPaths, ARectangleIsOpaqueWhenInsideItsSheetWithoutAKeyPixel) {
    freshGameWithSheets();
    const Rect& tile = BackdropTile.rect;
    EXPECT_TRUE(sheetRectOpaque(sheetIndex(BackdropTile.sheet), tile.x, tile.y, tile.w, tile.h));
    uint32_t seed = 12345;
    auto below = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 8) % (uint32_t)n);
    };
    int opaque = 0, keyed = 0;
    for (int sheet = sheetIndex(SheetId::FontSheet); sheet < SheetCount; sheet++) {
        SDL_Surface* surface = sdl.sheets[sheet];
        ASSERT_NE(surface, nullptr);
        for (int i = 0; i < 400; i++) {
            Blit b = {below(surface->w + 8) - 4,
                      below(surface->h + 8) - 4,
                      1 + below(i % 2 ? 4 : 40),
                      1 + below(i % 2 ? 4 : 40),
                      0,
                      0};
            bool inside =
                b.sx >= 0 && b.sy >= 0 && b.sx + b.w <= surface->w && b.sy + b.h <= surface->h;
            bool expected = inside && keyPixels(sheet, b) == 0;
            EXPECT_EQ(sheetRectOpaque(sheet, b.sx, b.sy, b.w, b.h), expected) << describe(sheet, b);
            (expected ? opaque : keyed)++;
        }
    }
    EXPECT_GT(opaque, 300);
    EXPECT_GT(keyed, 300);
}

// A row of one picture side by side, drawn at once from its copy laid along its rows, against
// the library's blits of it one by one: keyless rectangles of every sheet at random places in
// and around the screen, with and without a clip rectangle. Anything else is left alone.
TEST(BlitPaths, ARowOfOnePictureGivesTheLibrarysPixelsOrIsLeftToBlits) {
    freshGameWithSheets();
    uint32_t seed = 777;
    auto below = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 8) % (uint32_t)n);
    };
    auto across = [](int sheet, const Blit& b, int n, bool library) {
        fillWithEveryValue();
        if (library) {
            for (int k = 0; k < n; k++) {
                SDL_Rect source = {(Sint16)b.sx, (Sint16)b.sy, (Uint16)b.w, (Uint16)b.h};
                SDL_Rect target = {(Sint16)(b.dx + k * b.w), (Sint16)b.dy, 0, 0};
                EXPECT_EQ(SDL_UpperBlit(sdl.sheets[sheet], &source, sdl.screen, &target), 0);
            }
        } else {
            EXPECT_FALSE(drawnAcrossFromOpaqueCopy(sheet, b.sx, b.sy, b.w, b.h, b.dx, b.dy, n));
        }
        return screenPixels();
    };
    fillWithEveryValue();
    const std::vector<uint8_t> untouched = screenPixels();
    int drawn = 0, left = 0;
    const SDL_Rect clip = {20, 30, 200, 150};
    for (const SDL_Rect* clipped : {(const SDL_Rect*)nullptr, &clip}) {
        SDL_SetClipRect(sdl.screen, clipped);
        for (int sheet = sheetIndex(SheetId::FontSheet); sheet < SheetCount; sheet++) {
            SDL_Surface* surface = sdl.sheets[sheet];
            for (int i = 0; i < 300; i++) {
                const Rect& tile = BackdropTile.rect;
                Blit b = i == 0 && sheet == sheetIndex(SheetId::BackdropSheet)
                             ? Blit{tile.x, tile.y, tile.w, tile.h, -31, -5}
                             : Blit{below(surface->w + 4) - 2, below(surface->h + 4) - 2,
                                    1 + below(i % 2 ? 6 : 48), 1 + below(i % 2 ? 6 : 48),
                                    below(500) - 150,          below(500) - 150};
                int n = 1 + below(14);
                SCOPED_TRACE(describe(sheet, b) + " x" + std::to_string(n));
                if (!sheetRectOpaque(sheet, b.sx, b.sy, b.w, b.h)) {
                    EXPECT_EQ(across(sheet, b, n, false), untouched);
                    left++;
                    continue;
                }
                std::vector<uint8_t> expected = across(sheet, b, n, true);
                fillWithEveryValue();
                ASSERT_TRUE(drawnAcrossFromOpaqueCopy(sheet, b.sx, b.sy, b.w, b.h, b.dx, b.dy, n));
                EXPECT_EQ(screenPixels(), expected);
                drawn++;
            }
        }
    }
    SDL_SetClipRect(sdl.screen, nullptr);
    EXPECT_GT(drawn, 500);
    EXPECT_GT(left, 500);
    // A translucent sheet, and a row past where the library can place a blit, are left alone.
    const Rect& tile = BackdropTile.rect;
    game.platform.setSheetAlpha(sheetIndex(SheetId::BackdropSheet), 128);
    EXPECT_EQ(across(sheetIndex(SheetId::BackdropSheet), {tile.x, tile.y, tile.w, tile.h, 0, 0}, 3,
                     false),
              untouched);
    game.platform.setSheetAlpha(sheetIndex(SheetId::BackdropSheet), 255);
    EXPECT_EQ(across(sheetIndex(SheetId::BackdropSheet),
                     {tile.x, tile.y, tile.w, tile.h, 32767 - 95, 0}, 3, false),
              untouched);
    EXPECT_TRUE(drawnAcrossFromOpaqueCopy(sheetIndex(SheetId::BackdropSheet), tile.x, tile.y,
                                          tile.w, tile.h, 32767 - 96, 0, 3));
}

TEST(BlitPaths, RowsOfEveryLengthAtEveryPlaceInTheLanesGiveTheLibrarysPixels) {
    freshGameWithSheets();
    EXPECT_GE(waysThatRun().size(), 2u) << "no vector lanes on this processor";
    // The panel body has no key inside, the tiles much of it; the last rows of the screen
    // leave no room for lanes past a short row, the last columns none for the row itself.
    struct Where {
        int sheet, sx, sy, dx, dy;
    } places[] = {
        {sheetIndex(SheetId::PanelSheet), 3, 5, 0, 10},
        {sheetIndex(SheetId::PanelSheet), 10, 20, 1, 30},
        {sheetIndex(SheetId::PanelSheet), 0, 0, 7, 50},
        {sheetIndex(SheetId::PanelSheet), 2, 9, 13, 70},
        {sheetIndex(SheetId::TileSheet), 161, 0, 5, 90},
        {sheetIndex(SheetId::TileSheet), 207, 108, 9, 110},
        {sheetIndex(SheetId::PanelSheet), 4, 4, 150, 312},
        {sheetIndex(SheetId::PanelSheet), 30, 2, 290, 312},
    };
    for (const Where& at : places) {
        for (int w = 1; w <= 40; w++) {
            for (int alpha : {1, 128, 254}) {
                Blit b = {at.sx, at.sy, w, 3, at.dx, at.dy};
                EXPECT_EQ(differences(at.sheet, alpha, b), 0)
                    << "sheet " << at.sheet << " row of " << w << " at (" << at.dx << ", " << at.dy
                    << ") alpha " << alpha;
            }
        }
    }
}

// A sheet of the whole screen's size over a screen holding every pixel value: under each
// value, a palette index chosen so that every channel value of the screen meets every
// channel value of the palette, whose 256 colours run through every value of each channel.
SDL_Surface* everyColourSheet(int key) {
    SDL_Surface* sheet = SDL_CreateRGBSurface(0, 300, 315, 8, 0, 0, 0, 0);
    SDL_Color colours[256];
    for (int i = 0; i < 256; i++) {
        colours[i] = {(Uint8)i, (Uint8)(i * 7 + 3), (Uint8)(i * 13 + 5), 0};
    }
    SDL_SetColors(sheet, colours, 0, 256);
    SDL_SetColorKey(sheet, SDL_SRCCOLORKEY, (Uint32)key);
    SDL_LockSurface(sheet);
    int i = 0;
    for (int y = 0; y < sheet->h; y++) {
        uint8_t* row = (uint8_t*)sheet->pixels + y * sheet->pitch;
        for (int x = 0; x < sheet->w; x++, i++) {
            // The screen's value here (fillWithEveryValue); green + 8 blue + 37 red meets every
            // index for each value of any one channel.
            unsigned value = (uint16_t)(i * 40503u);
            row[x] = (uint8_t)(((value >> 5) & 63) + 8 * (value & 31) + 37 * (value >> 11));
        }
    }
    SDL_UnlockSurface(sheet);
    return sheet;
}

TEST(BlitPaths, EveryColourOverEveryPixelValueAtEveryAlphaGivesTheLibrarysPixels) {
    freshGameWithSheets();
    SDL_Surface* panel = sdl.sheets[sheetIndex(SheetId::PanelSheet)];
    for (int key : {0, 255}) { // each draw leaves the key's colour out
        sdl.sheets[sheetIndex(SheetId::PanelSheet)] = everyColourSheet(key);
        noteTranslucentColours();
        for (int alpha = 1; alpha <= 254; alpha++) {
            EXPECT_EQ(differences(sheetIndex(SheetId::PanelSheet), alpha, {0, 0, 300, 315, 0, 0}),
                      0)
                << "alpha " << alpha << " key " << key;
        }
        SDL_FreeSurface(sdl.sheets[sheetIndex(SheetId::PanelSheet)]);
    }
    sdl.sheets[sheetIndex(SheetId::PanelSheet)] = panel;
    noteTranslucentColours();
}

} // namespace
