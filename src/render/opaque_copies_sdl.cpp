// Opaque pictures from copies in the screen's format. The library draws an 8-bit sheet onto
// the 16-bit screen pixel by pixel, testing the key and mapping the palette each time, and even
// its copy of a keyless 16-bit picture goes through several layers of checks and locks per
// blit. Each sheet gets a copy already in the screen's format and, for every row, the runs of
// pixels that are not the key: a blit copies the parts of its rows' runs inside the rectangle
// straight from the copy, so a keyless row is one copy of memory and a key pixel costs nothing.
// The copy maps the palette to the screen as the library's blit does, and the rectangle is cut
// as the library cuts it, so the pixels, the result and the target rectangle are the same.
#include "app/game_state.h"
#include "app/platform.h"
#include "app/platform_sdl.h"
#include "render/blit_clip_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Span {
    uint16_t start, end; // the pixels start .. end - 1 of a row are not the key
};

struct OpaqueCopy {
    SDL_Surface* pixels = nullptr; // the sheet in the screen's format, no key
    std::vector<int> rowSpans;     // row y's runs are spans[rowSpans[y]] .. spans[rowSpans[y + 1]]
    std::vector<Span> spans;       // every row's runs, left to right, rows top to bottom
};

OpaqueCopy copies[SheetCount];

void findSpans(const SDL_Surface* sheet, OpaqueCopy* copy) {
    const Uint8 key = (Uint8)sheet->format->colorkey;
    copy->rowSpans.assign((size_t)sheet->h + 1, 0);
    copy->spans.clear();
    for (int y = 0; y < sheet->h; y++) {
        const Uint8* row = (const Uint8*)sheet->pixels + y * sheet->pitch;
        int x = 0;
        while (x < sheet->w) {
            while (x < sheet->w && row[x] == key) {
                x++;
            }
            int start = x;
            while (x < sheet->w && row[x] != key) {
                x++;
            }
            if (x > start) {
                copy->spans.push_back({(uint16_t)start, (uint16_t)x});
            }
        }
        copy->rowSpans[(size_t)y + 1] = (int)copy->spans.size();
    }
}

void makeCopy(int id) {
    SDL_Surface* sheet = sdl.sheets[id];
    OpaqueCopy& copy = copies[id];
    // A run's ends are 16-bit, far beyond any sheet's width.
    if (!sheet || sheet->format->BytesPerPixel != 1 || !(sheet->flags & SDL_SRCCOLORKEY) ||
        sheet->w > UINT16_MAX || SDL_LockSurface(sheet) != 0) {
        return;
    }
    findSpans(sheet, &copy);
    SDL_UnlockSurface(sheet);
    copy.pixels = SDL_ConvertSurface(sheet, sdl.screen->format, 0);
    if (copy.pixels) {
        SDL_SetColorKey(copy.pixels, 0, 0);
        SDL_SetAlpha(copy.pixels, 0, 255);
    }
}

const uint16_t* rowOf(const SDL_Surface* surface, int y) {
    return (const uint16_t*)((const Uint8*)surface->pixels + y * surface->pitch);
}

// The rows of the cut rectangle, each its runs' parts between x0 and x1.
void drawSpans(const OpaqueCopy& copy, SDL_Surface* screen, const ClippedBlit& cut) {
    const int x0 = cut.sx, x1 = cut.sx + cut.w;
    for (int y = 0; y < cut.h; y++) {
        const int row = cut.sy + y;
        const uint16_t* from = rowOf(copy.pixels, row);
        uint16_t* to = (uint16_t*)rowOf(screen, cut.dy + y) + cut.dx;
        const Span* last = copy.spans.data() + copy.rowSpans[(size_t)row + 1];
        const Span* span = std::partition_point(copy.spans.data() + copy.rowSpans[(size_t)row],
                                                last, [x0](const Span& s) { return s.end <= x0; });
        for (; span != last && span->start < x1; span++) {
            int start = std::max((int)span->start, x0), end = std::min((int)span->end, x1);
            std::memcpy(to + (start - x0), from + start, (size_t)(end - start) * 2);
        }
    }
}

} // namespace

void makeOpaqueCopies() {
    for (int id = FontSheet; id < SheetCount; id++) {
        makeCopy(id);
    }
}

bool drawnFromOpaqueCopy(int id, SDL_Rect* source, SDL_Rect* target, int* result) {
    SDL_Surface* sheet = sdl.sheets[id];
    SDL_Surface* screen = sdl.screen;
    const OpaqueCopy& copy = copies[id];
    if (!sheet || !copy.pixels || (sheet->flags & SDL_SRCALPHA) || !screen || !isRgb565(screen) ||
        !isRgb565(copy.pixels)) {
        return false;
    }
    // The window surface is in memory and needs no lock; were it ever to, the lock is the
    // library's and its failure the library's to report.
    const bool mustLock = SDL_MUSTLOCK(screen);
    if (mustLock && SDL_LockSurface(screen) != 0) {
        return false;
    }
    ClippedBlit cut;
    if (clipBlit(sheet, screen, source, target, &cut)) {
        drawSpans(copy, screen, cut);
    }
    if (mustLock) {
        SDL_UnlockSurface(screen);
    }
    *result = 0;
    return true;
}
