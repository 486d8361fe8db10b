// Darkening against the library's own blits of the black block at the same alpha, each way the
// processor runs (look-up table, vector lanes): every 16-bit pixel value, every alpha, the
// clipping at the border, rows of every length, and a screen of another format.
#include "app/platform.h"
#include "platform/sdl/blend_ways_sdl.h"
#include "platform/sdl/platform_sdl.h"
#include "support/sdl_support.h"
#include "support/test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Every pixel value once (and the first ones again), a different one in each place.
static void fillWithEveryValue(SDL_Surface* screen) {
    SDL_LockSurface(screen);
    int i = 0;
    for (int y = 0; y < screen->h; y++) {
        for (int x = 0; x < screen->w; x++, i++) {
            uint32_t value = (uint32_t)(i * 40503u) & 0xffff; // odd: every value in 65536 places
            if (screen->format->BytesPerPixel == 2) {
                ((uint16_t*)((uint8_t*)screen->pixels + y * screen->pitch))[x] = (uint16_t)value;
            } else {
                ((uint32_t*)((uint8_t*)screen->pixels + y * screen->pitch))[x] =
                    value * 2654435761u;
            }
        }
    }
    SDL_UnlockSurface(screen);
}

static std::vector<uint8_t> pixels(SDL_Surface* screen) {
    SDL_LockSurface(screen);
    const uint8_t* start = (const uint8_t*)screen->pixels;
    std::vector<uint8_t> copy(start, start + (size_t)screen->pitch * screen->h);
    SDL_UnlockSurface(screen);
    return copy;
}

// The black block of the BackdropSheet drawn over (x, y, w, h) at alpha, as the game drew its
// dimming before it had darkenRect.
static void darkenWithBlackBlocks(int x, int y, int w, int h, int alpha) {
    SDL_Surface* sheet = sdl.sheets[sheetIndex(SheetId::BackdropSheet)];
    SDL_SetAlpha(sheet, SDL_SRCALPHA | SDL_RLEACCEL, (Uint8)alpha);
    for (int by = y; by < y + h; by += 100) {
        for (int bx = x; bx < x + w; bx += 100) {
            SDL_Rect source = {156, 250, (Uint16)std::min(100, x + w - bx),
                               (Uint16)std::min(100, y + h - by)};
            SDL_Rect target = {(Sint16)bx, (Sint16)by, 0, 0};
            ASSERT_EQ(SDL_UpperBlit(sheet, &source, sdl.screen, &target), 0);
        }
    }
    SDL_SetAlpha(sheet, 0, 255);
}

// How many bytes differ between the library's darkening and the game's, over every way.
static int differences(int x, int y, int w, int h, int alpha) {
    fillWithEveryValue(sdl.screen);
    darkenWithBlackBlocks(x, y, w, h, alpha);
    std::vector<uint8_t> expected = pixels(sdl.screen);
    BlendWay chosen = blendWay;
    int wrong = 0;
    for (BlendWay way : {BlendWay::TableBlend, BlendWay::Lanes128Blend, BlendWay::Lanes256Blend}) {
        if (!blendWayRuns(way)) {
            continue;
        }
        blendWay = way;
        fillWithEveryValue(sdl.screen);
        std::vector<uint8_t> before = pixels(sdl.screen);
        game.platform.darkenRect(x, y, w, h, alpha);
        std::vector<uint8_t> got = pixels(sdl.screen);
        if (alpha >= 8 && w * h >= 1000) { // the smallest alphas may leave a pixel as it was
            EXPECT_NE(got, before)
                << "alpha " << alpha << " changed nothing, way " << static_cast<int>(way);
        }
        for (size_t i = 0; i < got.size(); i++) {
            wrong += got[i] != expected[i];
        }
    }
    blendWay = chosen;
    return wrong;
}

TEST(Darken, EveryPixelValueAtEveryAlphaAsTheLibraryBlendsBlack) {
    freshGameWithSheets();
    ASSERT_EQ(sdl.screen->format->BytesPerPixel, 2);
    ASSERT_NE(game.platform.darkenRect, nullptr);
    for (int alpha = 1; alpha <= 254; alpha++) {
        EXPECT_EQ(differences(0, 0, 300, 315, alpha), 0) << "alpha " << alpha;
    }
}

TEST(Darken, RectanglesOverTheBorderAreClippedAsBlitsAre) {
    freshGameWithSheets();
    struct Case {
        int x, y, w, h, alpha;
    } cases[] = {
        {0, 290, 300, 30, 128},   // the tooltip strip, 5 rows below the window
        {0, 60, 300, 300, 127},   // the intro's dimming
        {0, 0, 300, 400, 64},     // the panel's
        {-30, -20, 130, 70, 100}, // over the top left corner
        {250, 300, 100, 100, 9},  // over the bottom right corner
        {120, 130, 7, 3, 200},    // small, inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(differences(c.x, c.y, c.w, c.h, c.alpha), 0)
            << c.x << ", " << c.y << ", " << c.w << " x " << c.h;
    }
    // Wholly outside: nothing changes.
    fillWithEveryValue(sdl.screen);
    std::vector<uint8_t> before = pixels(sdl.screen);
    game.platform.darkenRect(300, 0, 50, 50, 128);
    game.platform.darkenRect(0, -60, 300, 60, 128);
    EXPECT_EQ(pixels(sdl.screen), before);
}

TEST(Darken, RowsOfEveryLengthAtEveryPlaceInTheLanesAsTheLibraryBlendsBlack) {
    freshGameWithSheets();
    // At the screen's last rows a short row has no room for lanes past it.
    for (int w = 1; w <= 40; w++) {
        for (int x : {0, 1, 5, 11, 300 - w}) {
            for (int y : {100, 312}) {
                EXPECT_EQ(differences(x, y, w, 3, 200), 0) << w << " at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(Darken, AScreenOfAnotherFormatIsDarkenedWithTheLibrarysBlits) {
    freshGameWithSheets();
    SDL_Surface* window = sdl.screen;
    sdl.screen =
        SDL_CreateRGBSurface(0, 300, 315, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000);
    ASSERT_NE(sdl.screen, nullptr);
    for (int alpha : {7, 64, 127, 128}) {
        EXPECT_EQ(differences(-10, 30, 250, 400, alpha), 0) << "alpha " << alpha;
    }
    SDL_FreeSurface(sdl.screen);
    sdl.screen = window;
}
