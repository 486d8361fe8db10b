// Opaque pictures from copies in the screen's format. The library draws an 8-bit sheet onto
// the 16-bit screen pixel by pixel, testing the key and mapping the palette each time, and even
// its copy of a keyless 16-bit picture goes through several layers of checks and locks per
// blit. Each sheet gets a copy already in the screen's format and, for every row, the runs of
// pixels that are not the key: a blit copies the parts of its rows' runs inside the rectangle
// straight from the copy, so a keyless row is one copy of memory and a key pixel costs nothing.
// A table that counts key pixels over any rectangle at once finds the keyless rectangles (the
// backdrop tiles, the top bar, the cell backgrounds: most of a frame), whose rows need no runs.
// The copy maps the palette to the screen as the library's blit does, and the rectangle is cut
// as the library cuts it, so the pixels, the result and the target rectangle are the same.
#include "app/game_state.h"
#include "app/platform.h"
#include "platform/sdl/blit_clip_sdl.h"
#include "platform/sdl/platform_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Span {
    uint16_t start, end; // the pixels start .. end - 1 of a row are not the key
};

// Each row's runs end with one that starts and ends past any blit, so a walk along them needs
// no count; and a walk starts from the first run that ends past the start of the column block
// the blit starts in, a few runs from where it is cut at most.
const Span RowEnd = {UINT16_MAX, UINT16_MAX};
const int BlockShift = 5; // column blocks of 32 pixels

struct OpaqueCopy {
    SDL_Surface* pixels = nullptr; // the sheet in the screen's format, no key
    std::vector<Span> spans;       // every row's runs, left to right, then RowEnd
    int blocks = 0;                // column blocks a row
    std::vector<int> firstSpan;    // per row and block, its first run ending in or past it
    int width = 0;                 // the sheet's width plus one
    std::vector<int> keysAbove;    // key pixels above and left of each corner, (w + 1) x (h + 1)
};

OpaqueCopy copies[SheetCount];

void findSpans(const SDL_Surface* sheet, OpaqueCopy* copy) {
    const Uint8 key = (Uint8)sheet->format->colorkey;
    const int w = sheet->w, h = sheet->h;
    copy->spans.clear();
    copy->blocks = (w >> BlockShift) + 1;
    copy->firstSpan.assign((size_t)h * copy->blocks, 0);
    copy->width = w + 1;
    copy->keysAbove.assign((size_t)(w + 1) * (h + 1), 0);
    for (int y = 0; y < h; y++) {
        const Uint8* row = (const Uint8*)sheet->pixels + y * sheet->pitch;
        int keys = 0;
        for (int x = 0; x < w; x++) {
            keys += row[x] == key;
            copy->keysAbove[(size_t)(y + 1) * (w + 1) + x + 1] =
                copy->keysAbove[(size_t)y * (w + 1) + x + 1] + keys;
        }
        const size_t first = copy->spans.size();
        int x = 0;
        while (x < w) {
            while (x < w && row[x] == key) {
                x++;
            }
            int start = x;
            while (x < w && row[x] != key) {
                x++;
            }
            if (x > start) {
                copy->spans.push_back({(uint16_t)start, (uint16_t)x});
            }
        }
        copy->spans.push_back(RowEnd);
        size_t span = first;
        for (int block = 0; block < copy->blocks; block++) {
            while (copy->spans[span].end <= block << BlockShift) {
                span++;
            }
            copy->firstSpan[(size_t)y * copy->blocks + block] = (int)span;
        }
    }
}

void makeCopy(int id) {
    SDL_Surface* sheet = sdl.sheets[id];
    OpaqueCopy& copy = copies[id];
    // A run's ends are 16-bit, far beyond any sheet's width.
    if (!sheet || sheet->format->BytesPerPixel != 1 || !(sheet->flags & SDL_SRCCOLORKEY) ||
        sheet->w >= UINT16_MAX || SDL_LockSurface(sheet) != 0) {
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

int keysIn(const OpaqueCopy& copy, int x0, int y0, int x1, int y1) {
    const std::vector<int>& k = copy.keysAbove;
    int w = copy.width;
    return k[(size_t)y1 * w + x1] - k[(size_t)y0 * w + x1] - k[(size_t)y1 * w + x0] +
           k[(size_t)y0 * w + x0];
}

// A run of a few pixels is copied quicker by hand than by a call to copy memory.
const int ShortRun = 8;

void copyRun(Uint8* to, const Uint8* from, int pixels) {
    if (pixels > ShortRun) {
        std::memcpy(to, from, (size_t)pixels * 2);
        return;
    }
    for (int x = 0; x < pixels; x++) {
        ((uint16_t*)to)[x] = ((const uint16_t*)from)[x];
    }
}

// One move of N bytes, which the compiler makes a single load and store.
template <size_t N> void move(Uint8* to, const Uint8* from) {
    std::memcpy(to, from, N);
}

// The rows of a keyless rectangle. A row of 8 to 64 bytes, the width of a cell or a button, is
// two or four overlapping moves of 8 or 16 bytes, chosen once for the rectangle: a call to copy
// memory costs more than such a row.
void copyRows(Uint8* to, size_t toPitch, const Uint8* from, size_t fromPitch, int w, int h) {
    const size_t bytes = (size_t)w * 2;
    if (bytes > 32 && bytes <= 64) {
        for (int y = 0; y < h; y++, from += fromPitch, to += toPitch) {
            move<16>(to, from);
            move<16>(to + 16, from + 16);
            move<16>(to + bytes - 32, from + bytes - 32);
            move<16>(to + bytes - 16, from + bytes - 16);
        }
    } else if (bytes >= 16 && bytes <= 32) {
        for (int y = 0; y < h; y++, from += fromPitch, to += toPitch) {
            move<16>(to, from);
            move<16>(to + bytes - 16, from + bytes - 16);
        }
    } else if (bytes >= 8 && bytes < 16) {
        for (int y = 0; y < h; y++, from += fromPitch, to += toPitch) {
            move<8>(to, from);
            move<8>(to + bytes - 8, from + bytes - 8);
        }
    } else {
        for (int y = 0; y < h; y++, from += fromPitch, to += toPitch) {
            copyRun(to, from, w);
        }
    }
}

// The rows of the cut rectangle, each its runs' parts between x0 and x1. Everything the loops
// need is held in locals, which the copies of memory cannot change.
void drawSpans(const OpaqueCopy& copy, SDL_Surface* screen, const ClippedBlit& cut) {
    const int x0 = cut.sx, x1 = cut.sx + cut.w;
    const size_t fromPitch = (size_t)copy.pixels->pitch, toPitch = (size_t)screen->pitch;
    const Uint8* from = (const Uint8*)copy.pixels->pixels + (size_t)cut.sy * fromPitch + x0 * 2;
    Uint8* to = (Uint8*)screen->pixels + (size_t)cut.dy * toPitch + cut.dx * 2;
    if (keysIn(copy, x0, cut.sy, x1, cut.sy + cut.h) == 0) {
        copyRows(to, toPitch, from, fromPitch, cut.w, cut.h);
        return;
    }
    const Span* spans = copy.spans.data();
    const int* firstSpan =
        copy.firstSpan.data() + (size_t)cut.sy * copy.blocks + (x0 >> BlockShift);
    for (int y = 0; y < cut.h; y++, from += fromPitch, to += toPitch, firstSpan += copy.blocks) {
        const Span* span = spans + *firstSpan;
        while (span->end <= x0) {
            span++;
        }
        for (; span->start < x1; span++) {
            int start = std::max((int)span->start, x0), end = std::min((int)span->end, x1);
            copyRun(to + (start - x0) * 2, from + (start - x0) * 2, end - start);
        }
    }
}

// A keyless rectangle of a sheet's copy laid side by side along its rows, one copy wider than
// the screen: any row of the picture tiled across the screen is one stretch of it. A few are
// kept, made when first asked for, since only a backdrop tile or two are drawn this way.
struct Strip {
    const SDL_Surface* from = nullptr; // the copy it was made from; none yet
    int sx = 0, sy = 0, w = 0, h = 0;
    int width = 0; // pixels a row
    std::vector<uint16_t> pixels;
};

const int StripCount = 4;
Strip strips[StripCount];
int nextStrip = 0;

const Strip& stripOf(const OpaqueCopy& copy, int sx, int sy, int w, int h, int width) {
    for (const Strip& strip : strips) {
        if (strip.from == copy.pixels && strip.sx == sx && strip.sy == sy && strip.w == w &&
            strip.h == h && strip.width == width) {
            return strip;
        }
    }
    Strip& strip = strips[nextStrip];
    nextStrip = (nextStrip + 1) % StripCount;
    strip = {copy.pixels, sx, sy, w, h, width, std::vector<uint16_t>((size_t)width * h)};
    for (int y = 0; y < h; y++) {
        const uint16_t* from = (const uint16_t*)((const Uint8*)copy.pixels->pixels +
                                                 (size_t)(sy + y) * copy.pixels->pitch) +
                               sx;
        uint16_t* to = strip.pixels.data() + (size_t)y * width;
        for (int x = 0; x < width; x++) {
            to[x] = from[x % w];
        }
    }
    return strip;
}

} // namespace

void makeOpaqueCopies() {
    for (int id = sheetIndex(SheetId::FontSheet); id < SheetCount; id++) {
        makeCopy(id);
    }
}

bool sheetRectOpaque(int id, int sx, int sy, int w, int h) {
    const SDL_Surface* sheet = sdl.sheets[id];
    const OpaqueCopy& copy = copies[id];
    if (!sheet || !copy.pixels || w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + w > sheet->w ||
        sy + h > sheet->h) {
        return false;
    }
    return keysIn(copy, sx, sy, sx + w, sy + h) == 0;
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

bool drawnAcrossFromOpaqueCopy(int id, int sx, int sy, int w, int h, int dx, int dy, int across) {
    SDL_Surface* sheet = sdl.sheets[id];
    SDL_Surface* screen = sdl.screen;
    const OpaqueCopy& copy = copies[id];
    // Each blit's corner is a 16-bit place to the library: the row must fit, or its blits
    // would not land side by side.
    const long right = (long)dx + (long)across * w;
    if (!sheet || !copy.pixels || (sheet->flags & SDL_SRCALPHA) || !screen || !isRgb565(screen) ||
        !isRgb565(copy.pixels) || across < 1 || !sheetRectOpaque(id, sx, sy, w, h) ||
        dx < INT16_MIN || right > INT16_MAX || dy < INT16_MIN || dy > INT16_MAX ||
        SDL_MUSTLOCK(screen)) {
        return false;
    }
    // Inside the sheet, every blit is cut only by the screen's clip rectangle, so together
    // they draw the row's part inside it, the pixel at x from column (x - dx) mod w.
    const SDL_Rect& clip = screen->clip_rect;
    const long x0 = std::max((long)dx, (long)clip.x), x1 = std::min(right, (long)clip.x + clip.w);
    const long y0 = std::max((long)dy, (long)clip.y),
               y1 = std::min((long)dy + h, (long)clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) {
        return true;
    }
    const Strip& strip = stripOf(copy, sx, sy, w, h, screen->w + w);
    const uint16_t* from =
        strip.pixels.data() + (size_t)(y0 - dy) * strip.width + (size_t)((x0 - dx) % w);
    Uint8* to = (Uint8*)screen->pixels + (size_t)y0 * screen->pitch + (size_t)x0 * 2;
    for (long y = y0; y < y1; y++, from += strip.width, to += screen->pitch) {
        std::memcpy(to, from, (size_t)(x1 - x0) * 2);
    }
    return true;
}
