// The game's own ways of drawing a picture (keyless rectangles from the screen-format copies,
// translucent pictures through blend tables or vector lanes) against the library's blit of the
// same picture: every sheet, opaque and at many alphas, over a screen holding every pixel
// value, with rectangles inside, over the borders of the screen and of the sheet; rows of
// every length from 1 to 40 pixels at every place in the lanes; and every palette colour over
// every pixel value at every alpha. Each translucent case is drawn every way this processor
// runs.
#include "app/platform.h"
#include "app/platform_sdl.h"
#include "render/blend_ways_sdl.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<BlendWay> waysThatRun() {
    std::vector<BlendWay> ways;
    for (BlendWay way : {TableBlend, Lanes128Blend, Lanes256Blend}) {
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
        EXPECT_EQ(gameResult, libraryResult) << "way " << way;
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
    for (int sheet = FontSheet; sheet < SheetCount; sheet++) {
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
        {BackdropSheet, {0, 89, 32, 32, -3, 40}},     // a backdrop tile, keyless
        {UiSheet, {150, 0, 100, 67, 0, 0}},           // the top bar
        {TileSheet, {161, 0, 23, 23, 80, 120}},       // a cell background
        {TileSheet, {207, 108, 27, 27, 81, 121}},     // a path side, mostly key
        {PanelSheet, {0, 0, 225, 147, 40, 25}},       // the panel body
        {UiSheet, {96, 62, 20, 10, 47, 58}},          // a locked level button
        {FontSheet, {56, 11, 8, 11, 61, 58}},         // a white digit
        {BackdropSheet, {0, 322, 154, 29, 175, 280}}, // the credit strip, past the sheet
    };
    for (const Case& c : cases) {
        for (int alpha : {255, 15, 128, 239}) {
            EXPECT_EQ(differences(c.sheet, alpha, c.blit), 0)
                << "sheet " << c.sheet << " alpha " << alpha << " at (" << c.blit.sx << ", "
                << c.blit.sy << ")";
        }
    }
}

TEST(BlitPaths, RowsOfEveryLengthAtEveryPlaceInTheLanesGiveTheLibrarysPixels) {
    freshGameWithSheets();
    EXPECT_GE(waysThatRun().size(), 2u) << "no vector lanes on this processor";
    // The panel body has no key inside, the tiles much of it; the last rows of the screen
    // leave no room for lanes past a short row, the last columns none for the row itself.
    struct Where {
        int sheet, sx, sy, dx, dy;
    } places[] = {
        {PanelSheet, 3, 5, 0, 10},    {PanelSheet, 10, 20, 1, 30},   {PanelSheet, 0, 0, 7, 50},
        {PanelSheet, 2, 9, 13, 70},   {TileSheet, 161, 0, 5, 90},    {TileSheet, 207, 108, 9, 110},
        {PanelSheet, 4, 4, 150, 312}, {PanelSheet, 30, 2, 290, 312},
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
    SDL_Surface* panel = sdl.sheets[PanelSheet];
    for (int key : {0, 255}) { // each draw leaves the key's colour out
        sdl.sheets[PanelSheet] = everyColourSheet(key);
        noteTranslucentColours();
        for (int alpha = 1; alpha <= 254; alpha++) {
            EXPECT_EQ(differences(PanelSheet, alpha, {0, 0, 300, 315, 0, 0}), 0)
                << "alpha " << alpha << " key " << key;
        }
        SDL_FreeSurface(sdl.sheets[PanelSheet]);
    }
    sdl.sheets[PanelSheet] = panel;
    noteTranslucentColours();
}

} // namespace
