// The page's canvas and the sprite sheets in the browser: decoded from the embedded BMP files,
// colour-keyed on pure green and drawn with the emulation's blits, which draw straight onto
// the canvas. Sheets come out of the decoder with 32 bits a pixel, so the key is the sheet's
// own value for green, as SDL_MapRGB gives it.
#include "app/game_state.h"
#include "app/platform.h"
#include "platform/sdl/embedded_media.h"
#include "platform/sdl/platform_sdl.h"
#include "render/sheet_rects.h"

#include <SDL.h>

#include <cstdio>

extern "C" void webReduceToScreenDepth(SDL_Surface* surface);

static SDL_Surface* decodeSheet(int id) {
    const EmbeddedFile& file = embeddedSheets[id];
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes, (int)file.size);
    SDL_Surface* sheet = SDL_LoadBMP_RW(source, 1);
    if (!sheet) {
        std::fprintf(stderr, "failed to decode sheet %d: %s\n", id, SDL_GetError());
        return nullptr;
    }
    webReduceToScreenDepth(sheet);
    SDL_SetColorKey(sheet, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(sheet->format, 0, 255, 0));
    return sheet;
}

// A fill of the canvas; locking the screen would copy the whole canvas out and back.
static void fillScreen() {
    SDL_FillRect(sdl.screen, nullptr, SDL_MapRGB(sdl.screen->format, 0, 0, 0));
}

static int blit(int sheet, int sx, int sy, int w, int h, int dx, int dy) {
    if (!sdl.sheets[sheet]) {
        return -1;
    }
    SDL_Rect source = {(Sint16)sx, (Sint16)sy, (Uint16)w, (Uint16)h};
    SDL_Rect target = {(Sint16)dx, (Sint16)dy, 0, 0};
    return SDL_UpperBlit(sdl.sheets[sheet], &source, sdl.screen, &target);
}

static void setAlpha(int sheet, int alpha) {
    SDL_Surface* surface = sdl.sheets[sheet];
    if (!surface) {
        return;
    }
    int clamped = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    SDL_SetAlpha(surface, clamped < 255 ? SDL_SRCALPHA : 0, (Uint8)clamped);
}

// Black blocks of the backdrop blended over the rectangle: the canvas blends them as it blends
// every translucent picture, within one step of the desktop's table in each 16-bit channel.
static void darken(int x, int y, int w, int h, int alpha) {
    const Rect& black = BackdropBlack.rect;
    setAlpha(BackdropSheet, alpha);
    for (int by = y; by < y + h; by += black.h) {
        for (int bx = x; bx < x + w; bx += black.w) {
            int bw = x + w - bx < black.w ? x + w - bx : black.w;
            int bh = y + h - by < black.h ? y + h - by : black.h;
            blit(BackdropSheet, black.x, black.y, bw, bh, bx, by);
        }
    }
    setAlpha(BackdropSheet, 255);
}

static const char* errorText() {
    return SDL_GetError();
}

void loadSheets() {
    sdl.sheets[WindowIcon] = decodeSheet(WindowIcon);
    if (sdl.sheets[WindowIcon]) {
        SDL_WM_SetIcon(sdl.sheets[WindowIcon], nullptr);
    }
    sdl.screen = SDL_SetVideoMode(WindowWidth, WindowHeight, 16, 0);
    if (!sdl.screen) {
        std::fprintf(stderr, "failed to open the window: %s\n", SDL_GetError());
        return;
    }
    for (int sheet = FontSheet; sheet < SheetCount; sheet++) {
        sdl.sheets[sheet] = decodeSheet(sheet);
    }
    game.platform.fillScreen = fillScreen;
    game.platform.blit = blit;
    game.platform.setSheetAlpha = setAlpha;
    game.platform.darkenRect = darken;
    game.platform.errorText = errorText;
}
