// Translucent pictures drawn without the library's blit. The library blends an 8-bit sheet at
// alpha a onto the 16-bit RGB565 screen channel by channel: the screen's channel is widened to
// 8 bits as c * 255 / max, moved towards the palette colour's channel s by (s - c) * a / 255
// (the division cut towards zero), and narrowed again by dropping the low bits; about 100
// instructions a pixel. Where the processor has vector lanes, the same integers are worked
// out for 8 or 16 pixels at once (blend_lanes_sdl.h) from planes of each sheet's palette
// indices and colour channels, laid out once when the sheets are decoded.
//
// Elsewhere, tables: for one colour and one alpha each channel of the result depends only on
// that channel of the screen, so three small tables per colour give the same pixel in a few
// look-ups. The tables are made for the colours a sheet uses, once per sheet and alpha, and
// the last few are kept: one frame draws a sheet at several alphas.
#include "app/game_state.h"
#include "app/platform.h"
#include "platform/sdl/blend_ways_sdl.h"
#include "platform/sdl/blit_clip_sdl.h"
#include "platform/sdl/platform_sdl.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace {

const int KeptTables = 8;
const int Red = 0, Green = 32, Blue = 96, ChannelEntries = 128; // places in a colour's table

struct BlendTable {
    int sheet = -1, alpha = -1;
    uint16_t colours[256][ChannelEntries];
};

BlendTable tables[KeptTables];
int nextTable = 0;
bool coloursUsed[SheetCount][256];

// Each sheet row as four planes (indices, red, green, blue), each PlanePadding bytes longer
// than the row so that lanes may run past its end; empty for a sheet that is not 8-bit.
const int PlanePadding = 32;
struct SheetPlanes {
    std::vector<uint8_t> bytes;
    const SDL_Surface* sheet = nullptr; // the surface they were laid out from
    int plane = 0;                      // bytes a plane row
};
SheetPlanes planes[SheetCount];

void layOutPlanes(int id, const SDL_Surface* sheet) {
    SheetPlanes& out = planes[id];
    out.sheet = sheet;
    out.plane = sheet->w + PlanePadding;
    out.bytes.assign((size_t)out.plane * 4 * sheet->h, 0);
    const SDL_Palette* palette = sheet->format->palette;
    for (int y = 0; y < sheet->h; y++) {
        const Uint8* row = (const Uint8*)sheet->pixels + y * sheet->pitch;
        uint8_t* to = out.bytes.data() + (size_t)out.plane * 4 * y;
        for (int x = 0; x < sheet->w; x++) {
            Uint8 c = row[x];
            SDL_Color colour = c < palette->ncolors ? palette->colors[c] : SDL_Color{0, 0, 0, 0};
            to[x] = c;
            to[out.plane + x] = colour.r;
            to[2 * out.plane + x] = colour.g;
            to[3 * out.plane + x] = colour.b;
        }
    }
}

int blendedChannel(int screen, int bits, int colour, int alpha) {
    int max = (1 << bits) - 1;
    int wide = screen * 255 / max;
    return (wide + (colour - wide) * alpha / 255) >> (8 - bits);
}

const BlendTable& tableFor(int sheet, int alpha) {
    for (const BlendTable& table : tables) {
        if (table.sheet == sheet && table.alpha == alpha) {
            return table;
        }
    }
    BlendTable& table = tables[nextTable];
    nextTable = (nextTable + 1) % KeptTables;
    const SDL_Palette* palette = sdl.sheets[sheet]->format->palette;
    for (int c = 0; c < palette->ncolors && c < 256; c++) {
        if (!coloursUsed[sheet][c]) {
            continue;
        }
        const SDL_Color& colour = palette->colors[c];
        uint16_t* out = table.colours[c];
        for (int v = 0; v < 32; v++) {
            out[Red + v] = (uint16_t)(blendedChannel(v, 5, colour.r, alpha) << 11);
            out[Blue + v] = (uint16_t)blendedChannel(v, 5, colour.b, alpha);
        }
        for (int v = 0; v < 64; v++) {
            out[Green + v] = (uint16_t)(blendedChannel(v, 6, colour.g, alpha) << 5);
        }
    }
    table.sheet = sheet;
    table.alpha = alpha;
    return table;
}

// Planes laid out from this very sheet (a sheet replaced since is drawn by table).
bool planesFit(const SheetPlanes& laidOut, const SDL_Surface* sheet) {
    return laidOut.sheet == sheet && laidOut.plane == sheet->w + PlanePadding &&
           laidOut.bytes.size() == (size_t)laidOut.plane * 4 * sheet->h;
}

BlendWay widestWay() {
    return blendWayRuns(BlendWay::Lanes256Blend)   ? BlendWay::Lanes256Blend
           : blendWayRuns(BlendWay::Lanes128Blend) ? BlendWay::Lanes128Blend
                                                   : BlendWay::TableBlend;
}

} // namespace

BlendWay blendWay = widestWay();

bool blendWayRuns(BlendWay way) {
#if defined(__x86_64__)
    __builtin_cpu_init(); // this runs before the library's own start-up does it
    return way != BlendWay::Lanes256Blend || __builtin_cpu_supports("avx2");
#else
    return way != BlendWay::Lanes256Blend;
#endif
}

void noteTranslucentColours() {
    for (BlendTable& table : tables) { // made from the sheets as they were
        table.sheet = -1;
    }
    for (int id = sheetIndex(SheetId::FontSheet); id < SheetCount; id++) {
        SDL_Surface* sheet = sdl.sheets[id];
        planes[id].bytes.clear();
        planes[id].sheet = nullptr;
        for (bool& used : coloursUsed[id]) {
            used = false;
        }
        if (!sheet || sheet->format->BytesPerPixel != 1 || SDL_LockSurface(sheet) != 0) {
            continue;
        }
        for (int y = 0; y < sheet->h; y++) {
            const Uint8* row = (const Uint8*)sheet->pixels + y * sheet->pitch;
            for (int x = 0; x < sheet->w; x++) {
                coloursUsed[id][row[x]] = true;
            }
        }
        if (sheet->format->palette) {
            layOutPlanes(id, sheet);
        }
        SDL_UnlockSurface(sheet);
    }
}

bool drawnTranslucent(int id, SDL_Rect* source, SDL_Rect* target, int* result) {
    SDL_Surface* sheet = sdl.sheets[id];
    SDL_Surface* screen = sdl.screen;
    if (!sheet || !screen || !(sheet->flags & SDL_SRCALPHA) || !(sheet->flags & SDL_SRCCOLORKEY) ||
        sheet->format->BytesPerPixel != 1 || !sheet->format->palette || !isRgb565(screen)) {
        return false;
    }
    ClippedBlit cut;
    *result = 0;
    if (!clipBlit(sheet, screen, source, target, &cut)) {
        return true;
    }
    int sx = cut.sx, sy = cut.sy, dx = cut.dx, dy = cut.dy, w = cut.w, h = cut.h;
    if (SDL_LockSurface(sheet) != 0) {
        return false;
    }
    if (SDL_LockSurface(screen) != 0) {
        SDL_UnlockSurface(sheet);
        return false;
    }
    const Uint8 key = (Uint8)sheet->format->colorkey;
    const SheetPlanes& sheetPlanes = planes[id];
    if (blendWay != BlendWay::TableBlend && planesFit(sheetPlanes, sheet)) {
        const uint8_t* from = sheetPlanes.bytes.data() + (size_t)sheetPlanes.plane * 4 * sy + sx;
        uint16_t* to = (uint16_t*)((Uint8*)screen->pixels + dy * screen->pitch) + dx;
        (blendWay == BlendWay::Lanes256Blend ? blendRect256 : blendRect128)(
            to, screen->pitch / 2,
            (const uint16_t*)((Uint8*)screen->pixels + screen->pitch * screen->h), from,
            sheetPlanes.plane * 4, sheetPlanes.plane, w, h, key, sheet->format->alpha);
        SDL_UnlockSurface(screen);
        SDL_UnlockSurface(sheet);
        return true;
    }
    const BlendTable& table = tableFor(id, sheet->format->alpha);
    // Pictures are mostly flat colour over flat colour: a pixel like the one before it is
    // blended like it.
    Uint8 lastColour = key;
    uint16_t lastPixel = 0, lastBlended = 0;
    for (int y = 0; y < h; y++) {
        const Uint8* from = (const Uint8*)sheet->pixels + (sy + y) * sheet->pitch + sx;
        uint16_t* to = (uint16_t*)((Uint8*)screen->pixels + (dy + y) * screen->pitch) + dx;
        for (int x = 0; x < w; x++) {
            Uint8 c = from[x];
            if (c == key) {
                continue;
            }
            uint16_t pixel = to[x];
            if (c != lastColour || pixel != lastPixel) {
                const uint16_t* blend = table.colours[c];
                lastColour = c;
                lastPixel = pixel;
                lastBlended = blend[Red + (pixel >> 11)] | blend[Green + ((pixel >> 5) & 63)] |
                              blend[Blue + (pixel & 31)];
            }
            to[x] = lastBlended;
        }
    }
    SDL_UnlockSurface(screen);
    SDL_UnlockSurface(sheet);
    return true;
}
