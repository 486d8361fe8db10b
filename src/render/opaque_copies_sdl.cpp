// Opaque pictures without a key pixel, copied row by row. The library draws an 8-bit sheet
// onto the 16-bit screen pixel by pixel, testing the key and mapping the palette each time;
// most of a frame's pictures (the backdrop tiles, the top bar, the cell backgrounds) have no
// key pixel at all. Each sheet gets a copy already in the screen's format, and a table that
// counts its key pixels over any rectangle at once: a blit of an opaque sheet whose rectangle
// holds no key pixel is drawn from the copy, which the library does by copying memory. Both
// ways map the palette to the screen the same way, so the pixels are the same.
#include "app/game_state.h"
#include "app/platform.h"

#include <SDL.h>

#include <vector>

namespace {

struct OpaqueCopy {
    SDL_Surface* pixels = nullptr; // the sheet in the screen's format, no key
    int width = 0;
    std::vector<int> keysAbove; // key pixels above and left of each corner, (w + 1) x (h + 1)
};

OpaqueCopy copies[SheetCount];

void makeCopy(int id) {
    SDL_Surface* sheet = game.sheets[id];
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
    copy.pixels = SDL_ConvertSurface(sheet, game.screen->format, 0);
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

} // namespace

void makeOpaqueCopies() {
    for (int id = FontSheet; id < SheetCount; id++) {
        makeCopy(id);
    }
}

bool drawnFromOpaqueCopy(int id, SDL_Rect* source, SDL_Rect* target, int* result) {
    SDL_Surface* sheet = game.sheets[id];
    const OpaqueCopy& copy = copies[id];
    if (!sheet || !copy.pixels || (sheet->flags & SDL_SRCALPHA)) {
        return false;
    }
    // The rectangle as the library cuts it to the sheet before drawing.
    int x0 = source->x < 0 ? 0 : source->x;
    int y0 = source->y < 0 ? 0 : source->y;
    int x1 = source->x + source->w > sheet->w ? sheet->w : source->x + source->w;
    int y1 = source->y + source->h > sheet->h ? sheet->h : source->y + source->h;
    if (x0 >= x1 || y0 >= y1 || keysIn(copy, x0, y0, x1, y1) != 0) {
        return false;
    }
    *result = SDL_UpperBlit(copy.pixels, source, game.screen, target);
    return true;
}
