// Opaque pictures from copies in the screen's format. The library draws an 8-bit sheet onto
// the 16-bit screen pixel by pixel, testing the key and mapping the palette each time; most of
// a frame's pictures (the backdrop tiles, the top bar, the cell backgrounds) have no key pixel
// at all, and most others few. Each sheet gets a copy already in the screen's format, and a
// table that counts its key pixels over any rectangle at once: a rectangle without a key pixel
// is drawn from the copy by the library, which copies memory; one with few key pixels copies
// its keyless rows whole and tests the key only in the others. Every way maps the palette to the
// screen as the library's blit does, so the pixels are the same.
#include "app/game_state.h"
#include "app/platform.h"
#include "app/platform_sdl.h"
#include "render/blit_clip_sdl.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace {

struct OpaqueCopy {
    SDL_Surface* pixels = nullptr; // the sheet in the screen's format, no key
    int width = 0;
    std::vector<int> keysAbove; // key pixels above and left of each corner, (w + 1) x (h + 1)
};

OpaqueCopy copies[SheetCount];

void makeCopy(int id) {
    SDL_Surface* sheet = sdl.sheets[id];
    OpaqueCopy& copy = copies[id];
    if (!sheet || sheet->format->BytesPerPixel != 1 || SDL_LockSurface(sheet) != 0) {
        return;
    }
    int w = sheet->w, h = sheet->h;
    copy.width = w + 1;
    copy.keysAbove.assign((size_t)(w + 1) * (h + 1), 0);
    const Uint8* pixels = (const Uint8*)sheet->pixels;
    for (int y = 0; y < h; y++) {
        int row = 0;
        for (int x = 0; x < w; x++) {
            row += pixels[y * sheet->pitch + x] == sheet->format->colorkey;
            copy.keysAbove[(size_t)(y + 1) * (w + 1) + x + 1] =
                copy.keysAbove[(size_t)y * (w + 1) + x + 1] + row;
        }
    }
    SDL_UnlockSurface(sheet);
    copy.pixels = SDL_ConvertSurface(sheet, sdl.screen->format, 0);
    if (copy.pixels) {
        SDL_SetColorKey(copy.pixels, 0, 0);
        SDL_SetAlpha(copy.pixels, 0, 255);
    }
}

int keysIn(const OpaqueCopy& copy, int x0, int y0, int x1, int y1) {
    const std::vector<int>& k = copy.keysAbove;
    int w = copy.width;
    return k[(size_t)y1 * w + x1] - k[(size_t)y0 * w + x1] - k[(size_t)y1 * w + x0] +
           k[(size_t)y0 * w + x0];
}

// A rectangle with key pixels: rows without one are copied whole, the others pixel by pixel.
int drawWithKeys(SDL_Surface* sheet, const OpaqueCopy& copy, SDL_Rect* source, SDL_Rect* target) {
    SDL_Surface* screen = sdl.screen;
    ClippedBlit cut;
    if (!clipBlit(sheet, screen, source, target, &cut)) {
        return 0;
    }
    if (SDL_LockSurface(sheet) != 0) {
        return SDL_UpperBlit(sheet, source, screen, target);
    }
    SDL_LockSurface(screen);
    const Uint8 key = (Uint8)sheet->format->colorkey;
    for (int y = 0; y < cut.h; y++) {
        int row = cut.sy + y;
        const Uint8* keys = (const Uint8*)sheet->pixels + row * sheet->pitch + cut.sx;
        const uint16_t* from =
            (const uint16_t*)((const Uint8*)copy.pixels->pixels + row * copy.pixels->pitch) +
            cut.sx;
        uint16_t* to = (uint16_t*)((Uint8*)screen->pixels + (cut.dy + y) * screen->pitch) + cut.dx;
        if (keysIn(copy, cut.sx, row, cut.sx + cut.w, row + 1) == 0) {
            std::memcpy(to, from, (size_t)cut.w * 2);
            continue;
        }
        for (int x = 0; x < cut.w; x++) {
            if (keys[x] != key) {
                to[x] = from[x];
            }
        }
    }
    SDL_UnlockSurface(screen);
    SDL_UnlockSurface(sheet);
    return 0;
}

} // namespace

void makeOpaqueCopies() {
    for (int id = FontSheet; id < SheetCount; id++) {
        makeCopy(id);
    }
}

bool drawnFromOpaqueCopy(int id, SDL_Rect* source, SDL_Rect* target, int* result) {
    SDL_Surface* sheet = sdl.sheets[id];
    const OpaqueCopy& copy = copies[id];
    if (!sheet || !copy.pixels || (sheet->flags & SDL_SRCALPHA) ||
        copy.pixels->format->BytesPerPixel != 2) {
        return false;
    }
    // The rectangle as the library cuts it to the sheet before drawing.
    int x0 = source->x < 0 ? 0 : source->x;
    int y0 = source->y < 0 ? 0 : source->y;
    int x1 = source->x + source->w > sheet->w ? sheet->w : source->x + source->w;
    int y1 = source->y + source->h > sheet->h ? sheet->h : source->y + source->h;
    if (x0 >= x1 || y0 >= y1) {
        return false;
    }
    int keys = keysIn(copy, x0, y0, x1, y1);
    if (keys * 16 > (x1 - x0) * (y1 - y0)) {
        return false; // many key pixels: the library's own test of each is as quick
    }
    if (keys != 0) {
        *result = drawWithKeys(sheet, copy, source, target);
        return true;
    }
    *result = SDL_UpperBlit(copy.pixels, source, sdl.screen, target);
    return true;
}
