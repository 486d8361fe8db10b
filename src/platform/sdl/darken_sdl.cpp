// Darkening the screen without blits. The library draws black at alpha a over a 16-bit RGB565
// pixel channel by channel: the channel is widened to 8 bits as c * 255 / max, moved towards 0
// by c * a / 255 (the division cut towards zero), and narrowed again by dropping the low bits.
// With AVX2 the same integers are worked out for 16 pixels at once (blend_lanes_sdl.h), fewer
// instructions than a look-up a pixel. Otherwise every pixel value has one darkened value per
// alpha, and a table of all 65536 of them turns darkening into one look-up a pixel, with the
// library's own result bit for bit.
#include "app/game_state.h"
#include "app/platform.h"
#include "platform/sdl/blend_ways_sdl.h"
#include "platform/sdl/blit_clip_sdl.h"
#include "platform/sdl/platform_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace {

const int TableCount = 4; // the intro's, the panel's and the tooltip's alpha within one frame

struct DarkTable {
    int alpha; // 0 for a table not made yet
    uint16_t values[65536];
};

DarkTable tables[TableCount];
int nextTable = 0;

// One channel of bits bits darkened at alpha, still in its own bit positions.
int darkenedChannel(int value, int bits, int alpha) {
    int max = (1 << bits) - 1;
    int wide = value * 255 / max;
    int dark = wide - wide * alpha / 255;
    return dark >> (8 - bits);
}

const uint16_t* tableFor(int alpha) {
    for (DarkTable& table : tables) {
        if (table.alpha == alpha) {
            return table.values;
        }
    }
    DarkTable& table = tables[nextTable];
    nextTable = (nextTable + 1) % TableCount;
    uint16_t red[32], green[64], blue[32];
    for (int v = 0; v < 32; v++) {
        red[v] = (uint16_t)(darkenedChannel(v, 5, alpha) << 11);
        blue[v] = (uint16_t)darkenedChannel(v, 5, alpha);
    }
    for (int v = 0; v < 64; v++) {
        green[v] = (uint16_t)(darkenedChannel(v, 6, alpha) << 5);
    }
    // The pixel's upper 11 bits are red and green, its lower 5 blue.
    for (int upper = 0; upper < 2048; upper++) {
        uint16_t redGreen = red[upper >> 6] | green[upper & 63];
        uint16_t* out = table.values + upper * 32;
        for (int b = 0; b < 32; b++) {
            out[b] = redGreen | blue[b];
        }
    }
    table.alpha = alpha;
    return table.values;
}

// Any other screen: the black block of the BackdropSheet, drawn at alpha over the rectangle.
void darkenWithBlits(int x, int y, int w, int h, int alpha) {
    SDL_Surface* sheet = sdl.sheets[sheetIndex(SheetId::BackdropSheet)];
    if (!sheet) {
        return;
    }
    SDL_SetAlpha(sheet, SDL_SRCALPHA | SDL_RLEACCEL, (Uint8)alpha);
    for (int by = y; by < y + h; by += 100) {
        for (int bx = x; bx < x + w; bx += 100) {
            SDL_Rect source = {156, 250, (Uint16)(x + w - bx < 100 ? x + w - bx : 100),
                               (Uint16)(y + h - by < 100 ? y + h - by : 100)};
            SDL_Rect target = {(Sint16)bx, (Sint16)by, 0, 0};
            SDL_UpperBlit(sheet, &source, sdl.screen, &target);
        }
    }
    SDL_SetAlpha(sheet, 0, 255);
}

} // namespace

void darkenScreenRect(int x, int y, int w, int h, int alpha) {
    SDL_Surface* screen = sdl.screen;
    if (!screen || alpha <= 0 || alpha >= 255) {
        return;
    }
    if (sdl.plain || !isRgb565(screen)) {
        darkenWithBlits(x, y, w, h, alpha);
        return;
    }
    // Cut to the screen's clip rectangle, as the library cuts the blits.
    const SDL_Rect& clip = screen->clip_rect;
    int left = std::max(x, (int)clip.x);
    int top = std::max(y, (int)clip.y);
    int right = std::min(x + w, clip.x + clip.w);
    int bottom = std::min(y + h, clip.y + clip.h);
    if (left >= right || top >= bottom || SDL_LockSurface(screen) != 0) {
        return;
    }
    if (blendWay != BlendWay::TableBlend) {
        uint16_t* corner = (uint16_t*)((uint8_t*)screen->pixels + top * screen->pitch) + left;
        (blendWay == BlendWay::Lanes256Blend ? darkenRect256 : darkenRect128)(
            corner, screen->pitch / 2,
            (const uint16_t*)((uint8_t*)screen->pixels + screen->pitch * screen->h), right - left,
            bottom - top, alpha);
        SDL_UnlockSurface(screen);
        return;
    }
    const uint16_t* table = tableFor(alpha);
    for (int row = top; row < bottom; row++) {
        uint16_t* pixels = (uint16_t*)((uint8_t*)screen->pixels + row * screen->pitch);
        int column = left;
        for (; column + 4 <= right; column += 4) { // four at a time: less loop per pixel
            uint16_t a = pixels[column], b = pixels[column + 1];
            uint16_t c = pixels[column + 2], d = pixels[column + 3];
            pixels[column] = table[a];
            pixels[column + 1] = table[b];
            pixels[column + 2] = table[c];
            pixels[column + 3] = table[d];
        }
        for (; column < right; column++) {
            pixels[column] = table[pixels[column]];
        }
    }
    SDL_UnlockSurface(screen);
}
